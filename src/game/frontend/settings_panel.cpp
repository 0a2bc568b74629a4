#include "game/frontend/settings_panel.h"

#include <cmath>
#include <sstream>

#include "engine/core/device.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/game_links.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/net/network_manager.h"
#include "game/services/analytics.h"

namespace frontend {

namespace {

constexpr std::string_view kRecommended = " [Recommended]";

foundation::GameSettings* Stored() {
    auto* owner = foundation::DataManager::Instance.Get().Get();
    return owner ? &owner->Gamedata().gameSettings : nullptr;
}

/// " 4/10" for a whole value, " 4.5/10" for a fraction.
std::string ValueText(float value) {
    std::ostringstream s;
    if (value == std::floor(value))
        s << static_cast<long long>(value);
    else
        s << value;
    return " " + s.str() + "/10";
}

std::string WithoutMark(std::string text) {
    for (auto at = text.find(kRecommended); at != std::string::npos; at = text.find(kRecommended))
        text.erase(at, kRecommended.size());
    return text;
}

void ShowFace(std::vector<engine::Ref<engine::Image>>& faces, int on, int off, bool value) {
    auto set = [&](int i, bool shown) {
        if (i < static_cast<int>(faces.size()) && faces[i]) faces[i]->Object().SetActive(shown);
    };
    set(on, value);
    set(off, !value);
}

/// True while any connection is open: a relay room or a LAN game.
bool AnyConnection() {
    auto* relay = net::NetworkManager::Instance.Get().Get();
    auto* hub = MainMenuManager::Instance.Get().Get();
    return (relay && relay->connectedToRelay) || (hub && hub->isInLanMultiPlayer);
}

}  // namespace

void SettingScript::OnEnable() {
    if (auto* s = Stored()) {
        _rotationSensitivity = s->mouseSensitivity;
        _musicValue = std::trunc(s->musicVolume);
        _soundValue = s->sfxOn;
        _leftHandValue = s->leftHandControls;
        _autoFire = s->autoFire;
    }
    if (SettingSliders.size() > 0 && SettingSliders[0]) SettingSliders[0]->SetValueWithoutNotify(_rotationSensitivity);
    if (SettingSliders.size() > 1 && SettingSliders[1]) SettingSliders[1]->SetValueWithoutNotify(_musicValue);
    if (sliderValueText.size() > 0 && sliderValueText[0]) sliderValueText[0]->text = ValueText(_rotationSensitivity);
    if (sliderValueText.size() > 1 && sliderValueText[1]) sliderValueText[1]->text = ValueText(_musicValue);
    SelectRegionFromDataBase();
    if (regionSelectDropdown) {
        if (auto* parent = regionSelectDropdown->GetTransform().Parent()) parent->Object().SetActive(!AnyConnection());
    }
    ShowFace(checkBoxSprites, 0, 1, _soundValue);
    ShowFace(checkBoxSprites, 2, 3, _leftHandValue);
    ShowFace(checkBoxSprites, 4, 5, _autoFire);
    if (autoFireToggle) {
        auto* relay = net::NetworkManager::Instance.Get().Get();
        auto* modes = match::GameModeManager::Instance.Get().Get();
        autoFireToggle->SetActive((relay && relay->IsQuickJoin) || (modes && modes->isOfflineCampaignMode));
    }
}

void SettingScript::OnDisable() {
    auto* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    if (!SettingSliders.empty() && SettingSliders[0])
        owner->Gamedata().gameSettings.mouseSensitivity = SettingSliders[0]->Value();
    OnRegionSelect();
    owner->SaveGameData(true);
}

namespace {

/// One step of a slider's working value; false when the value is negative and nothing moves.
bool Step(float& value, int step, engine::Slider* slider, engine::Text* label) {
    if (value < 0) return false;
    float max = slider ? slider->maxValue : 10;
    value += static_cast<float>(step);
    if (value > max) value = std::trunc(max);
    if (value < 0) value = 0;
    if (slider) slider->SetValueWithoutNotify(value);
    if (label) label->text = ValueText(value);
    return true;
}

}  // namespace

void SettingScript::SoundSlider(int Values) {
    auto* slider = SettingSliders.size() > 1 ? SettingSliders[1].Get() : nullptr;
    auto* label = sliderValueText.size() > 1 ? sliderValueText[1].Get() : nullptr;
    if (!Step(_musicValue, Values, slider, label)) return;
    if (auto* audio = foundation::AudioManager::Instance.Get().Get())
        audio->SetCategoryVolume("Music", _musicValue / 10);
    if (auto* s = Stored()) s->musicVolume = _musicValue;
}

void SettingScript::RotationSensitivitySlider(int Values) {
    auto* slider = SettingSliders.size() > 0 ? SettingSliders[0].Get() : nullptr;
    auto* label = sliderValueText.size() > 0 ? sliderValueText[0].Get() : nullptr;
    Step(_rotationSensitivity, Values, slider, label);
}

void SettingScript::SoundOnOffPressed() {
    _soundValue = !_soundValue;
    ShowFace(checkBoxSprites, 0, 1, _soundValue);
    if (auto* audio = foundation::AudioManager::Instance.Get().Get()) audio->MuteCategory("SFX", _soundValue);
    if (auto* s = Stored()) s->sfxOn = _soundValue;
    OnSfxSettingsChanged(_soundValue);
}

void SettingScript::LeftHandModePressed() {
    _leftHandValue = !_leftHandValue;
    ShowFace(checkBoxSprites, 2, 3, _leftHandValue);
    if (auto* s = Stored()) s->leftHandControls = _leftHandValue;
}

void SettingScript::AutoFirePressed() {
    _autoFire = !_autoFire;
    ShowFace(checkBoxSprites, 4, 5, _autoFire);
    if (auto* s = Stored()) s->autoFire = _autoFire;
    OnAutoFirePropertyChanged(_autoFire);
}

void SettingScript::OnRegionSelect() {
    auto* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner || !regionSelectDropdown) return;
    auto& options = regionSelectDropdown->options;
    int i = regionSelectDropdown->Value();
    if (i < 0 || i >= static_cast<int>(options.size())) return;
    owner->SetCloudRegion(WithoutMark(options[i].text));
}

