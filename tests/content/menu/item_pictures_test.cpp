// An item that several screens show looks the same on all of them: the crate prize and the crate
// panel's strip of prizes, the mission screen's tasks and consumable counters and the daily gifts,
// built in the menu's order, show one picture for it; the items the game renders are their
// rendered pictures. The mission tasks name their weapons as players read them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/hud/match_hud.h"
#include "content/menu/menu_scene.h"
#include "content/terms.h"
#include "content/weapons/gun_pictures.h"
#include "engine/fixture.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/crates.h"
#include "game/economy/daily_bonus.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/main_menu_manager.h"

namespace item_pictures_test {

namespace {

using engine::SceneObject;

/// Where one item shows, screen by screen; 0, -1 or null where a screen does not show it.
struct Item {
    const char* name;
    const char* rendered;    ///< the weapon whose rendered picture the item is, or null
    int crateGift;           ///< the crate prize's number, as the crate draws it
    int stripPlace;          ///< its place in the crate panel's strip of prizes
    const char* counter;     ///< the mission screen's consumable counter
    int mission;             ///< the mission with a task on the item
    int task;                ///< that task's place among the mission's tasks
    const char* taskName;    ///< how the task names it
    int day;                 ///< a day of the first cycle of daily gifts that gives it
    const char* dayPicture;  ///< the day's picture that shows it
};

const Item kItems[] = {
    {"grenade", "FragGrenade", 5, 4, "Grenades", 4, 1, "Frag Grenade", 5, "Picture"},
    {"remote charge", "RemoteC4", 4, 3, "Charges", 6, 1, "Remote C4", 12, "HeldPicture"},
    {"med kit", nullptr, 1, 0, "Medkits", 24, 2, "Med kit", 3, "HeldPicture"},
    {"cash", nullptr, 2, 1, nullptr, 0, 0, nullptr, -1, nullptr},
    {"gold", nullptr, 3, 2, nullptr, 0, 0, nullptr, -1, nullptr},
    {"bat", "BaseballBat", 0, -1, nullptr, 6, 0, "Baseball Bat", -1, nullptr},
    {"knife", "Knife", 0, -1, nullptr, 4, 0, "Knife", -1, nullptr},
    {"pulse pistol", nullptr, 0, -1, nullptr, 7, 1, "Pulse Pistol", -1, nullptr},
};

SceneObject* Descendant(SceneObject& root, const std::string& name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name) return child.get();
        if (SceneObject* found = Descendant(*child, name)) return found;
    }
    return nullptr;
}

const engine::Texture* TextureOf(const engine::Image* image) {
    return image && image->sprite ? image->sprite->texture.get() : nullptr;
}

class ItemPictures : public enginetest::DeviceTest {
protected:
    ItemPictures() {
        engine::Screen::SetSize(1280, 720);
        content::InstallTerms(device_);
        content::weapons::RegisterGunPictures(device_);
        progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        hub = &content::matchhud::EnsureMatchHud();
        ui.hub = hub;
        ui.screen = engine::kit::Screen("MenuUi", 10);
        ui.screensRoot = &engine::kit::Node(*ui.screen.root, "Screens");
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        // In the menu's order: the crates before the missions, the daily gifts last.
        content::menu::BuildRewardPopups(ui);
        content::menu::BuildCratePanel(ui);
        content::menu::BuildCratePopup(ui);
        content::menu::BuildMissionScreen(ui);
        content::menu::BuildDailyBonus(ui);
        crates = hub->cratePanelScript.Get();
        popup = crates->cratePopUp.Get();
        missionScreen = hub->missionPanelUi.Get();
        ui.missions->SetEnabled(true);
        Frame();
    }

    /// The picture the crate popup shows for its prize number `gift`.
    const engine::Texture* CratePrize(int gift) {
        popup->openCrateColor = "Green";
        crates->FreeCrateGift(gift);
        Frame();
        return TextureOf(popup->giftImage.Get());
    }

    const engine::Texture* StripPrize(int place) {
        SceneObject* strip = Descendant(crates->Object(), "Prizes");
        if (!strip) return nullptr;
        int seen = 0;
        for (const auto& child : strip->Children())
            if (child->Name() == "Prize" && seen++ == place) return TextureOf(child->GetComponent<engine::Image>());
        return nullptr;
    }

    const engine::Texture* Counter(const char* group) {
        SceneObject* counter = Descendant(missionScreen->Object(), group);
        SceneObject* picture = counter ? Descendant(*counter, "Picture") : nullptr;
        return picture ? TextureOf(picture->GetComponent<engine::Image>()) : nullptr;
    }

