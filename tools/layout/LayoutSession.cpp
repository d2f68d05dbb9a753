// LayoutSession.cpp -- reading a layout file, the headless scene and saving through the asset.
#include "tools/layout/LayoutSession.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/content/ContentFiles.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/LayoutWriter.hpp"
#include "game/scene/Templates.hpp"

namespace game::tools {

namespace fs = std::filesystem;

namespace {

constexpr int kSceneIndex = 0;

// The templates ask for their materials by name; the tool draws nothing, so plain stand-ins
// do, and the tool needs no content folder.
std::unique_ptr<game::GameContent> StandInContent() {
    auto content = std::make_unique<game::GameContent>();
    for (const std::string& name : game::GameContent::SceneMaterialNames()) {
        auto material = std::make_unique<engine::Material>();
        material->name = name;
        content->materials[name] = std::move(material);
    }
    // Looked up after the loop, once the material is in the map. The map owns it and both stickman
    // fields only point at it, so it must stay there as long as the content is used.
    const engine::Material* plain = content->FindMaterial(game::GameContent::SceneMaterialNames().front());
    content->stickmanMaterialsScriptableObject.stickmanSelectedMaterial = plain;
    content->stickmanMaterialsScriptableObject.stickmanDisabledMaterial = plain;
    return content;
}

}  // namespace

// The status starts as Unreadable and changes only once the JSON has parsed: to Invalid when the
// loader returns no layout, to Ok when it does. `data` is filled for Ok alone.
LayoutFile LayoutFile::Read(const fs::path& file) {
    LayoutFile out;
    const std::string name = file.string();
    game::ContentDiagnostics diagnostics;
    // Read as the game reads content: a regular file of at most 4 MB, strict JSON.
    const auto parsed = game::ContentFiles::ReadJson(file, diagnostics);
    if (!parsed) {
        out.errors = diagnostics.errors;
        return out;
    }
    const nlohmann::json& doc = *parsed;
    auto data = game::ContentLoader::ReadLayout(doc, name, diagnostics);
    out.errors = diagnostics.errors;
    out.warnings = diagnostics.warnings;
    // The type is checked before get, which throws on a value that is not a string. The schema is
    // kept even for an invalid layout.
    if (doc.is_object() && doc.contains("$schema") && doc["$schema"].is_string()) out.schema = doc["$schema"].get<std::string>();
    if (!data) {
        out.status = Status::Invalid;
        return out;
    }
    out.data = std::move(*data);
    out.status = Status::Ok;
    return out;
}

LayoutSession::LayoutSession() : _content(StandInContent()) {
    _asset._gridControllerPrefab = game::GridControllerTemplate(*_content);
    // The scene is registered with a builder that adds nothing, so it is empty until Open or New
    // puts a board in it. Until then `_board` is null and board() must not be called.
    _engine.scenes.Register(kSceneIndex, [](engine::Scene&) {});
    _engine.scenes.LoadSceneNow(kSceneIndex);
}

// The asset needs its data first, because the board is created from it. The numbers read from the
// file are then remembered per cell, pairing the board's list with the records by index, for
// KeepWrittenNumbers to compare against at the save.
void LayoutSession::Open(const LayoutFile& file) {
    _asset.gridControllerData = file.data;
    _board = _asset.CreateGirdControllerWithData(_engine.scene());
    _boardPosition = file.data.gridControllerPosition;
    _boardRotation = file.data.gridControllerEulerAngle;
    const auto& cells = _board->AllGridsList();
    for (std::size_t i = 0; i < cells.size() && i < file.data.allGridDatas.size(); ++i)
        _written[cells[i]] = {file.data.allGridDatas[i].gridLocalPosition, file.data.allGridDatas[i].gridLocalEulerAngle};
}

void LayoutSession::SetCellAngles(game::SingleGrid& cell, const engine::Vec3& eulerDegrees) {
    cell.transform().SetLocalEulerAngles(eulerDegrees);
    auto it = _written.find(&cell);
    // A cell without an entry, such as one added after Open, gets one with its present position.
    // For a known cell only the angles change, so its position is still compared with what the
    // file held.
    if (it == _written.end()) _written[&cell] = {cell.transform().localPosition(), eulerDegrees};
    else it->second.angles = eulerDegrees;
}

namespace {
// Equal but for float rounding, as after a cell is detached and re-attached (center).
bool Near(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(a - b) <= 1e-5f * (1.0f + glm::length(b)); }
// A quaternion and its negative are the same rotation, hence the absolute value: 370 and 10
// degrees about one axis give a dot product of -1 and count as equal.
bool Near(const engine::Quat& a, const engine::Quat& b) { return std::fabs(glm::dot(a, b)) >= 1.0f - 1e-7f; }
}  // namespace

// Runs after the asset has stored the board, since it corrects that record in place. On a board
// made by New nothing is remembered, so the record stays as stored.
void LayoutSession::KeepWrittenNumbers() {
    GridControllerData& record = _asset.gridControllerData;
    if (_boardPosition && Near(record.gridControllerPosition, *_boardPosition)) record.gridControllerPosition = *_boardPosition;
    if (_boardRotation && Near(record.gridControllerEulerAngle, *_boardRotation)) record.gridControllerEulerAngle = *_boardRotation;
    // The saved record lists the board's cells in board order.
    const auto& cells = _board->AllGridsList();
    auto& saved = record.allGridDatas;
    for (std::size_t i = 0; i < cells.size() && i < saved.size(); ++i) {
        auto it = _written.find(cells[i]);
        if (it == _written.end()) continue;
        const engine::Transform& t = cells[i]->transform();
        // Position and angles are judged apart: a cell that was moved gets its new position but
        // keeps the angles as written.
        if (Near(t.localPosition(), it->second.position)) saved[i].gridLocalPosition = it->second.position;
        if (Near(t.localRotation(), engine::EulerToQuat(it->second.angles))) saved[i].gridLocalEulerAngle = it->second.angles;
    }
}

void LayoutSession::New(int columns, int rows, float size) {
    _board = &_engine.scene().Instantiate(game::GridControllerTemplate(*_content));
    _board->_gridCountX = columns;
    _board->_gridCountY = rows;
    _board->_gridSize = size;
    // The counts and the size must be set before this call, which lays the cells out from them.
    _board->CreateGrid();
}

bool LayoutSession::Save(const fs::path& file, const std::string& schema, std::string& error) {
    // Storing the board reports trouble through the log, not through a result used here. Clearing
    // the log first makes sure that an error found below comes from this save and not from an
    // earlier step.
    _engine.log.Clear();
    _asset.GetGridControllerData(_engine.scene());
    for (const engine::LogEntry& entry : _engine.log.Entries())
        if (entry.level == engine::LogLevel::Error) {
            error = file.string() + ": not written: " + entry.text;
            return false;
        }
    KeepWrittenNumbers();
    game::LayoutWriter writer;
    writer.schema = schema;
    return writer.Write(file, _asset.gridControllerData, error);
}

}  // namespace game::tools
