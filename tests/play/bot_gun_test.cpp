// Bots' guns in a real offline match: two of the match's bots (the bot template, prepared by the
// match's own bot preparation) stand on an open stretch of the hangar. The first is handed the second as its
// enemy; its aim turns it onto the enemy and its gun pulls the trigger of the game weapon in its
// hand, whose shots hurt the enemy through the player health. Both are too tough to die, so every
// hit is on the record.

#include <gtest/gtest.h>

#include <cmath>

#include "armoury_fixture.h"
#include "engine/anim/skeleton.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/bots/bot_brain.h"
#include "game/player/player_id.h"
#include "game/player/player_detector.h"
#include "game/player/player_view_manager.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"

namespace bot_gun_test {

namespace {

using player::PlayerManager;

/// An open stretch of the hangar, clear of its aircraft and walls.
constexpr engine::Vector3 kShooterAt{44, 0, 24};
constexpr engine::Vector3 kTargetAt{44, 0, 8};
/// The shooter first looks this far to the side of its enemy, degrees.
constexpr float kStartingTurn = 40;

class BotGun : public ::testing::Test {
public:
    play::MatchRun run;
    engine::Ref<play::HitLog> hits;

    engine::Device& Device() { return run.driver.Current(); }
    PlayerManager* Shooter() { return run.Hub(1); }
    PlayerManager* Target() { return run.Hub(2); }
    bots::GunScript& Gun() { return *Shooter()->GetComponent<bots::GunScript>(); }
    bots::RotateToAimGunScript& Aim() { return *Shooter()->GetComponent<bots::RotateToAimGunScript>(); }
    bots::AnimationScript& Animation() { return *Shooter()->GetComponent<bots::AnimationScript>(); }

    /// The match with its bots (two of them put on the stretch) and the enemy's hits logged.
    void Open(const char* mode = "DeathMatch") {
        ASSERT_TRUE(run.Start("HangarMaze", mode, 30, 2));
        run.RemoveBotsFrom(3);
        run.Still(1, true);
        run.Still(2);
        for (int i = 0; i < 60 && run.hud && run.hud->freezePassed == 0; ++i) run.Run("wait 0.5");
        ASSERT_TRUE(run.hud && run.hud->freezePassed > 0);
        run.Run("wait 1");
        // The shooter keeps its gun but picks no enemy of its own (its senses woke with the
        // game's start); the enemy stands still; the other bots have left.
        run.Still(1, true);
        run.Still(2);
        engine::DeviceScope scope(Device());
        ASSERT_TRUE(Shooter() && Target());
        play::Armoury::Toughen(*Shooter());
        play::Armoury::Toughen(*Target());
        Shooter()->GetTransform().SetPositionAndRotation(kShooterAt,
                                                         engine::Quaternion::Euler(0, 180 + kStartingTurn, 0));
        Target()->GetTransform().SetPositionAndRotation(kTargetAt, engine::Quaternion::Identity());
        hits = &Target()->Object().AddComponent<play::HitLog>();
        hits->Watch(*Target()->playerHealth);
        ASSERT_TRUE(bots::ControllerScript::currentController.Get()) << "the maze's bot registry";
        ASSERT_TRUE(Gun().bulletSpawn) << "the bot's weapon change gave the gun its muzzle";
        // Offline, the match's game start began the gun's firing cycle.
        ASSERT_TRUE(Gun().bulletFireRoutine.Running());
        ASSERT_FALSE(engine::Physics::Linecast(Chest(*Shooter()).Position(), Chest(*Target()).Position(),
                                               engine::LayerMask::GetMask("Default")))
            << "nothing of the level stands between the two";
    }

    static engine::Transform& Chest(PlayerManager& bot) {
        engine::Transform* chest =
            engine::Skeleton::FindBoneByName(bot.playerViewManager->thirdPersonCharacter->GetTransform(), "Chest");
        if (!chest) throw std::logic_error("no chest bone");
        return *chest;
    }

    /// Hands the shooter its enemy as the brain does.
    void Engage() {
        engine::DeviceScope scope(Device());
        engine::Transform& chest = Chest(*Target());
        Shooter()->GetComponent<bots::BaseScript>()->engaging = true;
        Gun().AssignTarget(&chest, &chest);
        Aim().SetTargetTransform(&chest);
        Aim().Activate();
    }

