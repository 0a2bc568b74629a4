// Every gun of the player, in both views, through the real fire and reload keys: it hits the
// target in front for the catalogue's damage, spends its rounds, reloads from the reserve and
// goes quiet when it runs dry.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "armoury_fixture.h"
#include "engine/audio/audio_player.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/scripts/knife.h"
#include "game/weapons/scripts/remoter.h"
#include "game/weapons/thrown_projectiles.h"

namespace armoury_test {

namespace {

using content::weapons::GunRow;
using content::weapons::ScriptKind;
using weapons::CharacterType;

/// How a gun delivers its hits.
enum class Delivery { Ray, Projectile, Thrown, Charge, Swing };

Delivery DeliveryOf(ScriptKind kind) {
    switch (kind) {
        case ScriptKind::RPG:
        case ScriptKind::Pulser:
        case ScriptKind::Bow:
        case ScriptKind::Crossbow:
            return Delivery::Projectile;
        case ScriptKind::ThrowGrenade:
            return Delivery::Thrown;
        case ScriptKind::Remoter:
            return Delivery::Charge;
        case ScriptKind::Knife:
        case ScriptKind::BaseballBat:
            return Delivery::Swing;

        default:
            return Delivery::Ray;
    }
}

/// The guns of the slots that fire from the hand: every row with a script but the grenade and the
/// charge, which have scenarios of their own.
std::vector<GunRow> HandGuns(play::Armoury& a, Delivery only) {
    engine::DeviceScope scope(a.Device());
    std::vector<GunRow> rows;
    for (const GunRow& row : content::weapons::Guns())
        if (DeliveryOf(row.script) == only) rows.push_back(row);
    return rows;
}

constexpr float kTargetDistance = 4;

/// Holds fire for `seconds` at target 1. The minigun fires only while its barrels spin and the bow
/// only once drawn, which the aim control does: it is switched on before (the view may change
/// with it, so the target is put under the cross-hair again) and off after.
void Fire(play::Armoury& a, ScriptKind kind, float seconds, float distance = kTargetDistance) {
    const bool spin = kind == ScriptKind::Minigun || kind == ScriptKind::Bow;
    if (spin) {
        a.run->Run("key MouseRight");
        a.run->Run("wait 0.6");
        for (int id = 1; id <= static_cast<int>(a.logs.size()); ++id) a.PlaceTarget(id, distance, id == 2 ? 1.2f : 0);
    }
    a.run->Hold({"MouseLeft"}, seconds);
    if (spin) {
        a.run->Run("key MouseRight");
        a.run->Run("wait 0.3");
    }
}

/// Hit records a shot can leave: the slugger's pellets and its slug both hit on the firing device.
int RecordsPerShot(ScriptKind kind) { return kind == ScriptKind::Slugger ? 2 : 1; }

std::string ViewName(CharacterType view) { return view == CharacterType::FPS ? "FirstPerson" : "ThirdPerson"; }

class EveryGun : public ::testing::TestWithParam<CharacterType> {};

// Each hit-scan gun: damage, rounds, reload and running dry.
TEST_P(EveryGun, HitScanGunsHitSpendReloadAndRunDry) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(GetParam()));
    for (const GunRow& gunRow : HandGuns(a, Delivery::Ray)) {
        const GunRow* row = &gunRow;
        SCOPED_TRACE(row->name);
        weapons::WeaponCommonProperties* gun = a.Take(row->name);
        ASSERT_NE(gun, nullptr) << "taken in hand";
        EXPECT_EQ(a.ViewInHand(), GetParam()) << "the view's own copy is in hand";
        a.PlaceTarget(1, kTargetDistance);
        const int clipSize = gun->ClipSize();
        ASSERT_GT(clipSize, 0);
        a.Load(clipSize, 3 * clipSize);
        a.run->Run("wait 0.3");
        a.ClearHits();

        // Bursts at the target until three rounds are gone (a slow gun's spread may miss one);
        // then the gun's own cycle (bolt, pump) ends.
        // A gun of two rounds reloads by itself in between: the rounds spent are counted over clip
        // and reserve.
        auto spentSoFar = [&] { return 4 * clipSize - a.Clip() - a.Reserve(); };
        for (int burst = 0; burst < 8 && spentSoFar() < 3; ++burst) Fire(a, row->script, 0.4f);
        a.run->Run("wait 1.5");
        const int spent = spentSoFar();
        EXPECT_GE(spent, 1) << "the fire key spends rounds";
        const std::vector<play::Hit>& hits = a.Hits();
        ASSERT_FALSE(hits.empty()) << "the target is hit";
        EXPECT_LE(static_cast<int>(hits.size()), spent * RecordsPerShot(row->script)) << "one hit record a shot";
        for (const play::Hit& h : hits) {
            EXPECT_EQ(h.record.sourceId, gun->weaponId) << "the damage names the weapon";
            // Health loses a tenth of the raw damage, more for a head shot.
            const bool head = h.record.detectedAccessoryNo == weapons::DamageParameters::kHeadAccessoryNo;
            const float perPellet = gun->Damage() * player::PlayerDamageHandler::kDamageScale *
                                    (head ? player::RemoteValues::HeadShotDamageMultiPlier() : 1.f);
            const float pellets = h.damage / perPellet;
            EXPECT_NEAR(pellets, std::round(pellets), 1e-3) << "whole pellets of the gun's damage";
            EXPECT_GE(std::round(pellets), 1);
        }

        // Reload from the reserve with the reload key.
        a.Load(1, 3 * clipSize);
        a.run->Run("key R");
        EXPECT_TRUE(a.WaitFor([&] { return a.Clip() == clipSize; }, 8)) << "the clip is full again";
        a.run->Run("wait 0.5");
        EXPECT_EQ(a.Reserve(), 3 * clipSize - (clipSize - 1)) << "its rounds came from the reserve";

        // Running dry: the last rounds go, then the gun is silent and will not reload.
        a.Load(2, 0);
        a.ClearHits();
        Fire(a, row->script, 6.f);
        a.run->Run("wait 1");
        EXPECT_EQ(a.Clip(), 0);
        EXPECT_EQ(a.Reserve(), 0);
        const std::size_t dryHits = a.Hits().size();
        EXPECT_LE(dryHits, 2u * RecordsPerShot(row->script));
        Fire(a, row->script, 0.5f);
        a.run->Run("key R");
        a.run->Run("wait 3");
        EXPECT_EQ(a.Hits().size(), dryHits) << "an empty gun does not fire";
        EXPECT_EQ(a.Clip(), 0) << "nor reload";
    }
}

