// JsonChecker.hpp -- typed, range-checked reads from one content file's JSON.
//
// Each read names the field by its path ("levelRequirementsList[1].hatCount", written out only
// for a message) and, when the value is missing, of the wrong type or out of range, records an
// error naming the file, the path and the value, then answers nothing. Callers keep going so one run reports every error.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.hpp"
#include "game/content/ContentDiagnostics.hpp"
#include "game/content/JsonPath.hpp"

namespace game {

class JsonChecker {
public:
    using Json = nlohmann::json;

    JsonChecker(std::string file, ContentDiagnostics& diagnostics) : _file(std::move(file)), _diagnostics(diagnostics) {}

    // True when `j` is an object holding every required key and no key outside required and
    // optional ("$schema" is always allowed at the top, for editors).
    bool Object(const Json& j, const JsonPath& path, std::initializer_list<std::string_view> required,
                std::initializer_list<std::string_view> optional = {});

    std::optional<int> Int(const Json& j, const JsonPath& path, int min, int max);
    std::optional<int> Int(const Json& j, const JsonPath& path);
    std::optional<float> Float(const Json& j, const JsonPath& path);
    std::optional<float> NonNegativeFloat(const Json& j, const JsonPath& path);
    std::optional<bool> Bool(const Json& j, const JsonPath& path);
    std::optional<std::string> String(const Json& j, const JsonPath& path);
    // The array itself, or null after recording an error.
    const Json* Array(const Json& j, const JsonPath& path);

    std::optional<engine::Vec2i> Vec2i(const Json& j, const JsonPath& path);
    std::optional<engine::Vec2> Vec2(const Json& j, const JsonPath& path);
    std::optional<engine::Vec3> Vec3(const Json& j, const JsonPath& path);
    // A unit quaternion {x, y, z, w}; normalised, after checking it is one within rounding.
    std::optional<engine::Quat> Quat(const Json& j, const JsonPath& path);
    std::optional<engine::Color> Color(const Json& j, const JsonPath& path);

    void Error(const JsonPath& path, const std::string& message);
    void Warning(const JsonPath& path, const std::string& message);

    const std::string& file() const { return _file; }

    // The value as JSON text, shortened when long.
    static std::string Show(const Json& j);
    // An object of exactly three numbers x, y, z: degrees written where a rotation belongs.
    static bool LooksLikeEulerAngles(const Json& j);
    // A number as the float a field keeps; nothing beyond the float's range.
    static std::optional<float> Narrow(double v);
    // `q` as the rotation a field keeps (normalised unless already of unit length to rounding);
    // nothing when it is too far from unit length to be one.
    static std::optional<engine::Quat> Rotation(const engine::Quat& q);

private:
    static bool HoldsJust(const Json& j, const JsonPath& path, std::initializer_list<std::string_view> required,
                          std::initializer_list<std::string_view> optional);
    std::string Line(const JsonPath& path, const std::string& message) const;

    std::string _file;
    ContentDiagnostics& _diagnostics;
};

}  // namespace game
