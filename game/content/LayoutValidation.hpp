// LayoutValidation.hpp -- the checks a board layout must pass before a level is played on it:
// one cell per coordinate and per id, neighbour links that go both ways, at least one cell.
//
// Shared by the content loader (errors refuse the layout) and the layout tool's check. Every
// check sorts once and searches, so a layout of n cells and e links costs O((n + e) log(n + e)).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/content/ContentDiagnostics.hpp"
#include "game/data/GridControllerData.hpp"

namespace game {

struct LayoutFinding {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    // The field the finding is about, from the layout file's root
    // ("gridControllerData.allGridDatas[3].allNeighbours[1]").
    std::string path;
    // What is wrong, naming every cell involved by its place in the list and its coordinate.
    std::string message;
    friend bool operator==(const LayoutFinding&, const LayoutFinding&) = default;
};

class LayoutValidation {
public:
    // Errors (the layout is refused):
    //  - no cells at all: a level on it could never end;
    //  - two cells at one coordinate, or with one id: moves and links become ambiguous;
    //  - a cell listing itself, or listing a cell that does not list it back: the resolution
    //    would ask the same cells forever.
    // Warnings (allowed): a cell with no neighbour at all, whose hats never move.
    // A listed coordinate that names no cell is left to the caller, which reports it already.
    static std::vector<LayoutFinding> Check(const GridControllerData& layout);

    // The listed coordinates that name no cell, as (cell index, index in its allNeighbours), in
    // list order: allowed, and ignored at play.
    static std::vector<std::pair<std::size_t, std::size_t>> NeighboursWithNoCell(const GridControllerData& layout);

    static bool HasErrors(const std::vector<LayoutFinding>& findings);
    // Checks `layout` and writes every finding into `diagnostics` as "FILE: PATH: MESSAGE";
    // true when the layout may be played (warnings only).
    static bool Admit(const GridControllerData& layout, const std::string& file, ContentDiagnostics& diagnostics);
    // "gridControllerData.allGridDatas[i]"
    static std::string CellPath(std::size_t i);
    // "(x, y)"
    static std::string Coordinate(engine::Vec2i at);
};

}  // namespace game