    /// The task's row of `mission`, opened as the player in play on it sees it.
    economy::MissionTaskPrefab* Task(int mission, int task) {
        for (int id = 1; id < mission; ++id) progress->Gamedata().CompletedMissions().Add(id, 3);
        ui.missions->LoadMissionDataToCurrentMissionOfId(mission, true);
        missionScreen->EnableInUi();
        for (int i = 0; i < 5; ++i) Frame();
        std::vector<economy::MissionTaskPrefab*> rows;
        for (auto& child : missionScreen->scrollRect->content->Object().Children())
            if (child->ActiveSelf()) rows.push_back(child->GetComponent<economy::MissionTaskPrefab>());
        return task < static_cast<int>(rows.size()) ? rows[task] : nullptr;
    }

    const engine::Texture* DayPicture(int day, const char* picture) {
        for (economy::DailyGiftItem* item :
             hub->dailyGiftController.Get()->Object().Parent()->GetComponentsInChildren<economy::DailyGiftItem>(true))
            if (item->Object().Name() == std::to_string(day))
                if (SceneObject* shown = Descendant(item->Object(), picture))
                    return TextureOf(shown->GetComponent<engine::Image>());
        return nullptr;
    }

    foundation::DataManager* progress = nullptr;
    content::menu::MenuUi ui;
    frontend::MainMenuManager* hub = nullptr;
    economy::CrateScript* crates = nullptr;
    frontend::CratePopup* popup = nullptr;
    economy::MissionPanelUI* missionScreen = nullptr;
};

}  // namespace

TEST_F(ItemPictures, EachItemIsOnePictureOnEveryScreenThatShowsIt) {
    ASSERT_TRUE(crates && popup && missionScreen && hub->dailyGiftController.Get());
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.name);
        struct Shown {
            const char* where;
            const engine::Texture* picture;
        };
        std::vector<Shown> shown;
        if (item.crateGift) shown.push_back({"the crate prize", CratePrize(item.crateGift)});
        if (item.stripPlace >= 0) shown.push_back({"the crate panel's strip", StripPrize(item.stripPlace)});
        if (item.counter) shown.push_back({"the mission screen's counter", Counter(item.counter)});
        if (item.day >= 0) shown.push_back({"the daily gift", DayPicture(item.day, item.dayPicture)});
        if (item.mission) {
            economy::MissionTaskPrefab* row = Task(item.mission, item.task);
            ASSERT_NE(row, nullptr) << "mission " << item.mission << " has the task";
            EXPECT_NE(row->taskDescription->text.find(item.taskName), std::string::npos)
                << "the task reads \"" << row->taskDescription->text << "\"";
            if (item.rendered || item.counter) shown.push_back({"the mission task", TextureOf(row->taskIcon.Get())});
        }
        const engine::Texture* expected = nullptr;
        if (item.rendered) {
            const auto picture = device_.Assets().Load<engine::Sprite>(content::weapons::PicturePath(item.rendered));
            ASSERT_TRUE(picture);
            expected = picture->texture.get();
        } else if (!shown.empty()) {
            expected = shown.front().picture;
        }
        for (const Shown& s : shown) {
            EXPECT_NE(s.picture, nullptr) << s.where << " shows a picture";
            EXPECT_EQ(s.picture, expected) << s.where << " shows the item's one picture";
        }
    }
    // Pictures of the daily gifts of a player who owns the pro pack for good: the fourth day gives
    // med kits, the thirteenth remote charges.
    if (const char* folder = std::getenv("QM_MENU_SHOTS")) {
        if (!engine::RenderService::Current().StartOffscreen(1280, 720)) return;
        progress->Gamedata().playerProfile.hasPropackOwned = true;
        economy::DailyGiftController& gifts = *hub->dailyGiftController.Get();
        gifts.Object().Parent()->SetActive(true);
        for (int i = 0; i < 30; ++i) Frame(1.f / 30);
        for (const int day : {3, 12}) {
            gifts.MagnificationScript->horizontalScrollSnap->SetPageNow(day);
            for (int i = 0; i < 30; ++i) Frame(1.f / 30);
            engine::Screenshot::Capture(std::filesystem::path(folder) /
                                        ("daily-gifts-day" + std::to_string(day + 1) + ".png"));
        }
    }
}

}  // namespace item_pictures_test
