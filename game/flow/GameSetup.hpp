// GameSetup.hpp -- readies an engine to play: loads and checks the content, builds the
// publisher services, installs both (they outlive every scene) and registers the game scene.
//
// Command-line options read here:
//   --content DIR   the content folder (default: the source tree's content/)
// plus the publisher services' options (ServicesOptions.hpp).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/services/ServicesOptions.hpp"

namespace engine {
class Engine;
}

namespace game {

struct GameOptions {
    std::filesystem::path contentFolder = MILLINER_CONTENT_DIR;
    ServicesOptions services;

    // Picks these options out of `args`, leaving the rest; false with a message on a bad one.
    static bool Parse(const std::vector<std::string>& args, GameOptions& out, std::string& error);
};

// False, with every problem in `message`, when the game cannot start; nothing is installed
// then. Content warnings go to the engine's log.
bool SetUpGame(engine::Engine& engine, const GameOptions& options, std::string& message);

}  // namespace game
