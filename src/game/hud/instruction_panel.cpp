/*
 * Scales a popup in and out of the UI, and answers the localisation's requests for four named text
 * parameters. Enabling the popup has the menu manager load its border sprite and disabling it
 * unloads it again, while showing and hiding are scale animations run by a shared helper. The
 * parameter component registers a callback while enabled; SetParameters only fills the fields that
 * the callback reads at the next translation.
 */
#include "game/hud/instruction_panel.h"

#include <optional>
#include <string_view>

#include "engine/core/device.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/frontend/main_menu_manager.h"

namespace hud {

namespace {

constexpr float kScaleTime = 0.2f;
constexpr const char* kBorderSprite = "boxstock";

frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }

}  // namespace

// ---- InstructionPanel ----

void InstructionPanel::OnEnable() { LoadTextures(); }

void InstructionPanel::OnDisable() { UnLoadTextures(); }

void InstructionPanel::EnableUI() { EnableInUI(); }

void InstructionPanel::EnableInUI(std::function<void()> onShown) {
    foundation::Utility::EnablePanelInUiByScale(Object(), {}, std::move(onShown), kScaleTime, engine::Ease::OutBack);
}

void InstructionPanel::OkButtonClicked() { DisableFromUI(); }

void InstructionPanel::DisableFromUI(std::function<void()> onHidden) {
    foundation::Utility::DisablePanelFromUIByScale(Object(), {}, std::move(onHidden), kScaleTime,
                                                   engine::Ease::OutBack);
}

void InstructionPanel::LoadTextures() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && borderImage) menu->LoadSprite(*borderImage, kBorderSprite);
}

void InstructionPanel::UnLoadTextures() {
    if (frontend::MainMenuManager* menu = Menu()) menu->UnloadResourceImage(borderImage.Get());
}

// ---- GlobalLocalizationParam ----

void GlobalLocalizationParam::OnEnable() {
    // A non-zero id means the provider is already registered, and a second one would overwrite the
    // id needed to remove the first.
    if (providerId_) return;
    engine::Ref<GlobalLocalizationParam> self(this);
    engine::Localization& texts = engine::Device::Current().Texts();
    providerId_ = texts.AddParameterProvider([self](std::string_view name) -> std::optional<std::string> {
        if (!self) return std::nullopt;
        // Other names get nullopt, not the "" that GetParameterValue would give, so an unknown
        // name is not answered with an empty text.
        if (name != "GUNNAME" && name != "ROUND" && name != "VALUE" && name != "STATIC") return std::nullopt;
        return self->GetParameterValue(std::string(name));
    });
    // Comes after registration, so the texts translated here can already use this provider.
    texts.RetranslateAll();
}

void GlobalLocalizationParam::OnDisable() {
    if (!providerId_) return;
    engine::Device::Current().Texts().RemoveParameterProvider(providerId_);
    // Back to 0, so that the next OnEnable registers again.
    providerId_ = 0;
}

void GlobalLocalizationParam::SetParameters(int newValue, const std::string& newGunName, int newRound,
                                            const std::string& newStaticString) {
    value = newValue;
    gunName = newGunName;
    round = newRound;
    staticString = newStaticString;
}

std::string GlobalLocalizationParam::GetParameterValue(const std::string& name) const {
    if (name == "GUNNAME") return gunName;
    if (name == "ROUND") return std::to_string(round);
    if (name == "VALUE") return std::to_string(value);
    if (name == "STATIC") return staticString;
    return {};
}

}  // namespace hud
