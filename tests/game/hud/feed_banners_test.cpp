// Kill banners: which banner a streak or a special kill earns, and how the queue plays them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "game/hud/in_game_events.h"

namespace feed_banners_test {

using namespace engine;
using hud::InGameEvents;

namespace {

// The tests make the kill calls on the events component, let time pass with Run and read the
// banner through Showing, which goes by the root's active flag and the label's text.
class BannerTest : public enginetest::DeviceTest {
protected:
    BannerTest() {
        kit::UiScreen screen = kit::Screen("Hud");
        RectTransform& area = kit::Node(*screen.root, "Events");
        events = &area.Object().AddComponent<InGameEvents>();
        // The resting place is off the origin, so a banner that ends at (0, 0) can be told from
        // one that returns to where it belongs.
        RectTransform& root =
            kit::Place(kit::Node(area, "Banner"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -50}, {400, 100});
        RectTransform& picture = kit::Node(root, "Picture");
        // The image has no sprite here, so the banners are told apart by their text alone.
        Image& image = kit::AddImage(picture.Object(), nullptr, Color::White());
        text = &kit::Label(picture, "", 30, Color::White());
        events->inGamePlayEvents = &root.Object();
        events->inGamePlayEventImage = &image;
        root.Object().SetActive(false);
    }

    /// The banner on screen, or "" when none shows.
    std::string Showing() const { return events->inGamePlayEvents->ActiveSelf() ? text->text : ""; }
    void Run(float seconds) { device_.Advance(seconds, 60); }

