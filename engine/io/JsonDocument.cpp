// JsonDocument.cpp -- the quick reader takes the plain texts; for the rest the parser's callback
// enforces the limits and the parser words the errors. Excerpts are built by a walk that stops
// when it has enough.
#include "engine/io/JsonDocument.hpp"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/io/JsonQuickReader.hpp"

namespace engine {

namespace {

// Follows the parse to know where it is ("levelRequirementsList[0].hatCount"), and what it
// found against the limits; it stops looking after the first problem.
class LimitWatch {
public:
    explicit LimitWatch(const JsonDocument::Limits& limits) : _limits(limits) {}

    bool Event(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (!problem.empty()) return false;
        switch (event) {
            case E::object_start:
            case E::array_start:
                if (depth >= _limits.maxDepth) {
                    problem = "nested deeper than " + std::to_string(_limits.maxDepth) + " levels";
                    return false;
                }
                BeginElement();
                _frames.push_back({event == E::array_start, -1, {}, {}});
                break;
            case E::object_end:
            case E::array_end:
                if (!_frames.empty()) _frames.pop_back();
                break;
            case E::key:
                if (_frames.empty()) break;
                _frames.back().key = parsed.get<std::string>();
                if (_limits.refuseDuplicateKeys && !_frames.back().keys.insert(_frames.back().key).second)
                    problem = At(false) + "the key " + JsonDocument::Excerpt(parsed) + " appears twice in one object";
                break;
            case E::value:
                BeginElement();
                break;
        }
        return problem.empty();
    }

    // "PATH: " of the value being read (`pending`: the one after the last seen in a list), or
    // of the innermost open value; empty at the top.
    std::string At(bool pending) const {
        std::string path;
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            const bool last = i + 1 == _frames.size();
            if (f.array) path += "[" + std::to_string(f.index + (last && pending ? 1 : 0)) + "]";
            else if (!f.key.empty() && (!last || pending)) path += (path.empty() ? "" : ".") + f.key;
        }
        return path.empty() ? path : path + ": ";
    }

    std::string problem;

private:
    struct Frame {
        bool array;
        long index;                  // lists: the element being read
        std::string key;             // objects: the key being read
        std::set<std::string> keys;  // objects: every key so far
    };
    void BeginElement() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
    }

    const JsonDocument::Limits& _limits;
    std::vector<Frame> _frames;
};

void ReleaseAt(nlohmann::json& j, int depth) {
    if (depth >= JsonDocument::kReleaseDepth) return;  // freed by the destructor of its parent's container
    if (j.is_object()) {
        auto& members = *j.get_ptr<nlohmann::json::object_t*>();
        for (auto& member : members)
            if (member.second.is_structured()) ReleaseAt(member.second, depth + 1);
        members.clear();
    } else if (j.is_array()) {
        auto& items = *j.get_ptr<nlohmann::json::array_t*>();
        for (auto& item : items)
            if (item.is_structured()) ReleaseAt(item, depth + 1);
        items.clear();
    }
}

// Appends `j` to `out` until `budget` characters are used up; false once it ran out.
bool Append(const nlohmann::json& j, std::string& out, std::size_t budget, int depth) {
    if (out.size() > budget) return false;
    if (depth > 8) {  // deep values are elided, not walked
        out += j.is_array() ? "[...]" : "{...}";
        return true;
    }
    if (j.is_array() || j.is_object()) {
        const bool array = j.is_array();
        out += array ? "[" : "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",";
            first = false;
            if (!array) out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ":";
            if (!Append(it.value(), out, budget, depth + 1)) return false;
        }
        out += array ? "]" : "}";
        return out.size() <= budget;
    }
    if (j.is_string()) {
        // Long strings are cut before they are escaped, so a 4 MB string costs nothing here.
        const std::string& s = j.get_ref<const std::string&>();
        out += nlohmann::json(s.substr(0, budget)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        out += j.dump();
    }
    return out.size() <= budget;
}

}  // namespace

std::optional<JsonDocument::Json> JsonDocument::Parse(std::string_view text, std::string& error) {
    return Parse(text, error, Limits{});
}

std::optional<JsonDocument::Json> JsonDocument::Parse(std::string_view text, std::string& error, const Limits& limits) {
    Json doc;
    // Most texts are plain and within the limits: one quick pass. Anything else is read again
    // from the start by the full parser, whose wording every message keeps.
    if (JsonQuickReader::Read(text, limits.maxDepth, limits.refuseDuplicateKeys, doc)) return doc;
    LimitWatch watch(limits);
    try {
        doc = Json::parse(text.begin(), text.end(),
                          [&watch](int depth, Json::parse_event_t event, Json& parsed) { return watch.Event(depth, event, parsed); });
    } catch (const Json::out_of_range& e) {
        // The parser's only range error: a number no double can hold. A problem found earlier
        // in the text (the watch stops following the parse there) is the first thing wrong.
        if (!watch.problem.empty()) {
            error = watch.problem;
            return std::nullopt;
        }
        const std::string what = e.what();
        const auto quote = what.find('\'');
        error = watch.At(true) + "a number is beyond the range of a double: " + (quote == std::string::npos ? what : what.substr(quote));
        return std::nullopt;
    } catch (const Json::exception& e) {
        // A limit passed earlier in the text is the first thing wrong with it.
        error = watch.problem.empty() ? "not valid JSON: " + std::string(e.what()) : watch.problem;
        return std::nullopt;
    }
    if (!watch.problem.empty()) {
        error = watch.problem;
        return std::nullopt;
    }
    return doc;
}

void JsonDocument::Release(Json& j) { ReleaseAt(j, 0); }

std::string JsonDocument::Excerpt(const Json& j, std::size_t maxChars) {
    std::string out;
    if (Append(j, out, maxChars, 0) && out.size() <= maxChars) return out;
    out.resize(maxChars > 3 ? maxChars - 3 : 0);
    return out + "...";
}

std::optional<int> JsonDocument::ToInt(const Json& j, bool integralFloats) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(INT_MAX) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    if (integralFloats && j.is_number_float()) {
        const double v = j.get<double>();
        if (std::isfinite(v) && std::trunc(v) == v && v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    return std::nullopt;
}

bool JsonDocument::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) extra = 1, code = c & 0x1Fu;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, code = c & 0x0Fu;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, code = c & 0x07u;
        else return false;
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace engine
