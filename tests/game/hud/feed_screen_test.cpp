// The death screen's score list and purchases, the kill list and the kill reward popup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kit/ui_kit.h"
#include "engine/scene/pool.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/match_panels.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/weapon_indicators.h"
#include "game/player/hub_fixture.h"

namespace feed_screen_test {

using namespace engine;
using namespace hubtest;

namespace {

/// The death screen on a canvas with its score row template and the pool "inGame".
class DeathScreenTest : public HubTest {
protected:
    // Builds the pool, the progress data and the row template before the screen that uses them.
    // The template's labels are wired once here, and the rows the tests read are spawned from it.
    DeathScreenTest() {
        SceneObject::Create("InGamePool").AddComponent<Pool>().poolName = "inGame";
        progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();

        row = SceneObject::CreateTemplate("Row");
        RectTransform& rowRect = RectOf(*row);
        kit::Node(rowRect, "Highlight");
        auto& scoreRow = row->AddComponent<hud::ScoreboardPlayer>();
        scoreRow.playerNameText = &kit::Label(kit::Node(rowRect, "Name"), "", 14, Color::White());
        scoreRow.killsText = &kit::Label(kit::Node(rowRect, "Kills"), "", 14, Color::White());
        scoreRow.deathText = &kit::Label(kit::Node(rowRect, "Deaths"), "", 14, Color::White());

        kit::UiScreen screen = kit::Screen("Hud");
        RectTransform& panel = kit::Node(*screen.root, "RespawnPanel");
        // The panel goes off before its component is added, so its first activation comes from
        // Show, when the fields below are already filled.
        panel.Object().SetActive(false);
        death = &panel.Object().AddComponent<hud::InGameRespawn>();
        death->scoreboardPlayerPrefab = &scoreRow;
        death->containerTransform = &kit::Column(panel, "Rows", 2);
        // The order of these labels matters to the tests: index 1 shows the RemoteC4 count and
        // index 2 the med kits.
        for (auto& count : death->explosiveValuesText)
            count = &kit::Label(kit::Node(panel, "Count"), "", 14, Color::White());
        death->cashText = &kit::Label(kit::Node(panel, "Cash"), "0", 14, Color::White());
    }

    /// The names the score list shows, top first.
    std::vector<std::string> Rows() const {
        std::vector<std::string> names;
        Transform& rows = death->containerTransform->GetTransform();
        for (int i = 0; i < rows.ChildCount(); ++i) {
            SceneObject& r = rows.GetChild(i).Object();
            // Rows that are switched off but still children of the container don't count as shown.
            if (r.ActiveSelf()) names.push_back(r.GetComponent<hud::ScoreboardPlayer>()->playerNameText->text);
        }
        return names;
    }
    // Activating the object is what opens the screen: it writes the counts and starts the delayed
    // fill, and deactivating it gives the rows back.
    void Show(bool on) { death->Object().SetActive(on); }

