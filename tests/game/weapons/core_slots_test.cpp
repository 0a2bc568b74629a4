/*
 * Drives a player's weapon slots and checks when switching is allowed, which gun an ammunition
 * write reaches, when the count text is refreshed and how a climb hides the gun. Control goes
 * through the slots or a weapon request, then simulated time is stepped with Run or Frame, and
 * results are read from the hubs and scripts of the first-person and third-person guns. In these
 * tests index 0 is the Pistol and index 1 the Rifle, in both the gun arrays and WeaponsAmmo. The
 * later tests touch pickups directly and read the same slots to see who was credited.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/scene/pool.h"
#include "game/match/game_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/weapons/core_fixture.h"
#include "game/weapons/scene_pickups.h"

namespace core_slots_test {

using namespace coretest;

namespace {

class SlotsTest : public CoreTest {
protected:
    /// The Rifle in hand and the switch interval over.
    Player Armed(Kind kind = Kind::Offline) {
        Progress("Rifle");
        Player p = Started(kind);
        Run(2.1f);
        return p;
    }
};

/// Counts the refreshes of the ammunition text.
class CountingCommand : public foundation::ICommand {
public:
    int runs = 0;
    void Execute() override { ++runs; }
};

}  // namespace

TEST_F(SlotsTest, SwitchingIsNeverAllowedBeforeNextselect) {
    Player p = MakePlayer(Kind::Remote);
    std::vector<bool> ability;
    p.slots->switchWeaponAbilityChanged.Add([&](bool can) { ability.push_back(can); });
    p.slots->SetCanSwitch(false);
    // The time is one second ahead, so the true asked for next is held back: still refused at 0.9
    // s and granted by 1.1 s, with no second call to SetCanSwitch.
    p.slots->nextselect = engine::Time::Now() + 1;
    p.slots->SetCanSwitch(true);
    EXPECT_FALSE(p.slots->CanSwitch());
    Run(0.9f);
    EXPECT_FALSE(p.slots->CanSwitch());
    Run(0.2f);
    EXPECT_TRUE(p.slots->CanSwitch());
    // Just two events are expected. The early request for true must not raise one of its own, or
    // listeners would enable switching too soon.
    EXPECT_EQ(ability, (std::vector<bool>{false, true}));
}

TEST_F(SlotsTest, MagazineWritesDuringAChangeAreDropped) {
    Player p = Armed();
    p.manager->OnWeaponRequested("Pistol");
    // The change away from the Rifle is still running, so the 5 must land on neither gun: the
    // Pistol keeps its 12 and the Rifle its 30.
    p.slots->SetCurrentAmmo(5);
    EXPECT_EQ(p.tps[0].hub->CurrentAmmo(), 12);
    EXPECT_EQ(p.tps[1].hub->CurrentAmmo(), 30);
    // After 0.6 s the Pistol is in hand, and the same write now reaches both of its views.
    Run(0.6f);
    p.slots->SetCurrentAmmo(5);
    EXPECT_EQ(p.fps[0].hub->CurrentAmmo(), 5);
    EXPECT_EQ(p.tps[0].hub->CurrentAmmo(), 5);
}

TEST_F(SlotsTest, AReloadThatEndsAfterItsGunWasPutAwayCountsForThatGunOnly) {
    Player p = Armed();
    p.slots->SetCurrentAmmo(3);
    p.slots->UpdateCurrentWeaponAmmo(90);
    p.slots->WeaponsAmmo[0] = 36;
    p.manager->OnWeaponRequested("Pistol");

    // The rifle's reload began just before the change and ends during it...
    Run(0.3f);
    // The Rifle held 3 rounds with 90 in reserve, so a full reload moves 27: 30 in the magazine
    // and 90 - 27 = 63 left. Writes that name their gun get through during a change, unlike a
    // plain SetCurrentAmmo.
    p.slots->UpdateWeaponAmmoOf("Rifle", 63);
    p.slots->SetCurrentAmmoOf("Rifle", 30);
    for (Gun* g : {&p.fps[1], &p.tps[1]}) {
        EXPECT_EQ(g->hub->CurrentAmmo(), 30);
        EXPECT_EQ(g->hub->TotalAmmo(), 63);
    }
    EXPECT_EQ(p.slots->WeaponsAmmo[1], 63);

    // ...or once the pistol is in hand: the pistol's counts stay.
    Run(0.3f);
    ASSERT_EQ(p.InHand(), "Pistol");
    // A reserve of 33 differs from the earlier 63, so the checks below can tell this write from
    // the one made during the change.
    p.slots->UpdateWeaponAmmoOf("Rifle", 33);
    p.slots->SetCurrentAmmoOf("Rifle", 30);
    EXPECT_EQ(p.tps[1].hub->TotalAmmo(), 33);
    EXPECT_EQ(p.slots->WeaponsAmmo[1], 33);
    EXPECT_EQ(p.slots->WeaponsAmmo[0], 36);
    for (Gun* g : {&p.fps[0], &p.tps[0]}) {
        EXPECT_EQ(g->hub->CurrentAmmo(), 12);
        EXPECT_EQ(g->hub->TotalAmmo(), 36);
    }
    // The slots' own magazine count still holds the 3 written before the change; the 30 given to
    // the Rifle by name must not leak into it.
    EXPECT_EQ(p.slots->CurrentAmmo(), 3) << "the magazine of the gun in hand is not the rifle's";

    // The gun in hand's own writes go the usual way.
    p.slots->SetCurrentAmmoOf("Pistol", 11);
    p.slots->UpdateWeaponAmmoOf("Pistol", 24);
    EXPECT_EQ(p.tps[0].hub->CurrentAmmo(), 11);
    EXPECT_EQ(p.tps[0].hub->TotalAmmo(), 24);
    EXPECT_EQ(p.slots->CurrentAmmo(), 11);
    EXPECT_EQ(p.slots->WeaponsAmmo[0], 24);
}

TEST_F(SlotsTest, TheAmmoTextIsRebuiltOnlyWhenACountChanged) {
    Player p = Armed();
    auto counter = std::make_shared<CountingCommand>();
    p.slots->ammoUpdaterCommand = counter;
    p.slots->UpdateCurrentWeaponAmmo(90);
    p.slots->SetCurrentAmmo(30);
    // The baseline is read after both counts have known values, 90 and 30, so refreshes caused by
    // the setup don't matter.
    const int before = counter->runs;
    p.slots->SetCurrentAmmo(29);
    EXPECT_EQ(counter->runs, before + 1);
    // The counts are still 29 and 90 here, so asking for the text again must not run the command.
    p.slots->SetAmmoTextInGamePlayUi();
    EXPECT_EQ(counter->runs, before + 1);

    p.slots->UpdateCurrentWeaponAmmo(-1);
    p.slots->SetCurrentAmmo(28);
    EXPECT_EQ(counter->runs, before + 1) << "a reserve of -1 is never shown";
}

TEST_F(SlotsTest, TheTextShowsTheLocalPlayersGunAndNothingForAMeleeGun) {
    weapons::UpdateCurrentGunAmmoTextInUI2 text;
    text.Execute();
    EXPECT_EQ(text.Text(), "") << "no match";

    Player p = Armed();
    auto& game = engine::SceneObject::Create("GameManager").AddComponent<match::GameManager>();
    auto& holder = engine::SceneObject::Create("Local");
    holder.SetActive(false);
    // The hub gets only its weapon manager. The text needs the chain from game manager to local
    // player's hub, weapon manager and current weapon.
    auto& hub = holder.AddComponent<player::PlayerManager>();
    hub.weaponManager = p.manager;
    game.SetLocalPlayerProperty(&hub);
    ASSERT_EQ(game.LocalPlayer(), &hub);

    text.Execute();
    EXPECT_EQ(text.Text(), "30/90");
    // Only the type changes while the counts stay at 30 and 90, so the empty text can come from
    // nothing else.
    p.manager->currentWeapon->weaponType = weapons::WeaponType::Melee;
    text.Execute();
    EXPECT_EQ(text.Text(), "");
}

TEST_F(SlotsTest, ClimbingHidesTheFirstPersonGunAndTheEndOfTheClimbShowsIt) {
    Player p = Armed();
    engine::SceneObject& rifle = p.fps[1].hub->Object();
    p.slots->hideweapons = true;
    // Hiding has two stages: by 0.1 s the script has been told to retract but the object is still
    // active, and by 0.25 s it is inactive. oldhideweapons then matches the request.
    Run(0.1f);
    EXPECT_EQ(p.fps[1].script->retracts, 1);
    EXPECT_TRUE(rifle.ActiveSelf());
    Run(0.15f);
    EXPECT_FALSE(rifle.ActiveSelf());
    EXPECT_TRUE(p.slots->oldhideweapons);
    EXPECT_TRUE(p.tps[1].hub->Object().ActiveSelf()) << "the third-person gun stays";

    // Arming the player may already have counted a normal pose, so only the increase from here is
    // checked.
    const int normals = p.fps[1].script->normals;
    p.slots->hideweapons = false;
    Run(0.1f);
    EXPECT_FALSE(rifle.ActiveSelf());
    Run(0.15f);
    EXPECT_TRUE(rifle.ActiveSelf());
    EXPECT_EQ(p.fps[1].script->normals, normals + 1);
    EXPECT_EQ(p.fps[1].script->retracts, 1);
}

TEST_F(SlotsTest, PickedUpAmmunitionTellsTheGunInHand) {
    Player p = Armed();
    p.slots->WeaponsAmmo = {0, 10, 0};
    p.slots->PickAmmo(1, 15);
    EXPECT_EQ(p.slots->WeaponsAmmo[1], 25);
    // The script receives the slot's new total, 10 + 15 = 25, and not the 15 rounds picked up.
    EXPECT_EQ(p.fps[1].script->pickedAmmo, 25);
    EXPECT_EQ(p.tps[1].script->pickedAmmo, 25);

    p.slots->PickAmmo(0, 5);
    EXPECT_EQ(p.slots->WeaponsAmmo[0], 5);
    EXPECT_EQ(p.tps[0].script->pickedAmmo, -1) << "a gun not in hand only gets the rounds";
    // Index 9 lies outside the three slots, so the call must change nothing and must not grow the
    // list.
    p.slots->PickAmmo(9, 5);
    EXPECT_EQ(p.slots->WeaponsAmmo, (std::vector<int>{5, 25, 0}));
}

TEST_F(SlotsTest, DeathStopsTheClimbCheckUntilTheNextLife) {
    Player p = Armed();
    p.slots->OnPlayerDied();
    EXPECT_TRUE(p.slots->IsPlayerDied());
    p.slots->hideweapons = true;
    // This wait is longer than the 0.25 s in which a living player's gun is hidden, so an active
    // gun means the check is stopped.
    Run(0.3f);
    EXPECT_TRUE(p.fps[1].hub->Object().ActiveSelf());
    (*match::GameManager::gameRestart)();
    EXPECT_FALSE(p.slots->IsPlayerDied());
    // hideweapons is still true from before the restart, so the gun is hidden without a new
    // request.
    Run(0.3f);
    EXPECT_FALSE(p.fps[1].hub->Object().ActiveSelf());
}

// ---- pickups placed in the maze ----

namespace {

class PickupTest : public SlotsTest {
protected:
    /// The player's slots on an object named as the scene's player, with its movement controller.
    Player Walker() {
        Player p = MakePlayer(Kind::Offline);
        p.root->SetName("playerController");
        p.root->AddComponent<player::playercontroller>();
        p.slots->WeaponsAmmo = {0, 0, 0};
        p.slots->grenade = 2;
        return p;
    }
    template <class T>
    T& Place(const char* name) {
        auto& object = engine::SceneObject::Create(name);
        // The trigger collider is added before the pickup component, so the pickup finds it
        // already on its object.
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        return object.AddComponent<T>();
    }
    engine::Collider& Toucher(const char* tag) {
        auto& object = engine::SceneObject::Create("Toucher");
        object.SetTag(tag);
        return object.AddComponent<engine::BoxCollider>();
    }
};

}  // namespace

TEST_F(PickupTest, AClipAddsRoundsToItsSlotAndGoesAway) {
    Player p = Walker();
    auto& clip = Place<weapons::TriggerClip>("Clip");
    clip.weaponNumber = 1;
    clip.ammo = 30;
    Frame();
    clip.OnTriggerEnter(Toucher("Untagged"));
    EXPECT_EQ(p.slots->WeaponsAmmo[1], 0);
    // The handler is called directly, so no physics overlap is needed; the tag alone decides
    // whether the touch counts.
    clip.OnTriggerEnter(Toucher("Player"));
    EXPECT_EQ(p.slots->WeaponsAmmo[1], 30);
    EXPECT_FALSE(clip.Object().ActiveSelf());

    // A clip from the pool goes back to it.
    auto& pool = engine::SceneObject::Create("Bullet").AddComponent<engine::Pool>();
    pool.poolName = "Bullet";
    auto template_ = engine::SceneObject::CreateTemplate("ClipTemplate");
    template_->AddComponent<engine::BoxCollider>().SetTrigger(true);
    // weaponNumber is left alone here, and the 5 rounds are expected in slot 0.
    template_->AddComponent<weapons::TriggerClip>().ammo = 5;
    engine::SceneObject& spawned = pool.Spawn(*template_);
    Frame();
    spawned.GetComponent<weapons::TriggerClip>()->OnTriggerEnter(Toucher("Player"));
    EXPECT_FALSE(pool.IsSpawned(spawned));
    EXPECT_EQ(p.slots->WeaponsAmmo[0], 5);
}

TEST_F(PickupTest, AGrenadeAddsOneAndAGunStandOnlyPlaysItsSound) {
    Player p = Walker();
    auto& grenade = Place<weapons::grenadepickup>("Grenade");
    auto& stand = Place<weapons::TriggerWeapon>("Stand");
    Frame();
    grenade.OnTriggerEnter(Toucher("Player"));
    // The second touch comes in the same frame, while the pickup object still exists, so the
    // pickup itself must remember it was taken: 2 becomes 3, not 4.
    grenade.OnTriggerEnter(Toucher("Player"));
    stand.OnTriggerEnter(Toucher("Player"));
    EXPECT_EQ(p.slots->grenade, 3) << "taken once";
    // Refs are taken before the frame because they read as empty once their object is destroyed,
    // whereas the plain references would dangle.
    engine::Ref<engine::SceneObject> grenadeObject = &grenade.Object(), standObject = &stand.Object();
    Frame();
    EXPECT_FALSE(grenadeObject);
    EXPECT_FALSE(standObject);
    EXPECT_EQ(p.slots->WeaponsAmmo, (std::vector<int>{0, 0, 0}));
}

TEST_F(PickupTest, AConfiguredPlayerIsCreditedWhoeverTouchesThePickup) {
    Player walker = Walker();
    Player other = MakePlayer(Kind::Offline);
    // The players start from different counts, 0 and 2, so the results 1 and 2 show which of them
    // got the grenade.
    other.slots->grenade = 0;
    auto& grenade = Place<weapons::grenadepickup>("Grenade");
    grenade.player = other.root;
    Frame();
    grenade.OnTriggerEnter(Toucher("Player"));
    EXPECT_EQ(other.slots->grenade, 1);
    EXPECT_EQ(walker.slots->grenade, 2);
}

}  // namespace core_slots_test
