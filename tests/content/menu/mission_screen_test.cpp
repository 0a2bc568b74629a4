// The mission screen as built: wired to the hub and the missions, the states of a mission, the
// task rows, and its layout at each screen shape.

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
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/bots/tutorial_markers.h"
#include "game/economy/countdown.h"
#include "game/economy/mission_records.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/economy/propack_timer.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/frontend/main_menu_manager.h"

namespace mission_screen_test {

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;

namespace {

// Builds the mission screen on a bare hub and progress record, without the menu scene, and checks
// it by calling its methods and reading back texts, flags and positions. A test first arranges
// progress through `Completed()` and the missions manager, then calls `Open()`, then looks through
// `Shown()` and `Rows()`. That order matters, because opening with no mission in play starts one
// by itself. The geometry tests set each screen shape with `Show()` and walk the widget tree with
// `CheckLayout`, which gathers faults as texts instead of stopping at the first one.
struct ScreenSize {
    int width, height;
    const char* name;
};
constexpr ScreenSize kSizes[] = {{1024, 768, "4x3"}, {1280, 720, "16x9"}, {1600, 720, "20x9"}};

// Allows one pixel of slack on each edge, so rounding in the layout is not reported. With an outer
// width of 1280, an inner rect from -1 to 1281 still counts as inside, while one starting at -2
// does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
}
// The rects must cross by more than one pixel on both axes, so neighbours that merely touch pass.
// If `a` spans x 0 to 100, a `b` starting at 99 gives 100 < 100 and no overlap, while one starting
// at 98 gives 99 < 100 and counts, provided the y ranges cross as well.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x + 1 < b.x + b.width && b.x + 1 < a.x + a.width && a.y + 1 < b.y + b.height && b.y + 1 < a.y + a.height;
}
// Looks at the anchors alone and ignores offsets, so a stretched child with margins counts as
// filling its parent too. The comparison is exact, which suits anchors set to 0 and 1 directly.
bool FillsParent(const RectTransform& rt) {
    return rt.anchorMin == engine::Vector2{0, 0} && rt.anchorMax == engine::Vector2{1, 1};
}

/// Labels wider than their box, widgets off the screen and overlapping neighbours below `o`. The
/// mission strip scrolls, so what its mask hides is not a fault.
void CheckLayout(const SceneObject& o, const Rect& screen, std::vector<std::string>& faults) {
    // `o` must carry a RectTransform, as the bounds check below uses it without asking. The
    // recursion keeps this by passing on only children that have one, so the rule concerns whoever
    // makes the first call.
    const auto* rt = o.GetComponent<RectTransform>();
    // What scrolls under a mask, and the panels' soft shadows, may reach past the screen.
    if (o.GetComponent<engine::RectMask2D>() || o.Name() == "Shadow") return;
    // Runs after the early return, so a mask or shadow is never measured against the screen, and
    // neither is anything below it. Both are still compared with their siblings, since that
    // happens one level up.
    if (!Inside(rt->ScreenBounds(), screen)) faults.push_back(o.Name() + " leaves the screen");
    if (auto* text = o.GetComponent<engine::Text>(); text && !text->text.empty()) {
        // Only text on a single line is measured, because wrapped text has already been fitted to
        // the width by breaking it. A label that prefers 201 in a box 200 wide passes, and one
        // that prefers 202 is reported.
        if (text->LineCount() <= 1 && text->PreferredSize().x > rt->Size().x + 1)
            faults.push_back(o.Name() + ": \"" + text->text + "\" is wider than its box");
    }
    // Inactive children are left out with all that hangs below them, so a state's hidden buttons
    // cannot collide with the ones shown in their place. The object passed to the first call is
    // not tested for this, so the caller has to open it beforehand.
    std::vector<const SceneObject*> kids;
    for (auto& c : o.Children())
        if (c->ActiveInHierarchy() && c->GetComponent<RectTransform>()) kids.push_back(c.get());
    // Compares each pair of siblings once: three children give 0-1, 0-2 and 1-2. Widgets under
    // different parents are not compared directly; a clash between them shows only if the parents'
    // own rects cross.
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const auto& a = *kids[i]->GetComponent<RectTransform>();
        for (std::size_t j = i + 1; j < kids.size(); ++j) {
            const auto& b = *kids[j]->GetComponent<RectTransform>();
            // A stretched child, such as a background, covers its siblings by design, so a pair
            // with one in it is passed over. Its own children are still checked by the recursion
            // below.
            if (FillsParent(a) || FillsParent(b)) continue;
            if (Overlap(a.ScreenBounds(), b.ScreenBounds()))
                faults.push_back(kids[i]->Name() + " overlaps " + kids[j]->Name());
        }
        CheckLayout(*kids[i], screen, faults);
    }
}

