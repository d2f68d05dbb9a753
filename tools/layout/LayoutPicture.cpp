// LayoutPicture.cpp -- laying the cells out on a character grid.
#include "tools/layout/LayoutPicture.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace game::tools {

namespace {

using Key = std::pair<int, int>;
// A pair orders by x and then by y, which lets a std::map hold coordinates and fixes the order
// DrawNotes walks them in: (0,1) comes before (1,0).
Key KeyOf(engine::Vec2i v) { return {v.x, v.y}; }

std::string Coordinate(engine::Vec2i v) { return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")"; }

std::string Triple(const engine::Vec3& v) {
    return "(" + LayoutPicture::Display(v.x) + ", " + LayoutPicture::Display(v.y) + ", " + LayoutPicture::Display(v.z) + ")";
}

std::string Pad(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// When the spare width is odd, the extra blank goes to the right: "." in a width of 4 gets one
// blank before it and two after. Text wider than `width` is kept whole.
std::string Centre(const std::string& s, std::size_t width) {
    const std::size_t left = s.size() < width ? (width - s.size()) / 2 : 0;
    return Pad(std::string(left, ' ') + s, width);
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// An index from each coordinate to the cells recorded there. It keeps a reference to the data it
// was built from, so that data must outlive it, and it stores positions in allGridDatas, not
// copies of the cells.
class Board {
public:
    explicit Board(const GridControllerData& data) : _data(data) {
        for (std::size_t i = 0; i < data.allGridDatas.size(); ++i) _at[KeyOf(data.allGridDatas[i].gridCoordinate)].push_back(i);
    }

    // Cell indices at a coordinate, in record order.
    const std::vector<std::size_t>* At(engine::Vec2i v) const {
        auto it = _at.find(KeyOf(v));
        // A key enters the map only together with an index, so a list that is found is not empty;
        // IdText relies on this when it takes front().
        return it == _at.end() ? nullptr : &it->second;
    }
    // Whether some cell at `from` lists `to`.
    bool Lists(engine::Vec2i from, engine::Vec2i to) const {
        const auto* cells = At(from);
        if (!cells) return false;
        for (std::size_t i : *cells) {
            const auto& n = _data.allGridDatas[i].allNeighbours;
            if (std::find(n.begin(), n.end(), to) != n.end()) return true;
        }
        return false;
    }
    const std::map<Key, std::vector<std::size_t>>& cells() const { return _at; }
    const GridControllerData& data() const { return _data; }

private:
    const GridControllerData& _data;
    std::map<Key, std::vector<std::size_t>> _at;
};

// The limits start inside out so that the first cell sets all four. With no cells they stay inside
// out, which is why Draw builds a Span only after its early return for an empty layout.
struct Span {
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    explicit Span(const GridControllerData& data) {
        for (const SingleGridData& c : data.allGridDatas) {
            minX = std::min(minX, c.gridCoordinate.x), maxX = std::max(maxX, c.gridCoordinate.x);
            minY = std::min(minY, c.gridCoordinate.y), maxY = std::max(maxY, c.gridCoordinate.y);
        }
    }
    // Widened before subtracting: from -2000000000 to 2000000000 is 4000000001 columns, more than
    // an int holds.
    long long Columns() const { return static_cast<long long>(maxX) - minX + 1; }
    long long Rows() const { return static_cast<long long>(maxY) - minY + 1; }
};

// "[id]" with the ids right-aligned to `idWidth`, a "*" after the id when the coordinate holds
// more than one cell, "." where there is none.
std::string IdText(const Board& board, engine::Vec2i at) {
    const auto* cells = board.At(at);
    if (!cells) return {};
    // Where cells share a coordinate, the one recorded first gives the id, as in "7*"; DrawNotes
    // names the others.
    return std::to_string(board.data().allGridDatas[cells->front()].gridId) + (cells->size() > 1 ? "*" : "");
}

std::string Slot(const Board& board, engine::Vec2i at, std::size_t idWidth) {
    const std::string id = IdText(board, at);
    // An empty place takes the same idWidth + 2 characters as a bracketed id, which keeps the
    // columns in line. With idWidth 2, id 7 gives "[ 7]" and a missing cell gives " .  ".
    if (id.empty()) return Centre(".", idWidth + 2);
    return "[" + std::string(idWidth - std::min(idWidth, id.size()), ' ') + id + "]";
}

// Every result is two characters wide, the same as `gap` in DrawGrid, so the header and the
// vertical links stay above and below the right cells.
std::string HorizontalLink(const Board& board, engine::Vec2i left, engine::Vec2i right) {
    const bool toRight = board.Lists(left, right), toLeft = board.Lists(right, left);
    if (toRight && toLeft) return "--";
    if (toRight) return "->";
    if (toLeft) return "<-";
    return "  ";
}

char VerticalLink(const Board& board, engine::Vec2i upper, engine::Vec2i lower) {
    const bool up = board.Lists(lower, upper), down = board.Lists(upper, lower);
    if (up && down) return '|';
    if (up) return '^';
    if (down) return 'v';
    return ' ';
}

void DrawGrid(const Board& board, const Span& span, std::string& out) {
    // The widest id, its "*" included, has to be known before the first row is written, so the
    // whole rectangle is walked once just to measure it.
    std::size_t idWidth = 1;
    for (int y = span.minY; y <= span.maxY; ++y)
        for (int x = span.minX; x <= span.maxX; ++x) idWidth = std::max(idWidth, IdText(board, {x, y}).size());
    const std::size_t width = idWidth + 2;
    std::size_t label = 3;  // "y\x"
    // The longest y label is at one end of the range, so the rows between need no look: from -10
    // to 5 it is "-10".
    for (int y : {span.minY, span.maxY}) label = std::max(label, std::to_string(y).size());
    const std::size_t gap = 2;

    std::string header = Pad("y\\x", label) + " ";
    for (int x = span.minX; x <= span.maxX; ++x) header += Centre(std::to_string(x), width) + (x < span.maxX ? std::string(gap, ' ') : "");
    out += TrimRight(header) + "\n";
    for (int y = span.maxY; y >= span.minY; --y) {
        std::string row = Pad(std::string(label - std::min(label, std::to_string(y).size()), ' ') + std::to_string(y), label) + " ";
        for (int x = span.minX; x <= span.maxX; ++x) {
            row += Slot(board, {x, y}, idWidth);
            if (x < span.maxX) row += HorizontalLink(board, {x, y}, {x + 1, y});
        }
        out += TrimRight(row) + "\n";
        // Below the lowest row there is nothing to link to, so the loop ends here, before a link
        // line is drawn and before y goes below minY.
        if (y == span.minY) break;
        // As many blanks as a row's label and the space after it, so that each link mark lands
        // under the middle of its slot.
        std::string links = std::string(label + 1, ' ');
        for (int x = span.minX; x <= span.maxX; ++x)
            links += Centre(std::string(1, VerticalLink(board, {x, y}, {x, y - 1})), width) + (x < span.maxX ? std::string(gap, ' ') : "");
        out += TrimRight(links) + "\n";
    }
}

// Links the picture cannot show, and coordinates holding more than one cell.
void DrawNotes(const Board& board, std::string& out) {
    for (const auto& [key, cells] : board.cells())
        if (cells.size() > 1) {
            std::string ids;
            for (std::size_t i : cells) ids += (ids.empty() ? "" : ", ") + std::to_string(board.data().allGridDatas[i].gridId);
            out += "* " + Coordinate({key.first, key.second}) + " holds " + std::to_string(cells.size()) + " cells: ids " + ids + "\n";
        }
    for (const SingleGridData& cell : board.data().allGridDatas)
        for (engine::Vec2i n : cell.allNeighbours) {
            // Wide: coordinates at both ends of the int range are a distance no int holds.
            const long long dx = static_cast<long long>(n.x) - cell.gridCoordinate.x, dy = static_cast<long long>(n.y) - cell.gridCoordinate.y;
            // The missing cell is tested first, so a far coordinate without a cell gives one note,
            // not two. Otherwise the steps in x and y are added up: a diagonal gives 2 and a cell
            // listing itself gives 0, and both are noted because only 1 can be drawn.
            if (!board.At(n)) out += Coordinate(cell.gridCoordinate) + " lists " + Coordinate(n) + ", where there is no cell\n";
            else if (std::llabs(dx) + std::llabs(dy) != 1)
                out += Coordinate(cell.gridCoordinate) + " lists " + Coordinate(n) + ", which is not next to it\n";
        }
}

void DrawTable(const GridControllerData& data, std::string& out) {
    // The headings are an ordinary row, so they count towards the column widths too. Every row
    // must have as many entries as this one, since `widths` is sized from it.
    std::vector<std::vector<std::string>> rows = {{"cell", "id", "local position", "local rotation", "neighbours"}};
    for (const SingleGridData& c : data.allGridDatas) {
        std::string neighbours;
        for (engine::Vec2i n : c.allNeighbours) neighbours += (neighbours.empty() ? "" : " ") + Coordinate(n);
        rows.push_back({Coordinate(c.gridCoordinate), std::to_string(c.gridId), Triple(c.gridLocalPosition),
                        Triple(c.gridLocalEulerAngle), neighbours.empty() ? "-" : neighbours});
    }
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], row[k].size());
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t k = 0; k < row.size(); ++k) line += Pad(row[k], widths[k] + 2);
        out += TrimRight(line) + "\n";
    }
}

}  // namespace