// Each gun that fires a rocket, a pulse or an arrow: what it fires reaches the target and hurts it
// in the gun's name, a rocket's blast hurts each of two targets beside each other once, and the
// gun reloads from its reserve and goes quiet when dry.
TEST_P(EveryGun, ProjectileGunsHitOnceReloadAndRunDry) {
    constexpr float kFar = 8;  // clear of a rocket's blast at the muzzle
    play::Armoury a;
    ASSERT_TRUE(a.Open(GetParam(), 2));
    for (const GunRow& row : HandGuns(a, Delivery::Projectile)) {
        SCOPED_TRACE(row.name);
        weapons::WeaponCommonProperties* gun = a.Take(row.name);
        ASSERT_NE(gun, nullptr) << "taken in hand";
        a.PlaceTarget(1, kFar);
        a.PlaceTarget(2, kFar, 1.2f);
        const int clipSize = gun->ClipSize();
        a.Load(clipSize, 3 * clipSize);
        a.run->Run("wait 0.3");
        a.ClearHits();

        int shots = 0;
        for (int burst = 0; burst < 8 && shots == 0; ++burst) {
            Fire(a, row.script, 0.4f, kFar);
            shots = clipSize - a.Clip() + (3 * clipSize - a.Reserve());
        }
        ASSERT_EQ(shots, 1) << "one shot";
        a.run->Run("wait 2");
        const std::vector<play::Hit>& hits = a.Hits(1);
        ASSERT_FALSE(hits.empty()) << "the target is hit";
        for (const play::Hit& h : hits) EXPECT_EQ(h.record.sourceId, gun->weaponId) << "the damage names the weapon";
        if (row.script == ScriptKind::RPG)
            for (int id : {1, 2}) {
                int blasts = 0;
                for (const play::Hit& h : a.Hits(id))
                    blasts += h.record.damageType == weapons::DamageParameters::DamageType::explosion;
                EXPECT_EQ(blasts, 1) << "the blast hurts target " << id << " once";
            }
        EXPECT_TRUE(a.WaitFor([&] { return a.Clip() == clipSize; }, 8)) << "reloaded after the shot";
        EXPECT_EQ(a.Reserve(), 3 * clipSize - 1);

        a.Load(1, 0);
        Fire(a, row.script, 1.5f, kFar);
        a.run->Run("wait 2");
        EXPECT_EQ(a.Clip(), 0);
        a.ClearHits();
        Fire(a, row.script, 1.f, kFar);
        a.run->Run("wait 2");
        EXPECT_TRUE(a.Hits(1).empty()) << "an empty gun does not fire";
    }
}

