// LayoutTool.cpp -- the commands: each reads its arguments, runs the board's layout tools in a
// LayoutSession and saves only when every step succeeded.
#include "tools/layout/LayoutTool.hpp"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <tuple>

#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/content/LayoutValidation.hpp"
#include "tools/layout/LayoutArguments.hpp"
#include "tools/layout/LayoutFrame.hpp"
#include "tools/layout/LayoutPreview.hpp"
#include "tools/layout/LayoutPicture.hpp"
#include "tools/layout/LayoutSession.hpp"

namespace game::tools {

namespace fs = std::filesystem;

namespace {

// The messages and the usage text spell this limit out as 100, so they have to change together
// with it. At the limit a rectangle has 10000 cells.
constexpr int kMaxCount = 100;  // columns or rows of a new rectangle

// Printed as it stands. The ranges, default sizes and exit codes in it are plain text, tied to the
// code below by nothing but care, so a change to a command's options or limits needs a change
// here.
const char* const kUsage = R"(milliner-layout: draws and edits board layout files (content/layouts/NAME.json) with the
board's own layout tools, on a headless engine.

Usage:
  milliner-layout new --cols C --rows R --size S -o FILE [--force]
      Builds C columns by R rows of cells, S apart (CreateGrid), and saves them to FILE.
      C and R are 1 to 100, S is above 0. An existing FILE is replaced only with --force.
  milliner-layout remove FILE X,Y [X,Y ...]
      Deletes the cell at each coordinate (every cell there, if it holds more than one).
  milliner-layout move FILE X,Y --to PX,PY,PZ
      Puts the cell at X,Y at the local position PX,PY,PZ (relative to the board).
  milliner-layout turn FILE X,Y --euler A,B,C
      Sets the local rotation of the cell at X,Y to A,B,C Euler degrees (applied Z, X, Y).
      The file keeps the angles as typed.
  milliner-layout add FILE X,Y [--id N] [--to PX,PY,PZ] [--size S]
      Adds a cell at the free coordinate X,Y, with id N (default: one above the highest),
      at local position PX,PY,PZ, or else lined up with the other cells: their spacing (or
      S) from where the first cell stands.
  milliner-layout add-rect FILE X,Y --cols C --rows R [--size S]     (also: grow)
      Adds C columns by R rows of cells from X,Y up and to the right, lined up with the
      other cells as add does, ids counting on from the highest. Coordinates that already
      hold a cell keep it.
  milliner-layout set-id FILE X,Y ID
      Gives the cell at X,Y the id ID, when no other cell has it.
  milliner-layout set-coordinate FILE X,Y NX,NY
      Gives the cell at X,Y the free coordinate NX,NY; its place on the board stays (use
      move for that). Its links follow the new coordinate.
  milliner-layout board FILE [--position X,Y,Z] [--turn DEG]
      Puts the board at the world position X,Y,Z and/or turns it DEG degrees about the
      vertical axis (stored as the quaternion the game reads); the cells go with it.
  milliner-layout center FILE
      Moves the board to the centre of its cells, at height 0 (SetPivotToCenterPoint);
      every cell keeps its place in the world. A board with no cells stays where it is.
  milliner-layout link FILE
      Saves FILE again, every cell linked to its right, left, up and down neighbours.
  milliner-layout show FILE
      Draws the cells by coordinate with their ids and links, then lists them. Never writes.
  milliner-layout preview FILE -o OUT.png [--level LEVEL] [--content DIR] [--width W] [--height H]
      Draws FILE as the board of the game scene with the game's own renderer, offscreen,
      once the level has opened, and saves the picture (540x960 unless told). With --level
      (a level name of the content, or a level file) its first tray and goals are drawn
      too; without, the tray is left empty. Needs a display (xvfb-run works). Never
      changes FILE.
  milliner-layout check FILE
      Reports, as errors, what the game refuses to play: a field it cannot read, no cells,
      two cells at one coordinate or with one id, a cell listing itself or a neighbour that
      does not list it back; and, as warnings, what it plays but is odd: a neighbour that
      names no cell, a cell with no neighbour at all. Never writes.
  milliner-layout --help

Saving a board always relinks every cell's neighbours from the coordinates first, so links
made by hand in the file do not survive a command that saves. A cell's position and angles
are written with the numbers they had unless the command changed them. FILE is replaced
atomically and only when the command succeeded; otherwise it is left as it was.
Coordinates are whole numbers X,Y ("-1,0" is fine); positions and angles are decimals.

Exit status:
  0  done; for check: no problems found
  1  check only: the file was read and has errors or warnings (each is printed)
  2  bad arguments; preview: no display or no window front end to draw with; FILE missing, unreadable, not JSON, or (for every command but check)
     not a layout the game loads; no cell at a given coordinate; FILE could not be written
)";

// What a command prints and returns.
struct Outcome {
    // The streams belong to the caller of Run and are only borrowed here. Results go to `out` and
    // complaints about the input to `err`.
    std::ostream& out;
    std::ostream& err;
    // Prints and hands back the exit code in one go, so that a command can end with `return
    // o.Fail(...)`.
    int Fail(const std::string& message) {
        err << "milliner-layout: " << message << "\n";
        return LayoutTool::kBadInput;
    }
    // For bad arguments: a missing --cols comes out as "milliner-layout: new: --cols is missing
    // (see milliner-layout --help)". The exit code is the same as Fail's.
    int Usage(const std::string& command, const std::string& message) {
        return Fail(command + ": " + message + " (see milliner-layout --help)");
    }
};

std::string Cells(std::size_t n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

std::string Coordinate(engine::Vec2i v) { return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")"; }

std::string Shown(const engine::Vec3& v) {
    return "(" + LayoutPicture::Display(v.x) + ", " + LayoutPicture::Display(v.y) + ", " + LayoutPicture::Display(v.z) + ")";
}

// The result is a list of its own, not a view of the board's, so Remove can walk it while it takes
// those cells off the board. An empty list means that the coordinate is free.
std::vector<SingleGrid*> CellsAt(const GridController& board, engine::Vec2i at) {
    std::vector<SingleGrid*> found;
    for (SingleGrid* cell : board.AllGridsList())
        if (cell->GetGridPosition() == at) found.push_back(cell);
    return found;
}

// Reads FILE for an edit or for show: anything short of a valid layout is bad input.
bool ReadValid(const std::string& file, LayoutFile& layout, Outcome& o) {
    // On false the messages have already been printed, so callers return the exit code and add
    // nothing. The loader's warnings are not shown here; `check` shows them.
    layout = LayoutFile::Read(file);
    if (layout.status == LayoutFile::Status::Ok) return true;
    for (const std::string& e : layout.errors) o.err << "milliner-layout: " << e << "\n";
    return false;
}

// How many saved cells have a neighbour list other than the one the file held for them.
int RelinkedCells(const GridControllerData& before, const GridControllerData& after) {
    int changed = 0;
    for (const SingleGridData& saved : after.allGridDatas) {
        // Cells are matched by coordinate and id together, so a cell that was added, renumbered or
        // given another coordinate has no old record and counts as changed. The lists are compared
        // in order: the same neighbours in another order count as well.
        auto old = std::find_if(before.allGridDatas.begin(), before.allGridDatas.end(), [&](const SingleGridData& c) {
            return c.gridCoordinate == saved.gridCoordinate && c.gridId == saved.gridId;
        });
        if (old == before.allGridDatas.end() || old->allNeighbours != saved.allNeighbours) ++changed;
    }
    return changed;
}

// Opens FILE, runs `edit` on its board (which may refuse with a message) and saves FILE.
using EditStep = std::function<bool(LayoutSession&, GridController&, std::string&, std::string&)>;

// The frame shared by the commands that change an existing file: read, open in a session, run the
// step, save. The step describes its work in `done` and returns true, or gives its reason in
// `error` and returns false, and then Save is not reached. The step may therefore stop halfway
// through its changes, because they exist only in the session's board.
int Edit(const std::string& file, Outcome& o, const EditStep& edit) {
    LayoutFile layout;
    if (!ReadValid(file, layout, o)) return LayoutTool::kBadInput;
    LayoutSession session;
    session.Open(layout);
    std::string done, error;
    if (!edit(session, session.board(), done, error)) return o.Fail(file + ": " + error + "; nothing written");
    // The schema read from the file is passed back in, so an edit keeps the "$schema" it found.
    if (!session.Save(file, layout.schema, error)) return o.Fail(error);
    o.out << file << ": " << done << "; saved " << Cells(session.saved().allGridDatas.size());
    // `layout.data` still holds the records as read, since the session worked on its own copy.
    // That is what makes this before-and-after comparison possible.
    const int relinked = RelinkedCells(layout.data, session.saved());
    if (relinked > 0) o.out << " (neighbours relinked: " << relinked << (relinked == 1 ? " cell's list changed)" : " cells' lists changed)");
    o.out << "\n";
    return LayoutTool::kDone;
}

// One cell at `text`, for move and turn.
SingleGrid* OneCell(GridController& board, engine::Vec2i at, std::string& error) {
    // Move, turn, set-id and set-coordinate need exactly one cell. None and several are both
    // refused, with different messages, because picking the first of several could change the
    // wrong one. `error` is left alone on success.
    const auto cells = CellsAt(board, at);
    if (cells.empty()) error = "no cell has the coordinate " + Coordinate(at);
    else if (cells.size() > 1) error = std::to_string(cells.size()) + " cells have the coordinate " + Coordinate(at) + "; cannot tell which one is meant";
    return cells.size() == 1 ? cells.front() : nullptr;
}

int New(const LayoutArguments& a, Outcome& o) {
    if (!a.positionals.empty()) return o.Usage("new", "unexpected \"" + a.positionals.front() + "\"");
    for (const char* required : {"--cols", "--rows", "--size"})
        if (!a.options.count(required)) return o.Usage("new", std::string(required) + " is missing");
    // When both spellings are given, -o wins over --output.
    const std::string file = a.options.count("-o") ? a.options.at("-o") : a.options.count("--output") ? a.options.at("--output") : "";
    if (file.empty()) return o.Usage("new", "-o FILE is missing");
    auto cols = LayoutArguments::Int(a.options.at("--cols"));
    auto rows = LayoutArguments::Int(a.options.at("--rows"));
    auto size = LayoutArguments::Float(a.options.at("--size"));
    // The empty result is tested before the value is read, and the message quotes the text as
    // typed. The same pattern guards the rows and the size.
    if (!cols || *cols < 1 || *cols > kMaxCount) return o.Usage("new", "--cols \"" + a.options.at("--cols") + "\" is not a whole number from 1 to 100");
    if (!rows || *rows < 1 || *rows > kMaxCount) return o.Usage("new", "--rows \"" + a.options.at("--rows") + "\" is not a whole number from 1 to 100");
    if (!size || *size <= 0.0f) return o.Usage("new", "--size \"" + a.options.at("--size") + "\" is not a number above 0");
    std::error_code ec;
    // symlink_status looks at the name itself and does not follow it, so a link whose target is
    // gone still counts as an existing file and needs --force.
    if (fs::exists(fs::symlink_status(file, ec)) && !a.flags.count("--force"))
        return o.Fail(file + ": already exists; pass --force to replace it");

    LayoutSession session;
    session.New(*cols, *rows, *size);
    // Beside the shipped layouts the editor finds the schema one folder up.
    const fs::path folder = fs::path(file).has_parent_path() ? fs::path(file).parent_path() : fs::path(".");
    const std::string schema = fs::exists(folder / ".." / "schemas" / "layout.schema.json", ec) ? "../schemas/layout.schema.json" : "";
    std::string error;
    if (!session.Save(file, schema, error)) return o.Fail(error);
    o.out << file << ": " << *cols << (*cols == 1 ? " column by " : " columns by ") << *rows << (*rows == 1 ? " row, " : " rows, ") << LayoutPicture::Display(*size) << " apart; saved "
          << Cells(session.saved().allGridDatas.size()) << "\n";
    return LayoutTool::kDone;
}

int Remove(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() < 2) return o.Usage("remove", "give FILE and at least one X,Y");
    std::vector<engine::Vec2i> targets;
    for (std::size_t i = 1; i < a.positionals.size(); ++i) {
        auto at = LayoutArguments::Coordinate(a.positionals[i]);
        if (!at) return o.Usage("remove", "\"" + a.positionals[i] + "\" is not a coordinate X,Y");
        // A coordinate given twice is kept once, so its cells are looked up and counted a single
        // time.
        if (std::find(targets.begin(), targets.end(), *at) == targets.end()) targets.push_back(*at);
    }
    return Edit(a.positionals[0], o, [&](LayoutSession&, GridController& board, std::string& done, std::string& error) {
        // Every coordinate is checked before anything is removed.
        for (engine::Vec2i at : targets)
            if (CellsAt(board, at).empty()) {
                // One wrong coordinate refuses the whole command: with 0,0 present and 9,9
                // missing, neither is touched.
                error = "no cell has the coordinate " + Coordinate(at);
                return false;
            }
        // Counts cells, not coordinates: two coordinates, one of which holds two cells, give 3.
        std::size_t removed = 0;
        for (engine::Vec2i at : targets)
            for (SingleGrid* cell : CellsAt(board, at)) {
                board.RemoveGrid(*cell);
                ++removed;
            }
        done = "removed " + Cells(removed);
        return true;
    });
}

// move and turn: one cell, one X,Y,Z value.
int Place(const LayoutArguments& a, Outcome& o, const std::string& option, bool position) {
    // `option` is both the name looked up and the name used in the messages, and `position`
    // decides what the three numbers mean: true for a place, false for angles.
    if (a.positionals.size() != 2) return o.Usage(a.command, "give FILE and one X,Y");
    auto at = LayoutArguments::Coordinate(a.positionals[1]);
    if (!at) return o.Usage(a.command, "\"" + a.positionals[1] + "\" is not a coordinate X,Y");
    if (!a.options.count(option)) return o.Usage(a.command, option + " is missing");
    auto value = LayoutArguments::Triple(a.options.at(option));
    if (!value) return o.Usage(a.command, option + " \"" + a.options.at(option) + "\" is not three numbers A,B,C");
    return Edit(a.positionals[0], o, [&](LayoutSession& session, GridController& board, std::string& done, std::string& error) {
        SingleGrid* cell = OneCell(board, *at, error);
        if (!cell) return false;
        const std::string shown = Shown(*value);
        if (position) {
            // Only the transform changes. The cell keeps its coordinate, and since links are made
            // from coordinates, moving a cell does not change its neighbours.
            cell->transform().SetLocalPosition(*value);
            done = "moved " + Coordinate(*at) + " to local position " + shown;
        } else {
            // Goes through the session, not straight to the transform, so that the typed angles
            // replace the remembered ones. Otherwise the save would find that the cell no longer
            // matches its old angles and write the ones worked out from its rotation.
            session.SetCellAngles(*cell, *value);
            done = "turned " + Coordinate(*at) + " to local rotation " + shown;
        }
        return true;
    });
}

int Center(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("center", "give one FILE");
    const std::string& file = a.positionals[0];
    LayoutFile layout;
    // The file is read here just to learn whether it has cells; Edit reads it again for the work
    // itself.
    if (!ReadValid(file, layout, o)) return LayoutTool::kBadInput;
    if (layout.data.allGridDatas.empty()) {
        // No cells, no centre: the board stays, and so does the file.
        o.out << file << ": no cells, so there is no centre to move to; the board stays at " << Shown(layout.data.gridControllerPosition)
              << "; nothing written\n";
        return LayoutTool::kDone;
    }
    return Edit(file, o, [](LayoutSession&, GridController& board, std::string& done, std::string&) {
        board.SetPivotToCenterPoint();
        done = "board moved to " + Shown(board.transform().position()) + ", cells kept in place";
        return true;
    });
}

// board: the board's world position and its turn about the vertical axis.
int Board(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("board", "give one FILE");
    // At least one of the two must be given. The step below depends on it: `what` then has one or
    // two entries, so what[0] exists.
    if (!a.options.count("--position") && !a.options.count("--turn")) return o.Usage("board", "give --position X,Y,Z, --turn DEG or both");
    // An empty optional means that the option was not given, and the step leaves that part of the
    // board as it is.
    std::optional<engine::Vec3> position;
    std::optional<float> turn;
    if (a.options.count("--position")) {
        position = LayoutArguments::Triple(a.options.at("--position"));
        if (!position) return o.Usage("board", "--position \"" + a.options.at("--position") + "\" is not three numbers X,Y,Z");
    }
    if (a.options.count("--turn")) {
        turn = LayoutArguments::Float(a.options.at("--turn"));
        if (!turn) return o.Usage("board", "--turn \"" + a.options.at("--turn") + "\" is not a number of degrees");
    }
    return Edit(a.positionals[0], o, [&](LayoutSession&, GridController& board, std::string& done, std::string&) {
        std::vector<std::string> what;
        if (position) {
            board.transform().SetPosition(*position);
            what.push_back("board moved to " + Shown(*position));
        }
        // The new rotation replaces the old one, it is not added to it: --turn 90 run twice leaves
        // the board at 90 degrees, and a tilt about another axis is lost.
        if (turn) {
            // Stored as the quaternion the game reads; degrees are only what the designer types.
            board.transform().SetRotation(engine::EulerToQuat({0.0f, *turn, 0.0f}));
            what.push_back("board turned to " + LayoutPicture::Display(*turn) + " degrees about the vertical axis");
        }
        done = what.size() == 2 ? what[0] + ", " + what[1] : what[0];
        return true;
    });
}

// The id after the highest one on the board (0 on an empty board).
int NextId(const GridController& board) {
    // Ids 3 and 7 give 8. Starting from 0 means that a board with only negative ids also gives 0.
    // An id of INT_MAX is not counted past, as that would overflow; the result is then an id
    // already in use, which Add refuses.
    int next = 0;
    for (const SingleGrid* cell : board.AllGridsList()) next = std::max(next, cell->GetGridId() == INT_MAX ? INT_MAX : cell->GetGridId() + 1);
    return next;
}

// A cell that already has `id`, other than `except`; null when none.
const SingleGrid* HolderOfId(const GridController& board, int id, const SingleGrid* except) {
    // `except` lets set-id give a cell the id it already has without running into itself. Add
    // passes null, so that every cell on the board is compared.
    for (const SingleGrid* cell : board.AllGridsList())
        if (cell != except && cell->GetGridId() == id) return cell;
    return nullptr;
}

// An empty result has two meanings, and `bad` tells them apart: false when --size was not given
// and the spacing should be measured, true when it was given but is no good. In the second case
// the message is already printed, so the caller returns kBadInput at once.
std::optional<float> SizeOption(const LayoutArguments& a, Outcome& o, bool& bad) {
    bad = false;
    if (!a.options.count("--size")) return std::nullopt;
    auto size = LayoutArguments::Float(a.options.at("--size"));
    if (!size || *size <= 0.0f) {
        o.Usage(a.command, "--size \"" + a.options.at("--size") + "\" is not a number above 0");
        bad = true;
        return std::nullopt;
    }
    return size;
}

// add: one new cell at a free coordinate, lined up with the others unless --to says where.
int Add(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 2) return o.Usage("add", "give FILE and one X,Y");
    auto at = LayoutArguments::Coordinate(a.positionals[1]);
    if (!at) return o.Usage("add", "\"" + a.positionals[1] + "\" is not a coordinate X,Y");
    std::optional<int> id;
    // The value is assigned inside the condition, and only when the option is there. Past this
    // line an empty `id` can only mean that --id was not given. --to is read in the same way
    // below.
    if (a.options.count("--id") && !(id = LayoutArguments::Int(a.options.at("--id"))))
        return o.Usage("add", "--id \"" + a.options.at("--id") + "\" is not a whole number");
    std::optional<engine::Vec3> to;
    if (a.options.count("--to") && !(to = LayoutArguments::Triple(a.options.at("--to"))))
        return o.Usage("add", "--to \"" + a.options.at("--to") + "\" is not three numbers PX,PY,PZ");
    bool bad = false;
    // All arguments are read before Edit opens the file, so a typing mistake is reported without
    // any work on the board.
    const auto size = SizeOption(a, o, bad);
    if (bad) return LayoutTool::kBadInput;
    return Edit(a.positionals[0], o, [&](LayoutSession&, GridController& board, std::string& done, std::string& error) {
        if (!CellsAt(board, *at).empty()) {
            error = "a cell already has the coordinate " + Coordinate(*at);
            return false;
        }
        // With ids 0 to 8 on the board and no --id, the new cell gets 9. The check that follows
        // covers this default as well as a typed id.
        const int newId = id ? *id : NextId(board);
        if (const SingleGrid* holder = HolderOfId(board, newId, nullptr)) {
            error = "id " + std::to_string(newId) + " is already the id of the cell at " + Coordinate(holder->GetGridPosition());
            return false;
        }
        engine::Vec3 place;
        // A place given with --to is used as it is and no spacing is worked out, so --size has no
        // effect beside it and the board needs no cells to measure from.
        if (to) {
            place = *to;
        } else {
            auto frame = LayoutFrame::Of(board, size, error);
            if (!frame) {
                // The reason came from LayoutFrame::Of; this adds the way out that only `add` has,
                // since add-rect takes no --to.
                error += " or --to PX,PY,PZ";
                return false;
            }
            place = frame->LocalPosition(*at);
        }
        // The new cell gets no links here; the save makes them from the coordinates. No cell back
        // from AddGrid ends the step with a refusal.
        if (!board.AddGrid(*at, newId, place)) {
            error = "the board has no cell template";
            return false;
        }
        done = "added " + Coordinate(*at) + " with id " + std::to_string(newId) + " at local position " + Shown(place);
        return true;
    });
}

