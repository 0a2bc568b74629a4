// The daily-bonus strip's free gun upgrade looks like the gun days' sight, not like another
// reward's icon.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/hud/match_hud.h"
#include "content/menu/menu_scene.h"
#include "content/terms.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/economy/daily_bonus.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace daily_bonus_pictures_test {

namespace {

using engine::SceneObject;

// Builds the daily-bonus panel in a menu screen of its own and then compares two loaded sprites
// pixel by pixel. Build runs first in the test and leaves the panel switched on; the comparison
// itself reads the textures from the assets, not from the screen.
class DailyBonusPanel : public enginetest::DeviceTest {
protected:
    /// The panel as the menu builds it for a player in the first cycle, shown.
    void Build() {
        engine::Screen::SetSize(1280, 720);
        content::InstallTerms(device_);
        owner = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        foundation::GameData& data = owner->Gamedata();
        // The cycle's length goes into the record before BuildDailyBonus runs, so the panel is
        // built for the first cycle.
        data.SetDbMaxDayCount(owner->maxDayDailyBonus);
        hub = &content::matchhud::EnsureMatchHud();
        ui.hub = hub;
        ui.screen = engine::kit::Screen("MenuUi", 10);
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        content::menu::BuildDailyBonus(ui);
        controller = hub->dailyGiftController.Get();
        // The parent is switched on, since the controller cannot be active in the hierarchy under
        // an inactive parent.
        controller->Object().Parent()->SetActive(true);
        for (int i = 0; i < 10; ++i) Frame(1.f / 30);
    }

    foundation::DataManager* owner = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    economy::DailyGiftController* controller = nullptr;
    content::menu::MenuUi ui;
};

}  // namespace

TEST_F(DailyBonusPanel, TheFreeGunUpgradeShowsTheGunDaysSight) {
    Build();
    engine::Resources& assets = engine::Device::Current().Assets();
    const auto upgrade = assets.Load<engine::Sprite>("Popup/GunUpgrade");
    const auto gun = assets.Load<engine::Sprite>("DailyBonus/Gun");
    ASSERT_TRUE(upgrade && gun);
    // One x and y must mean the same spot in both pictures. The width also serves as the height
    // below, so the pictures have to be square.
    ASSERT_EQ(upgrade->texture->Width(), gun->texture->Width());
    // The sight's strokes outside the badge's corner are the upgrade picture's strokes too.
    int sight = 0, kept = 0;
    const int size = gun->texture->Width();
    // Rows start at the middle: a 128-pixel picture is compared over rows 64 to 127, leaving the
    // other half out.
    for (int y = size / 2; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The comparison runs one way: extra strokes in the upgrade picture cost nothing,
            // missing ones lower the count.
            if (gun->texture->GetPixel(x, y).a < 0.5f) continue;
            ++sight;
            if (upgrade->texture->GetPixel(x, y).a >= 0.5f) ++kept;
        }
    ASSERT_GT(sight, 0);
    // Integer division rounds the bar down and the comparison is strict: 1005 sight pixels give
    // 904, so 905 must be kept.
    EXPECT_GT(kept, sight * 9 / 10) << kept << " of the sight's " << sight << " pixels in its upper half";
}

}  // namespace daily_bonus_pictures_test
