// LayoutWriter.cpp -- layout JSON text with round-tripping numbers, and the atomic replace.
#include "game/content/LayoutWriter.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/io/AtomicFile.hpp"

namespace game {

namespace fs = std::filesystem;

namespace {

// Builds the text and remembers the first number that JSON cannot hold.
class LayoutText {
public:
    // Grows by appending only, so the calls must come in the order the JSON is read.
    std::string text;
    // Empty means every number so far was finite; ToJson tests it once, after the whole text is
    // built.
    std::string badField;

    // A non-finite value does not stop the build: a "0" keeps the text going, and the field is
    // noted so that ToJson can throw the text away. Only the first bad field is kept, so the error
    // names the earliest one in file order.
    void Number(float v, const std::string& field) {
        if (!std::isfinite(v)) {
            if (badField.empty()) badField = field + " is " + (std::isnan(v) ? "not a number" : "infinite");
            text += "0";
            return;
        }
        text += LayoutWriter::FormatFloat(v);
    }
    void Vec2i(engine::Vec2i v) { text += "{\"x\": " + std::to_string(v.x) + ", \"y\": " + std::to_string(v.y) + "}"; }
    void Vec3(const engine::Vec3& v, const std::string& field) {
        text += "{\"x\": ";
        Number(v.x, field + ".x");
        text += ", \"y\": ";
        Number(v.y, field + ".y");
        text += ", \"z\": ";
        Number(v.z, field + ".z");
        text += "}";
    }
    void Quat(const engine::Quat& q, const std::string& field) {
        text += "{\"x\": ";
        Number(q.x, field + ".x");
        text += ", \"y\": ";
        Number(q.y, field + ".y");
        text += ", \"z\": ";
        Number(q.z, field + ".z");
        text += ", \"w\": ";
        Number(q.w, field + ".w");
        text += "}";
    }
    // Writes one cell with no separator before or after it; the comma and line break between cells
    // are ToJson's. `path` only serves to name a bad number, e.g.
    // "gridControllerData.allGridDatas[3].gridLocalPosition.x".
    void Cell(const SingleGridData& cell, const std::string& path) {
        text += "      {\n        \"gridCoordinate\": ";
        Vec2i(cell.gridCoordinate);
        text += ",\n        \"allNeighbours\": [";
        for (std::size_t k = 0; k < cell.allNeighbours.size(); ++k) {
            if (k > 0) text += ", ";
            Vec2i(cell.allNeighbours[k]);
        }
        text += "],\n        \"gridId\": " + std::to_string(cell.gridId) + ",\n        \"gridLocalPosition\": ";
        Vec3(cell.gridLocalPosition, path + ".gridLocalPosition");
        text += ",\n        \"gridLocalEulerAngle\": ";
        Vec3(cell.gridLocalEulerAngle, path + ".gridLocalEulerAngle");
        text += "\n      }";
    }
};

}  // namespace

// Tries 1 to 9 significant digits and stops at the first text that reads back equal: 0.1f returns
// "0.1" on the first try, 0.25f fails with one digit and returns "0.25". A NaN never compares
// equal, hence the need for a finite value.
std::string LayoutWriter::FormatFloat(float value) {
    if (value == 0.0f) return "0";  // also -0, which reads back equal anyway
    char buffer[48];
    for (int digits = 1; digits <= 9; ++digits) {
        // For 100 the first try gives "1e+02", which reads back equal and is then reprinted as
        // "100". 1e9 is not below the limit, so it stays "1e+09".
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        // The loader reads a double and narrows it to float; test exactly that path.
        if (static_cast<float>(std::strtod(buffer, nullptr)) != value) continue;
        // Whole numbers read better without an exponent ("100", not "1e+02").
        if (std::strchr(buffer, 'e') && std::fabs(value) < 1e9f && std::floor(value) == value)
            std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));  // 9 digits always round-trip
    return buffer;
}

// An empty result is the failure signal, which is unambiguous because a good text holds at least
// the braces. `error` is left untouched on success.
std::string LayoutWriter::ToJson(const GridControllerData& data, const std::string& schema, std::string& error) {
    LayoutText out;
    out.text = "{\n";
    // Dumped through the JSON library so that quotes and backslashes in the schema text come out
    // escaped.
    if (!schema.empty()) out.text += "  \"$schema\": " + nlohmann::json(schema).dump() + ",\n";
    out.text += "  \"gridControllerData\": {\n    \"allGridDatas\": [";
    for (std::size_t i = 0; i < data.allGridDatas.size(); ++i) {
        // The separator goes before each cell, so the last one has no trailing comma, which JSON
        // forbids.
        out.text += i == 0 ? "\n" : ",\n";
        out.Cell(data.allGridDatas[i], "gridControllerData.allGridDatas[" + std::to_string(i) + "]");
    }
    // With no cells the bracket closes at once, giving "[]" on one line.
    out.text += data.allGridDatas.empty() ? "],\n" : "\n    ],\n";
    out.text += "    \"gridControllerPosition\": ";
    out.Vec3(data.gridControllerPosition, "gridControllerData.gridControllerPosition");
    out.text += ",\n    \"gridControllerEulerAngle\": ";
    out.Quat(data.gridControllerEulerAngle, "gridControllerData.gridControllerEulerAngle");
    out.text += "\n  }\n}\n";
    if (!out.badField.empty()) {
        error = out.badField + "; JSON cannot hold it";
        return {};
    }
    return out.text;
}

// The whole text is built before the file is touched, so a bad number fails here with the old file
// still in place. `why` carries the reason from whichever step failed, and the file name is put in
// front of it.
bool LayoutWriter::Write(const fs::path& file, const GridControllerData& data, std::string& error) const {
    std::string why;
    const std::string text = ToJson(data, schema, why);
    if (text.empty()) {
        error = file.string() + ": not written: " + why;
        return false;
    }
    engine::AtomicFile::Options options;
    options.beforeRename = beforeRename;
    if (!engine::AtomicFile::Replace(file, text, why, options)) {
        error = file.string() + ": not written: " + why;
        return false;
    }
    return true;
}

}  // namespace game