    // Owns the template that scoreboardPlayerPrefab points into, so it has to live as long as the
    // screen can spawn rows.
    std::unique_ptr<SceneObject> row;
    foundation::DataManager* progress = nullptr;
    hud::InGameRespawn* death = nullptr;
};

// Kills decide the order here: Bo has 3, Cy 1 and Ada 0. Cy's two deaths don't drop it below Ada,
// who has none, and "Ada Lovelace" is listed as "Ada".
TEST_F(DeathScreenTest, TheScoreListRanksThePlayersAndNamesThemByTheirFirstWord) {
    MakeController();
    Avatar a = MakeAvatar(Kind::OfflinePlayer, 8), b = MakeAvatar(Kind::Bot, 1), c = MakeAvatar(Kind::Bot, 2);
    Run(0.2f);
    Name(a, "Ada Lovelace");
    Name(b, "Bo");
    Name(c, "Cy");
    b.hub->playerMissionProgress.SetNoOfKills(3);
    c.hub->playerMissionProgress.SetNoOfKills(1);
    c.hub->playerMissionProgress.SetNoOfDeaths(2);
    // With a player missing from the controller's list the ranking below would fail for a reason
    // that has nothing to do with the screen.
    ASSERT_EQ(controller->playerList.size(), 3u);

    Show(true);
    // The first check falls at 0.3 s, before the half second is over, and the second at 0.6 s,
    // after it.
    Run(0.3f);
    EXPECT_TRUE(Rows().empty()) << "the list fills half a second after the screen shows";
    Run(0.3f);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bo", "Cy", "Ada"}));
    // The third child is the last rank, Ada. Her label started empty, so "0" shows that a count of
    // zero is written out too.
    Transform& bottom = death->containerTransform->GetTransform().GetChild(2);
    EXPECT_EQ(bottom.Object().GetComponent<hud::ScoreboardPlayer>()->deathText->text, "0");
    Show(false);
    EXPECT_TRUE(Rows().empty()) << "hiding returns the rows to the pool";
}

// The fill is started by showing and isn't cancelled by hiding. Rows can therefore be spawned on a
// hidden screen, and the next showing has to return them before it spawns its own.
TEST_F(DeathScreenTest, AScreenHiddenBeforeItsListFilledListsEachPlayerOnceNextTime) {
    MakeController();
    Avatar a = MakeAvatar(Kind::OfflinePlayer, 8), b = MakeAvatar(Kind::Bot, 1);
    Run(0.2f);
    Name(a, "Ada");
    Name(b, "Bo");
    // A death at the round's end: the screen shows and hides at once, the delayed fill still runs.
    Show(true);
    Run(0.1f);
    Show(false);
    // The screen hid at 0.1 s and the fill was due at 0.5 s, so by 0.7 s it has run.
    Run(0.6f);
    EXPECT_EQ(FindPool("inGame")->CountSpawned(), 2) << "the delayed fill runs on the hidden screen";

    Show(true);
    Run(0.6f);
    EXPECT_EQ(Rows().size(), 2u) << "each player once";
    // Two spawned rows, not four: the count in the pool would give away rows left over from the
    // hidden fill even if they weren't visible.
    EXPECT_EQ(FindPool("inGame")->CountSpawned(), 2) << "the earlier rows went back first";
}

TEST_F(DeathScreenTest, TheKillersGunPictureIsHeldOnlyWhileTheScreenShowsIt) {
    // Both names yield the same sprite, so the guns are told apart by the reference count of each
    // path and not by the picture.
    device_.Assets().Register("MaskGun/AKM", [] { return kit::UiSprites::Current().solid; });
    device_.Assets().Register("MaskGun/Knife", [] { return kit::UiSprites::Current().solid; });
    auto& sprites = SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
    death->killedByWeapon = &kit::AddImage(kit::Node(RectOf(death->Object()), "Gun").Object(), nullptr, Color::White());
    // The picture is taken when the death is reported, before the screen shows. A second death in
    // that time has to release the first gun, or its reference would never be given back.
    death->DeadEntry("Me", "Foe", "AKM", false);
    death->DeadEntry("Me", "Foe", "Knife", false);  // killed again before the screen showed
    // Zero or less both count as not held.
    EXPECT_LE(sprites.ReferenceCount("MaskGun/AKM"), 0) << "the earlier gun is let go";
    EXPECT_EQ(sprites.ReferenceCount("MaskGun/Knife"), 1);
    Show(true);
    // Hiding clears the image as well as the reference, so the image doesn't keep a sprite that
    // may be unloaded.
    Show(false);
    EXPECT_EQ(death->killedByWeapon->sprite, nullptr);
    EXPECT_LE(sprites.ReferenceCount("MaskGun/Knife"), 0);
}

TEST_F(DeathScreenTest, AMedKitIsBoughtWithEnoughCashOnly) {
    foundation::GameData& data = progress->Gamedata();
    data.SetCash(70);
    data.SetMedKit(2);
    Text& count = *death->explosiveValuesText[2];
    death->MediKitIncrease();  // without the menu hub nothing happens
    // The price is 50: cash goes from 70 to 20 and the kits from 2 to 3. The second purchase finds
    // 20, less than the price, and changes neither number.
    hud::PurchaseMedKit(count);
    EXPECT_EQ(data.Cash(), 20);
    EXPECT_EQ(data.MedKit(), 3);
    EXPECT_EQ(count.text, "x 3");
    hud::PurchaseMedKit(count);
    EXPECT_EQ(data.Cash(), 20) << "too little cash buys nothing";
    EXPECT_EQ(data.MedKit(), 3);
}

TEST_F(DeathScreenTest, ShowingTheScreenWritesTheOwnedConsumables) {
    foundation::GameData& data = progress->Gamedata();
    data.SetMedKit(4);
    // The consumable behind index 0 is left without an entry on purpose, so that its label shows
    // the default of 3.
    data.ammoCount.Add("RemoteC4", 2);
    // The labels are checked with no frame in between, so they are written during activation and
    // don't wait for the delayed score list.
    Show(true);
    EXPECT_EQ(death->explosiveValuesText[0]->text, "x 3") << "a consumable never counted gets its default";
    EXPECT_EQ(death->explosiveValuesText[1]->text, "x 2");
    EXPECT_EQ(death->explosiveValuesText[2]->text, "x 4");
}

// The panel is never shown in this test, so the count can't depend on its object being active. It
// takes about a second: somewhere between 0 and 100 after 0.5 s, and exactly 100 after 1.1 s.
TEST_F(DeathScreenTest, ACashChangeCountsTheShownNumberUpEvenWhileHidden) {
    death->ValueChanged("cash", foundation::AnyValue(100));
    Run(0.5f);
    const int halfway = std::stoi(death->cashText->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 100);
    Run(0.6f);
    EXPECT_EQ(death->cashText->text, "100");
    // The handler is told the name of the value that changed. Were the name ignored, the text
    // would have gone to 5 by the end of this run.
    death->ValueChanged("xp", foundation::AnyValue(5));
    Run(1.1f);
    EXPECT_EQ(death->cashText->text, "100");
}

// --- the kill reward popup ------------------------------------------------------------------

class KillRewardTest : public enginetest::DeviceTest {
protected:
    KillRewardTest() {
        kit::UiScreen screen = kit::Screen("Reward");
        shower = &screen.object->AddComponent<hud::KillRewardShower>();
        shower->canvas = screen.canvas;
        // The label sits on the node that is scaled, so the node's scale tells whether the text
        // can be seen.
        shower->xpText = &kit::Node(*screen.root, "Xp");
        shower->showXpText = &kit::Label(*shower->xpText, "", 20, Color::White());
        shower->bg = &kit::AddImage(kit::Node(*screen.root, "Bg").Object(), nullptr, Color::White());
        screen.canvas->SetEnabled(false);
    }
    hud::KillRewardShower* shower = nullptr;
};

// The later kills come at 0.3 s and 0.6 s, while the first popup of about 1.3 s is still running,
// so they have to queue. Each must keep its own kind: 50 XP for true, 40 XP for false.
TEST_F(KillRewardTest, QueuedPopupsEachShowTheirOwnKillsXp) {
    shower->ShowKillReward(true);
    device_.Advance(0.3f, 60);
    shower->ShowKillReward(false);
    device_.Advance(0.3f, 60);
    shower->ShowKillReward(true);

    std::vector<std::string> shown;
    bool wasUp = false;
    // Three popups of about 1.3 s take roughly 4 s, so six seconds see them all out.
    for (float t = 0; t < 6; t += 1.f / 60) {
        // The scale is part of the test because the canvas alone might stay on between two popups;
        // a text shrunk to nothing marks the gap.
        const bool up = shower->canvas->Enabled() && shower->xpText->GetTransform().LocalScale().x > 0.01f;
        // The text is read once, on the frame a popup rises, so a popup that lasts many frames
        // adds one entry.
        if (up && !wasUp) shown.push_back(shower->showXpText->text);
        wasUp = up;
        device_.Step(1.f / 60);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"+50XP", "+40XP", "+50XP"}))
        << "one popup a kill, each with the XP of its own kind";
    EXPECT_FALSE(shower->canvas->Enabled());
    EXPECT_EQ(shower->_countRemaining, 0);
}