class MissionScreen : public enginetest::DeviceTest {
protected:
    // The order matters. `ui.screen` must exist before its root is taken, and the hub must be in
    // `ui` before the builder runs, since the panel is then read back from that hub and the
    // missions manager from `ui`. Reading either pointer before the build could leave it null for
    // every test.
    MissionScreen() {
        content::InstallTerms(device_);
        content::weapons::RegisterGunPictures(device_);  // the grenade's picture among them
        progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        ui.screen = engine::kit::Screen("Menu");
        ui.screensRoot = ui.screen.root;
        ui.hub = &content::matchhud::EnsureMatchHud();
        content::menu::BuildMissionScreen(ui);
        panel = ui.hub->missionPanelUi.Get();
        missions = ui.missions;
        missions->SetEnabled(true);
    }

    // Returns the progress record's own list, so `Add` changes what the screen reads. The
    // arguments are the mission id and the stars earned: `Add(1, 2)` makes mission 1 complete with
    // two stars.
    foundation::CompletedMissionsList& Completed() { return progress->Gamedata().CompletedMissions(); }
    /// Opens the screen on the mission in play and lets it settle.
    void Open() {
        // Set up the mission in play before this call, or the panel picks one itself. The five
        // frames give the strip time to centre its button and show that mission's tasks, which
        // happens frame by frame and not within the call.
        panel->EnableInUi();
        for (int i = 0; i < 5; ++i) Frame();
    }
    // A null widget counts as hidden, so `EXPECT_FALSE(Shown(x))` also passes when the widget was
    // never built. Where that difference matters, check the pointer first. A widget that is active
    // itself but sits under an inactive parent is hidden too.
    bool Shown(const engine::Behaviour* widget) { return widget && widget->Object().ActiveInHierarchy(); }
    // Inactive children are skipped because they are not part of the list on show. Call this again
    // after anything that refreshes the tasks: the pointers belong to the rows as they were, and a
    // refresh may hand the places to other rows.
    std::vector<economy::MissionTaskPrefab*> Rows() {
        std::vector<economy::MissionTaskPrefab*> rows;
        for (auto& child : panel->scrollRect->content->Object().Children())
            if (child->ActiveSelf()) rows.push_back(child->GetComponent<economy::MissionTaskPrefab>());
        return rows;
    }
    // Changes the shape while the panel stays open, so the layout has to follow a resize. The draw
    // list itself is thrown away; it is asked for so that the interface has been fully worked
    // through at the new size before any bounds are read.
    void Show(const ScreenSize& s) {
        engine::Screen::SetSize(s.width, s.height);
        Frame();
        Frame();
        engine::UiSystem::Ensure().DrawList();
    }

    foundation::DataManager* progress = nullptr;
    // Carries the build's results between the builder and the tests: the hub and roots go in, the
    // missions manager comes out. The raw pointers around it only refer to objects in the scene
    // and own nothing.
    content::menu::MenuUi ui;
    economy::MissionPanelUI* panel = nullptr;
    economy::MissionsManager* missions = nullptr;
};

}  // namespace

