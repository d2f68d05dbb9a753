// JsonQuickReader.cpp -- one recursive descent over a JsonCursor, building the document in
// place. Every "return false" means "not sure": the full parser then reads the text and says why.
#include "engine/io/JsonQuickReader.hpp"

#include <string>

#include "engine/io/JsonCursor.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

// Builds the document straight into the caller's value by recursive descent, with one cursor
// shared by every step. Value peeks at the next character and hands over without consuming it, so
// Object, Array and the scalar readers each take their own first character. Object and Array
// create a child in place and call Value on it one level deeper. A false at any level passes
// straight up and may leave a half-built document behind.
class Reader {
public:
    Reader(std::string_view text, int maxDepth, bool refuseDuplicateKeys)
        : _cursor(text), _maxDepth(maxDepth), _refuseDuplicateKeys(refuseDuplicateKeys) {}

    bool Document(Json& out) { return Value(out, 0) && _cursor.AtEnd(); }

private:
    bool Value(Json& out, int depth) {
        switch (_cursor.Peek()) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': {
                // Makes it an empty string first, so get_ptr has a string to return and String,
                // which appends, starts from nothing.
                out = Json::value_t::string;
                return _cursor.String(*out.get_ptr<Json::string_t*>());
            }
            // Literal matches only a prefix, so "truex" passes here and fails at the caller's next
            // Take or AtEnd.
            case 't': return _cursor.Literal("true") && (out = true, true);
            case 'f': return _cursor.Literal("false") && (out = false, true);
            case 'n': return _cursor.Literal("null") && (out = nullptr, true);
            default: return Number(out);
        }
    }

    bool Number(Json& out) {
        JsonCursor::NumberToken n;
        if (!_cursor.Number(n)) return false;
        switch (n.kind) {
            case JsonCursor::NumberToken::Kind::Unsigned: out = n.unsignedValue; break;
            case JsonCursor::NumberToken::Kind::Signed: out = n.signedValue; break;
            case JsonCursor::NumberToken::Kind::Float: out = n.floatValue; break;
        }
        return true;
    }

    // `depth` counts the containers already open around this one: with a limit of 64, depth 63
    // still opens and 64 gives up.
    bool Open(int depth) const { return depth < _maxDepth && depth < JsonQuickReader::kMaxRecursion; }

    bool Object(Json& out, int depth) {
        if (!Open(depth) || !_cursor.Take('{')) return false;
        out = Json::value_t::object;
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        if (_cursor.Take('}')) return true;
        std::string scratch;
        do {
            std::string_view key;
            if (!_cursor.Key(key, scratch) || !_cursor.Take(':')) return false;
            // Finds either the equal key or the place to insert before, which then serves as the
            // hint, so a new key costs one search.
            auto at = members.lower_bound(key);
            if (at != members.end() && at->first == key) {
                // A repeated key keeps its last value, as the full parser does when allowed to.
                if (_refuseDuplicateKeys) return false;
            } else {
                at = members.emplace_hint(at, std::string(key), nullptr);
            }
            if (!Value(at->second, depth + 1)) return false;
        } while (_cursor.Take(','));
        return _cursor.Take('}');
    }

    bool Array(Json& out, int depth) {
        if (!Open(depth) || !_cursor.Take('[')) return false;
        out = Json::value_t::array;
        Json::array_t& items = *out.get_ptr<Json::array_t*>();
        if (_cursor.Take(']')) return true;
        do {
            // The new element stays put while Value fills it, since nested calls touch only their
            // own containers. In "[1,]" the comma leads back here, and Value then fails on the
            // bracket.
            items.emplace_back();
            if (!Value(items.back(), depth + 1)) return false;
        } while (_cursor.Take(','));
        return _cursor.Take(']');
    }

    JsonCursor _cursor;
    int _maxDepth;
    bool _refuseDuplicateKeys;
};

}  // namespace

bool JsonQuickReader::Read(std::string_view text, int maxDepth, bool refuseDuplicateKeys, Json& out) {
    return Reader(text, maxDepth, refuseDuplicateKeys).Document(out);
}

}  // namespace engine
