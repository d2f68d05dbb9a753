// LayoutSession.hpp -- a headless engine with one open scene, holding the board that a
// command works on and the layout asset it is saved through.
//
// Every edit runs the board's own layout tools (CreateGrid, SetPivotToCenterPoint, the
// asset's GetGridControllerData ...); the tool never works on the records by itself.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/content/GameContent.hpp"
#include "game/data/GridControllerDataSo.hpp"

namespace game {
class GridController;
class SingleGrid;
}

namespace game::tools {

// A layout file as read: its records, its "$schema" and what the loader said about it.
struct LayoutFile {
    enum class Status { Ok, Unreadable, Invalid };
    Status status = Status::Unreadable;
    game::GridControllerData data;
    std::string schema;
    std::vector<std::string> errors;    // each names the file; for Unreadable, why it could not be read
    std::vector<std::string> warnings;

    // Read and checked by the game's own loader.
    static LayoutFile Read(const std::filesystem::path& file);
};

class LayoutSession {
public:
    LayoutSession();
    LayoutSession(const LayoutSession&) = delete;
    LayoutSession& operator=(const LayoutSession&) = delete;

    // Puts the layout into the asset and clones its board into the scene.
    void Open(const LayoutFile& file);
    // A fresh board from the template with a columns x rows rectangle, `size` apart.
    void New(int columns, int rows, float size);

    game::GridController& board() const { return *_board; }
    // Turns a cell and remembers the angles as given, so that the file keeps them as typed
    // (-90 stays -90, not 270).
    void SetCellAngles(game::SingleGrid& cell, const engine::Vec3& eulerDegrees);
    // Stores the board in the asset and writes the asset's layout to `file`; false, with
    // `error`, when nothing was written.
    bool Save(const std::filesystem::path& file, const std::string& schema, std::string& error);
    const game::GridControllerData& saved() const { return _asset.gridControllerData; }

private:
    // The numbers a cell's position and angles were written with (read from the file or typed
    // by the designer). A save writes them again as long as the cell still stands that way, so
    // a command never rewrites numbers it did not change (30 as 30.000008, 370 as 10).
    struct Written {
        engine::Vec3 position;
        engine::Vec3 angles;
    };
    void KeepWrittenNumbers();

    // Declared before the engine so that it outlives it: the engine's shutdown destroys the
    // board, whose cells unsubscribe from the content's channels on their way out.
    std::unique_ptr<game::GameContent> _content;
    engine::Engine _engine;
    game::GridControllerDataSo _asset;
    game::GridController* _board = nullptr;
    std::map<const game::SingleGrid*, Written> _written;
    // The board's, likewise.
    std::optional<engine::Vec3> _boardPosition;
    std::optional<engine::Quat> _boardRotation;
};

}  // namespace game::tools
