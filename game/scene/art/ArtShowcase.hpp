// ArtShowcase.hpp -- small scenes that show the procedural art on its own: every hat in a row,
// and a full board with stacks and a tray. For judging the art by eye, for render checks and
// for measuring draw time, without the game's rules.
#pragma once

namespace engine {
class Scene;
}

namespace game {

// Camera, light and the eleven hats side by side, level 0 on the left; suits a wide picture.
void BuildHatLineup(engine::Scene& scene);

struct BoardShowcaseOptions {
    int columns = 4;
    int rows = 5;
    int stackHeight = 4;  // hats on each filled cell
    bool fillEveryCell = true;
};
// Camera, light, ground, a board of mannequins wearing stacks, and three tray pads with stacks.
void BuildBoardShowcase(engine::Scene& scene, const BoardShowcaseOptions& options = {});

// The board showcase under a canvas with the UI pictures: a goal bar of hat pictures with
// counts and a tick, a level label, the settings icons, a button and a tutorial hand.
void BuildUiShowcase(engine::Scene& scene);

}  // namespace game
