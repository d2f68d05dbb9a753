// JsonChecker.cpp -- the typed reads and the wording of their errors.
#include "game/content/JsonChecker.hpp"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/io/JsonDocument.hpp"
#include "game/content/LayoutWriter.hpp"

namespace game {

using namespace std::string_view_literals;  // members looked up without copying their keys

// Never the whole value: a message about a 4 MB list must not print it, or walk all of it.
std::string JsonChecker::Show(const Json& j) { return engine::JsonDocument::Excerpt(j, 60); }

std::string JsonChecker::Line(const JsonPath& path, const std::string& message) const {
    return _file + ": " + (path.Empty() ? std::string() : path.Text() + ": ") + message;
}

void JsonChecker::Error(const JsonPath& path, const std::string& message) { _diagnostics.errors.push_back(Line(path, message)); }
void JsonChecker::Warning(const JsonPath& path, const std::string& message) {
    _diagnostics.warnings.push_back(Line(path, message));
}

namespace {

bool Listed(std::initializer_list<std::string_view> keys, std::string_view key) {
    for (std::string_view k : keys)
        if (k.size() == key.size() && k == key) return true;
    return false;
}

}  // namespace

// One pass over the keys for the usual case, an object with nothing missing and nothing more.
bool JsonChecker::HoldsJust(const Json& j, const JsonPath& path, std::initializer_list<std::string_view> required,
                            std::initializer_list<std::string_view> optional) {
    std::size_t requiredSeen = 0;
    for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
        if (Listed(required, key)) ++requiredSeen;
        else if (!Listed(optional, key) && !(key == "$schema" && path.Empty())) return false;
    }
    return requiredSeen == required.size();
}

bool JsonChecker::Object(const Json& j, const JsonPath& path, std::initializer_list<std::string_view> required,
                         std::initializer_list<std::string_view> optional) {
    if (!j.is_object()) {
        Error(path, "expected an object, found " + Show(j));
        return false;
    }
    if (HoldsJust(j, path, required, optional)) return true;
    bool ok = true;
    for (std::string_view key : required)
        if (!j.contains(key)) {
            Error(path.Field(key), "missing (in " + Show(j) + ")");
            ok = false;
        }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (path.Empty() && key == "$schema") continue;
        bool known = false;
        for (std::string_view k : required) known = known || k == key;
        for (std::string_view k : optional) known = known || k == key;
        if (!known) {
            Error(path.Field(key), "unknown field (value " + Show(it.value()) + ")");
            ok = false;
        }
    }
    return ok;
}

std::optional<int> JsonChecker::Int(const Json& j, const JsonPath& path) { return Int(j, path, INT_MIN, INT_MAX); }

std::optional<int> JsonChecker::Int(const Json& j, const JsonPath& path, int min, int max) {
    if (!j.is_number_integer()) {
        Error(path, "expected an integer, found " + Show(j));
        return std::nullopt;
    }
    // Unsigned values above LLONG_MAX read as negative here; they are out of any range anyway.
    const long long v = j.is_number_unsigned() && j.get<unsigned long long>() > LLONG_MAX ? LLONG_MAX : j.get<long long>();
    if (v < min || v > max) {
        if (min == INT_MIN && max == INT_MAX) Error(path, Show(j) + " does not fit a 32-bit integer");
        else Error(path, Show(j) + " is outside the range " + std::to_string(min) + ".." + std::to_string(max));
        return std::nullopt;
    }
    return static_cast<int>(v);
}

std::optional<float> JsonChecker::Float(const Json& j, const JsonPath& path) {
    if (!j.is_number()) {
        Error(path, "expected a number, found " + Show(j));
        return std::nullopt;
    }
    const auto v = Narrow(j.get<double>());
    if (!v) Error(path, Show(j) + " is beyond the range of a 32-bit float");
    return v;
}

std::optional<float> JsonChecker::Narrow(double v) {
    // From half a step above FLT_MAX on, the nearest float is infinity.
    if (std::fabs(v) >= 0x1.ffffffp+127) return std::nullopt;
    // Narrowed by hand at the top, where a plain cast would leave the float's range.
    if (std::fabs(v) > FLT_MAX) return v > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(v);
}

std::optional<float> JsonChecker::NonNegativeFloat(const Json& j, const JsonPath& path) {
    auto v = Float(j, path);
    if (v && *v < 0.0f) {
        Error(path, Show(j) + " must not be negative");
        return std::nullopt;
    }
    return v;
}

std::optional<bool> JsonChecker::Bool(const Json& j, const JsonPath& path) {
    if (!j.is_boolean()) {
        Error(path, "expected true or false, found " + Show(j));
        return std::nullopt;
    }
    return j.get<bool>();
}

std::optional<std::string> JsonChecker::String(const Json& j, const JsonPath& path) {
    if (!j.is_string()) {
        Error(path, "expected a string, found " + Show(j));
        return std::nullopt;
    }
    return j.get<std::string>();
}

