#include "game/frontend/settings_panel.h"

namespace frontend {

void SettingScript::OnEnable() {
    // TODO: issue 9 loads the working values from the saved settings and shows them.
}

void SettingScript::OnDisable() {
    // TODO: issue 9 stores the sensitivity and the region and saves at once.
}

void SettingScript::SoundSlider(int Values) {
    // TODO: issue 9 steps the music volume and applies it.
}

void SettingScript::RotationSensitivitySlider(int Values) {
    // TODO: issue 9 steps the look sensitivity.
}

void SettingScript::SoundOnOffPressed() {
    // TODO: issue 9 flips sound effects, mutes or unmutes "SFX" and raises sfxSettingsChanged.
}

void SettingScript::LeftHandModePressed() {
    // TODO: issue 9 flips the left-hand flag.
}

void SettingScript::AutoFirePressed() {
    // TODO: issue 9 flips auto fire and raises autoFirePropertyChanged.
}

void SettingScript::OnRegionSelect() {
    // TODO: issue 9 stores the region shown in the drop-down.
}

void SettingScript::SelectRegionFromDataBase() {
    // TODO: issue 9 shows the stored region and marks the recommended one.
}

void SettingScript::HighlightBestRegion() {
    // TODO: issue 9 marks the time zone's region " [Recommended]".
}

void SettingScript::SaveButtonPressed() {
    // TODO: issue 9 closes the panel.
}

void SettingScript::MainMenuEnabled() {
    // TODO: issue 9 drops the sound-effect subscribers.
}

void SettingScript::OnAboutUsButtonClick() {
    // TODO: issue 9 opens the maker's website.
}

void SettingScript::FacebookButtonClicked() {
    // TODO: issue 9 opens the game's page and logs the feed click.
}

void SettingScript::InstagramButtonCalled() {
    // TODO: issue 9 opens the game's picture page and logs the feed click.
}

void SettingScript::GameWebsiteButtonClicked() {
    // TODO: issue 9 opens the game's website and logs the feed click.
}

void SettingScript::YoutubeChannelButtonClicked() {
    // TODO: issue 9 opens the game's video channel and logs the feed click.
}

int SettingScript::GetIndexFromRegion(int regioncode) {
    // TODO: issue 9 maps eu 0 to 1, us 1 to 2 and everything else to 0.
    return 0;
}

std::string SettingScript::GetRegionName(int regionCode) {
    // TODO: issue 9 reads the drop-down option of the region without the mark.
    return {};
}

void SettingScript::OnAutoFirePropertyChanged(bool value) {
    if (!autoFirePropertyChanged.Empty()) autoFirePropertyChanged(value);
}

void SettingScript::OnSfxSettingsChanged(bool value) {
    if (!sfxSettingsChanged.Empty()) sfxSettingsChanged(value);
}

void CustomHUDPanel::OnUiItemClicked(engine::SceneObject& uiItem) {
    if (!uiItemClicked.Empty()) uiItemClicked(uiItem);
}

void CustomHUDPanel::OnResetToDefault() {
    if (!resetToDefault.Empty()) resetToDefault();
}

void CustomHUDPanel::OnDisabled() {
    if (!disabled.Empty()) disabled();
}

}  // namespace frontend
