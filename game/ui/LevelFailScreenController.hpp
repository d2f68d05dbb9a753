// LevelFailScreenController.hpp -- the level-failed screen: its button asks for a restart.
#pragma once

#include "game/ui/UIScreenControllerBase.hpp"

namespace game {

class LevelFailScreenController : public UIScreenControllerBase {
protected:
    void SubscribeButtonEvent() override;
    void UnSubscribeButtonEvent() override;

private:
    void OnRestartButtonClicked();
};

}  // namespace game