// The checks fall at 0.05, 0.15, 1.2 and 1.4 s after the kill. They place the start between the
// first two and the end between the last two, with room for a frame either way.
TEST_F(KillRewardTest, APopupLastsAbout1Point3Seconds) {
    shower->ShowKillReward(false);
    device_.Advance(0.05f, 60);
    EXPECT_FALSE(shower->canvas->Enabled()) << "it waits its start delay";
    device_.Advance(0.1f, 60);
    EXPECT_TRUE(shower->canvas->Enabled());
    device_.Advance(1.05f, 60);
    EXPECT_TRUE(shower->canvas->Enabled());
    device_.Advance(0.2f, 60);
    EXPECT_FALSE(shower->canvas->Enabled());
}

// The switch is read when the kill is reported: nothing shows and nothing is left in the count of
// waiting popups.
TEST_F(KillRewardTest, SwitchedOffItShowsNothing) {
    shower->showKillReward = false;
    shower->ShowKillReward(true);
    device_.Advance(1, 60);
    EXPECT_FALSE(shower->canvas->Enabled());
    EXPECT_EQ(shower->_countRemaining, 0);
}

// --- the kill list ----------------------------------------------------------------------------

class KillListTest : public enginetest::DeviceTest {
protected:
    KillListTest() {
        // The AKM's white outline, as the content registers one for every gun.
        device_.Assets().Register("MaskGun/AKM", [] { return kit::UiSprites::Current().solid; });
        // The gun pictures are counted by this manager, which the reference test reads through its
        // Instance.
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        kit::UiScreen screen = kit::Screen("Hud");
        RectTransform& root = kit::Node(*screen.root, "Kills");
        canvas = &root.Object().AddComponent<Canvas>();
        canvas->SetEnabled(false);
        panel = &root.Object().AddComponent<hud::DeadInformationPanel>();
        panel->deadInformationCanvas = canvas;
        // Two lines are the whole stock, so a third death at the same time has nowhere to go.
        for (int i = 0; i < 2; ++i) {
            RectTransform& line = kit::Node(root, "Line");
            auto& entry = line.Object().AddComponent<hud::DeadInformation>();
            entry.shooterPlayerNameText = &kit::Label(kit::Node(line, "Shooter"), "", 14, Color::White());
            entry.victimPlayerNameText = &kit::Label(kit::Node(line, "Victim"), "", 14, Color::White());
            entry.gunUsedByShooteImage = &kit::AddImage(kit::Node(line, "Gun").Object(), nullptr, Color::White());
            entry.headShotImage = &kit::AddImage(kit::Node(line, "Head").Object(), nullptr, Color::White());
            line.Object().SetActive(false);
            panel->deadInformationPrefabs.emplace_back(&entry);
        }
        // The panel was added before its lines existed. Switching the object off and on enables it
        // again with the list filled.
        root.Object().SetActive(false);
        root.Object().SetActive(true);
    }
    int Showing() const {
        int n = 0;
        // An active line adds one to the sum and an inactive one nothing.
        for (auto& e : panel->deadInformationPrefabs) n += e->Object().ActiveSelf();
        return n;
    }
    Canvas* canvas = nullptr;
    hud::DeadInformationPanel* panel = nullptr;
};

