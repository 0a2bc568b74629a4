#pragma once
// The settings panel (look sensitivity, music volume, sound, left hand, auto fire, relay region and
// link buttons) and the HUD layout editor panel that relays presses and resets to the HUD elements.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Dropdown;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace frontend {

class SettingScript : public engine::Behaviour {
public:
    /// Switch faces: 0 sound on, 1 off, 2 left hand on, 3 off, 4 auto fire on, 5 off.
    std::vector<engine::Ref<engine::Image>> checkBoxSprites;
    std::vector<engine::Ref<engine::Slider>> SettingSliders;  ///< 0 sensitivity, 1 music volume
    std::vector<engine::Ref<engine::Text>> sliderValueText;
    engine::Ref<engine::Dropdown> regionSelectDropdown;  ///< "ASIA", "EUROPE", "USA"
    engine::Ref<engine::SceneObject> autoFireToggle;
    bool _soundValue = false;
    bool _leftHandValue = false;
    float _rotationSensitivity = 0;
    float _musicValue = 0;
    bool _autoFire = false;
    /// Raised when the player switches auto fire.
    engine::Event<void(bool)> autoFirePropertyChanged;
    /// Raised when the player switches sound effects.
    engine::Event<void(bool)> sfxSettingsChanged;
    /// Raised when the player leaves the panel by its save button (or Escape), back to the screen
    /// it was opened from; not when another screen takes its place.
    engine::Event<void()> closedBack;

    /// Loads the working values and shows them.
    void OnEnable() override;
    /// Stores the sensitivity and region and saves.
    void OnDisable() override;
    void SoundSlider(int Values);
    void RotationSensitivitySlider(int Values);
    void SoundOnOffPressed();
    void LeftHandModePressed();
    void AutoFirePressed();
    void OnRegionSelect();
    void SelectRegionFromDataBase();
    void HighlightBestRegion();
    static int GetIndexFromRegion(int regioncode);
    /// The drop-down text of a region code without the recommendation mark.
    std::string GetRegionName(int regionCode);
    /// Closes the panel and raises closedBack.
    void SaveButtonPressed();
    /// Drops every subscriber of sfxSettingsChanged.
    void MainMenuEnabled();
    void OnAutoFirePropertyChanged(bool value);
    void OnSfxSettingsChanged(bool value);
    void OnAboutUsButtonClick();
    void FacebookButtonClicked();
    void InstagramButtonCalled();
    void GameWebsiteButtonClicked();
    void YoutubeChannelButtonClicked();
};

/// The HUD layout editor of the settings screen; the editable copies and the real HUD elements
/// listen to it.
class CustomHUDPanel : public engine::Behaviour {
public:
    /// Raised with the pressed copy's object.
    engine::Event<void(engine::SceneObject&)> uiItemClicked;
    /// Raised by the reset button.
    engine::Event<void()> resetToDefault;
    /// Raised when the editor closes.
    engine::Event<void()> disabled;

    void OnDisable() override;
    /// An editable copy was pressed.
    void UiItemClicked(engine::SceneObject& pressed);
    void OnUiItemClicked(engine::SceneObject& uiItem);
    /// The reset button: every copy goes back to its scene layout.
    void OnResetButtonClicked();
    void OnResetToDefault();
    void OnDisabled();
};

}  // namespace frontend
