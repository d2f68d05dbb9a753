// LayoutPreview.hpp -- a picture of a layout as the game draws it: the real game scene, built
// offscreen with the layout as its board (and, when asked, a level's first tray and goals),
// run until the level has opened, and saved as a PNG.
#pragma once

#include <filesystem>
#include <string>

#include "game/data/GridControllerData.hpp"

namespace game::tools {

struct PreviewRequest {
    GridControllerData layout;
    std::string layoutName;           // for messages
    std::string level;                // a level name of the content, or a level file; empty: board only
    std::filesystem::path content;    // the content folder the game loads
    std::filesystem::path output;     // the PNG
    int width = 540;
    int height = 960;
};

class LayoutPreview {
public:
    // True when the picture was written. False with `error`: bad content or level, or no
    // display to draw on (`noDisplay` is set then).
    static bool Render(const PreviewRequest& request, std::string& error, bool& noDisplay);
    // Whether this build can draw at all (it has the window front end).
    static bool Available();
};

}  // namespace game::tools