// The first death has no weapon name, and the second names a weapon for which this fixture
// registers no picture.
TEST_F(KillListTest, ADeathWithoutAWhitePictureOrWeaponNameGetsNoLine) {
    panel->AddDeadEntry("Victim", "Shooter", "", false);
    panel->AddDeadEntry("Victim", "Shooter", "FragGrenade", false);
    EXPECT_EQ(Showing(), 0);
    EXPECT_TRUE(panel->activeList.empty());
}

TEST_F(KillListTest, EachDeathShowsForASecondAndExtraDeathsGetNoLine) {
    // Without the picture no death would get a line, so this is settled before the lines are
    // counted.
    ASSERT_TRUE(hud::GunStatusShower::GetGunWhiteImage("AKM"));
    // The victim comes first in the arguments and the shooter second. Both names are cut to their
    // first word, and the front of the active list is the oldest death.
    panel->AddDeadEntry("Vic Tim", "Sho Oter", "AKM", true);
    panel->AddDeadEntry("B", "A", "AKM", false);
    panel->AddDeadEntry("D", "C", "AKM", false);
    EXPECT_EQ(Showing(), 2) << "two lines: the third death has none";
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(panel->activeList.front()->shooterPlayerNameText->text, "Sho");
    EXPECT_EQ(panel->activeList.front()->victimPlayerNameText->text, "Vic");
    EXPECT_TRUE(panel->activeList.front()->headShotImage->Object().ActiveSelf());
    device_.Advance(1.1f, 60);
    EXPECT_EQ(Showing(), 0);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_EQ(panel->deActiveList.size(), 2u);
}