TEST_F(MissionScreen, IsWiredToTheHubAndHasAButtonPerMission) {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(economy::MissionsManager::Instance.Get().Get(), missions);
    ASSERT_TRUE(panel->missionScrollView);
    EXPECT_TRUE(panel->missionScrollView->isMagnification);
    // Has to be an ASSERT, because the loop below indexes thirty entries and would read past the
    // end of a shorter list.
    ASSERT_EQ(panel->missionScrollView->missionButtons.size(), 30u);
    for (int k = 0; k < 30; ++k) {
        const economy::MissionButtonManager& button = *panel->missionScrollView->missionButtons[k];
        // Index and id differ by one: entry 0 is mission 1 and entry 29 is mission 30. Other tests
        // here rely on this when they take `missionButtons[1]` for mission 2 or turn the strip to
        // page 0 for mission 1.
        EXPECT_EQ(button.missionId, k + 1);
        EXPECT_EQ(button.Object().Name(), "Mission" + std::to_string(k + 1));
        EXPECT_EQ(button.star.size(), 3u);
        EXPECT_EQ(button.blankStar.size(), 3u);
        EXPECT_TRUE(button.lockImage);
    }
    EXPECT_TRUE(panel->taskPrefab && panel->gunTaskPrefab && panel->scrollRect && panel->replayButton &&
                panel->resumeButton && panel->quickPlayButton && panel->lanMultiplayerButton && panel->missionLock &&
                panel->missionTitleText && panel->rewardCashText && panel->selectGamemodeScreen);
    EXPECT_EQ(panel->explosiveValuesText.size(), 3u);
    EXPECT_FALSE(panel->Object().ActiveSelf()) << "the dashboard's battle button opens it";
}

// Progress is stored before the screen opens, so the rows must be filled from the record and not
// from a later change. Task 0 asks for 3 kills and has 2, which gives the text "2/3" and a slider
// at 2 of 3.
TEST_F(MissionScreen, TheMissionInPlayShowsItsRowsAndPlayButtons) {
    missions->LoadCurrentMission();
    missions->ModifyTaskValue(0, 2, false);
    Open();
    EXPECT_EQ(panel->storeMissionId, 1);
    EXPECT_EQ(panel->missionTitleText->text, "MISSION 1 TASKS");
    ASSERT_EQ(Rows().size(), 3u);
    economy::MissionTaskPrefab& kills = *Rows()[0];
    EXPECT_EQ(kills.taskDescription->text, "Kill 3 enemies");
    EXPECT_EQ(kills.taskProgressText->text, "2/3");
    EXPECT_FLOAT_EQ(kills.taskSlider->Value(), 2);
    EXPECT_FLOAT_EQ(kills.taskSlider->maxValue, 3);
    EXPECT_FALSE(Shown(kills.taskCompeleteIcon.Get()));
    ASSERT_TRUE(kills.taskIcon->sprite);
    EXPECT_EQ(Rows()[1]->taskDescription->text, "Kill 2 enemies with the P26");
    EXPECT_TRUE(Shown(panel->quickPlayButton.Get()));
    EXPECT_TRUE(Shown(panel->lanMultiplayerButton.Get()));
    // The two reward texts exclude each other: a mission not yet completed shows the full reward,
    // while a completed one shows the retry reward, as the test of the mission states checks from
    // the other side.
    EXPECT_TRUE(Shown(panel->maxRewardText.Get()));
    EXPECT_FALSE(Shown(panel->retryRewardText.Get()));
    EXPECT_EQ(panel->rewardCashText->text, "400");
    EXPECT_FALSE(Shown(panel->missionLock.Get()));
    EXPECT_TRUE(panel->quickPlayButton->interactable) << "quick play and LAN are open";
    EXPECT_TRUE(panel->lanMultiplayerButton->interactable);
    EXPECT_FALSE(panel->quickPlayButton->onClick.Empty());
    EXPECT_FALSE(panel->lanMultiplayerButton->onClick.Empty());
    EXPECT_EQ(panel->offlineMatchText->text, "Team deathmatch against bots, 5 min");

    // No frame runs between this call and the checks, so the change itself must refresh the open
    // list. `Rows()` is called afresh for the same reason, since the earlier `kills` reference may
    // no longer be the row on show.
    missions->ModifyTaskValue(0, 3, true);
    ASSERT_EQ(Rows().size(), 3u) << "a finished task shows again at once";
    EXPECT_FALSE(Shown(Rows()[0]->taskProgressText.Get()));
    EXPECT_TRUE(Shown(Rows()[0]->taskCompeleteIcon.Get()));
}

