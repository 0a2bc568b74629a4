// Kill, death and head-shot accounting: who counts, what is sent, and the awards of a kill.

#include "game/foundation/data_manager.h"
#include "game/hud/in_game_events.h"
#include "game/player/hub_fixture.h"

namespace hub_scoring_test {

using namespace hubtest;

namespace {

// Creates the controller and the progress store before any avatar, because Arena writes to the
// controller's player list. Arena builds and registers the pair, and Kill credits the killer
// directly.
class HubScoringTest : public HubTest {
protected:
    HubScoringTest() {
        MakeController();
        progress = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
    }

    /// A local player (made local at once) and a victim, both named and registered.
    void Arena(const std::string& killerWeapon = "AKM") {
        killer = MakeAvatar(Kind::OnlineLocal, 1, killerWeapon);
        victim = MakeAvatar(Kind::Bot, 2);
        Run(0.1f);
        killer.hub->SetLocalStatus(true, false);
        Name(killer, "Killer");
        Name(victim, "Victim");
        // This list is separate from the provider that Name fills, though both use the unique id
        // as key. An avatar that should count among the match's players has to be entered here
        // too.
        controller->playerList[killer.UniqueId()] = killer.hub;
        controller->playerList[victim.UniqueId()] = victim.hub;
    }
    // Tells the killer's hub about a kill without damaging the victim or marking it dead, so a
    // test can repeat it with the same victim.
    void Kill(bool headShot = false) { killer.hub->YouKilledEnemy(victim.root->GetTransform(), headShot); }
    // The awards of a kill, and the count of head shots with them, need this display. Tests that
    // read LastKillAwards create it before the first kill.
    void Banners() { engine::SceneObject::Create("Banners").AddComponent<hud::InGameEvents>(); }

