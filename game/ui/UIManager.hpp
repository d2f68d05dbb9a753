// UIManager.hpp -- the heads-up display: the level label, which slides in when the level
// starts, and the two result screens it opens when the level ends.
#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelCompletedScreenController;
class LevelEventSo;
class LevelFailScreenController;

class UIManager : public engine::Component {
public:
    // Set in the scene.
    LevelEventSo* levelEventSo = nullptr;
    engine::RectTransform* levelTxtRectTransform = nullptr;
    engine::Text* levelTxt = nullptr;
    LevelFailScreenController* levelFailScreenController = nullptr;
    LevelCompletedScreenController* levelCompletedScreenController = nullptr;

    static constexpr float kLevelTxtX = 103.0f;
    static constexpr float kLevelTxtDuration = 0.25f;

    void Start() override;
    void OnDestroy() override;

    // Shows the saved level, counted from 1.
    void UpdateLevelTxt();

private:
    void LevelEventSo_OnLevelStarted();
    void LevelEventSo_OnLevelCompleted();
    void LevelEventSo_OnLevelFailed();
};

}  // namespace game
