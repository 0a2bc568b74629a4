/*
 * Checks what passes between the copies of one player: actions of the owner go out through the
 * twin, and messages from other devices come in through the manager's mediator and are replayed on
 * the guns. Which way is open depends on the kind of player, as remote copies replay while offline
 * players and bots ignore replays. Ammunition counts, bought ammunition, picked-up guns and their
 * upgrade steps are followed into the hubs of both views and into the slots. The twin's sent list
 * keeps messages in order, so tests clear it when only the later ones matter.
 */
#include <gtest/gtest.h>

#include "game/weapons/core_fixture.h"
#include "game/weapons/weapon_scripts.h"

namespace core_network_test {

using namespace coretest;

namespace {

class NetworkTest : public CoreTest {
protected:
    /// A remote copy with the named gun in hand, as another device told it.
    Player RemoteHolding(std::uint8_t id) {
        // RemoteC4 is added at index 3 for the test of the remoter. The change takes effect at
        // once, so the copy can be used without a Run, and 255 leaves the gun at its default
        // parameters.
        Player p = MakePlayer(Kind::Remote, {"Pistol", "Rifle", "FragGrenade", "RemoteC4"});
        p.manager->Mediator()->OnWeaponChangedListener(id, 255);
        return p;
    }
};

}  // namespace

TEST_F(NetworkTest, ARemoteCopyReplaysWhatArrivesOnTheGunInHand) {
    Player p = RemoteHolding(kPistolId);
    std::vector<std::string> triggers;
    p.tps[0].hub->stateChangeTrigger.Add([&](const std::string& t) { triggers.push_back(t); });
    auto* mediator = p.manager->Mediator().get();
    mediator->OnWeaponFire();
    mediator->OnWeaponReload();
    mediator->OnThrowGrenade();
    p.manager->TriggerStateChange("Shield");
    EXPECT_EQ(p.tps[0].script->fires, 1);
    EXPECT_EQ(p.tps[0].script->reloads, 1);
    EXPECT_EQ(p.tps[0].script->throws, 1);
    EXPECT_EQ(triggers, std::vector<std::string>{"Shield"});
    EXPECT_EQ(p.tps[1].script->fires, 0);

    // The remoter is routed to the RemoteC4 gun whatever is in hand, so the pistol's count must
    // stay at the one shot from before.
    mediator->OnRemoterFire();
    EXPECT_EQ(p.tps[3].script->fires, 1) << "the charge goes off";
    EXPECT_EQ(p.tps[0].script->fires, 1) << "not a shot of the pistol in hand";
}

TEST_F(NetworkTest, TheOwnersOwnCopiesIgnoreReplays) {
    Progress("Pistol");
    for (Kind kind : {Kind::Offline, Kind::Bot}) {
        // The bot draws from this list and the offline player from the saved progress. Both name
        // the pistol, so one loop body serves both kinds.
        progress_->aiNeApvaniGuns = {"Pistol"};
        Player p = Started(kind, {"Pistol", "RemoteC4"});
        ASSERT_EQ(p.InHand(), "Pistol");
        auto* mediator = p.manager->Mediator().get();
        mediator->OnWeaponFire();
        mediator->OnWeaponReload();
        mediator->OnRemoterFire();
        // Only two guns are made here, so index 1 is RemoteC4. The counters never go down, so a
        // sum of 0 means that none of them moved.
        EXPECT_EQ(p.tps[0].script->fires + p.tps[0].script->reloads + p.tps[1].script->fires, 0);
    }
}

TEST_F(NetworkTest, AGrenadeThrowWithAPoseGoesToTheGrenadeThrower) {
    Player p = RemoteHolding(kGrenadeId);
    // Called before a thrower exists: without the component the pose has nowhere to go, and the
    // script must not throw either.
    p.manager->OnThrowGrenade({1, 2, 3}, {0, 0, 1});
    EXPECT_EQ(p.tps[2].script->throws, 0) << "no thrower on the grenade gun: ignored";

    auto& thrower = p.tps[2].hub->Object().AddComponent<weapons::throwgrenade>();
    // The pose is stored on the thrower and the script throws once, so a replay needs both parts
    // on the same gun object.
    p.manager->Mediator()->OnThrowGrenade({1, 2, 3}, {0, 0, 1});
    EXPECT_EQ(thrower.origin, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(thrower.lookDirection, (engine::Vector3{0, 0, 1}));
    EXPECT_EQ(p.tps[2].script->throws, 1);
}

TEST_F(NetworkTest, TheOwnersActionsTravelThroughTheTwin) {
    Progress("Rifle");
    Player p = Started(Kind::OnlineLocal);
    p.slots->FireWeapon();
    p.slots->ReloadWeapon();
    p.slots->RemoterFire();
    // The two overloads send different messages: with a pose it is "grenade at", without one plain
    // "grenade".
    p.manager->ThrowGrenade({0, 1, 0}, {0, 0, 1});
    p.manager->ThrowGrenade();
    EXPECT_EQ(p.twin->sent, (std::vector<std::string>{"fire", "reload", "remoter", "grenade at", "grenade"}));
    EXPECT_EQ(p.tps[1].script->fires + p.fps[1].script->fires, 0) << "nothing replays on the shooter's copy";
}

TEST_F(NetworkTest, ReceivedCountsRefillBothHubsOfThatGun) {
    Progress("Rifle");
    Player p = Started(Kind::Offline);
    // Magazine and reserve are pooled and the magazine filled first: 4 + 30 = 34 gives 12 in the
    // pistol's magazine and 22 in reserve. The rifle is in hand, so the id decides which gun is
    // refilled.
    p.manager->ReceiveWeaponAmmoCount(kPistolId, 4, 30);
    for (Gun* g : {&p.fps[0], &p.tps[0]}) {
        EXPECT_EQ(g->hub->CurrentAmmo(), 12);
        EXPECT_EQ(g->hub->TotalAmmo(), 22);
        EXPECT_EQ(g->script->current, 12);
    }
    p.manager->ReceiveWeaponAmmoCount(99, 1, 1);
    EXPECT_EQ(p.tps[1].hub->CurrentAmmo(), 30);
}

TEST_F(NetworkTest, BoughtAmmunitionFillsBothHubsAndGrenadesCountWithoutAGrenadeGun) {
    Progress().ammoCount.Add("FragGrenade", 5);
    Player p = Started(Kind::Offline, {"Pistol", "Rifle"});
    EXPECT_EQ(p.slots->grenade, 5) << "the saved grenades";
    // This player has no grenade gun, so the purchase can only show in the slots' count: 5 + 10 =
    // 15.
    p.manager->AmmoPurchased("FragGrenade", 10);
    EXPECT_EQ(p.slots->grenade, 15);

    for (Gun* g : {&p.fps[0], &p.tps[0]}) g->hub->UpdateAmmoCount(2, 0);
    // The 24 rounds join the 2 in the magazine: 26 in all, 12 loaded and 14 in reserve.
    p.manager->AmmoPurchased("Pistol", 24);
    for (Gun* g : {&p.fps[0], &p.tps[0]}) {
        EXPECT_EQ(g->hub->CurrentAmmo(), 12);
        EXPECT_EQ(g->hub->TotalAmmo(), 14);
    }

    // A new player starts from 5 again, so the purchase above raised the count in the slots and
    // not the saved one.
    Player fresh = MakePlayer(Kind::Offline, {"Pistol"});
    EXPECT_EQ(fresh.slots->grenade, 5);
    progress_->Gamedata().ammoCount.Remove("FragGrenade");
    Player unsaved = MakePlayer(Kind::Offline, {"Pistol"});
    EXPECT_EQ(unsaved.slots->grenade, 3) << "the catalogue's grenades";
}

TEST_F(NetworkTest, PickingUpTheGunInHandSendsTheNoticeAndTakesItsLevelButChangesNothing) {
    Progress("Rifle");
    Player p = Started(Kind::OnlineLocal);
    Run(2.1f);
    // The gun is already in hand, so the pickup notice goes out without a change message, while
    // the dropped gun's step 2 is still taken over.
    p.manager->PickUpGunOf(4, "40", kRifleId, 2, "Rifle");
    EXPECT_EQ(p.twin->sent, (std::vector<std::string>{"pickup 4 40"}));
    EXPECT_EQ(p.tps[1].hub->UpgradeLevel(), 2);
    EXPECT_EQ(p.fps[1].hub->UpgradeLevel(), -1) << "only the third-person gun takes the level";
    Run(0.6f);
    EXPECT_EQ(p.InHand(), "Rifle");

    // Accepted just 0.6 s after the first pickup, because that one started no change. The message
    // "change 1 0" carries the step of the dropped gun.
    p.manager->PickUpGunOf(4, "41", kPistolId, 0, "Pistol");
    Run(0.6f);
    EXPECT_EQ(p.InHand(), "Pistol");
    EXPECT_EQ(p.twin->sent, (std::vector<std::string>{"pickup 4 40", "pickup 4 41", "change 1 0"}));
}

TEST_F(NetworkTest, TheSlotsCountsReachBothHubsWithoutWakingTheScripts) {
    Progress("Rifle");
    Player p = Started(Kind::Offline);
    // The count is taken after the start, whose own updates must not blur the comparison.
    const int updates = p.tps[1].script->ammoUpdates;
    // One call sets the magazine and the other the reserve, and both act on the gun in hand, here
    // slot 1.
    p.slots->SetCurrentAmmo(7);
    p.slots->UpdateCurrentWeaponAmmo(40);
    for (Gun* g : {&p.fps[1], &p.tps[1]}) {
        EXPECT_EQ(g->hub->CurrentAmmo(), 7);
        EXPECT_EQ(g->hub->TotalAmmo(), 40);
    }
    EXPECT_EQ(p.tps[1].script->ammoUpdates, updates) << "the other view picks them up when it is shown";
    EXPECT_EQ(p.slots->WeaponsAmmo[1], 40);

    std::vector<std::string> pickups;
    p.manager->onYouPickedUpWeaponOf.Add(
        [&](int id, const std::string& pickup) { pickups.push_back(std::to_string(id) + ":" + pickup); });
    p.manager->Mediator()->ReceiveYouPickedUpWeaponOf(3, "30");
    EXPECT_EQ(pickups, std::vector<std::string>{"3:30"});
}

TEST_F(NetworkTest, AfterARespawnAPickedUpGunIsAnnouncedAtNoStepAgain) {
    Progress("Rifle");
    Player p = Started(Kind::OnlineLocal);
    Run(2.1f);
    p.manager->PickUpGunOf(4, "40", kPistolId, 0, "Pistol");
    Run(0.6f);
    ASSERT_EQ(p.InHand(), "Pistol");
    // Removes the messages of the pickup, so that the next comparison sees a single announcement.
    p.twin->sent.clear();
    p.manager->SendCurrentWeaponName();
    EXPECT_EQ(p.twin->sent, std::vector<std::string>{"change 1 0"}) << "the dropped gun's step while it lives";

    p.manager->OnPlayerDied();
    // The respawn reloads the pistol from the saved progress. No step is saved for it, so its
    // level falls back from 0 to none and travels as 255.
    p.manager->OnPlayerSpawned();
    p.twin->sent.clear();
    p.manager->SendCurrentWeaponName();
    EXPECT_EQ(p.twin->sent, std::vector<std::string>{"change 1 255"})
        << "no saved step: the other devices compute the default damage, as the owner does";
    EXPECT_EQ(p.tps[0].hub->Damage(), 10);
}

}  // namespace core_network_test