    foundation::DataManager* progress = nullptr;
    Avatar killer, victim;
};

TEST_F(HubScoringTest, ABotKillCountsAndSendsButLeavesTheSavedProgressAlone) {
    Avatar bot = MakeAvatar(Kind::Bot, 3);
    Avatar other = MakeAvatar(Kind::Bot, 4);
    Run(0.1f);
    int killed = 0;
    bot.hub->killedEnemy.Add([&killed] { ++killed; });
    // Saved totals need not start at zero, so the check compares with the value read before the
    // kill.
    const int savedKills = progress->Gamedata().Kills();
    bot.hub->YouKilledEnemy(other.root->GetTransform(), false);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(bot.hub->playerMissionProgress.NoOfKills(), 1);
    EXPECT_EQ(bot.hub->EventKill(), 1);
    EXPECT_EQ(progress->Gamedata().Kills(), savedKills);
}

TEST_F(HubScoringTest, ARemoteCopyCountsNoKillAndStoresTheTotalsItReceives) {
    Avatar remote = MakeAvatar(Kind::Remote, 9);
    Arena();
    remote.hub->YouKilledEnemy(victim.root->GetTransform(), false);
    EXPECT_EQ(remote.hub->playerMissionProgress.NoOfKills(), 0);
    // What arrives is a total, stored as it is: the count goes from 0 to 7 with one message and
    // without a kill by this copy.
    remote.hub->Mediator()->ReceiveKillCount(7);
    remote.hub->Mediator()->ReceiveHeadShotCount(2);
    EXPECT_EQ(remote.hub->playerMissionProgress.NoOfKills(), 7);
    EXPECT_EQ(remote.hub->playerMissionProgress.NoOfHeadShots(), 2);

    Kill();
    EXPECT_EQ(killer.hubTwin->sent, std::vector<std::string>{"kills 1"});
    EXPECT_EQ(killer.hub->playerMissionProgress.NoOfKills(), 1) << "the sender keeps its own count";
}

TEST_F(HubScoringTest, ALocalKillFeedsTheSavedProgressAndTheWeaponCounts) {
    Arena();
    std::vector<std::string> byWeapon, headShots;
    killer.hub->youKilledEnemyByWeapon.Add([&byWeapon](const std::string& w) { byWeapon.push_back(w); });
    killer.hub->killedWithHeadshot.Add([&headShots](const std::string& w) { headShots.push_back(w); });
    const int savedKills = progress->Gamedata().Kills();
    const int akmKills = progress->Gamedata().GetKillCount("AKM");
    Kill(true);
    EXPECT_EQ(progress->Gamedata().Kills(), savedKills + 1);
    EXPECT_EQ(progress->Gamedata().GetKillCount("AKM"), akmKills + 1);
    // Compared with 1 and not with an earlier value, so a new DataManager has to start its session
    // at zero.
    EXPECT_EQ(progress->sessionKill, 1);
    EXPECT_EQ(byWeapon, std::vector<std::string>{"AKM"});
    // The head-shot callback comes even though this test creates no award display.
    EXPECT_EQ(headShots, std::vector<std::string>{"AKM"});
}

TEST_F(HubScoringTest, StreakNoticesComeForTheSecondThirdAndFourthKillOnly) {
    Arena();
    std::vector<std::string> notices;
    killer.hub->killedEnemiesWithoutDeath.Add(
        [&notices](const std::string& name, const foundation::AnyValue&) { notices.push_back(name); });
    // The first kill gives no notice, the second, third and fourth give one each, and the fifth is
    // silent again, so five kills leave three entries.
    for (int i = 0; i < 5; ++i) Kill();
    EXPECT_EQ(notices, (std::vector<std::string>{"doublekill", "triplekill", "fourkill"}));
    // After the death the first of two kills is silent and the second is a "doublekill" again,
    // which makes four notices in all.
    killer.hub->MakePlayerDead(false);
    killer.hub->RespawnPlayer();
    Kill();
    Kill();
    EXPECT_EQ(notices.back(), "doublekill") << "the streak starts again after a death";
    EXPECT_EQ(notices.size(), 4u);
}

TEST_F(HubScoringTest, ADeathWithoutAnotherSourceSendsTheUnchangedCount) {
    Arena();
    // No hit came before, so there is no other source to blame. The count stays at 0 and is sent
    // all the same.
    killer.hub->MakePlayerDead(false);
    EXPECT_EQ(killer.hubTwin->sent, std::vector<std::string>{"deaths 0"});
}

// One row of the table below. Rows are filled by position, so a field added or moved in the middle
// shifts the values in each row that reaches it.
struct AwardCase {
    const char* name;
    std::string killerWeapon;
    bool victimGrenade = false;
    bool victimRemoter = false;
    bool headShot = false;
    // Makes the loop stage a death of the killer by the victim first, so that the kill can count
    // as revenge.
    bool victimKilledKillerBefore = false;
    float distance = 10;
    float killerHealth = 200;
    player::PlayerManager::KillAwards expected;
    // These two tell whether the victim's marks are still set after the kill. In most rows they
    // are expected to be cleared.
    bool grenadeFlagAfter = false;
    bool remoterFlagAfter = false;
};

TEST_F(HubScoringTest, AwardsOfAKill) {
    using Awards = player::PlayerManager::KillAwards;
    // Each row expects first blood because the arena is rebuilt for it. A grenade mark turns a
    // head shot into a grenade kill; the bat takes precedence over a remote charge and leaves that
    // mark set. The limits are inclusive: 20 of 200 health is 10 % and counts as survivor, and a
    // distance of 60 is a long shot while 59.9 is not.
    const AwardCase cases[] = {
        {"plain kill, first of the round", "AKM", false, false, false, false, 10, 200, Awards{.firstBlood = true}},
        {"head shot", "AKM", false, false, true, false, 10, 200, Awards{.firstBlood = true, .headShot = true}},
        {"head shot by grenade", "AKM", true, false, true, false, 10, 200,
         Awards{.firstBlood = true, .grenadeKill = true}},
        {"bat after a remote charge", "BaseballBat", false, true, false, false, 10, 200,
         Awards{.firstBlood = true, .meleeKill = true}, false, true},
        {"remote charge", "AKM", false, true, false, false, 10, 200, Awards{.firstBlood = true, .remoterKill = true}},
        {"survivor at 10 %", "AKM", false, false, false, false, 10, 20, Awards{.firstBlood = true, .survivor = true}},
        {"survivor at 0", "AKM", false, false, false, false, 10, 0, Awards{.firstBlood = true, .survivor = true}},
        {"revenge", "AKM", false, false, false, true, 10, 200, Awards{.firstBlood = true, .revenge = true}},
        {"long shot", "AKM", false, false, false, false, 60, 200, Awards{.firstBlood = true, .longShot = true}},
        {"just short", "AKM", false, false, false, false, 59.9f, 200, Awards{.firstBlood = true}},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        Banners();
        Arena(c.killerWeapon);
        victim.root->GetTransform().SetPosition({c.distance, 0, 0});
        killer.health->_health = c.killerHealth;
        killer.health->maxHealth = 200;
        // Health is written straight into the field, so the percentage has to be worked out again
        // by hand; otherwise the award would be judged by the old one.
        killer.health->CalculateHealthPercentage();
        victim.hub->gonnaBeKilledByGrenade = c.victimGrenade;
        victim.hub->gonnaBeKilledByRemoter = c.victimRemoter;
        if (c.victimKilledKillerBefore) {
            // The hit names the victim as the source, the forced death turns that into the last
            // killer, and the respawn lets the killer play on. The order matters, since a death
            // without a hit before it has no one to record.
            killer.hub->Damage(Hit(10, &victim));
            killer.hub->MakePlayerDead(false);
            killer.hub->RespawnPlayer();
            // Ends the test at once if the setup failed, because a revenge row means nothing
            // without a recorded last killer.
            ASSERT_EQ(killer.hub->MyLastKiller(), victim.root);
        }
        std::vector<std::string> headShots;
        killer.hub->killedWithHeadshot.Add([&headShots](const std::string& w) { headShots.push_back(w); });
        Kill(c.headShot);
        const Awards& got = killer.hub->LastKillAwards();
        EXPECT_EQ(got.firstBlood, c.expected.firstBlood);
        EXPECT_EQ(got.headShot, c.expected.headShot);
        EXPECT_EQ(got.survivor, c.expected.survivor);
        EXPECT_EQ(got.revenge, c.expected.revenge);
        EXPECT_EQ(got.grenadeKill, c.expected.grenadeKill);
        EXPECT_EQ(got.meleeKill, c.expected.meleeKill);
        EXPECT_EQ(got.remoterKill, c.expected.remoterKill);
        EXPECT_EQ(got.longShot, c.expected.longShot);
        // Follows the award expected and not the kind of hit: the grenade row passes a head shot
        // and still counts 0.
        EXPECT_EQ(killer.hub->playerMissionProgress.NoOfHeadShots(), c.expected.headShot ? 1 : 0);
        // The whole condition stands before the question mark: one callback for a head shot
        // without a grenade or remote mark, none otherwise.
        EXPECT_EQ(headShots.size(), c.headShot && !c.victimGrenade && !c.victimRemoter ? 1u : 0u);
        EXPECT_EQ(victim.hub->gonnaBeKilledByGrenade, c.grenadeFlagAfter);
        EXPECT_EQ(victim.hub->gonnaBeKilledByRemoter, c.remoterFlagAfter);
        if (c.victimKilledKillerBefore) {
            // Revenge uses up the record, so a further kill of the same victim would not be
            // revenge again.
            EXPECT_EQ(killer.hub->MyLastKiller(), nullptr);
        }
        engine::Destroy(*killer.root);
        engine::Destroy(*victim.root);
        engine::Destroy(hud::InGameEvents::Instance.Get()->Object());
        Frame();
        // The next row registers a new pair. Without this the list would still hold entries for
        // the destroyed avatars.
        controller->playerList.clear();
    }
}

TEST_F(HubScoringTest, FirstBloodIsTheRoundsFirstKillAmongAllPlayers) {
    Banners();
    Arena();
    Avatar third = MakeAvatar(Kind::Bot, 3);
    Run(0.1f);
    Name(third, "Third");
    controller->playerList[third.UniqueId()] = third.hub;
    Kill();
    EXPECT_TRUE(killer.hub->LastKillAwards().firstBlood);
    Kill();
    EXPECT_FALSE(killer.hub->LastKillAwards().firstBlood);
    // The third player has no kill of its own; the answer is false because another player on the
    // controller's list has already scored.
    EXPECT_FALSE(third.hub->IsThisFirstBlood()) << "nor a first kill of another player after it";
}

TEST_F(HubScoringTest, WithoutTheAwardDisplayAKillStillCounts) {
    Arena();
    // No display was created here, so the kill is counted while the awards, and the head-shot
    // total that depends on them, are left out.
    Kill(true);
    EXPECT_EQ(killer.hub->playerMissionProgress.NoOfKills(), 1);
    EXPECT_EQ(killer.hub->playerMissionProgress.NoOfHeadShots(), 0) << "head shots are counted with the awards";
}

}  // namespace

}  // namespace hub_scoring_test