void SettingScript::SelectRegionFromDataBase() {
    if (!regionSelectDropdown) return;
    int code = 0;
    if (auto* s = Stored()) code = static_cast<int>(s->regionCode);
    regionSelectDropdown->SetValueWithoutNotify(GetIndexFromRegion(code));
    HighlightBestRegion();
    regionSelectDropdown->RefreshShownValue();
}

void SettingScript::HighlightBestRegion() {
    if (!regionSelectDropdown) return;
    auto& options = regionSelectDropdown->options;
    for (auto& o : options) o.text = WithoutMark(o.text);
    int best = GetIndexFromRegion(static_cast<int>(foundation::DataManager::GetAutomaticRegion()));
    if (best < static_cast<int>(options.size())) options[best].text += kRecommended;
}

void SettingScript::SaveButtonPressed() {
    Object().SetActive(false);
    closedBack();
}

void SettingScript::MainMenuEnabled() { sfxSettingsChanged.Clear(); }

void SettingScript::OnAboutUsButtonClick() { GameLinks::Open(GameLinks::Maker); }

void SettingScript::FacebookButtonClicked() {
    services::Analytics::LogFeedItemClick("FacebookPage");
    GameLinks::Open(GameLinks::Facebook);
}

void SettingScript::InstagramButtonCalled() {
    services::Analytics::LogFeedItemClick("InstagramPage");
    GameLinks::Open(GameLinks::Instagram);
}

void SettingScript::GameWebsiteButtonClicked() {
    services::Analytics::LogFeedItemClick("GameWebsite");
    GameLinks::Open(GameLinks::Website);
}

void SettingScript::YoutubeChannelButtonClicked() {
    services::Analytics::LogFeedItemClick("YoutubeChannel");
    GameLinks::Open(GameLinks::VideoChannel);
}

int SettingScript::GetIndexFromRegion(int regioncode) {
    switch (regioncode) {
        case 0:
            return 1;
        case 1:
            return 2;
        default:
            return 0;
    }
}

std::string SettingScript::GetRegionName(int regionCode) {
    int i = GetIndexFromRegion(regionCode);
    if (!regionSelectDropdown || i >= static_cast<int>(regionSelectDropdown->options.size())) {
        static const char* kNames[] = {"ASIA", "EUROPE", "USA"};
        return kNames[i];
    }
    return WithoutMark(regionSelectDropdown->options[i].text);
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
