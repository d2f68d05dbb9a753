// LayoutValidation.cpp -- sorted indexes of coordinates, ids and links, and the wording of
// each finding.
#include "game/content/LayoutValidation.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/content/JsonChecker.hpp"

namespace game {

namespace {

using Cells = std::vector<SingleGridData>;
using Findings = std::vector<LayoutFinding>;

// Checks a loaded layout for repeated coordinates, repeated ids and faulty neighbour links, and
// gathers what it finds as a list with severity, path and message. Check builds one sorted
// coordinate index and passes it to the steps that need it; searches in sorted lists take the
// place of comparing each cell with each other cell. Admit writes the findings into the
// diagnostics and decides whether the layout passes. Neighbours that name no cell are left out of
// Check's list, and NeighboursWithNoCell returns them separately.
std::pair<int, int> Key(engine::Vec2i v) { return {v.x, v.y}; }

std::string Describe(const Cells& cells, std::size_t i) {
    return "allGridDatas[" + std::to_string(i) + "] at " + LayoutValidation::Coordinate(cells[i].gridCoordinate) +
           " (id " + std::to_string(cells[i].gridId) + ")";
}

// Cell indices sorted by coordinate, first-listed first among equals: the cell the board and
// the layout tools take for a coordinate is the first of its run.
class CoordinateIndex {
public:
    // Keeps a reference to `cells` and positions in it, so the list must outlive the index and
    // stay unchanged while the index is used.
    explicit CoordinateIndex(const Cells& cells) : _cells(cells) {
        _order.reserve(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) _order.push_back(i);
        std::sort(_order.begin(), _order.end(), [&](std::size_t a, std::size_t b) {
            // The position breaks ties, because std::sort does not keep equal entries in order.
            // Cells at (1, 0), (0, 2), (1, 0) give the order 1, 0, 2, and First for (1, 0) then
            // answers 0.
            return std::make_pair(Key(cells[a].gridCoordinate), a) < std::make_pair(Key(cells[b].gridCoordinate), b);
        });
    }
    const std::vector<std::size_t>& Order() const { return _order; }
    std::optional<std::size_t> First(engine::Vec2i at) const {
        auto it = std::lower_bound(_order.begin(), _order.end(), Key(at),
                                   [&](std::size_t i, std::pair<int, int> k) { return Key(_cells[i].gridCoordinate) < k; });
        // lower_bound stops at the first coordinate not below `at`, which may be a different one
        // or the end of the list, so both cases are ruled out before the position is used.
        if (it == _order.end() || _cells[*it].gridCoordinate != at) return std::nullopt;
        return *it;
    }

private:
    const Cells& _cells;
    std::vector<std::size_t> _order;
};

// For each run of equal entries in `order`, every later cell paired with the first of its run,
// in file order of the later cell.
template <class Same>
std::vector<std::pair<std::size_t, std::size_t>> Repeats(const std::vector<std::size_t>& order, Same same) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    // Equal entries must already stand together in `order`, with the lowest position first. Ids 7,
    // 5, 7, 7 give the order 1, 0, 2, 3, and the pairs are (2, 0) and (3, 0): later cells are
    // paired with the first of the run, not with the one just before them.
    for (std::size_t begin = 0, end = 0; begin < order.size(); begin = end)
        for (end = begin + 1; end < order.size() && same(order[begin], order[end]); ++end) pairs.push_back({order[end], order[begin]});
    // Runs come out in order of their value. Ids 9, 9, 5, 5 give (3, 2) before (1, 0), and sorting
    // puts cell 1 back in front of cell 3.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

void DuplicateCoordinates(const Cells& cells, const CoordinateIndex& index, Findings& out) {
    const auto same = [&](std::size_t a, std::size_t b) { return cells[a].gridCoordinate == cells[b].gridCoordinate; };
    for (const auto& [i, first] : Repeats(index.Order(), same))
        out.push_back({LayoutFinding::Severity::Error, LayoutValidation::CellPath(i) + ".gridCoordinate",
                       Describe(cells, i) + " stands where " + Describe(cells, first) +
                           " stands; two cells at one coordinate make the level ambiguous"});
}

// Builds its own order, since the coordinate index is not sorted by id; the position again breaks
// ties so that the first-listed cell leads its run.
void DuplicateIds(const Cells& cells, Findings& out) {
    std::vector<std::size_t> order(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::make_pair(cells[a].gridId, a) < std::make_pair(cells[b].gridId, b);
    });
    const auto same = [&](std::size_t a, std::size_t b) { return cells[a].gridId == cells[b].gridId; };
    for (const auto& [i, first] : Repeats(order, same))
        out.push_back({LayoutFinding::Severity::Error, LayoutValidation::CellPath(i) + ".gridId",
                       Describe(cells, i) + " has the id of " + Describe(cells, first) + "; every cell needs an id of its own"});
}

// Every stored link as (owner's coordinate, listed coordinate), sorted, to ask "does B list A?".
std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> Links(const Cells& cells) {
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> links;
    for (const SingleGridData& cell : cells)
        for (engine::Vec2i listed : cell.allNeighbours) links.push_back({Key(cell.gridCoordinate), Key(listed)});
    // NeighbourLinks uses binary_search on this list, which needs it sorted by the same pair
    // ordering.
    std::sort(links.begin(), links.end());
    return links;
}

void NeighbourLinks(const Cells& cells, const CoordinateIndex& index, Findings& out) {
    const auto links = Links(cells);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const SingleGridData& cell = cells[i];
        bool hasNeighbour = false;
        for (std::size_t k = 0; k < cell.allNeighbours.size(); ++k) {
            const engine::Vec2i listed = cell.allNeighbours[k];
            // Built only for a finding: a sound layout has none, and this runs at every start.
            const auto path = [&] { return LayoutValidation::CellPath(i) + ".allNeighbours[" + std::to_string(k) + "]"; };
            if (listed == cell.gridCoordinate) {
                out.push_back({LayoutFinding::Severity::Error, path(),
                               Describe(cells, i) + " lists its own coordinate; a cell cannot be its own neighbour"});
                // Skipping the rest keeps a link to itself from counting as a neighbour, so a cell
                // that lists just its own coordinate gets this error and the warning below.
                continue;
            }
            const std::optional<std::size_t> other = index.First(listed);
            // A coordinate without a cell gives no finding here and does not count as a neighbour
            // either.
            if (!other) continue;
            // Set before the check for a link back, so a one-way link is reported as an error
            // without adding the "no neighbour" warning.
            hasNeighbour = true;
            // Looks for the reversed pair: if (0, 0) lists (0, 1), the list must hold (0, 1)
            // followed by (0, 0). Links are matched by coordinate, so where two cells share one, a
            // link back from either is enough.
            if (std::binary_search(links.begin(), links.end(), std::make_pair(Key(listed), Key(cell.gridCoordinate)))) continue;
            out.push_back({LayoutFinding::Severity::Error, path(),
                           Describe(cells, i) + " lists " + LayoutValidation::Coordinate(listed) + ", but " +
                               Describe(cells, *other) + " does not list " + LayoutValidation::Coordinate(cell.gridCoordinate) +
                               " back; neighbour links must go both ways"});
        }
        if (!hasNeighbour)
            out.push_back({LayoutFinding::Severity::Warning, LayoutValidation::CellPath(i) + ".allNeighbours",
                           Describe(cells, i) + " has no neighbour; hats placed there never move to another cell"});
    }
}

}  // namespace

