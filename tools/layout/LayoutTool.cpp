// LayoutTool.cpp -- the commands: each reads its arguments, runs the board's layout tools in a
// LayoutSession and saves only when every step succeeded.
#include "tools/layout/LayoutTool.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "tools/layout/LayoutArguments.hpp"
#include "tools/layout/LayoutCheck.hpp"
#include "tools/layout/LayoutPicture.hpp"
#include "tools/layout/LayoutSession.hpp"

namespace game::tools {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxCount = 100;  // columns or rows of a new rectangle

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
  milliner-layout center FILE
      Moves the board to the centre of its cells, at height 0 (SetPivotToCenterPoint);
      every cell keeps its place in the world.
  milliner-layout link FILE
      Saves FILE again, every cell linked to its right, left, up and down neighbours.
  milliner-layout show FILE
      Draws the cells by coordinate with their ids and links, then lists them. Never writes.
  milliner-layout check FILE
      Reports what the game would refuse, neighbours that name no cell, neighbour lists
      that go one way only, and coordinates that hold more than one cell. Never writes.
  milliner-layout --help

Saving a board always relinks every cell's neighbours from the coordinates first, so links
made by hand in the file do not survive new, remove, move, turn, center or link. FILE is
replaced atomically and only when the command succeeded; otherwise it is left as it was.
Coordinates are whole numbers X,Y ("-1,0" is fine); positions and angles are decimals.

Exit status:
  0  done; for check: no problems found
  1  check only: the file was read and has problems (each is printed)
  2  bad arguments; FILE missing, unreadable, not JSON, or (for every command but check)
     not a layout the game loads; no cell at a given coordinate; FILE could not be written
)";

// What a command prints and returns.
struct Outcome {
    std::ostream& out;
    std::ostream& err;
    int Fail(const std::string& message) {
        err << "milliner-layout: " << message << "\n";
        return LayoutTool::kBadInput;
    }
    int Usage(const std::string& command, const std::string& message) {
        return Fail(command + ": " + message + " (see milliner-layout --help)");
    }
};

