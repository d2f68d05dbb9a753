// LayoutQuickReader.cpp -- the layout's fields pulled from a JsonCursor one by one. Each
// "return false" is "not sure", never a judgement: the full way then reads the file.
#include "game/content/LayoutQuickReader.hpp"

#include <initializer_list>
#include <string>

#include "game/content/ContentLoader.hpp"
#include "game/content/JsonChecker.hpp"
#include "game/content/LayoutValidation.hpp"
#include "game/content/QuickFields.hpp"

namespace game {

namespace {

// Walks a layout's text once, from the top object down to the board, its cells and their vectors,
// and writes the values straight into the caller's structure. A refusal at a lower level is passed
// up as false until Read turns it into an empty result, so a half-filled layout is dropped. Flags
// set while an object is read refuse repeated keys and afterwards show whether the required ones
// came. The cursor moves forward as fields are read, so one Reader serves one text.
class Reader {
public:
    explicit Reader(std::string_view text) : _fields(text) {}

    bool Layout(GridControllerData& out) {
        bool schema = false, data = false;
        // `field` is the key's position in the list given to Members, so the order of the names
        // and the tests in the callback must change together.
        const bool read = _fields.Members({"$schema", "gridControllerData"}, [&](int field) {
            // The text is read just to get past it, and it may be absent: `schema` guards against
            // a second one but takes no part in the result.
            if (field == 0) return Once(schema) && _fields.String(_scratch);
            return Once(data) && Board(out);
        });
        // AtEnd refuses a text that goes on after the closing brace.
        return read && data && _fields.AtEnd();
    }

private:
    static bool Once(bool& seen) { return QuickFields::Once(seen); }

    bool Board(GridControllerData& out) {
        // The callback sets these flags, so they are tested after Members in the same expression;
        // && keeps that order.
        bool cells = false, position = false, rotation = false;
        return _fields.Members({"allGridDatas", "gridControllerPosition", "gridControllerEulerAngle"},
                               [&](int field) {
                                   if (field == 0) return Once(cells) && Cells(out.allGridDatas);
                                   if (field == 1) return Once(position) && Vec3(out.gridControllerPosition);
                                   return Once(rotation) && Rotation(out.gridControllerEulerAngle);
                               }) &&
               cells && position && rotation;
    }

    bool Cells(std::vector<SingleGridData>& out) {
        return _fields.List(out, ContentLoader::kMaxCellsPerLayout, [&](SingleGridData& cell) { return Cell(cell); });
    }

    bool Cell(SingleGridData& out) {
        // `neighbours` is missing from the final test on purpose of the format: a cell without
        // "allNeighbours" is accepted and its list stays as it was.
        bool coordinate = false, id = false, position = false, euler = false, neighbours = false;
        return _fields.Members({"gridCoordinate", "gridId", "gridLocalPosition", "gridLocalEulerAngle", "allNeighbours"},
                               [&](int field) {
                                   switch (field) {
                                       case 0: return Once(coordinate) && Vec2i(out.gridCoordinate);
                                       case 1: return Once(id) && _fields.Int(out.gridId);
                                       case 2: return Once(position) && Vec3(out.gridLocalPosition);
                                       case 3: return Once(euler) && Vec3(out.gridLocalEulerAngle);
                                       default: return Once(neighbours) && Neighbours(out.allNeighbours);
                                   }
                               }) &&
               coordinate && id && position && euler;
    }

    bool Neighbours(std::vector<engine::Vec2i>& out) {
        // max_size() sets no practical limit on the links, unlike the cells, which have a fixed
        // maximum.
        return _fields.List(out, out.max_size(), [&](engine::Vec2i& at) { return Vec2i(at); });
    }

    // Exactly the keys x, y, z, w (as many as `out` holds), each once, as floats.
    template <class Vec>
    bool Floats(std::initializer_list<std::string_view> keys, Vec& out) {
        // One bit per key. For x, y, z the bits are 1, 2 and 4, and a complete object gives 7,
        // which is (1 << 3) - 1; without y the sum is 5 and the read fails.
        unsigned seen = 0;
        const bool read = _fields.Members(keys, [&](int field) {
            const unsigned bit = 1u << field;
            if (seen & bit) return false;
            seen |= bit;
            return _fields.Float(out[field]);
        });
        return read && seen == (1u << keys.size()) - 1;
    }

    bool Vec3(engine::Vec3& out) { return Floats({"x", "y", "z"}, out); }

    // Stored as glm keeps it, (w, x, y, z): read into x, y, z, w order first.
    bool Rotation(engine::Quat& out) {
        float xyzw[4] = {};
        if (!Floats({"x", "y", "z", "w"}, xyzw)) return false;
        // The full way's own rule is used, so both ways agree: a length of 1.0005 is normalised,
        // one of 1.002 is refused.
        const auto q = JsonChecker::Rotation(engine::Quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]));
        if (!q) return false;
        out = *q;
        return true;
    }

    bool Vec2i(engine::Vec2i& out) {
        bool x = false, y = false;
        return _fields.Members({"x", "y"},
                               [&](int field) { return field == 0 ? Once(x) && _fields.Int(out.x) : Once(y) && _fields.Int(out.y); }) &&
               x && y;
    }

    QuickFields _fields;
    std::string _scratch;
};

}  // namespace

std::optional<GridControllerData> LayoutQuickReader::Read(std::string_view text) {
    GridControllerData layout;
    // Reader is a temporary that fills `layout`; on false the partly written layout is discarded
    // here.
    if (!Reader(text).Layout(layout)) return std::nullopt;
    // A neighbour naming no cell is a warning the full way gives.
    if (!LayoutValidation::NeighboursWithNoCell(layout).empty()) return std::nullopt;
    return layout;
}

}  // namespace game