// The knife and the bat: each swing of the fire key is one hit of the weapon's own damage on a
// target at arm's length (the melee reach is 3 units whatever the script's range), a target out of
// reach is not hit, and nothing counts rounds or reloads. The knife's aim key changes its grip.
TEST_P(EveryGun, SwungWeaponsHitAtArmsLengthAndCountNoRounds) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(GetParam()));
    for (const GunRow& row : HandGuns(a, Delivery::Swing)) {
        SCOPED_TRACE(row.name);
        weapons::WeaponCommonProperties* gun = a.Take(row.name);
        ASSERT_NE(gun, nullptr) << "taken in hand";
        EXPECT_EQ(a.ViewInHand(), GetParam());
        EXPECT_EQ(gun->weaponType, weapons::WeaponType::Melee);
        a.PlaceTarget(1, 2.5f);
        a.run->Run("wait 0.3");
        a.ClearHits();
        a.run->Hold({"MouseLeft"}, 0.1f);
        {
            engine::DeviceScope scope(a.Device());
            EXPECT_TRUE(engine::AudioPlayer::Current().IsPlaying("Melee")) << "the swing is heard";
        }
        a.run->Run("wait 1");
        ASSERT_EQ(a.Hits().size(), 1u) << "one swing, one hit";
        const play::Hit& h = a.Hits().front();
        EXPECT_EQ(h.record.sourceId, gun->weaponId) << "the damage names the weapon";
        const bool head = h.record.detectedAccessoryNo == weapons::DamageParameters::kHeadAccessoryNo;
        EXPECT_NEAR(h.damage,
                    gun->Damage() * player::PlayerDamageHandler::kDamageScale *
                        (head ? player::RemoteValues::HeadShotDamageMultiPlier() : 1.f),
                    1e-3);
        // Held fire swings again as soon as the last swing is over.
        a.ClearHits();
        a.run->Hold({"MouseLeft"}, 2.f);
        a.run->Run("wait 1");
        EXPECT_GE(a.Hits().size(), 2u);
        EXPECT_LE(a.Hits().size(), 6u) << "one swing at a time";
        a.ClearHits();
        a.PlaceTarget(1, 4.5f);
        a.run->Run("wait 0.3");
        a.run->Hold({"MouseLeft"}, 0.1f);
        a.run->Run("wait 1");
        EXPECT_TRUE(a.Hits().empty()) << "out of reach";
    }
    // The knife's aim key: the grip changes, and swings go on in the new grip. (In third person
    // the aim key brings the view in close, where the first-person copy takes the grip.)
    if (GetParam() != CharacterType::FPS) return;
    auto knifeInHand = [&] {
        weapons::WeaponCommonProperties* gun = a.InHand();
        return gun ? dynamic_cast<weapons::knife*>(gun->WeaponFunctions()) : nullptr;
    };
    ASSERT_NE(a.Take("Knife"), nullptr);
    ASSERT_NE(knifeInHand(), nullptr);
    EXPECT_TRUE(knifeInHand()->isA) << "out in grip A";
    // The aim key starts the aimer, and the knife changes grip each time its last change is over
    // for as long as the aimer runs: a second press stops it within the first change.
    a.run->Run("key MouseRight");
    a.run->Run("wait 0.1");
    a.run->Run("key MouseRight");
    ASSERT_NE(knifeInHand(), nullptr);
    EXPECT_FALSE(knifeInHand()->isA) << "the aim key took grip B";
    a.run->Run("wait 1");
    EXPECT_FALSE(knifeInHand()->isA) << "and the knife stays in it";
    a.PlaceTarget(1, 2.5f);
    a.run->Run("wait 0.5");
    a.ClearHits();
    a.run->Hold({"MouseLeft"}, 0.1f);
    a.run->Run("wait 1");
    EXPECT_EQ(a.Hits().size(), 1u) << "a swing in grip B";
}

