// Hits on an avatar: the damage handler's rules, the health the owner copy sends, armour, the
// spawn shield and invulnerability.

#include "game/player/hub_fixture.h"

namespace hub_damage_test {

using namespace hubtest;

namespace {

class HubDamageTest : public HubTest {
protected:
    /// A bot of this device with damage switched on: its owner copy takes hits at once.
    Avatar Target(Kind kind = Kind::Bot) {
        if (kind == Kind::OnlineLocal && !controller) MakeController();  // it becomes local only in a match
        Avatar a = MakeAvatar(kind, 5);
        Run(0.2f);  // the health takes its maximum two frames after start
        a.hub->OnFreezeTimePassed();
        return a;
    }
    /// Bots have 0.7 of the remote maximum (200).
    static constexpr float kBotMax = 140;

    /// Switches the pro-pack effect on; false while the effect cannot be switched.
    static bool EnableProPack(Avatar& a) {
        a.hub->propackEffector->ReceivePropackStatus(true);
        return a.hub->propackEffector->IsProPackAvailable();
    }

    void SetGameMode(match::GameMode mode) {
        auto& modes = engine::SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
        match::GameModeManager::Instance = &modes;
        modes.gameMode = mode;
    }
};

struct DamageCase {
    const char* name;
    float raw;
    int accessory;
    float multiplier;
    float lost;  ///< health units
};

TEST_F(HubDamageTest, HitsScaleByTheHeadShotFactorTheFixedScaleAndTheMode) {
    const DamageCase cases[] = {
        {"ordinary", 100, 0, 1, 10},
        {"head shot", 100, weapons::DamageParameters::kHeadAccessoryNo, 1, 15},
        {"head shot in hardcore", 100, weapons::DamageParameters::kHeadAccessoryNo, 2, 30},
        {"nothing left", 0, 0, 1, 0},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Avatar a = Target();
        auto rules = std::make_shared<Rules>();
        rules->multiplier = c.multiplier;
        a.hub->playerAbilityParameters = rules;
        a.hub->Damage(Hit(c.raw, nullptr, c.accessory));
        EXPECT_FLOAT_EQ(a.health->_health, kBotMax - c.lost);
    }
}

TEST_F(HubDamageTest, TheDamageMessageOfAProjectileReachesTheHub) {
    Avatar a = Target();
    a.root->SendMessage("Damage", engine::MessageArg(Hit(100)));
    EXPECT_FLOAT_EQ(a.health->_health, kBotMax - 10);
}

TEST_F(HubDamageTest, TheSmallestHeadShotModifierAndTheLastOrdinaryModifierCount) {
    Avatar a = Target();
    a.hub->damageHandler->headShotOccured.Add([](float) { return 120.f; });
    a.hub->damageHandler->headShotOccured.Add([](float) { return 140.f; });
    a.hub->Damage(Hit(100, nullptr, weapons::DamageParameters::kHeadAccessoryNo));
    EXPECT_FLOAT_EQ(a.health->_health, kBotMax - 12) << "150 lowered to 120 before the scale";

    Avatar b = Target();
    b.hub->damageHandler->onDamageOccured.Add([](float d) { return d / 2; });
    b.hub->damageHandler->onDamageOccured.Add([](float d) { return d - 20; });
    b.hub->Damage(Hit(100));
    EXPECT_FLOAT_EQ(b.health->_health, kBotMax - 8) << "only the last modifier counts";
}

TEST_F(HubDamageTest, RefusedOrShieldedHitsChangeNoHealth) {
    Avatar mate = Target();
    auto sameSide = std::make_shared<Rules>();
    sameSide->fire = false;
    mate.hub->playerAbilityParameters = sameSide;
    mate.hub->Damage(Hit(100, &mate));
    EXPECT_FLOAT_EQ(mate.health->_health, kBotMax);
    EXPECT_FALSE(mate.health->GetDamageParameters().originalSource) << "a refused hit leaves no trace";

    Avatar shielded = Target();
    shielded.hub->OnGameRestart();
    shielded.hub->Damage(Hit(100, &mate));
    EXPECT_FLOAT_EQ(shielded.health->_health, kBotMax);
    EXPECT_FLOAT_EQ(shielded.health->GetDamageParameters().damage, 10) << "recorded though shielded";
    Run(3.1f);
    shielded.hub->Damage(Hit(100));
    EXPECT_FLOAT_EQ(shielded.health->_health, kBotMax - 10) << "the shield lasts the remote 3 s";

    Avatar invulnerable = Target();
    invulnerable.hub->gameethaydamagenailevanu = true;
    invulnerable.hub->Damage(Hit(100));
    EXPECT_FLOAT_EQ(invulnerable.health->_health, kBotMax);
}

// A hit whose thrower has left (its source is destroyed or was never set) must not crash the
// rule: it counts outside team deathmatch and not inside it.
TEST_F(HubDamageTest, AHitWithoutASourceCountsOnlyOutsideTeamDeathMatch) {
    auto& thrower = engine::SceneObject::Create("Thrower");
    weapons::DamageParameters hit = Hit(100);
    hit.originalSource = &thrower.GetTransform();
    engine::Destroy(thrower);
    Frame();

    SetGameMode(match::GameMode::DeathMatch);
    Avatar a = Target();
    a.hub->Damage(hit);
    EXPECT_FLOAT_EQ(a.health->_health, kBotMax - 10);

    match::GameModeManager::Instance->gameMode = match::GameMode::TeamdeathMatch;
    Avatar b = Target();
    b.hub->Damage(hit);
    EXPECT_FLOAT_EQ(b.health->_health, kBotMax);
}

TEST_F(HubDamageTest, OwnerSendsWholePercentsOfLargeEnoughChanges) {
    Avatar a = Target(Kind::OnlineLocal);
    Run(9);  // becomes local
    ASSERT_TRUE(a.hub->IsLocalPlayer());
    a.hub->OnFreezeTimePassed();
    a.hub->Damage(Hit(990));  // 200 -> 101
    EXPECT_EQ(a.healthTwin->health, std::vector<float>{50});
    a.hub->Damage(Hit(30));  // 3 units since the last send: kept back
    EXPECT_EQ(a.healthTwin->health.size(), 1u);
    a.hub->Damage(Hit(20));  // 5 units in all: sent
    EXPECT_EQ(a.healthTwin->health.back(), 48);
}

TEST_F(HubDamageTest, ALivingAvatarUnderOnePercentStillSendsOne) {
    Avatar a = Target(Kind::OnlineLocal);
    Run(9);
    a.hub->OnFreezeTimePassed();
    a.hub->Damage(Hit(990));   // 200 -> 101
    a.hub->Damage(Hit(1009));  // 0.1 health units left
    ASSERT_TRUE(a.hub->IsAlive());
    EXPECT_EQ(a.healthTwin->health, (std::vector<float>{50, 1})) << "0 would kill it on every other device";
}

TEST_F(HubDamageTest, ALethalHitOrAFallSendsZeroThreeTimes) {
    for (bool fall : {false, true}) {
        SCOPED_TRACE(fall ? "fall" : "hit");
        Avatar a = Target(Kind::OnlineLocal);
        Run(9);
        a.hub->OnFreezeTimePassed();
        if (fall) {
            weapons::DamageParameters sea;
            sea.damageType = weapons::DamageParameters::DamageType::khudkushi;
            a.health->SetDamageParams(sea);
            a.health->TakeFullDamage();
        } else {
            a.hub->Damage(Hit(5000));
        }
        EXPECT_FALSE(a.hub->IsAlive());
        EXPECT_EQ(a.healthTwin->health, std::vector<float>{0});
        Run(0.25f);
        EXPECT_EQ(a.healthTwin->health.size(), 2u);
        Run(1);
        EXPECT_EQ(a.healthTwin->health, (std::vector<float>{0, 0, 0}));
    }
}

TEST_F(HubDamageTest, RemoteCopyDiesOnceOnTheRepeatedZero) {
    Avatar v = MakeAvatar(Kind::Remote, 2);
    Run(0.2f);
    int deaths = 0;
    v.hub->playerDied.Add([&deaths] { ++deaths; });
    for (int i = 0; i < 3; ++i) v.health->Mediator()->SetHealth(0);
    EXPECT_EQ(deaths, 1);
}

// The copy of an avatar on another device keeps the last hit it saw; after a respawn or a round
// restart that hit belongs to an earlier life and must not credit its shooter with a later death.
TEST_F(HubDamageTest, RemoteCopyForgetsItsLastHitWhenANewLifeStarts) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "round restart" : "respawn");
        auto [killer, v] = MakeDuel(Kind::Remote);
        Run(2.1f);  // the health follows the static restart 2 s after it starts
        v.hub->playerRespawned.Add(v.health, &player::PlayerHealth::OnPlayerSpawned);
        int kills = 0;
        killer.hub->killedEnemy.Add([&kills] { ++kills; });

