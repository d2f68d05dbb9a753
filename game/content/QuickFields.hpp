// QuickFields.hpp -- what the quick readers of content files share: an object read by a fixed
// list of keys, a list up to a limit, and numbers typed as the documents type them.
//
// Every "false" means "not sure", never a judgement: the loader then reads the file the full
// way, which says what is wrong.
#pragma once

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonCursor.hpp"
#include "game/content/JsonChecker.hpp"

namespace game {

class QuickFields {
public:
    explicit QuickFields(std::string_view text) : _cursor(text) {}

    engine::JsonCursor& Cursor() { return _cursor; }

    // Reads the object at the cursor, calling `field` with the place in `keys` of each of its
    // keys; false on a key not in `keys` or on anything `field` is unsure of.
    template <class Field>
    bool Members(std::initializer_list<std::string_view> keys, Field&& field) {
        if (!_cursor.Take('{')) return false;
        if (_cursor.Take('}')) return true;
        do {
            std::string_view key;
            if (!_cursor.Key(key, _keyScratch) || !_cursor.Take(':')) return false;
            int place = 0;
            for (std::string_view k : keys) {
                if (k == key) break;
                ++place;
            }
            if (place == static_cast<int>(keys.size()) || !field(place)) return false;
        } while (_cursor.Take(','));
        return _cursor.Take('}');
    }

    // Reads the list at the cursor into `out`, each element by `item`; false past `most`
    // elements or on anything `item` is unsure of.
    template <class T, class Item>
    bool List(std::vector<T>& out, std::size_t most, Item&& item) {
        if (!_cursor.Take('[')) return false;
        if (_cursor.Take(']')) return true;
        do {
            if (out.size() == most) return false;
            out.emplace_back();
            if (!item(out.back())) return false;
        } while (_cursor.Take(','));
        return _cursor.Take(']');
    }

    // A key given twice is the full parser's to refuse.
    static bool Once(bool& seen) { return !seen && (seen = true); }

    // A JSON integer within min..max; a fraction or an exponent is not one.
    bool Int(int& out, int min = INT_MIN, int max = INT_MAX) {
        Number n;
        if (!_cursor.Number(n)) return false;
        long long v = 0;
        if (n.kind == Number::Kind::Unsigned && n.unsignedValue <= static_cast<std::uint64_t>(INT_MAX)) v = static_cast<long long>(n.unsignedValue);
        else if (n.kind == Number::Kind::Signed && n.signedValue >= INT_MIN) v = n.signedValue;
        else return false;
        if (v < min || v > max) return false;
        out = static_cast<int>(v);
        return true;
    }

    // Any number, as JsonChecker::Float narrows it from the double the document would hold.
    bool Float(float& out) {
        Number n;
        if (!_cursor.Number(n)) return false;
        const double v = n.kind == Number::Kind::Float      ? n.floatValue
                         : n.kind == Number::Kind::Signed ? static_cast<double>(n.signedValue)
                                                           : static_cast<double>(n.unsignedValue);
        const auto narrowed = JsonChecker::Narrow(v);
        if (!narrowed) return false;
        out = *narrowed;
        return true;
    }

    // A text; `out` is cleared first.
    bool String(std::string& out) {
        out.clear();
        return _cursor.String(out);
    }

    bool AtEnd() { return _cursor.AtEnd(); }

private:
    using Number = engine::JsonCursor::NumberToken;

    engine::JsonCursor _cursor;
    std::string _keyScratch;
};

}  // namespace game
