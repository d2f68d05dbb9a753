// LayoutFrame.cpp -- measuring a board's spacing and origin from its cells.
#include "tools/layout/LayoutFrame.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"

namespace game::tools {

namespace {

// The distance per coordinate step between two cells of one row or column; 0 when none.
float MeasuredSpacing(const GridController& board) {
    const auto& cells = board.AllGridsList();
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            // Grid y runs along world z, so rows are compared by x and columns by z.
            const engine::Vec2i a = cells[i]->GetGridPosition(), b = cells[j]->GetGridPosition();
            const engine::Vec3 pa = cells[i]->transform().localPosition(), pb = cells[j]->transform().localPosition();
            float step = 0.0f;
            // Dividing by the signed coordinate gap allows for missing cells between and for
            // either order: coordinates 1 and 4 at positions 1.5 and 6 give 4.5 / 3 = 1.5.
            if (a.y == b.y && a.x != b.x) step = (pb.x - pa.x) / static_cast<float>(b.x - a.x);
            else if (a.x == b.x && a.y != b.y) step = (pb.z - pa.z) / static_cast<float>(b.y - a.y);
            // The first usable pair decides. Pairs at the same position or running against the
            // axis are passed over.
            if (std::isfinite(step) && step > 0.0f) return step;
        }
    return 0.0f;
}

// Removes float noise: three steps of 1.1f come to about 3.30000007 and are stored as 3.3.
double ToFourDecimals(double v) { return std::round(v * 1e4) / 1e4; }

}  // namespace

engine::Vec3 LayoutFrame::LocalPosition(engine::Vec2i at) const {
    // The sum is done in double so that rounding happens once, at the end; the height is passed
    // through unrounded.
    const double s = spacing;
    return {static_cast<float>(ToFourDecimals(origin.x + static_cast<double>(at.x) * s)), origin.y,
            static_cast<float>(ToFourDecimals(origin.z + static_cast<double>(at.y) * s))};
}

std::optional<LayoutFrame> LayoutFrame::Of(const GridController& board, std::optional<float> spacing, std::string& error) {
    LayoutFrame frame;
    // A given spacing takes precedence over the cells' own, and a board with fewer than two cells
    // needs one.
    frame.spacing = spacing ? *spacing : MeasuredSpacing(board);
    if (frame.spacing <= 0.0f) {
        error = board.AllGridsList().empty()
                    ? "the board has no cells to measure the spacing from; give --size S"
                    : "no two cells share a row or column to measure the spacing from; give --size S";
        return std::nullopt;
    }
    // Without cells the frame keeps its default origin.
    if (!board.AllGridsList().empty()) {
        const SingleGrid& first = *board.AllGridsList().front();
        const engine::Vec3 p = first.transform().localPosition();
        const engine::Vec2i at = first.GetGridPosition();
        // Steps back from the first cell to where coordinate (0,0) lies: a cell at (2,1) placed at
        // x 3, z 1.5 with spacing 1.5 gives 0 and 0. The other cells aren't compared with this
        // origin.
        frame.origin = p - engine::Vec3(static_cast<float>(at.x) * frame.spacing, 0.0f, static_cast<float>(at.y) * frame.spacing);
        frame.origin.y = p.y;
    }
    return frame;
}

}  // namespace game::tools