// add-rect (or grow): a rectangle of new cells from X,Y up and to the right; coordinates that
// already hold a cell are left as they are.
int AddRect(const LayoutArguments& a, Outcome& o) {
    // This function serves both add-rect and grow, so its messages take the name from `a.command`
    // and show the one that was typed.
    if (a.positionals.size() != 2) return o.Usage(a.command, "give FILE and the corner X,Y");
    auto corner = LayoutArguments::Coordinate(a.positionals[1]);
    if (!corner) return o.Usage(a.command, "\"" + a.positionals[1] + "\" is not a coordinate X,Y");
    for (const char* required : {"--cols", "--rows"})
        if (!a.options.count(required)) return o.Usage(a.command, std::string(required) + " is missing");
    auto cols = LayoutArguments::Int(a.options.at("--cols"));
    auto rows = LayoutArguments::Int(a.options.at("--rows"));
    if (!cols || *cols < 1 || *cols > kMaxCount) return o.Usage(a.command, "--cols \"" + a.options.at("--cols") + "\" is not a whole number from 1 to 100");
    if (!rows || *rows < 1 || *rows > kMaxCount) return o.Usage(a.command, "--rows \"" + a.options.at("--rows") + "\" is not a whole number from 1 to 100");
    // The far corner must be a coordinate too.
    if (static_cast<long long>(corner->x) + *cols - 1 > INT_MAX || static_cast<long long>(corner->y) + *rows - 1 > INT_MAX)
        return o.Usage(a.command, "the rectangle from " + Coordinate(*corner) + " runs past the largest coordinate");
    bool bad = false;
    const auto size = SizeOption(a, o, bad);
    if (bad) return LayoutTool::kBadInput;
    return Edit(a.positionals[0], o, [&](LayoutSession&, GridController& board, std::string& done, std::string& error) {
        // Worked out once, before the first cell is added, so that every new cell is placed from
        // the same origin and spacing and the additions cannot shift them.
        auto frame = LayoutFrame::Of(board, size, error);
        if (!frame) return false;
        int id = NextId(board), added = 0, kept = 0;
        // Columns are the outer loop, so ids count up each column before moving right. From (2,0)
        // with 2 columns and 2 rows and a highest id of 9, (2,0) gets 10, (2,1) gets 11, (3,0)
        // gets 12 and (3,1) gets 13.
        for (int x = corner->x; x < corner->x + *cols; ++x)
            for (int y = corner->y; y < corner->y + *rows; ++y) {
                if (!CellsAt(board, {x, y}).empty()) {
                    // A coordinate that is taken uses up no id: were (2,1) already there in that
                    // example, (3,0) would get 11. If all of them are taken, the command still
                    // succeeds with 0 cells added.
                    ++kept;
                    continue;
                }
                if (!board.AddGrid({x, y}, id++, frame->LocalPosition({x, y}))) {
                    error = "the board has no cell template";
                    return false;
                }
                ++added;
            }
        // The far corner is included, hence the minus one: 2 columns and 2 rows from (2,0) end at
        // (3,1).
        done = "added " + Cells(static_cast<std::size_t>(added)) + " from " + Coordinate(*corner) + " to " +
               Coordinate({corner->x + *cols - 1, corner->y + *rows - 1});
        if (kept > 0) done += " (" + Cells(static_cast<std::size_t>(kept)) + " already there kept)";
        return true;
    });
}