std::string Cells(std::size_t n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

std::string Coordinate(engine::Vec2i v) { return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")"; }

std::vector<SingleGrid*> CellsAt(const GridController& board, engine::Vec2i at) {
    std::vector<SingleGrid*> found;
    for (SingleGrid* cell : board.AllGridsList())
        if (cell->GetGridPosition() == at) found.push_back(cell);
    return found;
}

// Reads FILE for an edit or for show: anything short of a valid layout is bad input.
bool ReadValid(const std::string& file, LayoutFile& layout, Outcome& o) {
    layout = LayoutFile::Read(file);
    if (layout.status == LayoutFile::Status::Ok) return true;
    for (const std::string& e : layout.errors) o.err << "milliner-layout: " << e << "\n";
    return false;
}

// How many saved cells have a neighbour list other than the one the file held for them.
int RelinkedCells(const GridControllerData& before, const GridControllerData& after) {
    int changed = 0;
    for (const SingleGridData& saved : after.allGridDatas) {
        auto old = std::find_if(before.allGridDatas.begin(), before.allGridDatas.end(), [&](const SingleGridData& c) {
            return c.gridCoordinate == saved.gridCoordinate && c.gridId == saved.gridId;
        });
        if (old == before.allGridDatas.end() || old->allNeighbours != saved.allNeighbours) ++changed;
    }
    return changed;
}

// Opens FILE, runs `edit` on its board (which may refuse with a message) and saves FILE.
int Edit(const std::string& file, Outcome& o, const std::function<bool(GridController&, std::string&, std::string&)>& edit) {
    LayoutFile layout;
    if (!ReadValid(file, layout, o)) return LayoutTool::kBadInput;
    LayoutSession session;
    session.Open(layout);
    std::string done, error;
    if (!edit(session.board(), done, error)) return o.Fail(file + ": " + error + "; nothing written");
    if (!session.Save(file, layout.schema, error)) return o.Fail(error);
    o.out << file << ": " << done << "; saved " << Cells(session.saved().allGridDatas.size());
    const int relinked = RelinkedCells(layout.data, session.saved());
    if (relinked > 0) o.out << " (neighbours relinked: " << relinked << (relinked == 1 ? " cell's list changed)" : " cells' lists changed)");
    o.out << "\n";
    return LayoutTool::kDone;
}

// One cell at `text`, for move and turn.
SingleGrid* OneCell(GridController& board, engine::Vec2i at, std::string& error) {
    const auto cells = CellsAt(board, at);
    if (cells.empty()) error = "no cell has the coordinate " + Coordinate(at);
    else if (cells.size() > 1) error = std::to_string(cells.size()) + " cells have the coordinate " + Coordinate(at) + "; cannot tell which one is meant";
    return cells.size() == 1 ? cells.front() : nullptr;
}

int New(const LayoutArguments& a, Outcome& o) {
    if (!a.positionals.empty()) return o.Usage("new", "unexpected \"" + a.positionals.front() + "\"");
    for (const char* required : {"--cols", "--rows", "--size"})
        if (!a.options.count(required)) return o.Usage("new", std::string(required) + " is missing");
    const std::string file = a.options.count("-o") ? a.options.at("-o") : a.options.count("--output") ? a.options.at("--output") : "";
    if (file.empty()) return o.Usage("new", "-o FILE is missing");
    auto cols = LayoutArguments::Int(a.options.at("--cols"));
    auto rows = LayoutArguments::Int(a.options.at("--rows"));
    auto size = LayoutArguments::Float(a.options.at("--size"));
    if (!cols || *cols < 1 || *cols > kMaxCount) return o.Usage("new", "--cols \"" + a.options.at("--cols") + "\" is not a whole number from 1 to 100");
    if (!rows || *rows < 1 || *rows > kMaxCount) return o.Usage("new", "--rows \"" + a.options.at("--rows") + "\" is not a whole number from 1 to 100");
    if (!size || *size <= 0.0f) return o.Usage("new", "--size \"" + a.options.at("--size") + "\" is not a number above 0");
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec)) && !a.flags.count("--force"))
        return o.Fail(file + ": already exists; pass --force to replace it");

    LayoutSession session;
    session.New(*cols, *rows, *size);
    // Beside the shipped layouts the editor finds the schema one folder up.
    const fs::path folder = fs::path(file).has_parent_path() ? fs::path(file).parent_path() : fs::path(".");
    const std::string schema = fs::exists(folder / ".." / "schemas" / "layout.schema.json", ec) ? "../schemas/layout.schema.json" : "";
    std::string error;
    if (!session.Save(file, schema, error)) return o.Fail(error);
    o.out << file << ": " << *cols << " columns by " << *rows << " rows, " << LayoutPicture::Display(*size) << " apart; saved "
          << Cells(session.saved().allGridDatas.size()) << "\n";
    return LayoutTool::kDone;
}

