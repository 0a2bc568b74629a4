#include "game/hud/instruction_panel.h"

namespace hud {

// ---- InstructionPanel ----

void InstructionPanel::OnEnable() {
    // TODO: issue 8 loads the border sprite.
}

void InstructionPanel::OnDisable() {
    // TODO: issue 8 releases the border sprite.
}

void InstructionPanel::EnableUI() {
    // TODO: issue 8 scales the panel in.
}

void InstructionPanel::EnableInUI(std::function<void()> onShown) {
    // TODO: issue 8 scales the panel in, then runs onShown.
}

void InstructionPanel::OkButtonClicked() {
    // TODO: issue 8 scales the panel out.
}

void InstructionPanel::DisableFromUI(std::function<void()> onHidden) {
    // TODO: issue 8 scales the panel out, then runs onHidden.
}

void InstructionPanel::LoadTextures() {
    // TODO: issue 8 puts "boxstock" on the border.
}

void InstructionPanel::UnLoadTextures() {
    // TODO: issue 8 releases the border's sprite.
}

// ---- GlobalLocalizationParam ----

void GlobalLocalizationParam::OnEnable() {
    // TODO: issue 8 joins the localisation's providers once.
}

void GlobalLocalizationParam::OnDisable() {
    // TODO: issue 8 leaves the localisation's providers.
}

void GlobalLocalizationParam::SetParameters(int newValue, const std::string& newGunName, int newRound,
                                            const std::string& newStaticString) {
    // TODO: issue 8 stores the four values.
}

std::string GlobalLocalizationParam::GetParameterValue(const std::string& name) const {
    // TODO: issue 8 answers "GUNNAME", "ROUND", "VALUE" and "STATIC".
    return {};
}

}  // namespace hud
