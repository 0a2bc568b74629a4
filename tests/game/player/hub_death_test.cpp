// Death, respawn, round restart, round end and the gate win.

#include "engine/input/input.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/input_components.h"
#include "game/player/hub_fixture.h"

namespace hub_death_test {

using namespace hubtest;

namespace {

class HubDeathTest : public HubTest {
protected:
    // The fields follow the argument order of onePlayerDied, which the brace initialiser in
    // Record() relies on.
    struct FeedEntry {
        std::string dead, shooter, weapon;
        bool headShot;
    };

    // Must be called before the death it is meant to capture. Entries from every recorded avatar
    // go into the one feed vector, in the order they arrive.
    void Record(Avatar& a) {
        a.hub->onePlayerDied.Add(
            [this](const std::string& dead, const std::string& shooter, const std::string& weapon, bool headShot) {
                feed.push_back({dead, shooter, weapon, headShot});
            });
    }

    /// An offline player that has become local (its controller made first).
    Avatar LocalPlayer(const std::string& name = "Alpha") {
        // An existing controller is reused, so a test can set its flags first and then call this
        // method.
        if (!controller) MakeController();
        Avatar a = MakeAvatar(Kind::OfflinePlayer, 8);
        Run(0.1f);
        Name(a, name);
        // The long wait is what turns the avatar into the local player, so tests that use this
        // helper start more than 9 s into simulated time.
        Run(9.5f);
        return a;
    }

    engine::Collider& GateTrigger() {
        auto& gate = engine::SceneObject::Create("Gate");
        gate.SetTag("Gate");
        gate.GetTransform().SetPosition({100, 0, 0});  // out of reach: the test touches it by hand
        auto& trigger = gate.AddComponent<engine::BoxCollider>();
        trigger.SetTrigger(true);
        return trigger;
    }

    std::vector<FeedEntry> feed;
};

TEST_F(HubDeathTest, AnAvatarDiesOnceWithOneFeedEntryAndOneDeathCounted) {
    auto& progress = engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
    Avatar killer = MakeAvatar(Kind::Bot, 1);
    Avatar p = LocalPlayer();
    Name(killer, "Killer");
    Record(p);
    // The saved total is compared as a difference, because it need not start at 0.
    const int savedDeaths = progress.Gamedata().Deaths();

    // This hit does not kill: 100 raw costs 10 health units. It leaves the killer on record for
    // the feed entry and MyLastKiller(), and the calls below do the killing.
    p.hub->Damage(Hit(100, &killer));
    p.hub->MakePlayerDead(true);
    // The repeated call must be ignored, otherwise the counters would read 2 and the feed would
    // hold two entries.
    p.hub->MakePlayerDead(true);
    EXPECT_FALSE(p.hub->IsAlive());
    EXPECT_EQ(p.hub->playerMissionProgress.NoOfDeaths(), 1);
    EXPECT_EQ(progress.Gamedata().Deaths(), savedDeaths + 1);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].dead, "Alpha");
    EXPECT_EQ(feed[0].shooter, "Killer");
    EXPECT_EQ(feed[0].weapon, "AKM");
    EXPECT_TRUE(feed[0].headShot);
    EXPECT_EQ(p.hub->MyLastKiller(), killer.root);
    EXPECT_EQ(p.root->Layer(), kDeadBodyLayer);
    EXPECT_FALSE(p.body->Enabled()) << "the character collider is off while dead";
}

TEST_F(HubDeathTest, AGrenadeKillIsFedAsTheGrenadeWithoutHeadShot) {
    auto [killer, v] = MakeDuel(Kind::Bot);
    Record(v);
    v.hub->Damage(Hit(100, &killer));
    // The same kind of hit is fed as "AKM" with a head shot in the test above. This call, made
    // before the death, is what changes the entry to the grenade and drops the head shot.
    v.hub->MotaSutaliyaThiVagyu();
    v.hub->MakePlayerDead(true);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].weapon, "FragGrenade");
    EXPECT_FALSE(feed[0].headShot);
}

TEST_F(HubDeathTest, AFallCountsNoMissionDeathButNamesTheAvatarTwice) {
    auto& progress = engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
    Avatar p = LocalPlayer();
    Record(p);
    const int savedDeaths = progress.Gamedata().Deaths();
    // No hit comes before this death, so there is no shooter to name and the avatar's own name
    // fills both places.
    p.hub->MakePlayerDead(false);
    EXPECT_EQ(p.hub->playerMissionProgress.NoOfDeaths(), 0);
    EXPECT_EQ(progress.Gamedata().Deaths(), savedDeaths + 1) << "the saved deaths count every death";
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].dead, "Alpha");
    EXPECT_EQ(feed[0].shooter, "Alpha");
}