// The reference belongs to the list and not to a line. It is taken once for a gun, stays through
// the gaps in which no line shows, and goes when the panel is hidden.
TEST_F(KillListTest, TheListHoldsEachGunsPictureOnceWhileItShows) {
    auto* sprites = foundation::SpriteManager::Instance.Get().Get();
    for (int death = 0; death < 3; ++death) {
        panel->AddDeadEntry("B", "A", "AKM", false);
        device_.Advance(1.1f, 60);  // the line goes, the next death takes it again
    }
    EXPECT_EQ(sprites->ReferenceCount("MaskGun/AKM"), 1) << "one reference however many lines showed the gun";
    // This line is still up when the panel hides, so its image has to be cleared as well.
    panel->AddDeadEntry("B", "A", "AKM", false);
    panel->Object().SetActive(false);
    EXPECT_LE(sprites->ReferenceCount("MaskGun/AKM"), 0) << "let go once the list is hidden";
    EXPECT_EQ(panel->deadInformationPrefabs[0]->gunUsedByShooteImage->sprite, nullptr);
}

}  // namespace

// --- the confirmation panels --------------------------------------------------------------------

class ConfirmationTest : public enginetest::DeviceTest {};

// The click starts a fade and the panel goes when the cover is complete. The fade takes between
// 0.4 and 0.6 s, and hiding the panel at once would let the player see it vanish.
TEST_F(ConfirmationTest, TheQuitPanelsNoButtonHidesItOnlyOnceTheScreenIsCovered) {
    kit::UiScreen cover = kit::Screen("Fader", 100);
    Image& image = kit::AddImage(kit::Node(*cover.root, "Cover").Object(), nullptr, Color::Black());
    image.color.a = 0;
    image.Object().SetActive(false);
    // The panel below is given no reference to this fader, which therefore has to exist before the
    // click.
    cover.object->AddComponent<foundation::ScreenFader>().fadeInOutImage = &image;

    auto& panel = SceneObject::Create("Quit").AddComponent<hud::QuitConfirmationPanel>();
    panel.OnNoButtonClicked();
    device_.Advance(0.4f, 60);
    EXPECT_TRUE(panel.Object().ActiveSelf()) << "still fading in";
    device_.Advance(0.2f, 60);
    EXPECT_FALSE(panel.Object().ActiveSelf());
    EXPECT_GT(image.color.a, 0.9f) << "hidden under the full cover";
    // Showing the panel again needs no fade: it is active as soon as the call returns.
    panel.EnableUi(true);
    EXPECT_TRUE(panel.Object().ActiveSelf());
}

}  // namespace feed_screen_test
