// The crate panel and the crate popup as a player sees them open a crate: one crate of the opened
// paint on the screen from the first frame of the opening to the gift, the panel's own crate back
// once the popup closes, and the grenade prize shown as the grenade's own picture.

#include <gtest/gtest.h>

#include <string>

#include "content/hud/match_hud.h"
#include "content/menu/menu_scene.h"
#include "content/terms.h"
#include "content/weapons/gun_pictures.h"
#include "engine/fixture.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "game/economy/crates.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/main_menu_manager.h"

namespace crate_screens_test {

namespace {

using engine::SceneObject;

class CrateScreens : public enginetest::DeviceTest {
protected:
    CrateScreens() {
        engine::Screen::SetSize(1280, 720);
        content::InstallTerms(device_);
        content::weapons::RegisterGunPictures(device_);  // the grenade's picture among them
        SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        hub = &content::matchhud::EnsureMatchHud();
        ui.hub = hub;
        ui.screen = engine::kit::Screen("MenuUi", 10);
        ui.screensRoot = &engine::kit::Node(*ui.screen.root, "Screens");
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        content::menu::BuildCratePanel(ui);
        content::menu::BuildCratePopup(ui);
        panel = hub->cratePanelScript.Get();
        popup = panel->cratePopUp.Get();
        panel->Object().SetActive(true);
        Frame();
    }

    /// The crate pictures of `paint` drawn this frame, the opening's frames among them.
    int DrawnCrates(const std::string& paint) {
        engine::UiSystem& system = engine::UiSystem::Ensure();
        system.Layout();
        system.DrawList();
        int drawn = 0;
        for (const engine::UiItem& item : system.Collect()) {
            const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
            if (!item.drawn || !image || !image->sprite || item.alpha * image->color.a < 0.05f) continue;
            if (image->Rect().ScreenBounds().width < 1) continue;
            if (image->sprite->Path().rfind("CrateUi/" + paint, 0) == 0) ++drawn;
        }
        return drawn;
    }

    content::menu::MenuUi ui;
    frontend::MainMenuManager* hub = nullptr;
    economy::CrateScript* panel = nullptr;
    frontend::CratePopup* popup = nullptr;
};

}  // namespace

TEST_F(CrateScreens, AnOpeningCrateIsTheOnlyOneOfItsPaintOnTheScreen) {
    ASSERT_TRUE(panel && popup);
    ASSERT_EQ(DrawnCrates("Green"), 1) << "the panel's free crate";
    panel->OnFreeCrateClaimButton();
    ASSERT_TRUE(popup->Object().ActiveInHierarchy()) << "the claim opens the popup";
    ASSERT_EQ(popup->openCrateColor, "Green");
    // Through the flicker, the swell, the flight and the gift panel's arrival.
    for (int frame = 0; frame < 90; ++frame) {
        Frame(1.f / 30);
        EXPECT_EQ(DrawnCrates("Green"), 1) << "at " << (frame + 1) / 30.f << " s";
    }
    EXPECT_EQ(DrawnCrates("Yellow"), 1) << "the other crates stay";
    popup->OnPressedPopupCancelButton();
    Frame();
    EXPECT_EQ(DrawnCrates("Green"), 1) << "the panel's own crate is back";
}

TEST_F(CrateScreens, TheGrenadePrizeIsTheGrenadesPicture) {
    const auto grenade = device_.Assets().Load<engine::Sprite>("GunImage/FragGrenade");
    ASSERT_TRUE(grenade);
    popup->openCrateColor = "Green";
    panel->FreeCrateGift(5);
    Frame();
    ASSERT_TRUE(popup->giftImage && popup->giftImage->sprite);
    EXPECT_EQ(popup->giftImage->sprite->texture.get(), grenade->texture.get());
    EXPECT_EQ(popup->textMessage->text, "5 Grenade");
}

}  // namespace crate_screens_test