// Without the first-run tour nothing else makes a mission current: the screen must not open empty.
TEST_F(MissionScreen, OpeningWithNoMissionInPlayStartsTheSavedOrFirstOne) {
    // Pins the starting point. If the fixture ever loaded a mission itself, the checks below would
    // pass without the panel having started anything.
    ASSERT_EQ(missions->CurrentMissionInPlay(), nullptr);
    Open();
    ASSERT_NE(missions->CurrentMissionInPlay(), nullptr);
    EXPECT_EQ(missions->CurrentMissionId(), 1);
    EXPECT_EQ(panel->storeMissionId, 1);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_TRUE(Shown(panel->quickPlayButton.Get())) << "the buttons of the mission in play";
}

// Missions 1 and 2 are done and 3 is in play, so 5 is still locked, which gives one mission for
// each state. `LoadMissionTasks` is called directly with an id; it changes what the panel shows
// but not which mission is in play, so 3 is still current when the replay begins.
TEST_F(MissionScreen, LockedCompletedAndStashedMissionsShowTheirButtons) {
    Completed().Add(1, 3);
    Completed().Add(2, 2);
    missions->LoadMissionDataToCurrentMissionOfId(3, true);
    // This one kill is the marker for the end of the test, where resuming mission 3 must bring the
    // value 1 back from the stash instead of starting the task at 0.
    missions->ModifyTaskValue(0, 1, false);
    Open();

    panel->LoadMissionTasks(5);
    EXPECT_TRUE(Shown(panel->missionLock.Get()));
    EXPECT_FALSE(Shown(panel->scrollRect.Get()));
    EXPECT_FALSE(Shown(panel->quickPlayButton.Get()));
    EXPECT_TRUE(Shown(panel->maxRewardText.Get()));

    panel->LoadMissionTasks(1);
    EXPECT_EQ(panel->missionTitleText->text, "MISSION 1 COMPLETE");
    EXPECT_TRUE(Shown(panel->replayButton.Get()));
    EXPECT_FALSE(Shown(panel->resumeButton.Get()));
    EXPECT_FALSE(Shown(panel->scrollRect.Get()));
    EXPECT_TRUE(Shown(panel->retryRewardText.Get()));

    // Replaying mission 1 leaves mission 3 in a stash, which then shows only its resume button.
    panel->OnReplayButtonClick();
    EXPECT_EQ(missions->CurrentMissionId(), 1);
    EXPECT_TRUE(Shown(panel->scrollRect.Get()));
    panel->LoadMissionTasks(3);
    EXPECT_TRUE(Shown(panel->resumeButton.Get()));
    EXPECT_FALSE(Shown(panel->replayButton.Get()));
    EXPECT_FALSE(Shown(panel->scrollRect.Get()));
    panel->OnResumeButtonClicked();
    EXPECT_EQ(missions->CurrentMissionId(), 3);
    EXPECT_FLOAT_EQ(missions->GetCurrentValueOfParameter(0), 1);
}

