// ContentLoader.hpp -- reads the content folder into a GameContent, checking as it goes.
//
// Folder layout (field names are the records' own):
//   levels.json             the level list: levelDatas (names), isTesting, testLevelDataSo
//   levels/NAME.json        one LevelDataSo each
//   layouts/NAME.json       one GridControllerDataSo each
//   hat_animations.json     HatAnimationsSo
//   hat_properties.json     HatPropertiesSo (sprite names by hat level)
//   sprites.json            the sprite table
//   materials.json          the material table
//   stickman_materials.json StickmanMaterialsScriptableObject (material names)
//   ui_event.json           the UI channel's transitionColor
//   schemas/                a JSON Schema per kind, for editors
// Checked: types, authoring ranges (hat level 0..10, count 1..10, goal 1..100, weight
// 0..100), the sizes below, references between files, an empty level list, a tray group with
// no hats, and the board checks of LayoutValidation. Files are read as ContentFiles reads them
// (regular files inside the folder, 4 MB at most, strict JSON). A neighbour coordinate that
// names no cell of its layout is allowed and reported as a warning.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/ContentDiagnostics.hpp"
#include "game/content/GameContent.hpp"

namespace game {

class ContentLoader {
public:
    // Authoring limits, far above what a phone board shows, so that no file can make the game
    // build more than it can hold: 100 x 100 cells is the largest rectangle the layout tool draws.
    static constexpr std::size_t kMaxCellsPerLayout = 10000;
    static constexpr std::size_t kMaxHatGroupsPerLevel = 100;
    static constexpr std::size_t kMaxHatsPerGroup = 50;
    // Hat levels run 0..kMaxHatLevel: the hat pictures there are.
    static constexpr int kMaxHatLevel = 10;

    // The content, or null when any error was found; `diagnostics` gets every error and
    // warning either way.
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& folder, ContentDiagnostics& diagnostics);
    // Everything but the levels and the level list: the tables and the layouts. The level
    // checker loads each level file on top of it, so one broken level leaves the others playable.
    static std::unique_ptr<GameContent> LoadShared(const std::filesystem::path& folder, ContentDiagnostics& diagnostics);
    // Reads one level file into loaded content and makes it the test level that is played.
    // Its layout is a layout of the content, or NAME.json or layouts/NAME.json beside the file.
    static bool LoadTestLevel(const std::filesystem::path& file, GameContent& content, ContentDiagnostics& diagnostics);

    // One layout file's JSON (a layouts/NAME.json), its fields checked as Load checks them; null
    // when it has errors. Diagnostics name the file as `file`. The layout tools read files
    // through this, so it leaves the board checks of LayoutValidation (one-way links, doubled
    // coordinates and ids, no cells) to Load and LoadTestLevel: a tool must still open such a
    // layout to mend it.
    static std::optional<GridControllerData> ReadLayout(const nlohmann::json& doc, const std::string& file,
                                                        ContentDiagnostics& diagnostics);
    // A level's document into `level`, its layout looked up in `content`; what is wrong goes to
    // `diagnostics`, naming `file`, and the fields it spoils are left out of `level`.
    static void ReadLevelDocument(const nlohmann::json& doc, const std::string& file, const GameContent& content, LevelDataSo& level,
                                  ContentDiagnostics& diagnostics);
};

}  // namespace game