TEST_F(HubDeathTest, ABotComesBackByItselfFourToSevenSecondsLater) {
    // The delay varies between 4 and 7 s, so several bots are tried to cover more than one value.
    for (int round = 0; round < 6; ++round) {
        Avatar bot = MakeAvatar(Kind::Bot, 3);
        Run(0.1f);
        bot.hub->MakePlayerDead(false);
        // 3.95 s lies just under the shortest delay. Adding 3.1 s gives 7.05 s, just over the
        // longest.
        Run(3.95f);
        EXPECT_FALSE(bot.hub->IsAlive());
        Run(3.1f);
        EXPECT_TRUE(bot.hub->IsAlive());
        engine::Destroy(*bot.root);
    }
}

TEST_F(HubDeathTest, ABotStaysDeadInTheTutorialOrWhenHidden) {
    MakeController().isInTutorialScene = true;
    Avatar tutorialBot = MakeAvatar(Kind::Bot, 3);
    Run(0.1f);
    tutorialBot.hub->MakePlayerDead(false);
    // The flag is cleared straight after the death, long before a respawn could fall due. The bot
    // still stays dead, so the value at the moment of death is the one that counts.
    controller->isInTutorialScene = false;
    Avatar hiddenBot = MakeAvatar(Kind::Bot, 4);
    Run(0.1f);
    hiddenBot.hub->MakePlayerDead(false);
    hiddenBot.hub->OnRoundLimitReached();
    // 10 s is longer than the longest delay of 7 s, so a bot still dead here is not merely
    // waiting.
    Run(10);
    EXPECT_TRUE(hiddenBot.hub->isPlayerHidden);
    EXPECT_FALSE(tutorialBot.hub->IsAlive());
    EXPECT_FALSE(hiddenBot.hub->IsAlive());
}

TEST_F(HubDeathTest, ABotThatFallsJustBeforeTheRoundEndsWaitsForTheNextRound) {
    // The respawn falls 4 to 7 whole seconds after the death; the round ends just before the
    // earliest, while the avatars are not hidden yet.
    for (int round = 0; round < 16; ++round) {
        Avatar bot = MakeAvatar(Kind::Bot, 3);
        Run(0.1f);
        bot.hub->MakePlayerDead(false);
        Run(3.95f);
        bot.hub->OnRoundLimitReached();
        // This brings the time since death to 4.25 s, past the earliest respawn. The avatar is not
        // hidden yet, so being hidden cannot be what keeps it dead.
        Run(0.3f);
        EXPECT_FALSE(bot.hub->isPlayerHidden);
        EXPECT_FALSE(bot.hub->IsAlive()) << "round " << round;
        // At 8.25 s after the death even the longest delay has run out.
        Run(4);
        EXPECT_FALSE(bot.hub->IsAlive()) << "round " << round;
        engine::Destroy(*bot.root);
    }
}

TEST_F(HubDeathTest, RespawnBringsADeadAvatarBackShieldedAndLeavesALivingOneAlone) {
    Avatar bot = MakeAvatar(Kind::Bot, 3);
    Run(0.1f);
    int respawns = 0;
    bot.hub->playerRespawned.Add([&respawns] { ++respawns; });
    bot.hub->RespawnPlayer();
    EXPECT_EQ(respawns, 0);

    // Damage is switched on first, so that finding it off after the respawn can be put down to the
    // spawn shield.
    bot.hub->OnFreezeTimePassed();
    bot.hub->SauthiMotaSutaliyaThiVagyu();
    bot.hub->MakePlayerDead(false);
    bot.hub->RespawnPlayer();
    EXPECT_TRUE(bot.hub->IsAlive());
    EXPECT_EQ(respawns, 1);
    EXPECT_FALSE(bot.hub->gonnaBeKilledByRemoter);
    EXPECT_TRUE(bot.body->Enabled());
    EXPECT_FALSE(bot.hub->damageHandler->takeDamage) << "spawn shield";
    // The avatar lives again with its collider enabled, but it stays on the dead-body layer for
    // about a second.
    EXPECT_EQ(bot.root->Layer(), kDeadBodyLayer);
    Run(1.05f);
    EXPECT_EQ(bot.root->Layer(), kBodyLayer) << "collisions return a second after the respawn";
    // 1.05 s plus 2 s is just past the 3 s shield.
    Run(2);
    EXPECT_TRUE(bot.hub->damageHandler->takeDamage);
}

TEST_F(HubDeathTest, ARestartRevivesResetsTheRoundAndShowsABotAgain) {
    Avatar bot = MakeAvatar(Kind::Bot, 3);
    Run(1);  // the hub follows the static restart 0.5 s after start-up
    bot.hub->playerMissionProgress.SetNoOfKills(4);
    bot.hub->MakePlayerDead(false);
    // The bot is hidden by hand as well as killed, so the restart has two separate states to undo.
    bot.hub->Hideplayer();
    match::GameManager::gameRestart->Invoke();
    EXPECT_TRUE(bot.hub->IsAlive());
    EXPECT_FALSE(bot.hub->isPlayerHidden);
    EXPECT_EQ(bot.hub->playerMissionProgress.NoOfKills(), 0);
    EXPECT_FALSE(bot.hub->damageHandler->takeDamage);
}