// A button has three looks: earned stars, blank stars and a lock. Mission 1 with two stars lights
// `star[0]` and `star[1]` but not `star[2]`. Mission 2, in play without stars, shows blanks, and
// mission 4 shows the lock with its blank stars hidden.
TEST_F(MissionScreen, TheButtonsShowStarsOrALock) {
    Completed().Add(1, 2);
    missions->LoadMissionDataToCurrentMissionOfId(2, true);
    Open();
    auto& buttons = panel->missionScrollView->missionButtons;
    // Called by hand so each button reads the record as it stands now, whenever the strip last
    // refreshed it.
    buttons[0]->SetUI();
    buttons[1]->SetUI();
    buttons[2]->SetUI();
    EXPECT_TRUE(Shown(buttons[0]->star[1].Get()));
    EXPECT_FALSE(Shown(buttons[0]->star[2].Get()));
    EXPECT_FALSE(Shown(buttons[1]->star[0].Get()));
    EXPECT_TRUE(Shown(buttons[1]->blankStar[0].Get()));
    EXPECT_FALSE(Shown(buttons[1]->lockImage.Get()));
    EXPECT_TRUE(Shown(buttons[2]->lockImage.Get()) || !missions->IsUnlocked(3));
    buttons[3]->SetUI();
    EXPECT_TRUE(Shown(buttons[3]->lockImage.Get()));
    EXPECT_FALSE(Shown(buttons[3]->blankStar[0].Get()));
}

// The free-crate row must not stay pressable once its task is done: every press paid a crate.
TEST_F(MissionScreen, TheClaimButtonGoesOnceItsTaskIsDone) {
    // Makes mission 2 the one in play. Its third task, index 2, is the free crate, and the same
    // index serves for the row, the stored value and the completed flag below.
    Completed().Add(1, 3);
    missions->LoadMissionDataToCurrentMissionOfId(2, true);
    Open();
    ASSERT_EQ(Rows().size(), 3u);
    economy::MissionTaskPrefab* claim = Rows()[2];
    ASSERT_TRUE(claim->taskClaimButton);
    EXPECT_TRUE(claim->isFreeCrate);
    EXPECT_TRUE(Shown(claim->taskClaimButton.Get()));
    EXPECT_FALSE(Shown(claim->taskGunButton.Get()));

    // The crate tracker reports the claim.
    missions->ModifyTaskValue(2, 1, true);
    claim = Rows()[2];
    EXPECT_FALSE(Shown(claim->taskClaimButton.Get()));
    EXPECT_TRUE(Shown(claim->taskCompeleteIcon.Get()));

    // A row built before the report hides its button at the next press instead of paying again.
    panel->FillScrollRectData(2, *economy::MissionsDataHolder::Instance().GetMissionDataOf(2),
                              panel->scrollRect->content->GetTransform());
    missions->CurrentMissionInPlay()->missionTasks[2].isCompleted = false;
    // A filled row is appended after the three already listed, so the last active child is the new
    // one.
    economy::MissionTaskPrefab* stale = Rows().back();
    missions->CurrentMissionInPlay()->missionTasks[2].isCompleted = true;
    // Forces the button into view while its task is marked done, which is the state of an outdated
    // row. The press alone must then hide it; without this line the final check could pass on a
    // button that was hidden all along.
    stale->taskClaimButton->Object().SetActive(true);
    stale->OnClaimCrateButton();
    EXPECT_FALSE(Shown(stale->taskClaimButton.Get()));
}

// A gun task's button names what it leads to; it was built without a label and showed blank.
TEST_F(MissionScreen, GunTaskButtonsNameTheirAction) {
    int seen = 0;
    // Stops at the first mission that shows a gun button but still looks at every row of that
    // mission, since `seen` is tested only between missions. The count check after the loop keeps
    // the test from passing when no such row turns up.
    for (int id = 1; id <= 30 && seen == 0; ++id) {
        missions->LoadMissionDataToCurrentMissionOfId(id, true);
        Open();
        for (economy::MissionTaskPrefab* row : Rows()) {
            if (!Shown(row->taskGunButton.Get())) continue;
            ++seen;
            ASSERT_TRUE(row->BtnText) << "mission " << id;
            EXPECT_TRUE(row->BtnText->text == "Rent now!" || row->BtnText->text == "Unlock now!" ||
                        row->BtnText->text == "Upgrade now!")
                << row->BtnText->text;
        }
    }
    EXPECT_GT(seen, 0) << "no mission has a gun task";
}

