// The daily-bonus strip as laid out at 16:9 and 4:3: the day brought to the middle of the strip
// sits under the screen's centre, where the claim looks for today's, and the row of day places is
// centred in the strip on every day of the cycle, the first and the last included, where fewer
// days than places are left on one side; and the free gun upgrade's picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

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
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/economy/daily_bonus.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace daily_bonus_layout_test {

namespace {

using engine::Rect;
using engine::SceneObject;

/// A screen size and the 0-based day brought to the centre.
using Case = std::tuple<int, int, int>;

/// The daily-bonus panel as the menu builds it, shown.
class DailyBonusPanel : public enginetest::DeviceTest {
protected:
    void Build(int width, int height) {
        engine::Screen::SetSize(width, height);
        content::InstallTerms(device_);
        owner = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        hub = &content::matchhud::EnsureMatchHud();
        ui.hub = hub;
        ui.screen = engine::kit::Screen("MenuUi", 10);
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        content::menu::BuildDailyBonus(ui);
        controller = hub->dailyGiftController.Get();
        controller->Object().Parent()->SetActive(true);
        for (int i = 0; i < 30; ++i) Frame(1.f / 30);
    }

    foundation::DataManager* owner = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    economy::DailyGiftController* controller = nullptr;
    content::menu::MenuUi ui;
};

class DailyBonusLayout : public DailyBonusPanel, public ::testing::WithParamInterface<Case> {
protected:
    DailyBonusLayout() {
        const auto [width, height, day] = GetParam();
        Build(width, height);
        // The strip brought to that day, as a swipe or a press on a day does.
        controller->MagnificationScript->horizontalScrollSnap->SetPageNow(day);
        for (int i = 0; i < 30; ++i) Frame(1.f / 30);
    }

    /// The screen boxes of the card-shaped things drawn inside `strip`: the day buttons and the
    /// places they stand in, clipped as the strip's mask clips them.
    std::vector<Rect> DrawnCards(const engine::RectTransform& strip, float cardHeight) {
        engine::UiSystem& system = engine::UiSystem::Ensure();
        system.Layout();
        system.DrawList();
        const Rect area = strip.ScreenBounds();
        std::vector<Rect> cards;
        for (const engine::UiItem& item : system.Collect()) {
            const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
            if (!item.drawn || !image || item.alpha * image->color.a < 0.05f) continue;
            Rect r = image->Rect().ScreenBounds();
            if (item.clip.width > 0) {
                const float x0 = std::max(r.x, item.clip.x), x1 = std::min(r.xMax(), item.clip.xMax());
                r.x = x0;
                r.width = x1 - x0;
            }
            // A card: as tall as a day, inside the strip.
            if (r.width < 8 || std::abs(r.height - cardHeight) > cardHeight * 0.2f) continue;
            if (r.x < area.x - 1 || r.xMax() > area.xMax() + 1) continue;
            cards.push_back(r);
        }
        return cards;
    }
};

}  // namespace

TEST_P(DailyBonusLayout, TheCentredDayAndTheRowOfDaysAreCentredInTheStrip) {
    const int day = std::get<2>(GetParam());
    engine::Transform* stripTransform = controller->GetTransform().Find("DayStrip");
    ASSERT_NE(stripTransform, nullptr);
    const engine::RectTransform& strip = engine::RectOf(stripTransform->Object());
    engine::SceneObject& centred = *controller->MagnificationScript->Buttons.at(day);
    const Rect card = engine::RectOf(centred).ScreenBounds();
    const float screenCentre = static_cast<float>(engine::Screen::Width()) / 2;
    EXPECT_NEAR(card.x + card.width / 2, screenCentre, 2) << "the day under the screen's centre";
    EXPECT_NEAR(strip.ScreenBounds().x + strip.ScreenBounds().width / 2, screenCentre, 2);
    EXPECT_EQ(controller->MotuButtonObject.Get(), &centred) << "the claim finds the centred day";

    const std::vector<Rect> cards =
        DrawnCards(strip, engine::RectOf(*controller->MagnificationScript->Buttons[0]).ScreenBounds().height);
    ASSERT_FALSE(cards.empty());
    float left = 1e9f, right = -1e9f;
    for (const Rect& r : cards) {
        left = std::min(left, r.x);
        right = std::max(right, r.xMax());
    }
    const Rect area = strip.ScreenBounds();
    EXPECT_NEAR(left - area.x, area.xMax() - right, 2) << "the row of days spans " << left << " to " << right
                                                       << " in a strip from " << area.x << " to " << area.xMax();
}

// The free gun upgrade looks like the gun days' sight, not like another reward's icon.
TEST_F(DailyBonusPanel, TheFreeGunUpgradeShowsTheGunDaysSight) {
    Build(1280, 720);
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

INSTANTIATE_TEST_SUITE_P(Days, DailyBonusLayout,
                         ::testing::Values(Case{1280, 720, 0}, Case{1280, 720, 1}, Case{1280, 720, 9},
                                           Case{1280, 720, 19}, Case{1024, 768, 0}, Case{1024, 768, 19}),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param)) + "Day" +
                                    std::to_string(std::get<2>(info.param) + 1);
                         });

}  // namespace daily_bonus_layout_test