// A frag grenade thrown with the grenade key hurts each of two targets where it lands once.
TEST_P(EveryGun, AGrenadeHurtsEachTargetOnce) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(GetParam(), 2));
    ASSERT_NE(a.Take("P26"), nullptr);
    a.PlaceTarget(1, 9);
    a.PlaceTarget(2, 9, 1.5f);
    a.run->Run("wait 0.3");
    a.ClearHits();
    a.run->Run("key G");
    a.run->Run("wait 5");
    for (int id : {1, 2}) {
        int blasts = 0;
        for (const play::Hit& h : a.Hits(id))
            blasts += h.record.damageType == weapons::DamageParameters::DamageType::explosion;
        EXPECT_EQ(blasts, 1) << "target " << id << " is hurt by the blast once";
    }
}

// A remote charge laid with the fire key and set off by the remote fire button (the match HUD's;
// its handler is pressed here) hurts each of two targets beside it once.
TEST_P(EveryGun, ARemoteChargeHurtsEachTargetOnce) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(GetParam(), 2));
    ASSERT_NE(a.Take("RemoteC4"), nullptr);
    a.run->Hold({"MouseLeft"}, 0.3f);
    a.run->Run("wait 1.5");
    {
        engine::DeviceScope scope(a.Device());
        std::vector<weapons::remotebomb*> laid;
        for (weapons::remotebomb* charge : engine::FindObjectsOfType<weapons::remotebomb>())
            if (charge->Object().ActiveInHierarchy()) laid.push_back(charge);
        ASSERT_EQ(laid.size(), 1u) << "one charge is laid";
        const engine::Vector3 at = laid.front()->GetTransform().Position();
        a.run->Hub(1)->GetTransform().SetPosition(at + engine::Vector3{1.5f, 0, 0});
        a.run->Hub(2)->GetTransform().SetPosition(at + engine::Vector3{-1.5f, 0, 0});
    }
    a.run->Run("wait 0.3");
    a.ClearHits();
    {
        engine::DeviceScope scope(a.Device());
        int pressed = 0;
        // The bomb was put away once its charge was laid: its register sits on a hidden gun.
        for (weapons::RemoterEventRegister* r : engine::FindObjectsOfType<weapons::RemoterEventRegister>(true))
            if (r->ListensToRemoterButton() && r->player.Get() == a.run->LocalHub()) {
                r->RemoterFodoBhai();
                ++pressed;
            }
        ASSERT_EQ(pressed, 1) << "one register answers the button";
    }
    a.run->Run("wait 2");
    for (int id : {1, 2}) {
        int blasts = 0;
        for (const play::Hit& h : a.Hits(id))
            blasts += h.record.damageType == weapons::DamageParameters::DamageType::explosion;
        EXPECT_EQ(blasts, 1) << "target " << id << " is hurt by the blast once";
    }
}

// A wall between the gun and its target stops every shot.
TEST_P(EveryGun, WallsStopShots) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(GetParam()));
    ASSERT_NE(a.Take("AKM"), nullptr);
    a.PlaceTarget(1, kTargetDistance);
    {
        engine::DeviceScope scope(a.Device());
        player::PlayerManager* me = a.run->LocalHub();
        engine::Transform& t = me->GetTransform();
        auto& wall = engine::SceneObject::Create("TestWall");
        wall.GetTransform().SetPositionAndRotation(t.Position() + t.Forward() * 2 + engine::Vector3{0, 2, 0},
                                                   t.Rotation());
        wall.AddComponent<engine::BoxCollider>().SetSize({8, 4, 0.3f});
    }
    a.Load(30, 90);
    a.run->Run("wait 0.3");
    a.ClearHits();
    Fire(a, ScriptKind::GenericShooter, 1.f);
    EXPECT_LT(a.Clip(), 30) << "the gun fired";
    EXPECT_TRUE(a.Hits().empty()) << "the wall stopped every shot";
    {
        engine::DeviceScope scope(a.Device());
        if (engine::SceneObject* wall = engine::FindObject("TestWall")) engine::Destroy(*wall);
    }
    a.run->Run("wait 0.2");
    a.Load(30, 90);
    a.ClearHits();
    Fire(a, ScriptKind::GenericShooter, 0.5f);
    EXPECT_FALSE(a.Hits().empty()) << "without the wall the shots land";
}

