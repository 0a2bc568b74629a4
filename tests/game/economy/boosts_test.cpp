/*
 * Tests the timed pro pack and XP booster through their panels, on a phone whose clock the tests
 * move by hand. A grant on one panel writes an end time and a flag into the game data, where the
 * other panel of the same kind finds them; a countdown later clears both, and for a pro pack also
 * raises the stop event. The fixture builds the whole scene anew over one profile folder, so a
 * restart keeps only what was saved. Panels start switched off, and a test shows the ones it
 * needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/lan.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/countdown.h"
#include "game/economy/propack_timer.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/frontend/start_up_scene.h"
#include "game/hud/in_game_respawn.h"
#include "game/match/game_manager.h"
#include "game/player/propack_effector.h"

namespace boosts_test {

using namespace economy;
using progresstest::Phone;

namespace {

template <class T>
T& Widget(const char* name, engine::SceneObject& parent) {
    return engine::SceneObject::Create(name, &parent.GetTransform()).AddComponent<T>();
}

/// Two pro-pack panels and two XP panels (the dashboard's and the mission screen's) with every
/// widget, the reward popup and a pro-pack effect listening to the first pro-pack panel.
struct Boosts {
    // The hub, the popup and the panels are switched off before their components are added, so the
    // widgets are wired before Show turns a panel on.
    explicit Boosts(const std::filesystem::path& profile) : phone(profile) {
        auto& hubObject = engine::SceneObject::Create("Hub");
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;
        auto& rewardObject = engine::SceneObject::Create("RewardPopup");
        rewardObject.SetActive(false);
        hub->rewardPopup = &rewardObject.AddComponent<frontend::RewardPopup>();
        hub->rewardPopup->rewardText = &Widget<engine::Text>("Reward", rewardObject);
        for (ProPackTimer*& panel : propack) {
            auto& o = engine::SceneObject::Create("ProPackPanel");
            o.SetActive(false);
            panel = &o.AddComponent<ProPackTimer>();
            panel->activatedBGImage = &Widget<engine::Image>("On", o);
            panel->deactivatedBGImage = &Widget<engine::Image>("Off", o);
            panel->proPackTimer = &Widget<engine::Text>("Time", o);
            panel->inActiveText = &Widget<engine::Text>("Idle", o);
            panel->TimeRemainingText = &Widget<engine::Text>("Caption", o);
            panel->activateButton = &Widget<engine::Button>("Activate", o);
            // Both panels raise the same counters, so starts and stops hold the events of either
            // one.
            panel->propackTimerStart.Add([this] { ++starts; });
            panel->propackTimerStop.Add([this] { ++stops; });
        }
        for (XpandBonusTimer*& panel : xp) {
            auto& o = engine::SceneObject::Create("XpPanel");
            o.SetActive(false);
            panel = &o.AddComponent<XpandBonusTimer>();
            panel->activatedBGImage = &Widget<engine::Image>("On", o);
            panel->deactivatedBGImage = &Widget<engine::Image>("Off", o);
            panel->xpandBonusTimer = &Widget<engine::Text>("Time", o);
            panel->xpValues = &Widget<engine::Text>("Value", o);
            panel->xpandBonusActiveButton = &Widget<engine::Button>("Activate", o);
        }
        effect = &engine::SceneObject::Create("Avatar").AddComponent<player::PropackEffector>();
        propack[0]->propackTimerStart.Add(effect, &player::PropackEffector::OnPropackTimerStart);
        propack[0]->propackTimerStop.Add(effect, &player::PropackEffector::OnPropackTimerStop);
    }

    foundation::GameData& Data() { return phone.Data(); }
    void Show(engine::Behaviour& panel) { panel.Object().SetActive(true); }
    void Run(float seconds) { phone.device.Advance(seconds, 4); }
    // Moves the clock without playing a frame. A countdown notices the jump at the next Run, so a
    // test that expects an end calls Run after Skip.
    void Skip(double seconds) { phone.device.Time().Skip(seconds); }
    // Saved end times are local, so the UTC clock is converted before a test subtracts it from one
    // of them.
    engine::DateTime LocalNow() const { return AsLocalTime(frontend::InternetTime::CurrentUtcTime()); }
    bool Shown(const engine::Component* c) const { return c && c->Object().ActiveSelf(); }

    // As the first member the phone exists before the constructor body creates any scene object,
    // and it is destroyed last.
    Phone phone;
    frontend::MainMenuManager* hub = nullptr;
    ProPackTimer* propack[2] = {};
    XpandBonusTimer* xp[2] = {};
    player::PropackEffector* effect = nullptr;
    int starts = 0, stops = 0;
};

class TimedBoosts : public testing::Test {
protected:
    TempFolder profile;
    std::unique_ptr<Boosts> boosts = std::make_unique<Boosts>(profile.Path());
    // The reset comes first because make_unique alone would open the profile a second time while
    // the old phone still lives. The event counters start from zero again, and references into the
    // old Boosts dangle, so tests fetch panels and data anew afterwards.
    void Restart() {
        boosts.reset();
        boosts = std::make_unique<Boosts>(profile.Path());
    }
};

}  // namespace

TEST_F(TimedBoosts, TwoProPackVideosGiveTwiceTheMinutesAndTheEffectEndsOnTime) {
    ProPackTimer& panel = *boosts->propack[0];
    boosts->Show(panel);
    EXPECT_FALSE(boosts->Shown(panel.proPackTimer.Get())) << "idle";
    EXPECT_TRUE(boosts->Shown(panel.deactivatedBGImage.Get()));
    const engine::DateTime start = boosts->LocalNow();
    panel.PassPropackTimer();
    boosts->Run(1);
    // One second has passed since the first grant, yet the end must lie exactly 20 minutes after
    // start: the second grant adds its 10 minutes to the saved end. Counting from now would give
    // 10 minutes and 1 second.
    panel.PassPropackTimer();
    foundation::GameData& g = boosts->Data();
    EXPECT_EQ(g.LastPropackTime - start, engine::TimeSpan::FromMinutes(20));
    EXPECT_TRUE(g.playerProfile.hasProPackActivated);
    EXPECT_EQ(boosts->starts, 2);
    EXPECT_TRUE(boosts->effect->IsProPackAvailable());
    EXPECT_TRUE(boosts->hub->rewardPopup->Object().ActiveSelf());
    EXPECT_EQ(boosts->hub->rewardPopup->rewardText->text, "You got it for 10 Minutes.");
    boosts->Run(2);
    EXPECT_TRUE(boosts->Shown(panel.proPackTimer.Get()));
    EXPECT_TRUE(boosts->Shown(panel.activatedBGImage.Get()));
    EXPECT_FALSE(boosts->Shown(panel.deactivatedBGImage.Get()));
    // About 3 of the 1200 seconds are gone, which leaves some 19:57. The first seven characters
    // hold hours and minutes, so the check does not depend on the exact second.
    EXPECT_EQ(panel.proPackTimer->text.substr(0, 7), "00 : 19");

    // 3 s played, 1190 s skipped and 3 s played make about 1196 s, just short of the 1200; the 10
    // s after that lead past the end.
    boosts->Skip(20 * 60 - 10);
    boosts->Run(3);
    EXPECT_TRUE(g.playerProfile.hasProPackActivated) << "seconds before the end";
    boosts->Run(10);
    EXPECT_FALSE(g.playerProfile.hasProPackActivated);
    EXPECT_TRUE(g.LastPropackTime.IsEmpty());
    EXPECT_EQ(boosts->stops, 1);
    EXPECT_FALSE(boosts->effect->IsProPackAvailable());
    EXPECT_FALSE(boosts->Shown(panel.proPackTimer.Get()));
    EXPECT_TRUE(boosts->Shown(panel.deactivatedBGImage.Get()));
}

TEST_F(TimedBoosts, AProPackOutlivesARestartAndEndsWhenItsTimePassedWhileClosed) {
    boosts->propack[0]->DailyBonusPropackTimeAdd(30);
    const engine::DateTime end = boosts->Data().LastPropackTime;
    Restart();
    EXPECT_TRUE(boosts->Data().playerProfile.hasProPackActivated);
    EXPECT_EQ(boosts->Data().LastPropackTime, end);
    // The grant came from the first panel and the second one shows it, since the end lives in the
    // game data. After 2 s some 29:58 is left.
    boosts->Show(*boosts->propack[1]);
    boosts->Run(2);
    EXPECT_EQ(boosts->propack[1]->proPackTimer->text.substr(0, 7), "00 : 29");

    Restart();
    boosts->Skip(31 * 60);
    boosts->Show(*boosts->propack[1]);
    // No panel was on during the jump, so the pack ends when this one takes its first steps. The
    // single stop belongs to this run, as Restart zeroed the counter.
    boosts->Run(0.5f);
    EXPECT_FALSE(boosts->Data().playerProfile.hasProPackActivated);
    EXPECT_TRUE(boosts->Data().LastPropackTime.IsEmpty());
    EXPECT_EQ(boosts->stops, 1);
    Restart();
    EXPECT_FALSE(boosts->Data().playerProfile.hasProPackActivated) << "the end is saved";
}

TEST_F(TimedBoosts, AHiddenPanelsCountdownLeavesTimeAddedOnAnotherPanel) {
    ProPackTimer& dashboard = *boosts->propack[0];
    ProPackTimer& missions = *boosts->propack[1];
    boosts->Show(dashboard);
    dashboard.CommanMethodForTimerAdd(10);
    boosts->Run(1);
    dashboard.Object().SetActive(false);  // its countdown goes on, hidden
    boosts->Show(missions);
    missions.DailyBonusPropackTimeAdd(10);
    // About 604 s after the first grant, the 10 minutes the dashboard's countdown began with are
    // over. It must go by the saved end, now at 20 minutes, or it would stop the pack here.
    boosts->Skip(10 * 60);
    boosts->Run(3);
    EXPECT_TRUE(boosts->Data().playerProfile.hasProPackActivated) << "ten minutes are left";
    EXPECT_EQ(boosts->stops, 0);
    EXPECT_TRUE(boosts->effect->IsProPackAvailable());
    // Some 1207 s in, the extended end at 1200 s has passed too. The effect listens only to the
    // hidden dashboard and must still be off.
    boosts->Skip(10 * 60);
    boosts->Run(3);
    EXPECT_FALSE(boosts->Data().playerProfile.hasProPackActivated);
    EXPECT_FALSE(boosts->effect->IsProPackAvailable());
}

TEST_F(TimedBoosts, HeldForGoodThePanelsShowUnlimitedAndGrantNothing) {
    foundation::GameData& g = boosts->Data();
    // Ownership is set before the panels are shown, and no frame runs before the checks, so
    // showing a panel must by itself bring up the unlimited state.
    g.playerProfile.hasPropackOwned = true;
    g.SetXpBoosterOwned(1);
    ProPackTimer& propack = *boosts->propack[0];
    XpandBonusTimer& xp = *boosts->xp[0];
    boosts->Show(propack);
    boosts->Show(xp);
    EXPECT_EQ(propack.proPackTimer->text, "Unlimited");
    EXPECT_FALSE(propack.activateButton->interactable);
    EXPECT_EQ(xp.xpandBonusTimer->text, "Unlimited");
    EXPECT_TRUE(boosts->Shown(xp.activatedBGImage.Get()));
    EXPECT_FALSE(boosts->Shown(xp.xpandBonusActiveButton.Get()));
    // Neither the video nor the daily bonus may start a timed pack for an owner: flag, end time
    // and popup all stay as they were.
    propack.PassPropackTimer();
    propack.DailyBonusPropackTimeAdd(10);
    EXPECT_FALSE(g.playerProfile.hasProPackActivated);
    EXPECT_TRUE(g.LastPropackTime.IsEmpty());
    EXPECT_FALSE(boosts->hub->rewardPopup->Object().ActiveSelf());
}

TEST_F(TimedBoosts, TheXpBoosterExtendsAt150RestartsAt200AndEndsBoth) {
    XpandBonusTimer& panel = *boosts->xp[0];
    foundation::GameData& g = boosts->Data();
    boosts->Show(panel);
    EXPECT_FALSE(boosts->Shown(panel.activatedBGImage.Get()));
    const engine::DateTime start = boosts->LocalNow();
    // GetBonusTimeAdd takes no minutes and grants 10; ActiveXPBonus then extends that end by its
    // own 10, which makes 20.
    panel.GetBonusTimeAdd();
    panel.ActiveXPBonus(10);
    EXPECT_EQ(g.LastXpandCashBonusTime - start, engine::TimeSpan::FromMinutes(20));
    EXPECT_TRUE(g.playerProfile.hasXp150BoostActivated);
    boosts->Run(2);
    EXPECT_EQ(panel.xpValues->text, "+150%");
    EXPECT_TRUE(boosts->Shown(panel.activatedBGImage.Get()));
    EXPECT_FALSE(boosts->Shown(panel.xpandBonusActiveButton.Get()));

    // The +200 % grant counts from now and keeps the +150 % flag: both multiply until the end.
    boosts->xp[1]->Active200XpBonus(5);
    // Some 19:58 was left before this grant. Its 5 minutes replace that time instead of adding to
    // it, so the end moves closer.
    EXPECT_EQ(g.LastXpandCashBonusTime - boosts->LocalNow(), engine::TimeSpan::FromMinutes(5));
    EXPECT_TRUE(g.playerProfile.hasXp150BoostActivated && g.playerProfile.hasXp200BoostActivated);
    boosts->Run(2);
    // The second XP panel was never shown, so its countdown must run and write its text while
    // hidden.
    EXPECT_EQ(boosts->xp[1]->xpValues->text, "+200%");

    Restart();
    EXPECT_TRUE(boosts->Data().playerProfile.hasXp200BoostActivated);
    boosts->Show(*boosts->xp[0]);
    boosts->Skip(5 * 60 + 10);  // and the seconds the first run played
    boosts->Run(3);
    // Both flags hang on one end time, so they fall together when it passes.
    EXPECT_FALSE(boosts->Data().playerProfile.hasXp150BoostActivated);
    EXPECT_FALSE(boosts->Data().playerProfile.hasXp200BoostActivated);
    EXPECT_TRUE(boosts->Data().LastXpandCashBonusTime.IsEmpty());
    EXPECT_TRUE(boosts->Shown(boosts->xp[0]->xpandBonusActiveButton.Get()));
    EXPECT_FALSE(boosts->Shown(boosts->xp[0]->activatedBGImage.Get()));
}

TEST_F(TimedBoosts, AGrantAfterAnEndPassedWhileClosedCountsFromNow) {
    boosts->xp[0]->ActiveXPBonus(10);
    boosts->propack[0]->CommanMethodForTimerAdd(10);
    Restart();
    // Both ends now lie 50 minutes in the past while the saved flags may still say active. Adding
    // 10 minutes to such an end would put it 40 minutes ago, so the grants have to start from the
    // current time.
    boosts->Skip(60 * 60);
    // The daily bonus grants before any panel has noticed that both ran out.
    boosts->xp[0]->ActiveXPBonus(10);
    boosts->propack[0]->DailyBonusPropackTimeAdd(10);
    foundation::GameData& after = boosts->Data();
    EXPECT_EQ(after.LastXpandCashBonusTime - boosts->LocalNow(), engine::TimeSpan::FromMinutes(10));
    EXPECT_EQ(after.LastPropackTime - boosts->LocalNow(), engine::TimeSpan::FromMinutes(10));
}

TEST_F(TimedBoosts, TheRespawnScreenOffersTheVideoOnlyWithMoreThan64SecondsLeftAndNeverToTheLanHost) {
    auto& respawnObject = engine::SceneObject::Create("RespawnScreen");
    boosts->hub->inGameRespawn = &respawnObject.AddComponent<hud::InGameRespawn>();
    auto& round = engine::SceneObject::Create("GameManager").AddComponent<match::GameManager>();
    ProPackTimer& panel = *boosts->propack[0];
    boosts->Show(panel);
    struct When {
        const char* name;
        int secondsLeft;
        bool hostsLan, offered;
    };
    // 65 and 64 sit on either side of the limit, and 64 itself is refused. The host has 300 s, so
    // only hosting can be the reason for its refusal. Its case stands last because the server
    // keeps listening and would turn any later case into a host's.
    const When cases[] = {
        {"65 s left", 65, false, true},
        {"64 s left", 64, false, false},
        {"the LAN host", 300, true, false},
    };
    for (const When& w : cases) {
        SCOPED_TRACE(w.name);
        round.secondsRemainingInRound = w.secondsLeft;
        if (w.hostsLan) {
            ASSERT_TRUE(engine::lan::LanServer::Of(boosts->phone.device).Listen(0, "127.0.0.1"));
        }
        // No frame runs between the cases, so the panel is told directly to read the new round
        // time and server state.
        panel.RefreshPropackPanel();
        EXPECT_EQ(boosts->Shown(panel.activateButton.Get()), w.offered);
        EXPECT_EQ(boosts->Shown(panel.proPackTimer.Get()), !w.offered);
        if (!w.offered) {
            EXPECT_EQ(panel.proPackTimer->text, "00:00:00");
        }
    }

    // A timed pro pack running: the respawn screen shows its time and no video.
    round.secondsRemainingInRound = 200;
    // With 200 s left and the server shut down the video would be offered, so only the running
    // pack can hide the button below.
    engine::lan::LanServer::Of(boosts->phone.device).Shutdown();
    panel.DailyBonusPropackTimeAdd(10);
    boosts->Run(2);
    EXPECT_FALSE(boosts->Shown(panel.activateButton.Get()));
    EXPECT_EQ(panel.proPackTimer->text.substr(0, 7), "00 : 09");
    boosts->Skip(10 * 60);
    // About 604 s after the grant the 10 minutes are over, and the button must come back without a
    // call to RefreshPropackPanel.
    boosts->Run(2);
    EXPECT_TRUE(boosts->Shown(panel.activateButton.Get())) << "offered again once it ends";
}

}  // namespace boosts_test