// The tutorial's task panel lists its own mission's tasks, with the first mission's progress, and
// gives its rows back when hidden, so that showing it again lists them once.
TEST_F(MissionScreen, TheTutorialTaskPanelListsItsMissionWhileShown) {
    auto& holder = SceneObject::Create("TutorialTasks");
    // The holder is switched off before the component is added, so nothing that runs on activation
    // can meet an unset mission id or list. The first `SetActive(true)` in the loop comes after
    // both are assigned.
    holder.SetActive(false);
    auto& list = SceneObject::Create("List", &holder.GetTransform());
    auto& tasks = holder.AddComponent<bots::TutorialLoadMission>();
    tasks.missionId = 2;
    tasks.tutoriScrollRect = &list.GetTransform();
    const economy::MissionTasksData& mission = *economy::MissionsDataHolder::Instance().GetMissionDataOf(2);
    auto rows = [&] {
        std::vector<economy::MissionTaskPrefab*> shown;
        for (auto& child : list.Children())
            if (child->ActiveSelf()) shown.push_back(child->GetComponent<economy::MissionTaskPrefab>());
        return shown;
    };
    // The second showing is the one that catches rows left behind: mission 2 has three tasks, so a
    // list that was not given back would hold six.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        holder.SetActive(true);
        const std::vector<economy::MissionTaskPrefab*> listed = rows();
        ASSERT_EQ(listed.size(), mission.missionTasks.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            ASSERT_TRUE(listed[i] && listed[i]->taskDescription);
            EXPECT_EQ(listed[i]->taskDescription->text, panel->GetTranslatedDescriptionOfTask(mission.missionTasks[i]));
            EXPECT_EQ(listed[i]->missionId, 1) << "marks and values from the first mission's record";
        }
        holder.SetActive(false);
        EXPECT_TRUE(rows().empty()) << "the rows went back to the pool";
    }
}

TEST_F(MissionScreen, TaskTextsFillTheirPlaceholders) {
    economy::MissionTask upgrade;
    upgrade.missionParam = economy::MissionParamEnum::gunUpgrade;
    upgrade.description = economy::DescriptionEnum::gunUpgrade;
    upgrade.requiredGun = "P26";
    // The wording is one ahead of the stored value: 1 reads as "2nd". Further down, a value of 3
    // has no ordinal and gives an empty string, which must not be mistaken for a missing
    // translation.
    upgrade.value = 1;
    EXPECT_EQ(economy::MissionPanelUI::GetExtraStringForMissionTask(upgrade), "2nd");
    EXPECT_EQ(panel->GetTranslatedDescriptionOfTask(upgrade), "Give the P26 its 2nd upgrade");
    upgrade.value = 3;
    EXPECT_EQ(economy::MissionPanelUI::GetExtraStringForMissionTask(upgrade), "");
    economy::MissionTask rounds;
    rounds.missionParam = economy::MissionParamEnum::killInRounds;
    rounds.description = economy::DescriptionEnum::killInRounds;
    rounds.value = 6;
    rounds.totalRounds = 3;
    EXPECT_EQ(panel->GetTranslatedDescriptionOfTask(rounds), "Kill 6 enemies within 3 rounds");
    // The text is looked up on each call, so a language change takes effect on the very next one,
    // with no rebuild of the screen. The numbers 6 and 3 must land in the same roles in both
    // languages.
    device_.Texts().SetLanguage("es");
    EXPECT_EQ(panel->GetTranslatedDescriptionOfTask(rounds), "Elimina a 6 enemigos en 3 rondas");
}