int Remove(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() < 2) return o.Usage("remove", "give FILE and at least one X,Y");
    std::vector<engine::Vec2i> targets;
    for (std::size_t i = 1; i < a.positionals.size(); ++i) {
        auto at = LayoutArguments::Coordinate(a.positionals[i]);
        if (!at) return o.Usage("remove", "\"" + a.positionals[i] + "\" is not a coordinate X,Y");
        if (std::find(targets.begin(), targets.end(), *at) == targets.end()) targets.push_back(*at);
    }
    return Edit(a.positionals[0], o, [&](GridController& board, std::string& done, std::string& error) {
        // Every coordinate is checked before anything is removed.
        for (engine::Vec2i at : targets)
            if (CellsAt(board, at).empty()) {
                error = "no cell has the coordinate " + Coordinate(at);
                return false;
            }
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
    if (a.positionals.size() != 2) return o.Usage(a.command, "give FILE and one X,Y");
    auto at = LayoutArguments::Coordinate(a.positionals[1]);
    if (!at) return o.Usage(a.command, "\"" + a.positionals[1] + "\" is not a coordinate X,Y");
    if (!a.options.count(option)) return o.Usage(a.command, option + " is missing");
    auto value = LayoutArguments::Triple(a.options.at(option));
    if (!value) return o.Usage(a.command, option + " \"" + a.options.at(option) + "\" is not three numbers A,B,C");
    return Edit(a.positionals[0], o, [&](GridController& board, std::string& done, std::string& error) {
        SingleGrid* cell = OneCell(board, *at, error);
        if (!cell) return false;
        const std::string shown = "(" + LayoutPicture::Display(value->x) + ", " + LayoutPicture::Display(value->y) + ", " +
                                  LayoutPicture::Display(value->z) + ")";
        if (position) {
            cell->transform().SetLocalPosition(*value);
            done = "moved " + Coordinate(*at) + " to local position " + shown;
        } else {
            cell->transform().SetLocalEulerAngles(*value);
            done = "turned " + Coordinate(*at) + " to local rotation " + shown;
        }
        return true;
    });
}

int Center(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("center", "give one FILE");
    return Edit(a.positionals[0], o, [](GridController& board, std::string& done, std::string&) {
        board.SetPivotToCenterPoint();
        const engine::Vec3 p = board.transform().position();
        done = "board moved to (" + LayoutPicture::Display(p.x) + ", " + LayoutPicture::Display(p.y) + ", " +
               LayoutPicture::Display(p.z) + "), cells kept in place";
        return true;
    });
}

int Link(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("link", "give one FILE");
    // Saving relinks; there is nothing else to do.
    return Edit(a.positionals[0], o, [](GridController&, std::string& done, std::string&) {
        done = "linked";
        return true;
    });
}

int Show(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("show", "give one FILE");
    LayoutFile layout;
    if (!ReadValid(a.positionals[0], layout, o)) return LayoutTool::kBadInput;
    o.out << LayoutPicture::Draw(layout.data, a.positionals[0]);
    return LayoutTool::kDone;
}

int Check(const LayoutArguments& a, Outcome& o) {
    if (a.positionals.size() != 1) return o.Usage("check", "give one FILE");
    const std::string& file = a.positionals[0];
    const LayoutFile layout = LayoutFile::Read(file);
    if (layout.status == LayoutFile::Status::Unreadable) {
        for (const std::string& e : layout.errors) o.err << "milliner-layout: " << e << "\n";
        return LayoutTool::kBadInput;
    }
    std::vector<std::string> problems = layout.errors;
    problems.insert(problems.end(), layout.warnings.begin(), layout.warnings.end());
    if (layout.status == LayoutFile::Status::Ok) {
        const auto more = LayoutCheck::Problems(layout.data, file);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    for (const std::string& p : problems) o.out << p << "\n";
    if (problems.empty()) {
        o.out << file << ": ok, " << Cells(layout.data.allGridDatas.size()) << "\n";
        return LayoutTool::kDone;
    }
    o.out << file << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n";
    return LayoutTool::kProblemsFound;
}

struct Command {
    const char* name;
    std::set<std::string> valueOptions;
    std::set<std::string> flags;
    std::function<int(const LayoutArguments&, Outcome&)> run;
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"new", {"--cols", "--rows", "--size", "-o", "--output"}, {"--force"}, New},
        {"remove", {}, {}, Remove},
        {"move", {"--to"}, {}, [](const LayoutArguments& a, Outcome& o) { return Place(a, o, "--to", true); }},
        {"turn", {"--euler"}, {}, [](const LayoutArguments& a, Outcome& o) { return Place(a, o, "--euler", false); }},
        {"center", {}, {}, Center},
        {"link", {}, {}, Link},
        {"show", {}, {}, Show},
        {"check", {}, {}, Check},
    };
    return commands;
}

}  // namespace

const char* LayoutTool::Usage() { return kUsage; }

int LayoutTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Outcome o{out, err};
    for (const std::string& word : args)
        if (word == "--help" || word == "-h" || (word == "help" && &word == &args.front())) {
            out << kUsage;
            return kDone;
        }
    if (args.empty()) {
        err << kUsage;
        return kBadInput;
    }
    const auto& commands = Commands();
    auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return args[0] == c.name; });
    if (command == commands.end()) return o.Fail("unknown command \"" + args[0] + "\" (see milliner-layout --help)");
    LayoutArguments parsed;
    std::string error;
    if (!LayoutArguments::Split(args, command->valueOptions, command->flags, parsed, error)) return o.Usage(args[0], error);
    return command->run(parsed, o);
}

}  // namespace game::tools
