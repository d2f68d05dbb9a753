// SettingsManager.hpp -- the settings bar: a button that slides in when the level starts and
// unfolds or folds the bar, whose buttons switch sound and haptics (applied and saved by the
// sound and haptic managers) and hold a privacy entry.
#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class LevelEventSo;
class SingleSettingButton;

class SettingsManager : public engine::Component {
public:
    // Set in the scene.
    LevelEventSo* levelEventSo = nullptr;
    engine::Button* settingButton = nullptr;
    engine::RectTransform* settingBar = nullptr;  // opened and closed along its y scale
    SingleSettingButton* _soundButton = nullptr;
    SingleSettingButton* _privacyButton = nullptr;
    SingleSettingButton* _hapticButton = nullptr;
    engine::RectTransform* _settingButtonRectTransform = nullptr;

    static constexpr float kSettingButtonX = -93.0f;
    static constexpr float kSettingButtonDuration = 0.25f;
    static constexpr float kBarDuration = 0.2f;

    void Start() override;
    void OnDestroy() override;

    bool IsSettingBarOpen() const { return _isSettingBarOpen; }

private:
    void LevelEventSo_OnLevelStarted();
    void ToggleSettingBar();
    void SoundButtonOnClicked();
    void HapticButtonOnClicked();
    void PrivacyButtonOnClicked();
    void UpdateSoundStatus();
    void UpdateHapticStatus();
    void UpdatePrivacyStatus();

    bool _isSettingBarOpen = false;  // open or opening
};

}  // namespace game