// A target holding the tactical shield up in front of itself takes none of the shots the shield
// stops.
TEST(Shields, AShieldInFrontStopsTheShotsItMeets) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(CharacterType::FPS));
    ASSERT_NE(a.Take("AKM"), nullptr);
    {
        engine::DeviceScope scope(a.Device());
        a.run->Hub(1)->weaponManager->OnWeaponRequested("TacticalShield");
    }
    a.run->Run("wait 1.5");
    a.PlaceTarget(1, kTargetDistance);
    a.run->Run("wait 0.3");
    {
        // The aim meets the shield first.
        engine::DeviceScope scope(a.Device());
        const engine::Ray aim = a.ViewCamera()->ViewportPointToRay({0.5f, 0.5f, 0});
        engine::RaycastHit hit;
        ASSERT_TRUE(
            engine::Physics::Raycast(aim.origin, aim.direction, hit, 20,
                                     a.run->LocalHub()->weaponManager->laserBeam->maskForOpponentDetectingRaycast));
        EXPECT_EQ(hit.collider->Tag(), "Shield");
    }
    a.Load(30, 90);
    a.ClearHits();
    Fire(a, ScriptKind::GenericShooter, 1.f);
    EXPECT_GE(30 - a.Clip(), 5) << "the gun fired";
    EXPECT_TRUE(a.Hits().empty()) << "the shield took every shot";
}

// On the carrier's own device the carrier is seen in first person: a shield raised there stops a
// bot's shots as well; lowered, it lets them by (and the carrier's own shots leave past it).
TEST(Shields, ARaisedShieldStopsABotsShotsInFirstPerson) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(CharacterType::FPS, 1, true));
    ASSERT_NE(a.Take("TacticalShield"), nullptr);
    a.PlaceTarget(1, 8);
    engine::Ref<play::HitLog> mine;
    {
        // The bot takes the player as its enemy, as its brain would.
        engine::DeviceScope scope(a.Device());
        player::PlayerManager& me = *a.run->LocalHub();
        mine = &me.Object().AddComponent<play::HitLog>();
        mine->Watch(*me.playerHealth);
        player::PlayerManager& bot = *a.run->Hub(1);
        engine::Transform* chest = me.aimTarget.Get();
        bot.GetComponent<bots::BaseScript>()->engaging = true;
        bot.GetComponent<bots::GunScript>()->AssignTarget(chest, chest);
        auto* aim = bot.GetComponent<bots::RotateToAimGunScript>();
        aim->SetTargetTransform(chest);
        aim->Activate();
    }
    auto rounds = [&] {
        engine::DeviceScope scope(a.Device());
        return a.run->Hub(1)->weaponManager->currentWeapon->CurrentAmmo();
    };
    a.run->Run("key MouseRight");  // the aim control raises the shield
    a.run->Run("wait 1");
    const int before = rounds();
    a.run->Run("wait 3");
    ASSERT_LT(rounds(), before) << "the bot fired";
    EXPECT_TRUE(mine->hits.empty()) << "the raised shield stopped every shot";

    a.run->Run("key MouseRight");
    a.run->Run("wait 3");
    EXPECT_FALSE(mine->hits.empty()) << "lowered, it lets the shots by";
}

// A bot killed in the match drops its gun; the local player picks it up (the prompt's action; its
// button is the match HUD's) and has it in hand.
TEST(DroppedGuns, ABotsDroppedGunCanBePickedUp) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(CharacterType::FPS));
    std::string dropped;
    {
        engine::DeviceScope scope(a.Device());
        player::PlayerManager* bot = a.run->Hub(1);
        player::PlayerHealth& h = *bot->playerHealth;
        h.maxHealth = h._health = 100;
        h._healthPercentage = 1;
        dropped = bot->weaponManager->currentWeaponName;
    }
    ASSERT_FALSE(dropped.empty());
    ASSERT_TRUE(a.run->Kill(1, 0));
    a.run->Run("wait 1");
    engine::Ref<weapons::WeaponForPickUp> loose;
    {
        engine::DeviceScope scope(a.Device());
        for (weapons::WeaponForPickUp* gun : engine::FindObjectsOfType<weapons::WeaponForPickUp>())
            if (gun->Object().Name() == dropped) loose = gun;
        ASSERT_TRUE(loose) << "the bot's " << dropped << " lies loose";
        a.Manager()->PickUpGun(*loose);
    }
    a.run->Run("wait 1.5");
    ASSERT_NE(a.InHand(), nullptr);
    EXPECT_EQ(a.InHand()->weaponName, dropped) << "the picked-up gun is in hand";
}