std::string LayoutValidation::CellPath(std::size_t i) { return "gridControllerData.allGridDatas[" + std::to_string(i) + "]"; }

std::string LayoutValidation::Coordinate(engine::Vec2i at) {
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

// Pairs are (cell position, position in that cell's allNeighbours), in file order. An empty result
// means that the listed coordinates all have a cell.
std::vector<std::pair<std::size_t, std::size_t>> LayoutValidation::NeighboursWithNoCell(const GridControllerData& layout) {
    const Cells& cells = layout.allGridDatas;
    const CoordinateIndex index(cells);
    std::vector<std::pair<std::size_t, std::size_t>> missing;
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t k = 0; k < cells[i].allNeighbours.size(); ++k)
            if (!index.First(cells[i].allNeighbours[k])) missing.emplace_back(i, k);
    return missing;
}

bool LayoutValidation::HasErrors(const std::vector<LayoutFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const LayoutFinding& f) { return f.severity == LayoutFinding::Severity::Error; });
}

bool LayoutValidation::Admit(const GridControllerData& layout, const std::string& file, ContentDiagnostics& diagnostics) {
    // The findings stay in a local list while they are reported, because a JsonPath made from
    // `f.path` refers to that text without owning it.
    const std::vector<LayoutFinding> findings = Check(layout);
    JsonChecker lines(file, diagnostics);
    for (const LayoutFinding& f : findings) {
        if (f.severity == LayoutFinding::Severity::Error) lines.Error(f.path, f.message);
        else lines.Warning(f.path, f.message);
    }
    // Warnings are recorded but do not stop a layout: one whose findings are just cells without
    // neighbours still passes.
    return !HasErrors(findings);
}

std::vector<LayoutFinding> LayoutValidation::Check(const GridControllerData& layout) {
    Findings out;
    const Cells& cells = layout.allGridDatas;
    if (cells.empty()) {
        out.push_back({LayoutFinding::Severity::Error, "gridControllerData.allGridDatas",
                       "the layout has no cells; a level on it could never end"});
        // With no cells the later steps would find nothing, so this error is the single finding.
        return out;
    }
    const CoordinateIndex index(cells);
    DuplicateCoordinates(cells, index, out);
    DuplicateIds(cells, out);
    NeighbourLinks(cells, index, out);
    return out;
}

}  // namespace game
