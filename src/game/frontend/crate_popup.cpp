#include "game/frontend/crate_popup.h"

namespace frontend {

void CratePopup::OnEnable() {
    // TODO: issue 9 loads the four frames and starts OpeningSequence.
}

void CratePopup::OnDisable() {
    // TODO: issue 9 stops the whole opening, resets the layout and releases the sprites.
}

void CratePopup::SetTextMessage(const std::string& message, const std::string& spriteName) {
    // TODO: issue 9 writes the message, loads the gift picture and shows the popup.
}

void CratePopup::SetSpriteMessage(const std::string& message, const std::string& spriteName) {
    // TODO: issue 9 writes the message, remembers the gun, loads its picture and shows the popup.
}

void CratePopup::PopupButtonsManager(bool okBtn, bool shwMe) {
    // TODO: issue 9 shows the OK and equip button images.
}

void CratePopup::OnPressedPopupEquipButton() {
    // TODO: issue 9 equips the remembered gun, hides the crate panel and the popup.
}

void CratePopup::OnPressedPopupCancelButton() {
    // TODO: issue 9 hides the popup and forgets the gun.
}

engine::Sequence CratePopup::OpeningSequence() {
    // TODO: issue 9 flickers the frames, swells the crate, moves it and opens the gift panel.
    co_return;
}

}  // namespace frontend