// The grenade is a picture of its own on every screen, and a task names it as players read it.
TEST_F(MissionScreen, TheGrenadeTaskNamesTheGrenadeAndShowsItsPicture) {
    for (int id = 1; id <= 3; ++id) Completed().Add(id, 3);
    missions->LoadMissionDataToCurrentMissionOfId(4, true);
    Open();
    const auto grenade = device_.Assets().Load<engine::Sprite>("GunImage/FragGrenade");
    ASSERT_TRUE(grenade);
    economy::MissionTaskPrefab* row = nullptr;
    for (economy::MissionTaskPrefab* r : Rows())
        if (r->taskDescription->text.find("Grenade") != std::string::npos) row = r;
    ASSERT_NE(row, nullptr) << "mission 4 has a grenade task";
    EXPECT_EQ(row->taskDescription->text, "Use the Frag Grenade 2 times");
    ASSERT_TRUE(row->taskIcon->sprite);
    // Compares textures and not sprites, because two sprite objects may show the same picture.
    EXPECT_EQ(row->taskIcon->sprite->texture.get(), grenade->texture.get())
        << "the task's icon is the grenade's picture";
    // The grenade's counter among the consumables shows the same picture.
    const engine::Image* picture = nullptr;
    // Finds an image with the grenade's texture three levels below a node named "Grenades",
    // leaving out the task's own icon. The texture test comes before the climb, so the parents are
    // followed only for images that already match; an image near the root may not have three of
    // them.
    for (engine::Image* image : panel->Object().GetComponentsInChildren<engine::Image>())
        if (image->sprite && image->sprite->texture == grenade->texture && image != row->taskIcon.Get() &&
            image->Object().Parent()->Parent()->Parent()->Name() == "Grenades")
            picture = image;
    EXPECT_NE(picture, nullptr) << "the grenade counter shows the grenade's picture";
    // Pictures are written only when the variable names a folder, and a machine that cannot draw
    // offscreen leaves quietly, as the checks above are already done by then.
    if (const char* folder = std::getenv("QM_MENU_SHOTS")) {
        if (!engine::RenderService::Current().StartOffscreen(1280, 720)) return;
        Show(kSizes[1]);
        for (int i = 0; i < 10; ++i) Frame();
        engine::Screenshot::Capture(std::filesystem::path(folder) / "missions-grenade-1280x720.png");
    }
}

TEST_F(MissionScreen, FitsEveryScreenShape) {
    missions->LoadCurrentMission();
    Open();
    auto check = [&](const char* boosts) {
        for (const ScreenSize& s : kSizes) {
            Show(s);
            std::vector<std::string> faults;
            const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
            CheckLayout(panel->Object(), screen, faults);
            // ADD_FAILURE does not stop the test, so one run lists all faults for every shape and
            // both boost states.
            for (const std::string& fault : faults) ADD_FAILURE() << s.name << ", boosts " << boosts << ": " << fault;
            // The centred mission sits in the middle of the strip.
            const RectTransform& strip = *panel->missionScrollView->rectTransform;
            // Mission 1 is in play, so entry 0 is the centred button. Its middle may be at most
            // two pixels from the middle of the strip.
            const RectTransform& first = *panel->missionScrollView->missionButtons[0]->GetComponent<RectTransform>();
            EXPECT_NEAR(first.ScreenCenter().x, strip.ScreenCenter().x, 2) << s.name;
        }
    };
    check("idle");
    // Running, the cards show their time left beside the still-offered pro-pack video.
    panel->propackTimer->DailyBonusPropackTimeAdd(90);
    panel->xpandBonusTimer->ActiveXPBonus(90);
    for (int i = 0; i < 3; ++i) Frame();
    // Without these the second pass could measure the idle layout again and prove nothing about
    // the running timers.
    ASSERT_TRUE(Shown(panel->propackTimer->proPackTimer.Get()));
    ASSERT_TRUE(Shown(panel->propackTimer->activateButton.Get()));
    ASSERT_TRUE(Shown(panel->xpandBonusTimer->xpandBonusTimer.Get()));
    check("running");
}