// Switching guns, dying and leaving the match in the middle of a reload or a throw log no fault
// (every driver command fails on a logged fault).
TEST_P(EveryGun, SwitchingDyingOrLeavingMidReloadOrThrowLogsNoFault) {
    play::Armoury a;
    ASSERT_TRUE(a.Open(GetParam()));
    for (const char* gun : {"P26", "Remington", "357Magnum", "RPG7"}) {
        SCOPED_TRACE(gun);
        ASSERT_NE(a.Take(gun), nullptr);
        a.Load(1, 30);
        a.run->Run("key R");
        a.run->Run("wait 0.2");
        a.Take("AKM");  // mid-reload: the slots may hold the change until the reload ends
        a.run->Run("wait 3");
        ASSERT_NE(a.Take(gun), nullptr);
        a.run->Run("key G");
        a.run->Run("wait 0.3");
        a.Take("MK18");  // mid-throw: the change may wait for the throw
        a.run->Run("wait 3");
    }
    // Dying mid-reload.
    ASSERT_NE(a.Take("M4Carbine"), nullptr);
    a.Load(1, 30);
    a.run->Run("key R");
    a.run->Run("wait 0.2");
    {
        engine::DeviceScope scope(a.Device());
        player::PlayerHealth& h = *a.run->LocalHub()->playerHealth;
        h.maxHealth = h._health = 100;
        h._healthPercentage = 1;
    }
    EXPECT_TRUE(a.run->Kill(0, 1)) << "the player died";
    a.run->Run("wait 3");
    // Leaving mid-reload and mid-throw: another match starts at once.
    {
        engine::DeviceScope scope(a.Device());
        if (a.run->hud && a.run->hud->respawn) {
            auto respawn = a.run->hud->respawn;
            respawn();
        }
    }
    a.run->Run("wait 2");
    a.run->Run("key R");
    a.run->Run("key G");
    a.run->Run("wait 0.2");
    a.run->Run("match WarehouseMaze DeathMatch");
    a.run->Run("wait 2");
}

INSTANTIATE_TEST_SUITE_P(Views, EveryGun, ::testing::Values(CharacterType::FPS, CharacterType::ThirdPerson),
                         [](const auto& info) { return ViewName(info.param); });

/// Rounds each gun spends in two seconds of held fire, by gun name.
std::map<std::string, int> RoundsInTwoSeconds(float fps, CharacterType view) {
    std::map<std::string, int> rounds;
    play::Armoury a(fps);
    EXPECT_TRUE(a.Open(view));
    for (const GunRow& gunRow : HandGuns(a, Delivery::Ray)) {
        const GunRow* row = &gunRow;
        weapons::WeaponCommonProperties* gun = a.Take(row->name);
        if (!gun) {
            ADD_FAILURE() << row->name << " not taken";
            continue;
        }
        // Enough in the clip that two seconds never empty it.
        a.Load(1000, 0);
        a.run->Run("wait 0.3");
        Fire(a, row->script, 2.f);
        rounds[row->name] = 1000 - a.Clip();
        a.run->Run("wait 1");
    }
    return rounds;
}

// The rate of fire is the gun's own: the same at 30 and 144 frames a second and in both views.
TEST(GunRates, TheRateOfFireIsTheSameAtAnyFrameRateAndInBothViews) {
    const std::map<std::string, int> base = RoundsInTwoSeconds(60, CharacterType::FPS);
    for (auto [fps, view] :
         {std::pair{30.f, CharacterType::FPS}, std::pair{144.f, CharacterType::FPS},
          std::pair{30.f, CharacterType::ThirdPerson}, std::pair{144.f, CharacterType::ThirdPerson}}) {
        const std::map<std::string, int> other = RoundsInTwoSeconds(fps, view);
        for (const auto& [name, n] : base) {
            SCOPED_TRACE(name + " at " + std::to_string(static_cast<int>(fps)) + " fps, " + ViewName(view));
            ASSERT_TRUE(other.count(name));
            const int m = other.at(name);
            EXPECT_GE(n, 1);
            // Within a shot, or a tenth of the count for the fastest guns.
            EXPECT_LE(std::abs(m - n), std::max(1, n / 10));
        }
    }
}

}  // namespace

}  // namespace armoury_test