    int Rounds() {
        engine::DeviceScope scope(Device());
        return Shooter()->weaponManager->currentWeapon->CurrentAmmo();
    }
    /// Runs `seconds` and tells whether the shooter spent rounds and the enemy took hits. A trigger
    /// pull is taken by the weapon on the frame after it, so the count starts a moment later.
    std::pair<bool, bool> Shoots(float seconds) {
        run.Run("wait 0.1");
        const int before = Rounds();
        const std::size_t hitsBefore = hits->hits.size();
        run.Run("wait " + std::to_string(seconds));
        return {Rounds() < before, hits->hits.size() > hitsBefore};
    }
    /// Degrees between the muzzle's line and the enemy's chest.
    float MuzzleError() {
        engine::DeviceScope scope(Device());
        const engine::Transform& muzzle = *Gun().bulletSpawn;
        return engine::Vector3::Angle(muzzle.Forward(), Chest(*Target()).Position() - muzzle.Position());
    }
};

// Nobody sees the two from where the player stands, so the shooter's body rests unanimated; with
// `seen` it is animated as a bot in view is.
void AimAndHurt(BotGun& test, bool seen) {
    test.Open();
    if (seen) {
        engine::DeviceScope scope(test.Device());
        player::PlayerManager& shooter = *test.Shooter();
        shooter.GetComponent<player::RendererVisibilityManager>()->SetEnabled(false);
        shooter.playerViewManager->thirdPersonAnimationController->animator->SetEnabled(true);
        shooter.playerViewManager->thirdPersonAnimationController->aimIk->SetEnabled(true);
    }
    EXPECT_GT(test.MuzzleError(), 20.f);
    test.Engage();
    EXPECT_EQ(test.Shoots(2), std::make_pair(true, true));
    EXPECT_LT(test.MuzzleError(), 3.f) << "the aim turned the bot onto its enemy";
    {
        engine::DeviceScope scope(test.Device());
        if (seen) {
            const engine::Transform& body = test.Shooter()->GetTransform();
            EXPECT_LT(
                engine::Vector3::Angle(body.Forward(), test.Target()->GetTransform().Position() - body.Position()), 5.f)
                << "the body faces the enemy";
        }
        // Each hit is the weapon's own: its id and the shooter's shot relay.
        const weapons::WeaponCommonProperties& gun = *test.Shooter()->weaponManager->currentWeapon;
        for (const play::Hit& hit : test.hits->hits) {
            EXPECT_EQ(hit.record.sourceId, gun.weaponId);
            ASSERT_TRUE(hit.record.originalSource);
            EXPECT_EQ(&hit.record.originalSource->Root(), &test.Shooter()->GetTransform());
        }
    }
}

TEST_F(BotGun, TheAimTurnsOntoTheEnemyAndTheWeaponsShotsHurtIt) { AimAndHurt(*this, false); }
TEST_F(BotGun, ABotInViewAimsAndHurtsAsWell) { AimAndHurt(*this, true); }

TEST_F(BotGun, AWallBetweenThemStopsTheShotsUntilItGoes) {
    Open();
    {
        engine::DeviceScope scope(Device());
        auto& wall = engine::SceneObject::Create("TestWall");
        wall.GetTransform().SetPosition((kShooterAt + kTargetAt) * 0.5f + engine::Vector3{0, 3, 0});
        wall.AddComponent<engine::BoxCollider>().SetSize({8, 6, 0.3f});
    }
    Engage();
    EXPECT_EQ(Shoots(2), std::make_pair(false, false)) << "no clear line of fire, no trigger pull";
    {
        engine::DeviceScope scope(Device());
        engine::Destroy(*engine::FindObject("TestWall"));
    }
    EXPECT_EQ(Shoots(2), std::make_pair(true, true));
}

TEST_F(BotGun, ATeamMateIsNeverFiredAt) {
    Open("TeamdeathMatch");
    {
        engine::DeviceScope scope(Device());
        Shooter()->playerId->SetTeamId(1);
        Target()->playerId->SetTeamId(1);
    }
    Engage();
    EXPECT_EQ(Shoots(2), std::make_pair(false, false));
    {
        engine::DeviceScope scope(Device());
        Target()->playerId->SetTeamId(2);
    }
    EXPECT_EQ(Shoots(2), std::make_pair(true, true)) << "an enemy is";
}

// Until its first weapon change a bot has no muzzle: its passes fire nothing and fault nothing
// (a fault fails the driver's wait), and the gun fires once the muzzle comes.
TEST_F(BotGun, WithoutAMuzzleNothingIsFiredAndTheCycleGoesOn) {
    Open();
    Engage();
    {
        engine::DeviceScope scope(Device());
        Gun().bulletSpawn = nullptr;
        Gun().bulletSpawnNotNull = false;
        Aim().bulletSpawnTransform = nullptr;
    }
    EXPECT_EQ(Shoots(1.5f), std::make_pair(false, false));
    {
        engine::DeviceScope scope(Device());
        Gun().OnGunChanged();
        EXPECT_TRUE(Gun().bulletSpawn);
    }
    EXPECT_EQ(Shoots(2), std::make_pair(true, true));
}

// The animation's turning flag off (a dodge, a grenade toss, the use of an object) or its sprint
// flag on holds the trigger; the gun fires again once they are back.
TEST_F(BotGun, TheTurningAndSprintFlagsHoldTheTrigger) {
    Open();
    Engage();
    ASSERT_EQ(Shoots(2), std::make_pair(true, true));
    struct Case {
        const char* name;
        void (*hold)(bots::AnimationScript&);
        void (*release)(bots::AnimationScript&);
    };
    const Case cases[] = {
        {"turning", [](bots::AnimationScript& a) { a.StopRot(); }, [](bots::AnimationScript& a) { a.StartRot(); }},
        {"sprint", [](bots::AnimationScript& a) { a.StartSprinting(); },
         [](bots::AnimationScript& a) { a.StopSprinting(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            engine::DeviceScope scope(Device());
            c.hold(Animation());
        }
        EXPECT_EQ(Shoots(1.5f).first, false);
        {
            engine::DeviceScope scope(Device());
            c.release(Animation());
        }
        EXPECT_EQ(Shoots(1.5f).first, true);
    }
}

// With every chance taken (the grenade chance set to 1), a grenade comes only after the first 30
// passes, with its enemy beyond 10 units and within 20 degrees of the muzzle, and then not again
// for 4 s.
TEST_F(BotGun, GrenadesComeLateFarInFrontAndFourSecondsApart) {
    Open();
    {
        engine::DeviceScope scope(Device());
        Gun().secondaryFireProbability = 1;
    }
    Engage();
    auto grenadeReady = [&] {
        engine::DeviceScope scope(Device());
        return Gun().canThrowGrenade;
    };
    run.Run("wait 2.5");
    EXPECT_TRUE(grenadeReady()) << "not in the first 30 passes";
    auto placeTarget = [&](engine::Vector3 at) {
        engine::DeviceScope scope(Device());
        Target()->GetTransform().SetPosition(at);
    };
    placeTarget(kShooterAt + engine::Vector3{0, 0, -8});
    run.Run("wait 1.5");
    EXPECT_TRUE(grenadeReady()) << "not within 10 units";
    placeTarget(kTargetAt);
    {
        engine::DeviceScope scope(Device());
        Aim().Deactivate();
        Shooter()->GetTransform().SetRotation(engine::Quaternion::Euler(0, 180 - 35, 0));
    }
    run.Run("wait 1.5");
    {
        engine::DeviceScope scope(Device());
        EXPECT_TRUE(Gun().fireAllowed) << "the line of fire is clear";
        EXPECT_GT(MuzzleError(), 25.f);
    }
    EXPECT_TRUE(grenadeReady()) << "not outside the cone";
    {
        engine::DeviceScope scope(Device());
        Aim().Activate();
    }
    // Step by step: the pause from one grenade until the bot may throw the next.
    float pausedFor = 0;
    bool paused = false, second = false;
    for (float waited = 0; waited < 7; waited += 0.05f) {
        run.Run("wait 0.05");
        const bool ready = grenadeReady();
        if (!ready && !paused && pausedFor > 0) {
            second = true;
            break;
        }
        if (!ready) {
            if (!paused) {
                engine::DeviceScope scope(Device());
                EXPECT_LT((Gun().lastPosTargetSeen - Chest(*Target()).Position()).Magnitude(), 0.5f);
            }
            paused = true;
            pausedFor += 0.05f;
        } else {
            paused = false;
        }
    }
    EXPECT_TRUE(second) << "a grenade, then another";
    EXPECT_NEAR(pausedFor, 4, 0.15f);
}

}  // namespace

}  // namespace bot_gun_test