const JsonChecker::Json* JsonChecker::Array(const Json& j, const JsonPath& path) {
    if (!j.is_array()) {
        Error(path, "expected a list, found " + Show(j));
        return nullptr;
    }
    return &j;
}

std::optional<engine::Vec2i> JsonChecker::Vec2i(const Json& j, const JsonPath& path) {
    if (!Object(j, path, {"x", "y"})) return std::nullopt;
    auto x = Int(j["x"sv], path.Field("x"));
    auto y = Int(j["y"sv], path.Field("y"));
    if (!x || !y) return std::nullopt;
    return engine::Vec2i{*x, *y};
}

std::optional<engine::Vec2> JsonChecker::Vec2(const Json& j, const JsonPath& path) {
    if (!Object(j, path, {"x", "y"})) return std::nullopt;
    auto x = Float(j["x"sv], path.Field("x"));
    auto y = Float(j["y"sv], path.Field("y"));
    if (!x || !y) return std::nullopt;
    return engine::Vec2(*x, *y);
}

std::optional<engine::Vec3> JsonChecker::Vec3(const Json& j, const JsonPath& path) {
    if (!Object(j, path, {"x", "y", "z"})) return std::nullopt;
    auto x = Float(j["x"sv], path.Field("x"));
    auto y = Float(j["y"sv], path.Field("y"));
    auto z = Float(j["z"sv], path.Field("z"));
    if (!x || !y || !z) return std::nullopt;
    return engine::Vec3(*x, *y, *z);
}

std::optional<engine::Quat> JsonChecker::Quat(const Json& j, const JsonPath& path) {
    if (LooksLikeEulerAngles(j)) {
        // The field's name says Euler angle, but it holds a quaternion: say so, with the
        // quaternion those degrees would be when they are plain angles.
        std::string message = Show(j) + " looks like Euler angles, but a quaternion {x, y, z, w} is expected here";
        const double x = j["x"sv].get<double>(), y = j["y"sv].get<double>(), z = j["z"sv].get<double>();
        if (std::fabs(x) <= 1e6 && std::fabs(y) <= 1e6 && std::fabs(z) <= 1e6) {
            const engine::Quat q = engine::EulerToQuat({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            // Float rounding leaves cos(90) as -4e-08; a designer would write 0.
            const auto shown = [](float v) { return LayoutWriter::FormatFloat(std::fabs(v) < 1e-6f ? 0.0f : v); };
            message += "; those degrees are {\"x\": " + shown(q.x) + ", \"y\": " + shown(q.y) + ", \"z\": " + shown(q.z) +
                       ", \"w\": " + shown(q.w) + "}";
        }
        Error(path, message + " (milliner-layout board FILE --turn DEG writes a turn about the vertical axis)");
        return std::nullopt;
    }
    if (!Object(j, path, {"x", "y", "z", "w"})) return std::nullopt;
    auto x = Float(j["x"sv], path.Field("x"));
    auto y = Float(j["y"sv], path.Field("y"));
    auto z = Float(j["z"sv], path.Field("z"));
    auto w = Float(j["w"sv], path.Field("w"));
    if (!x || !y || !z || !w) return std::nullopt;
    const engine::Quat q(*w, *x, *y, *z);  // glm's order is (w, x, y, z)
    const auto rotation = Rotation(q);
    if (!rotation) Error(path, Show(j) + " is not a rotation (length " + std::to_string(glm::length(q)) + ", expected 1)");
    return rotation;
}

std::optional<engine::Quat> JsonChecker::Rotation(const engine::Quat& q) {
    const float length = glm::length(q);
    // Hand-written quaternions carry a few rounded digits; anything further off is a mistake.
    if (std::fabs(length - 1.0f) > 1e-3f) return std::nullopt;
    // A rotation that is already of unit length to float rounding is kept bit for bit, so a
    // layout saved by the tools and loaded again is the same layout.
    return std::fabs(length - 1.0f) <= 1e-6f ? q : glm::normalize(q);
}

bool JsonChecker::LooksLikeEulerAngles(const Json& j) {
    return j.is_object() && j.size() == 3 && j.contains("x") && j.contains("y") && j.contains("z") && j["x"sv].is_number() &&
           j["y"sv].is_number() && j["z"sv].is_number();
}

std::optional<engine::Color> JsonChecker::Color(const Json& j, const JsonPath& path) {
    if (!Object(j, path, {"r", "g", "b", "a"})) return std::nullopt;
    auto r = Float(j["r"sv], path.Field("r"));
    auto g = Float(j["g"sv], path.Field("g"));
    auto b = Float(j["b"sv], path.Field("b"));
    auto a = Float(j["a"sv], path.Field("a"));
    if (!r || !g || !b || !a) return std::nullopt;
    return engine::Color{*r, *g, *b, *a};
}

}  // namespace game
