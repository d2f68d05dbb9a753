// LevelCompletedScreenController.hpp -- the level-completed screen: its button asks for the
// next level.
#pragma once

#include "game/ui/UIScreenControllerBase.hpp"

namespace game {

class LevelCompletedScreenController : public UIScreenControllerBase {
protected:
    void SubscribeButtonEvent() override;
    void UnSubscribeButtonEvent() override;

private:
    void OnNextLevelButtonClicked();
};

}  // namespace game