        v.hub->Damage(Hit(100, &killer));
        v.health->Mediator()->SetHealth(0);
        EXPECT_EQ(kills, 1);

        if (restart) {
            match::GameManager::gameRestart->Invoke();
        } else {
            v.hub->RespawnPlayer();
        }
        ASSERT_TRUE(v.hub->IsAlive());
        v.health->Mediator()->SetHealth(100);
        v.health->Mediator()->SetHealth(0);  // its owner fell into the sea
        EXPECT_FALSE(v.hub->IsAlive());
        EXPECT_EQ(kills, 1);

        engine::Destroy(*killer.root);
        engine::Destroy(*v.root);
        Frame();
    }
}

TEST_F(HubDamageTest, OnlyTheLocalPlayerRegeneratesAfterAPause) {
    Avatar p = MakeAvatar(Kind::OfflinePlayer, 8);
    Avatar bot = Target();
    MakeController();
    Run(0.2f);
    Name(p, "Alpha");
    Run(9.3f);
    p.hub->OnFreezeTimePassed();
    p.hub->Damage(Hit(500));
    bot.hub->Damage(Hit(500));
    Run(2);
    EXPECT_FLOAT_EQ(p.health->_health, 150) << "nothing within 2 s of the hit";
    Run(1);
    EXPECT_NEAR(p.health->_health, 152, 0.2);
    EXPECT_FLOAT_EQ(bot.health->_health, kBotMax - 50);
}