// set-id and set-coordinate: the cell's id or coordinate (SetGrid); its place is not moved.
int SetGridField(const LayoutArguments& a, Outcome& o, bool coordinate) {
    // Both commands take the same three words and differ only in how the last is read.
    // `coordinate` picks the reader, so exactly one of `newAt` and `newId` is filled when the edit
    // starts, and the step reads only that one.
    if (a.positionals.size() != 3) return o.Usage(a.command, coordinate ? "give FILE, X,Y and the new NX,NY" : "give FILE, X,Y and the new ID");
    auto at = LayoutArguments::Coordinate(a.positionals[1]);
    if (!at) return o.Usage(a.command, "\"" + a.positionals[1] + "\" is not a coordinate X,Y");
    std::optional<engine::Vec2i> newAt;
    std::optional<int> newId;
    if (coordinate && !(newAt = LayoutArguments::Coordinate(a.positionals[2])))
        return o.Usage(a.command, "\"" + a.positionals[2] + "\" is not a coordinate NX,NY");
    if (!coordinate && !(newId = LayoutArguments::Int(a.positionals[2])))
        return o.Usage(a.command, "\"" + a.positionals[2] + "\" is not a whole number");
    return Edit(a.positionals[0], o, [&](LayoutSession&, GridController& board, std::string& done, std::string& error) {
        SingleGrid* cell = OneCell(board, *at, error);
        if (!cell) return false;
        if (coordinate) {
            // Giving a cell the coordinate it already has is allowed. Without the first test the
            // cell would find itself there and be refused.
            if (*newAt != *at && !CellsAt(board, *newAt).empty()) {
                error = "a cell already has the coordinate " + Coordinate(*newAt);
                return false;
            }
            // SetGrid takes the coordinate and the id together, so the one that is not being
            // changed is passed back in.
            cell->SetGrid(*newAt, cell->GetGridId());
            // The object's name carries its coordinate, so it is renamed along with it: "Grid 3 1"
            // for (3,1).
            cell->gameObject().SetName("Grid " + std::to_string(newAt->x) + " " + std::to_string(newAt->y));
            done = "cell " + Coordinate(*at) + " now has the coordinate " + Coordinate(*newAt) + " (its place is unchanged)";
        } else {
            // The cell itself is left out of the search, so setting the id it already has
            // succeeds.
            if (const SingleGrid* holder = HolderOfId(board, *newId, cell)) {
                error = "id " + std::to_string(*newId) + " is already the id of the cell at " + Coordinate(holder->GetGridPosition());
                return false;
            }
            cell->SetGrid(*at, *newId);
            done = "cell " + Coordinate(*at) + " now has the id " + std::to_string(*newId);
        }
        return true;
    });
}

