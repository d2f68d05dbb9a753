// SettingsManager.cpp -- the settings button, the bar and its three buttons.
#include "game/ui/SettingsManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/presentation/AudioManager.hpp"
#include "game/presentation/HapticManager.hpp"
#include "game/ui/SingleSettingButton.hpp"

namespace game {

// Wires the settings button and the bar's three buttons, then sets their pictures from the saved
// preferences. After that a sound or haptic click goes to its manager, and the state the manager
// returns picks the new picture. The settings button itself slides in when the level starts.
void SettingsManager::Start() {
    levelEventSo->OnLevelStarted.Subscribe(this, &SettingsManager::LevelEventSo_OnLevelStarted);
    settingButton->onClick.AddListener(*this, &SettingsManager::ToggleSettingBar);
    _soundButton->SetOnPressed([this] { SoundButtonOnClicked(); });
    _hapticButton->SetOnPressed([this] { HapticButtonOnClicked(); });
    _privacyButton->SetOnPressed([this] { PrivacyButtonOnClicked(); });
    UpdateSoundStatus();
    UpdateHapticStatus();
    UpdatePrivacyStatus();
}

// The button listeners go with the scene's buttons.
void SettingsManager::OnDestroy() { levelEventSo->OnLevelStarted.Unsubscribe(this, &SettingsManager::LevelEventSo_OnLevelStarted); }

void SettingsManager::LevelEventSo_OnLevelStarted() {
    engine().tweens.AnchorPosX(*_settingButtonRectTransform, kSettingButtonX, kSettingButtonDuration).SetEase(engine::Ease::Linear);
}

void SettingsManager::ToggleSettingBar() {
    // A click in mid-animation turns the bar back from where it stands.
    engine().tweens.KillTweensOf(*settingBar);
    engine().tweens.ScaleY(*settingBar, _isSettingBarOpen ? 0.0f : 1.0f, kBarDuration).SetEase(engine::Ease::Linear);
    // Flipped when the animation starts, not when it ends, so the next click always heads the
    // other way. A click 0.1 s into opening finds the bar at half height and folds it from there
    // over the full 0.2 s.
    _isSettingBarOpen = !_isSettingBarOpen;
}

// The picture follows the toggle's return value, so this class keeps no copy of the setting.
void SettingsManager::SoundButtonOnClicked() { _soundButton->SetSprite(AudioManager::Instance->ToggleAudioStatus()); }

void SettingsManager::HapticButtonOnClicked() { _hapticButton->SetSprite(HapticManager::Instance->ToggleHapticStatus()); }

// The privacy entry has nothing to open yet.
void SettingsManager::PrivacyButtonOnClicked() {}

void SettingsManager::UpdateSoundStatus() { _soundButton->SetSprite(PlayerPrefsManager::GetAudioStatus(engine().prefs)); }

void SettingsManager::UpdateHapticStatus() { _hapticButton->SetSprite(PlayerPrefsManager::GetHapticStatus(engine().prefs)); }

// No stored setting lies behind this entry, so it always shows the positive picture.
void SettingsManager::UpdatePrivacyStatus() { _privacyButton->SetSprite(true); }

}  // namespace game