std::string LayoutPicture::Display(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.00001 prints as "-0.0000" and is trimmed to "-0", which is
    // shown as plain 0.
    return s == "-0" ? "0" : s;
}

std::string LayoutPicture::Draw(const GridControllerData& data, const std::string& file) {
    const Board board(data);
    const std::size_t n = data.allGridDatas.size();
    std::string out = file + ": " + std::to_string(n) + (n == 1 ? " cell" : " cells") + "; board at " +
                      Triple(data.gridControllerPosition) + ", rotation " + Triple(engine::QuatToEuler(data.gridControllerEulerAngle)) +
                      " (Euler degrees)\n";
    // An empty layout gets the heading line alone; the steps below need at least one cell to span.
    if (n == 0) return out;
    const Span span(data);
    out += "\n";
    // A side of exactly kMaxSpan is still drawn. Past it only the grid is left out; the notes and
    // the table follow either way.
    if (span.Columns() > kMaxSpan || span.Rows() > kMaxSpan) {
        out += "(the cells span " + std::to_string(span.Columns()) + " columns by " + std::to_string(span.Rows()) +
               " rows: too large to draw)\n";
    } else {
        DrawGrid(board, span, out);
        out += "(-- and | : each lists the other; -> <- ^ v : only one lists the other, the arrow points at the listed cell)\n";
    }
    out += "\n";
    // The length tells whether DrawNotes wrote anything, so the blank line after the notes appears
    // only when there are some.
    const std::size_t before = out.size();
    DrawNotes(board, out);
    if (out.size() > before) out += "\n";
    DrawTable(data, out);
    return out;
}

}  // namespace game::tools
