// LayoutQuickReader.cpp -- the layout's fields pulled from a JsonCursor one by one. Each
// "return false" is "not sure", never a judgement: the full way then reads the file.
#include "game/content/LayoutQuickReader.hpp"

#include <climits>
#include <initializer_list>
#include <string>

#include "engine/io/JsonCursor.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/JsonChecker.hpp"
#include "game/content/LayoutValidation.hpp"

namespace game {

namespace {

using Number = engine::JsonCursor::NumberToken;

class Reader {
public:
    explicit Reader(std::string_view text) : _cursor(text) {}

    bool Layout(GridControllerData& out) {
        bool schema = false, data = false;
        const bool read = Members({"$schema", "gridControllerData"}, [&](int field) {
            _scratch.clear();
            if (field == 0) return Once(schema) && _cursor.String(_scratch);
            return Once(data) && Board(out);
        });
        return read && data && _cursor.AtEnd();
    }

private:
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

    // A key given twice is the full parser's to refuse.
    static bool Once(bool& seen) { return !seen && (seen = true); }

    bool Board(GridControllerData& out) {
        bool cells = false, position = false, rotation = false;
        return Members({"allGridDatas", "gridControllerPosition", "gridControllerEulerAngle"},
                       [&](int field) {
                           if (field == 0) return Once(cells) && Cells(out.allGridDatas);
                           if (field == 1) return Once(position) && Vec3(out.gridControllerPosition);
                           return Once(rotation) && Rotation(out.gridControllerEulerAngle);
                       }) &&
               cells && position && rotation;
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

    bool Cells(std::vector<SingleGridData>& out) {
        return List(out, ContentLoader::kMaxCellsPerLayout, [&](SingleGridData& cell) { return Cell(cell); });
    }

    bool Cell(SingleGridData& out) {
        bool coordinate = false, id = false, position = false, euler = false, neighbours = false;
        return Members({"gridCoordinate", "gridId", "gridLocalPosition", "gridLocalEulerAngle", "allNeighbours"},
                       [&](int field) {
                           switch (field) {
                               case 0: return Once(coordinate) && Vec2i(out.gridCoordinate);
                               case 1: return Once(id) && Int(out.gridId);
                               case 2: return Once(position) && Vec3(out.gridLocalPosition);
                               case 3: return Once(euler) && Vec3(out.gridLocalEulerAngle);
                               default: return Once(neighbours) && Neighbours(out.allNeighbours);
                           }
                       }) &&
               coordinate && id && position && euler;
    }

    bool Neighbours(std::vector<engine::Vec2i>& out) {
        return List(out, out.max_size(), [&](engine::Vec2i& at) { return Vec2i(at); });
    }

    // Exactly the keys x, y, z, w (as many as `out` holds), each once, as floats.
    template <class Vec>
    bool Floats(std::initializer_list<std::string_view> keys, Vec& out) {
        unsigned seen = 0;
        const bool read = Members(keys, [&](int field) {
            const unsigned bit = 1u << field;
            if (seen & bit) return false;
            seen |= bit;
            return Float(out[field]);
        });
        return read && seen == (1u << keys.size()) - 1;
    }

    bool Vec3(engine::Vec3& out) { return Floats({"x", "y", "z"}, out); }

    // Stored as glm keeps it, (w, x, y, z): read into x, y, z, w order first.
    bool Rotation(engine::Quat& out) {
        float xyzw[4] = {};
        if (!Floats({"x", "y", "z", "w"}, xyzw)) return false;
        const auto q = JsonChecker::Rotation(engine::Quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]));
        if (!q) return false;
        out = *q;
        return true;
    }

    bool Vec2i(engine::Vec2i& out) {
        bool x = false, y = false;
        return Members({"x", "y"}, [&](int field) { return field == 0 ? Once(x) && Int(out.x) : Once(y) && Int(out.y); }) && x && y;
    }

    // A JSON integer within an int; a fraction or an exponent is not one.
    bool Int(int& out) {
        Number n;
        if (!_cursor.Number(n)) return false;
        if (n.kind == Number::Kind::Unsigned && n.unsignedValue <= static_cast<std::uint64_t>(INT_MAX)) {
            out = static_cast<int>(n.unsignedValue);
            return true;
        }
        if (n.kind == Number::Kind::Signed && n.signedValue >= INT_MIN) {
            out = static_cast<int>(n.signedValue);
            return true;
        }
        return false;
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

    engine::JsonCursor _cursor;
    std::string _keyScratch;
    std::string _scratch;
};

}  // namespace

std::optional<GridControllerData> LayoutQuickReader::Read(std::string_view text) {
    GridControllerData layout;
    if (!Reader(text).Layout(layout)) return std::nullopt;
    // A neighbour naming no cell is a warning the full way gives.
    if (!LayoutValidation::NeighboursWithNoCell(layout).empty()) return std::nullopt;
    return layout;
}

}  // namespace game