// The step changes nothing on the board. It exists to fill in the message; the links are renewed
// by the save that Edit runs after it.
int Link(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("link", "give one FILE");
    // Saving relinks; there is nothing else to do.
    return Edit(a.positionals[0], o, [](LayoutSession&, GridController&, std::string& done, std::string&) {
        done = "linked";
        return true;
    });
}

int Show(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("show", "give one FILE");
    LayoutFile layout;
    if (!ReadValid(a.positionals[0], layout, o)) return LayoutTool::kBadInput;
    // Draws the records as read, without opening a session, so the links shown are those in the
    // file and not the ones a save would make.
    o.out << LayoutPicture::Draw(layout.data, a.positionals[0]);
    return LayoutTool::kDone;
}

int Check(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("check", "give one FILE");
    const std::string& file = a.positionals[0];
    const LayoutFile layout = LayoutFile::Read(file);
    // A file that could not be read at all is bad input and goes to `err`. One that was read but
    // is no valid layout is a finding: it goes on below, is printed to `out` and ends with
    // kProblemsFound.
    if (layout.status == LayoutFile::Status::Unreadable) {
        for (const std::string& e : layout.errors) o.err << "milliner-layout: " << e << "\n";
        return LayoutTool::kBadInput;
    }
    // What the loader says about the fields, then the board checks it runs before play.
    std::vector<std::string> errors = layout.errors, warnings = layout.warnings;
    // The board checks need the records, and those are filled only when the loader accepted the
    // file. An invalid one reports the loader's messages alone.
    if (layout.status == LayoutFile::Status::Ok)
        for (const LayoutFinding& f : LayoutValidation::Check(layout.data))
            (f.severity == LayoutFinding::Severity::Error ? errors : warnings).push_back(file + ": " + f.path + ": " + f.message);
    for (const std::string& e : errors) o.out << "error: " << e << "\n";
    for (const std::string& w : warnings) o.out << "warning: " << w << "\n";
    if (errors.empty() && warnings.empty()) {
        o.out << file << ": ok, " << Cells(layout.data.allGridDatas.size()) << "\n";
        return LayoutTool::kDone;
    }
    const auto count = [](std::size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); };
    o.out << file << ": " << count(errors.size(), "error") << " (the game refuses it), " << count(warnings.size(), "warning") << "\n";
    return LayoutTool::kProblemsFound;
}

