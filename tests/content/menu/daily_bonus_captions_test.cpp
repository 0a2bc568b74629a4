// What the daily-bonus strip tells a player on each day of both cycles, with and without the boosts
// held for good: every day has a caption, and it is worded for players, never a weapon or item
// id; the free gun upgrade looks like the gun days' sight, not like another reward's icon.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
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

namespace daily_bonus_captions_test {

namespace {

using engine::SceneObject;

/// A cycle and the boosts held for good.
struct Case {
    const char* name;
    bool firstCycle;
    bool propack, xp;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

/// An id as the code spells it: one word whose small letter runs straight into a capital
/// ("RemoterC4", "SpecialTwinBarrel"). Players' names part their words ("Remote C4"); counts
/// read as they are ("x10").
bool LooksLikeAnId(const std::string& caption) {
    if (caption.find(' ') != std::string::npos) return false;
    for (std::size_t i = 1; i < caption.size(); ++i) {
        const unsigned char before = caption[i - 1], at = caption[i];
        if (std::islower(before) && std::isupper(at)) return true;
    }
    return false;
}

class DailyBonusPanel : public enginetest::DeviceTest {
protected:
    /// The panel as the menu builds it for the record of `look`, shown.
    void Build(const Case& look) {
        engine::Screen::SetSize(1280, 720);
        content::InstallTerms(device_);
        owner = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        foundation::GameData& data = owner->Gamedata();
        data.SetDbMaxDayCount(look.firstCycle ? owner->maxDayDailyBonus : owner->minDayDailyBonus);
        data.playerProfile.hasPropackOwned = look.propack;
        data.SetXpBoosterOwned(look.xp ? 1 : 0);
        hub = &content::matchhud::EnsureMatchHud();
        ui.hub = hub;
        ui.screen = engine::kit::Screen("MenuUi", 10);
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        content::menu::BuildDailyBonus(ui);
        controller = hub->dailyGiftController.Get();
        controller->Object().Parent()->SetActive(true);
        for (int i = 0; i < 10; ++i) Frame(1.f / 30);
    }

    foundation::DataManager* owner = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    economy::DailyGiftController* controller = nullptr;
    content::menu::MenuUi ui;
};

class DailyBonusCaptions : public DailyBonusPanel, public ::testing::WithParamInterface<Case> {
protected:
    DailyBonusCaptions() { Build(GetParam()); }
};

}  // namespace

TEST_P(DailyBonusCaptions, EveryDayReadsAsPlayersNameItsReward) {
    const auto& days = controller->MagnificationScript->Buttons;
    ASSERT_EQ(days.size(), GetParam().firstCycle ? 20u : 10u);
    for (std::size_t day = 0; day < days.size(); ++day) {
        const std::string caption = days[day]->GetComponent<economy::DailyGiftItem>()->GiftInfo->text;
        SCOPED_TRACE("day " + std::to_string(day + 1) + " reads \"" + caption + "\"");
        EXPECT_FALSE(caption.empty());
        EXPECT_FALSE(LooksLikeAnId(caption));
    }
}

TEST_F(DailyBonusPanel, TheFreeGunUpgradeShowsTheGunDaysSight) {
    Build({"FirstCycle", true, false, false});
    engine::Resources& assets = engine::Device::Current().Assets();
    const auto upgrade = assets.Load<engine::Sprite>("Popup/GunUpgrade");
    const auto gun = assets.Load<engine::Sprite>("DailyBonus/Gun");
    ASSERT_TRUE(upgrade && gun);
    ASSERT_EQ(upgrade->texture->Width(), gun->texture->Width());
    // The sight's strokes outside the badge's corner are the upgrade picture's strokes too.
    int sight = 0, kept = 0;
    const int size = gun->texture->Width();
    for (int y = size / 2; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (gun->texture->GetPixel(x, y).a < 0.5f) continue;
            ++sight;
            if (upgrade->texture->GetPixel(x, y).a >= 0.5f) ++kept;
        }
    ASSERT_GT(sight, 0);
    EXPECT_GT(kept, sight * 9 / 10) << kept << " of the sight's " << sight << " pixels in its upper half";
}

INSTANTIATE_TEST_SUITE_P(Cycles, DailyBonusCaptions,
                         ::testing::Values(Case{"FirstCycle", true, false, false},
                                           Case{"FirstCycleProPackHeld", true, true, false},
                                           Case{"FirstCycleXpBoosterHeld", true, false, true},
                                           Case{"LaterCycles", false, false, false},
                                           Case{"LaterCyclesBothHeld", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace daily_bonus_captions_test