TEST_F(HubDeathTest, TheRoundEndHidesTheAvatarAMomentLater) {
    Avatar bot = MakeAvatar(Kind::Bot, 3);
    Run(0.1f);
    bot.hub->OnRoundLimitReached();
    EXPECT_TRUE(bot.hub->isRoundLimitReached);
    // The two waits put the hiding between 0.7 and 0.9 s after the round limit, while the flag
    // above is set at once.
    Run(0.7f);
    EXPECT_FALSE(bot.hub->isPlayerHidden);
    Run(0.2f);
    EXPECT_TRUE(bot.hub->isPlayerHidden);
}

TEST_F(HubDeathTest, TheGateStaysShutWhileOpponentsLive) {
    Avatar p = LocalPlayer();
    Avatar opponent = MakeAvatar(Kind::Bot, 3);
    Name(opponent, "Bot");
    Run(0.1f);
    ASSERT_GE(controller->playerList.size(), 2u) << "a lone player may always open the gate";
    std::vector<std::string> notices;
    p.hub->notificationCall.Add([&notices](const std::string& text, float seconds, int blinks) {
        // Seconds and blinks are joined into the text so one comparison covers all three
        // arguments: 1 second and 3 blinks become "1x3". The cast keeps decimals out of the
        // string.
        notices.push_back(text + " " + std::to_string(static_cast<int>(seconds)) + "x" + std::to_string(blinks));
    });
    p.hub->OnTriggerEnter(GateTrigger());
    EXPECT_FALSE(p.hub->HasWonRound());
    EXPECT_EQ(notices, std::vector<std::string>{"You must kill all the opponents to open Gate 1x3"});
}

// Offline nobody carries the restart request of a gate win, so the hub asks the match controller
// itself once the celebration is over.
TEST_F(HubDeathTest, AGateWinCelebratesThenEndsTheRoundOfflineAndOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        MakeController().isNotificationGiven = true;
        Avatar a = online ? MakeAvatar(Kind::OnlineLocal, 1001) : LocalPlayer();
        // LocalPlayer() has already waited for the avatar to become local. The online avatar comes
        // straight from MakeAvatar() and still needs that time.
        if (online) Run(9);
        ASSERT_TRUE(controller->IsPlayerAllowedToOpenGate());
        int won = 0, celebrated = 0;
        a.hub->wonRound.Add([&won] { ++won; });
        a.hub->winnigCelebrationCompleted.Add([&celebrated] { ++celebrated; });
        engine::Collider& gate = GateTrigger();
        a.hub->OnTriggerEnter(gate);
        a.hub->OnTriggerEnter(gate);
        EXPECT_TRUE(a.hub->HasWonRound());
        EXPECT_EQ(won, 1) << "a second touch in the same round does nothing";
        EXPECT_EQ(a.hub->playerMissionProgress.NoOfWins(), 1);
        // 5.9 s and then 6.1 s bracket a celebration of about 6 s.
        Run(5.9f);
        EXPECT_EQ(celebrated, 0);
        Run(0.2f);
        EXPECT_EQ(celebrated, 1);
        if (online) {
            // Online the hub sends the request through its twin and must not call the controller
            // as well. Offline it makes that call itself, exactly once.
            EXPECT_EQ(a.hubTwin->sent, std::vector<std::string>{"restart"});
            EXPECT_EQ(controller->restarts, 0);
        } else {
            EXPECT_EQ(controller->restarts, 1);
        }
        engine::Destroy(controller->Object());
        engine::Destroy(*a.root);
        Frame();
        // LocalPlayer() tests this pointer to decide whether a controller must be made, so it must
        // not be left pointing at the destroyed one.
        controller = nullptr;
    }
}

TEST_F(HubDeathTest, TheTestKeysKillOnlyTheLocalPlayerAndEndTheRoundForAnyPlayer) {
    Avatar bot = MakeAvatar(Kind::Bot, 1);
    Avatar p = LocalPlayer();
    auto keysOn = [](Avatar& a) -> foundation::BasicInputExample& {
        auto& keys = a.root->AddComponent<foundation::BasicInputExample>();
        keys.playerManager = a.hub;
        keys.enableDDead = true;
        return keys;
    };
    keysOn(p);
    keysOn(bot);
    auto press = [this](const char* key) {
        engine::Input::Push({engine::InputEvent::KeyDown, key});
        // Press and release each get their own frame, so the key is seen going down and is up
        // again before the next press.
        Frame(kStep);
        engine::Input::Push({engine::InputEvent::KeyUp, key});
        Frame(kStep);
    };
    press("D");
    EXPECT_FALSE(p.hub->IsAlive());
    EXPECT_TRUE(bot.hub->IsAlive()) << "D acts on the local player alone";
    press("F2");
    // Both key components see the same press, so the count is 2: one restart through the bot and
    // one through the player, although D has just killed the latter.
    EXPECT_EQ(controller->restarts, 2) << "F2 works whoever the player is";
}

}  // namespace

}  // namespace hub_death_test