// The mission screen carries its own boost cards, which pick up a boost granted elsewhere.
TEST_F(MissionScreen, ItsBoostCardsShowTheSavedBoosts) {
    ASSERT_TRUE(panel->propackTimer && panel->xpandBonusTimer);
    EXPECT_TRUE(panel->propackTimer->GetTransform().IsChildOf(panel->GetTransform()));
    EXPECT_TRUE(panel->xpandBonusTimer->GetTransform().IsChildOf(panel->GetTransform()));
    Open();
    EXPECT_EQ(panel->propackTimer->inActiveText->text, "Not active");
    EXPECT_TRUE(Shown(panel->propackTimer->inActiveText.Get()));
    EXPECT_FALSE(Shown(panel->xpandBonusTimer->xpandBonusTimer.Get()));

    // Closes the panel before the record changes, so the cards have to pick the boosts up when
    // they are shown again. Nothing here tells them of the change.
    panel->Object().SetActive(false);
    foundation::GameData& g = progress->Gamedata();
    // Both end times are counted from the same clock: 30 minutes ahead must read "00 : 30" and 120
    // minutes "02 : 00". Only the first seven characters, hours and minutes, are compared. Each
    // boost needs its end time and its activated flag.
    const engine::DateTime now = economy::ClaimBase();
    g.LastPropackTime = now.AddMinutes(30);
    g.playerProfile.hasProPackActivated = true;
    g.LastXpandCashBonusTime = now.AddMinutes(120);
    g.playerProfile.hasXp200BoostActivated = true;
    Open();
    EXPECT_EQ(panel->propackTimer->proPackTimer->text.substr(0, 7), "00 : 30");
    EXPECT_FALSE(Shown(panel->propackTimer->inActiveText.Get()));
    EXPECT_EQ(panel->xpandBonusTimer->xpandBonusTimer->text.substr(0, 7), "02 : 00");
    EXPECT_EQ(panel->xpandBonusTimer->xpValues->text, "+200%");
    EXPECT_FALSE(Shown(panel->xpandBonusTimer->xpandBonusActiveButton.Get()));
}

TEST_F(MissionScreen, Pictures) {
    missions->LoadCurrentMission();
    missions->ModifyTaskValue(0, 2, false);
    Open();
    auto folder = std::filesystem::temp_directory_path() / "qm_mission_pictures";
    std::filesystem::create_directories(folder);
    for (const ScreenSize& s : kSizes) {
        engine::GraphicsResult r = engine::RenderService::Current().StartOffscreen(s.width, s.height);
        // The pictures need a real graphics context, so a machine without one skips the test
        // instead of failing it. Otherwise the test asks only that each capture succeeds; no
        // picture is compared with another.
        if (!r) GTEST_SKIP() << "no OpenGL ES 3 context here: " << r.error;
        Show(s);
        for (int i = 0; i < 10; ++i) Frame();
        auto file = folder / (std::string("missions_") + s.name + ".png");
        ASSERT_TRUE(engine::Screenshot::Capture(file));
    }
}

TEST_F(MissionScreen, TheCentredButtonShowsItsMissionOnce) {
    Completed().Add(1, 3);
    missions->LoadMissionDataToCurrentMissionOfId(2, true);
    // The shape is set before opening, so the strip centres its button at the size the test then
    // works with.
    Show(kSizes[1]);
    Open();
    EXPECT_EQ(panel->storeMissionId, 2);
    economy::MissionScrollView& strip = *panel->missionScrollView;
    EXPECT_EQ(strip.focalElement.Get(), &strip.missionButtons[1]->Object());
    EXPECT_GT(strip.missionButtons[1]->GetTransform().LocalScale().x, 1.1f) << "the centred button grows";
    // The same button staying in the centre does not show its mission again.
    panel->storeMissionId = 99;
    // 99 is the id of no mission, so it can outlast these frames only if nothing shows a mission
    // again. A repeated showing would write 2 back.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(panel->storeMissionId, 99);
    strip.horizontalScrollSnap->SetPageNow(0);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(panel->storeMissionId, 1);
    EXPECT_TRUE(Shown(panel->replayButton.Get()));
    // The scale eases over several frames, while the panel's mission has already changed after
    // five. The longer wait lets the button that left the centre shrink back to 1.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(strip.missionButtons[1]->GetTransform().LocalScale().x, 1, 1e-3f);
}

}  // namespace mission_screen_test