TEST_F(HubDamageTest, AMedKitAddsHalfTheMaximumAndSendsNothing) {
    Avatar a = Target(Kind::OnlineLocal);
    Run(9);
    a.hub->OnFreezeTimePassed();
    a.hub->Damage(Hit(1500));  // 200 -> 50
    const std::size_t sent = a.healthTwin->health.size();
    a.health->MedKitUsed();
    EXPECT_FLOAT_EQ(a.health->_health, 150);
    a.health->MedKitUsed();
    EXPECT_FLOAT_EQ(a.health->_health, 200);
    EXPECT_EQ(a.healthTwin->health.size(), sent);
}

TEST_F(HubDamageTest, AFragGrenadeAboutToKillIsPredictedOnEveryCopy) {
    Avatar a = MakeAvatar(Kind::Bot, 5);
    Run(0.2f);
    a.health->_health = a.health->maxHealth / 2;  // 50 %
    const std::uint8_t grenade = a.hub->damageHandler->grenadeId;
    a.hub->Damage(Hit(600, nullptr, 0, grenade));  // 60 after the scale
    EXPECT_TRUE(a.hub->gonnaBeKilledByGrenade);
    EXPECT_FALSE(a.hub->gonnaBeKilledByRemoter);
    a.hub->Damage(Hit(400, nullptr, 0, grenade));
    EXPECT_FALSE(a.hub->gonnaBeKilledByGrenade) << "each hit predicts afresh";
    a.hub->Damage(Hit(600, nullptr, 0, a.hub->damageHandler->remoterId));
    EXPECT_TRUE(a.hub->gonnaBeKilledByRemoter);
}

TEST_F(HubDamageTest, ArmourTakesTheHitWhileTheProPackIsOn) {
    Avatar a = Target();
    ASSERT_TRUE(EnableProPack(a));
    a.health->_kevlarHealth = 100;
    a.hub->Damage(Hit(100));
    EXPECT_FLOAT_EQ(a.health->KevlarHealth(), 90);
    EXPECT_FLOAT_EQ(a.health->_health, kBotMax - 4);
    a.hub->Damage(Hit(100, nullptr, weapons::DamageParameters::kHeadAccessoryNo));
    EXPECT_FLOAT_EQ(a.health->KevlarHealth(), 90) << "head shots bypass the armour";
    EXPECT_FLOAT_EQ(a.health->_health, kBotMax - 4 - 15);
}

// With the armour-plus item the armour maximum is above 100; a hit must come off the armour's own
// value, not off its percent.
TEST_F(HubDamageTest, ArmourAboveOneHundredLosesTheHitItself) {
    Avatar a = Target();
    ASSERT_TRUE(EnableProPack(a));
    player::ArmourLifeIncreaseEffect().Initialize(a.hub, 50, 0);
    ASSERT_FLOAT_EQ(a.health->_kevlarHealth, 150);
    a.hub->Damage(Hit(100));
    EXPECT_FLOAT_EQ(a.health->_kevlarHealth, 140);
    EXPECT_NEAR(a.health->KevlarHealth(), 93.33, 0.01);
}

}  // namespace

}  // namespace hub_damage_test
