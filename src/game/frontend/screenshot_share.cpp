#include "game/frontend/screenshot_share.h"

namespace frontend {

engine::Static<engine::Ref<NativeSettingApp>> NativeSettingApp::Instance;

void ScreenshotShare::ShareScreenshotWithText() {
    // TODO: issue 9 starts ShareSequence.
}

void ScreenshotShare::Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
                            const std::string& subject) {
    // TODO: issue 9 hands the picture and the text to the share request.
}

engine::Sequence ScreenshotShare::ShareSequence() {
    // TODO: issue 9 shows the card, captures it, shares it and restores the screen, giving up on a failed capture.
    co_return;
}

void ScreenShot::OnEnable() {
    // TODO: issue 9 fills the card.
}

void ScreenShot::OnDisable() {
    // TODO: issue 9 releases the card's sprites and atlas.
}

void ScreenShot::StartSetData() {
    // TODO: issue 9 fills the picture, id, name, level and counts.
}

void ScreenShot::GetBestWeapon() {
    // TODO: issue 9 shows the weapon with the most kills.
}

void ScreenShot::FilterUnlockedGun() {
    // TODO: issue 9 fills the slots with the primaries, then the secondaries held.
}

void NativeSettingApp::Awake() {
    // TODO: issue 9 becomes the kept instance when there is none.
}

void NativeSettingApp::OpenNativeSettingApp() {
    // TODO: issue 9 opens the phone's settings screen.
}

}  // namespace frontend