int Preview(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("preview", "give one FILE");
    // As in New, -o wins when --output is given too.
    const std::string out = a.options.count("-o") ? a.options.at("-o") : a.options.count("--output") ? a.options.at("--output") : "";
    if (out.empty()) return o.Usage("preview", "-o OUT.png is missing");
    PreviewRequest request;
    request.output = out;
    request.layoutName = a.positionals[0];
    // Without --content the folder compiled in as MILLINER_CONTENT_DIR is used.
    request.content = a.options.count("--content") ? fs::path(a.options.at("--content")) : fs::path(MILLINER_CONTENT_DIR);
    if (a.options.count("--level")) request.level = a.options.at("--level");
    // Each entry ties an option to the request field it fills, so that both sizes share one check.
    // An option that is not given leaves the field at its default, 540 wide or 960 high.
    for (const auto& [option, field, most] : {std::tuple{"--width", &request.width, 4096}, std::tuple{"--height", &request.height, 4096}}) {
        if (!a.options.count(option)) continue;
        auto v = LayoutArguments::Int(a.options.at(option));
        // The bounds in the message are fixed text: changing 16 or `most` means changing it as
        // well.
        if (!v || *v < 16 || *v > most) return o.Usage("preview", std::string(option) + " \"" + a.options.at(option) + "\" is not a whole number from 16 to 4096");
        *field = *v;
    }
    LayoutFile layout;
    if (!ReadValid(a.positionals[0], layout, o)) return LayoutTool::kBadInput;
    // Stricter than show: a layout can load and still have errors that the game refuses, such as
    // two cells with one id. Warnings do not stop the picture. The test comes before Render, so no
    // engine is started for a layout that fails it.
    if (LayoutValidation::HasErrors(LayoutValidation::Check(layout.data)))
        return o.Fail("preview: " + a.positionals[0] + ": the game refuses this layout (see milliner-layout check); nothing written");
    request.layout = layout.data;
    std::string error;
    bool noDisplay = false;
    // `noDisplay` only changes the wording, so that a missing display can be told from bad content
    // or a bad level. The exit code is the same.
    if (!LayoutPreview::Render(request, error, noDisplay))
        return o.Fail("preview: " + std::string(noDisplay ? "cannot draw: " : "") + error + "; nothing written");
    o.out << out << ": " << a.positionals[0] << " drawn (" << request.width << "x" << request.height << ")"
          << (request.level.empty() ? "" : " with the first tray and goals of " + request.level) << "\n";
    return LayoutTool::kDone;
}