    InGameEvents* events = nullptr;
    Text* text = nullptr;
};

TEST_F(BannerTest, EachStreakOfOneLifeEarnsItsBannerAndOthersNone) {
    // Only streaks of 2 to 11 have a banner; the rows on both sides check that the counts just
    // outside, and one far above, show nothing.
    const std::vector<std::pair<int, std::string>> table = {
        {0, ""},           {1, ""},           {2, "DOUBLE KILL"},   {3, "TRIPLE KILL"},
        {4, "MULTI KILL"}, {5, "ULTRA KILL"}, {6, "KILLING SPREE"}, {7, "BLOOD THIRSTY"},
        {8, "RAMPAGE"},    {9, "DOMINATING"}, {10, "UNSTOPPABLE"},  {11, "GODLIKE"},
        {12, ""},          {20, ""},
    };
    for (const auto& [kills, banner] : table) {
        events->SetEventKill(kills);
        // This and the 3 s below make 3.6 s, longer than a banner lasts, so each row starts with
        // nothing playing or queued.
        Run(0.6f);
        EXPECT_EQ(Showing(), banner) << kills << " kills";
        EXPECT_EQ(events->EventKill(), kills) << "the count is kept whatever it earns";
        Run(3);
        EXPECT_EQ(Showing(), "") << "a banner is gone about 2.8 s after it starts";
    }
}

TEST_F(BannerTest, EachSpecialKillEarnsItsOwnBanner) {
    // Each row pairs a member function with its banner, so one loop can make every call on the
    // same component.
    const std::vector<std::pair<void (InGameEvents::*)(), std::string>> table = {
        {&InGameEvents::FirstBloodEventCall, "FIRST BLOOD"},   {&InGameEvents::HeadShotKillEventCall, "HEAD SHOT"},
        {&InGameEvents::SurvivorEventCall, "SURVIVOR"},        {&InGameEvents::RevengeEventCall, "REVENGE"},
        {&InGameEvents::GrenadeKillEventCall, "GRENADE KILL"}, {&InGameEvents::MeleeKilleEventCall, "MELEE KILL"},
        {&InGameEvents::RemoterKillEventCall, "REMOTER KILL"}, {&InGameEvents::LongShotEventCall, "LONGSHOT"},
    };
    for (const auto& [call, banner] : table) {
        (events->*call)();
        Run(0.6f);
        EXPECT_EQ(Showing(), banner);
        Run(3);
    }
}

TEST_F(BannerTest, OneKillsBannersPlayInTurnAbout2Point8SecondsApartAndEndAtRest) {
    // A head shot that is the second kill of the life, from far away.
    events->HeadShotKillEventCall();
    events->SetEventKill(2);
    events->LongShotEventCall();
    // The head shot is missing from the list because it started at once, with nothing else
    // playing. The other two wait in the order of their calls, under names whose case differs from
    // the text shown.
    EXPECT_EQ(events->eventList, (std::vector<std::string>{"Double Kill", "LongShot"}));

    std::vector<std::pair<float, std::string>> seen;
    // Samples every 0.05 s and notes a banner only when its text differs from the last one noted,
    // skipping empty gaps. Three banners need about 8.4 s, so after 10 s the queue has run out and
    // the checks for the resting state can follow.
    for (float t = 0; t < 10; t += 0.05f) {
        const std::string now = Showing();
        if (!now.empty() && (seen.empty() || seen.back().second != now)) seen.emplace_back(t, now);
        Run(0.05f);
    }
    // Stops the test here if a banner is missing, since the lines below index three entries.
    ASSERT_EQ(seen.size(), 3u) << (seen.empty() ? "" : seen[0].second + " " + seen.back().second);
    EXPECT_EQ(seen[0].second, "HEAD SHOT");
    EXPECT_EQ(seen[1].second, "DOUBLE KILL");
    EXPECT_EQ(seen[2].second, "LONGSHOT");
    EXPECT_NEAR(seen[1].first - seen[0].first, 2.8f, 0.15f);
    EXPECT_NEAR(seen[2].first - seen[1].first, 2.8f, 0.15f);

    EXPECT_FALSE(events->eventEnable);
    const Transform& root = events->inGamePlayEvents->GetTransform();
    EXPECT_NEAR(RectOf(*events->inGamePlayEvents).LocalPosition().x, 50, 1e-3f);
    EXPECT_NEAR(RectOf(*events->inGamePlayEvents).LocalPosition().y, -50, 1e-3f);
    EXPECT_NEAR(root.LocalEulerAngles().z, 0, 1e-3f);
}

TEST_F(BannerTest, TheBannerTurnsInWhileItsPictureEndsUpright) {
    events->FirstBloodEventCall();
    Run(0.7f);
    const float rootTurn = std::fmod(events->inGamePlayEvents->GetTransform().LocalEulerAngles().z + 360, 360.f);
    // The child's own turn plus its parent's gives the turn seen on screen. With the root at 130
    // the picture has to stand at 230, and 130 + 230 + 360 leaves 0.
    const float pictureTurn =
        std::fmod(events->inGamePlayEvents->GetTransform().GetChild(0).LocalEulerAngles().z + rootTurn + 360, 360.f);
    EXPECT_NEAR(rootTurn, 130, 0.5f);
    // The sum may land just below a full turn: 359.9 is only 0.1 away from upright, which the
    // smaller of the two distances gives.
    EXPECT_NEAR(std::min(pictureTurn, 360 - pictureTurn), 0, 0.5f) << "root and picture turns cancel";
}

TEST_F(BannerTest, DyingLetsThePlayingBannerFinishAndDropsTheQueued) {
    // The first banner starts playing, while the triple kill and the survivor banner wait behind
    // it.
    events->SetEventKill(2);
    events->SetEventKill(3);
    events->SurvivorEventCall();
    Run(1);
    events->ResetAllValues();
    EXPECT_EQ(events->EventKill(), 0);
    EXPECT_EQ(Showing(), "DOUBLE KILL");
    // Now 2.5 s after the start, still within the 2.8 s of a banner, so the reset has not cut it
    // short.
    Run(1.5f);
    EXPECT_EQ(Showing(), "DOUBLE KILL");
    // At 7.5 s in all, a queue that had been kept would be showing its third banner, which would
    // run from about 5.6 to 8.4 s.
    Run(5);
    EXPECT_EQ(Showing(), "") << "the queued banners never play";
    EXPECT_TRUE(events->eventList.empty());
}

}  // namespace

}  // namespace feed_banners_test
