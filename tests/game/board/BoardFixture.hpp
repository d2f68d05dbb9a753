// BoardFixture.hpp -- a scene holding one board built from the real templates, for tests of
// the board, its cells and their mannequins.
#pragma once

#include "engine/core/Engine.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/board/StickmanController.hpp"
#include "game/scene/Templates.hpp"
#include "tests/support/ContentFixtures.hpp"
#include "tests/support/GameHarness.hpp"

namespace game::testing {

struct BoardFixture {
    static constexpr int kSceneIndex = 7;

    GameHarness game{EmptyContent()};
    GridController* board = nullptr;

    BoardFixture() {
        game.engine.scenes.Register(kSceneIndex, [this](engine::Scene& s) {
            board = &s.Instantiate(GridControllerTemplate(game.content()));
        });
        game.engine.scenes.LoadSceneNow(kSceneIndex);
    }

    // Builds the cells and runs the frames after which the mannequins' looks are ready.
    void Build(const GridControllerData& data) {
        board->CreateGridFromData(data);
        game.Tick(2);
    }

    SingleGrid& Cell(std::size_t i) const { return *board->AllGridsList().at(i); }
    const engine::MeshRenderer& Renderer(std::size_t i) const { return *Cell(i).stickmanController->stickmanMeshRenderer; }

    const engine::Material* Named(const char* name) const { return game.content().FindMaterial(name); }
    engine::MaterialSlots NormalLook() const {
        return {Named("mannequin_body"), Named("mannequin_head"), Named("mannequin_stand")};  // the slots: body, head, stand
    }
    engine::MaterialSlots ThreeOf(const char* name) const { return {Named(name), Named(name), Named(name)}; }
};

}  // namespace game::testing