struct Command {
    const char* name;
    // Run passes this set and `flags` to LayoutArguments::Split, which takes a command line apart
    // by them. An option that a command reads but does not name here would not be known to belong
    // to it.
    std::set<std::string> valueOptions;
    std::set<std::string> flags;
    std::function<int(const LayoutArguments&, Outcome&)> run;
};

const std::vector<Command>& Commands() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // good. The lambdas fix the extra argument of Place and SetGridField, which lets two commands
    // share one function, and "grow" is a second name for AddRect. A new command needs an entry
    // here and a paragraph in kUsage.
    static const std::vector<Command> commands = {
        {"new", {"--cols", "--rows", "--size", "-o", "--output"}, {"--force"}, New},
        {"remove", {}, {}, Remove},
        {"move", {"--to"}, {}, [](const LayoutArguments& a, Outcome& o) { return Place(a, o, "--to", true); }},
        {"turn", {"--euler"}, {}, [](const LayoutArguments& a, Outcome& o) { return Place(a, o, "--euler", false); }},
        {"center", {}, {}, Center},
        {"board", {"--position", "--turn"}, {}, Board},
        {"add", {"--id", "--to", "--size"}, {}, Add},
        {"add-rect", {"--cols", "--rows", "--size"}, {}, AddRect},
        {"grow", {"--cols", "--rows", "--size"}, {}, AddRect},
        {"set-id", {}, {}, [](const LayoutArguments& a, Outcome& o) { return SetGridField(a, o, false); }},
        {"set-coordinate", {}, {}, [](const LayoutArguments& a, Outcome& o) { return SetGridField(a, o, true); }},
        {"link", {}, {}, Link},
        {"show", {}, {}, Show},
        {"preview", {"-o", "--output", "--level", "--content", "--width", "--height"}, {}, Preview},
        {"check", {}, {}, Check},
    };
    return commands;
}

}  // namespace

const char* LayoutTool::Usage() { return kUsage; }

int LayoutTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Outcome o{out, err};
    // The search for help comes first and covers every word, so "new --help" prints the text
    // instead of complaining about missing options. The bare word "help" counts only in first
    // place, which the comparison of addresses checks; elsewhere it may be a file name.
    for (const std::string& word : args)
        if (word == "--help" || word == "-h" || (word == "help" && &word == &args.front())) {
            out << kUsage;
            return kDone;
        }
    // Must come before args[0] is read below. Usage that was not asked for goes to `err` with a
    // failing exit code, while --help goes to `out` and succeeds.
    if (args.empty()) {
        err << kUsage;
        return kBadInput;
    }
    const auto& commands = Commands();
    auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return args[0] == c.name; });
    if (command == commands.end()) return o.Fail("unknown command \"" + args[0] + "\" (see milliner-layout --help)");
    LayoutArguments parsed;
    std::string error;
    // The words are split by what this command accepts, so the command has to be found first. When
    // splitting fails, the command does not run.
    if (!LayoutArguments::Split(args, command->valueOptions, command->flags, parsed, error)) return o.Usage(args[0], error);
    return command->run(parsed, o);
}

}  // namespace game::tools
