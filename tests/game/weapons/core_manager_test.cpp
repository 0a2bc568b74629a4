/*
 * Drives the weapon manager of offline, online, remote and bot players through spawning, the
 * freeze time, gun changes, death, round restarts and view changes. A test sets the saved progress
 * first, because the player takes up its equipped gun from it, and then makes the player, calls
 * the manager and lets time pass with Run. Results are read from the gun in hand, from the hubs
 * and scripts of the first-person and third-person guns, and from the messages collected in the
 * twin's sent list. Waits are chosen just below and just above a delay, so changing a delay in the
 * manager means changing the sums here too.
 */
#include <gtest/gtest.h>

#include "game/weapons/core_fixture.h"
#include "game/weapons/laser_beam.h"

namespace core_manager_test {

using namespace coretest;
using player::CameraMode;

namespace {

class ManagerTest : public CoreTest {
protected:
    /// Past the switch interval of the last accepted change.
    void Settle() { Run(2.1f); }
    // Reads the flags in slot order, so one comparison covers the whole set and a failure shows
    // which slot differs.
    static std::vector<bool> Authority(const std::vector<Gun>& guns) {
        std::vector<bool> out;
        for (const Gun& g : guns) out.push_back(g.script->HasAuthorityToUse());
        return out;
    }
    using Flags = std::vector<bool>;
};

}  // namespace

// The default player holds pistol, rifle and grenade in that order, so index 1 means the rifle in
// both fps and tps.
TEST_F(ManagerTest, TheTablesFollowTheSlotsOnEveryKindOfCopy) {
    Player local = MakePlayer(Kind::Offline);
    EXPECT_EQ(local.manager->weapons.size(), 3u);
    EXPECT_EQ(local.manager->weaponsThirdPerson.size(), 3u);
    EXPECT_EQ(local.manager->weaponIndexes, (std::vector<std::uint8_t>{kPistolId, kRifleId, kGrenadeId}));
    EXPECT_EQ(local.manager->weaponIdMapping.at(kRifleId), "Rifle");
    EXPECT_EQ(local.tps[1].hub->Object().Name(), "Rifle") << "gun objects take their weapon's name";
    EXPECT_EQ(local.fps[1].hub->Object().Name(), "Rifle");

    // Copies that are not the local player get no first-person guns, which leaves weapons and the
    // slots' Weapons empty. The third-person table and the id list are still filled, since a gun
    // id told by another device has to be found there.
    for (Kind kind : {Kind::Remote, Kind::Bot}) {
        Player other = MakePlayer(kind);
        EXPECT_TRUE(other.manager->weapons.empty());
        EXPECT_TRUE(other.slots->Weapons.empty());
        EXPECT_EQ(other.manager->weaponsThirdPerson.size(), 3u);
        EXPECT_EQ(other.manager->weaponIndexes.size(), 3u);
    }
}

TEST_F(ManagerTest, GunsActOnlyAfterTheFreezeTimeAndABotsThirdPersonGunsFromTheStart) {
    Player local = MakePlayer(Kind::Offline);
    Player bot = MakePlayer(Kind::Bot);
    Player remote = MakePlayer(Kind::Remote);
    // Read before the freeze time ends, so these flags come from the creation of the players
    // alone.
    EXPECT_EQ(Authority(local.fps), (Flags{false, false, false}));
    EXPECT_EQ(Authority(local.tps), (Flags{false, false, false}));
    EXPECT_EQ(Authority(bot.tps), (Flags{true, true, true}));
    EXPECT_EQ(Authority(remote.tps), (Flags{false, false, false}));

    for (Player* p : {&local, &bot, &remote}) p->manager->OnFreezeTimePassed();
    // The two runs bracket a delay of about one second: at 0.9 s the guns are still held back, at
    // 1.1 s they may act.
    Run(0.9f);
    EXPECT_EQ(Authority(local.tps), (Flags{false, false, false}));
    Run(0.2f);
    EXPECT_EQ(Authority(local.fps), (Flags{true, true, true}));
    EXPECT_EQ(Authority(local.tps), (Flags{true, true, true}));
    EXPECT_EQ(Authority(remote.tps), (Flags{false, false, false})) << "a remote copy never acts";
}

TEST_F(ManagerTest, TheLocalPlayerTakesUpTheEquippedPrimaryGun) {
    // Both names go into the weapon set and the rifle is the one drawn. The grenade is left out,
    // so its hub must stay locked further down.
    Progress("Rifle", "Pistol");
    Player p = MakePlayer(Kind::Offline);
    Run(0.4f);
    EXPECT_EQ(p.InHand(), "") << "shown only after the old gun had 0.5 s to go away";
    Run(0.2f);
    EXPECT_EQ(p.InHand(), "Rifle");
    EXPECT_EQ(p.manager->currentWeapon.Get(), p.fps[1].hub) << "the first-person gun is in hand in that view";
    EXPECT_TRUE(p.fps[1].hub->Object().ActiveSelf());
    // Both views of the rifle are switched on together, although just one of the two hubs counts
    // as the gun in hand.
    EXPECT_TRUE(p.tps[1].hub->Object().ActiveSelf());
    EXPECT_FALSE(p.fps[0].hub->Object().ActiveSelf());
    EXPECT_EQ(p.fps[1].script->normals, 1);
    EXPECT_TRUE(p.fps[0].hub->isUnlockedInMission) << "in the weapon set";
    EXPECT_TRUE(p.tps[1].hub->isUnlockedInMission);
    EXPECT_FALSE(p.tps[2].hub->isUnlockedInMission);
}

TEST_F(ManagerTest, ABotDrawsItsGunFromTheBotListAtStepZeroAndAnnouncesStepZero) {
    // The saved level 2 is there to be ignored: the bot must come out at step 0 with damage 22,
    // not with the values of step 2.
    Progress().upgradeLevel.Add("Rifle", 2);
    progress_->aiNeApvaniGuns = {"Rifle"};
    Player bot = Started(Kind::RelayBot);
    EXPECT_EQ(bot.manager->aiNiGun, "Rifle");
    EXPECT_EQ(bot.InHand(), "Rifle");
    EXPECT_EQ(bot.tps[1].hub->UpgradeLevel(), 0);
    EXPECT_EQ(bot.tps[1].hub->Damage(), 22);

    // A message reads "change", gun id, step, so "change 2 0" is the rifle at step 0. The first
    // one is out by 5.2 s and both repeats by 7.2 s.
    bot.manager->Initialization();
    Run(5.2f);
    EXPECT_EQ(bot.twin->sent, (std::vector<std::string>{"change 2 0"}));
    Run(2);
    EXPECT_EQ(bot.twin->sent, (std::vector<std::string>{"change 2 0", "change 2 0", "change 2 0"}));
}

TEST_F(ManagerTest, TheOwnerAnnouncesItsGunThreeTimesAndARemoteCopyNever) {
    Progress("Pistol");
    Player local = Started(Kind::OnlineLocal);
    Player remote = Started(Kind::Remote);
    local.manager->Initialization();
    remote.manager->Initialization();
    // The first announcement falls at 2 + 3 = 5 s, between the checks at 4.9 s and 5.1 s. The two
    // repeats have followed by 6.6 s.
    Run(4.9f);
    EXPECT_TRUE(local.twin->sent.empty()) << "2 s, then 3 s once the player's events are wired";
    Run(0.2f);
    // A gun without a step has level -1, and -1 held in an unsigned byte is 255.
    EXPECT_EQ(local.twin->sent, (std::vector<std::string>{"change 1 255"})) << "no step travels as 255";
    Run(1.5f);
    EXPECT_EQ(local.twin->sent.size(), 3u);
    EXPECT_TRUE(remote.twin->sent.empty());
}

TEST_F(ManagerTest, ASecondRequestWithinTheSwitchIntervalIsDropped) {
    Progress("Rifle");
    Player p = Started(Kind::OnlineLocal);
    Settle();
    p.manager->OnWeaponRequested("Pistol");
    Run(1);
    // This comes 1 s after the accepted request. Had it been queued instead of dropped, a second
    // message or the grenade would show up at the check 2.4 s after the first request.
    p.manager->OnWeaponRequested("FragGrenade");
    Run(1.4f);
    EXPECT_EQ(p.InHand(), "Pistol");
    EXPECT_EQ(p.twin->sent, (std::vector<std::string>{"change 1 255"}));

    Run(0.3f);  // 2.5 s after the accepted request, and its sequence is over
    p.manager->OnWeaponRequested("FragGrenade");
    Run(0.6f);
    EXPECT_EQ(p.InHand(), "FragGrenade");
}

TEST_F(ManagerTest, TheOwnersChangeTellsOthersRetractsWaitsAndShowsTheNewGun) {
    Progress("Rifle");
    Player p = Started(Kind::OnlineLocal);
    // Lets the interval of the start's own gun change run out, otherwise the request below would
    // be dropped.
    Settle();
    std::vector<bool> ability;
    // Added after the start has settled, so the list records just the lock and the unlock of the
    // change under test.
    p.slots->switchWeaponAbilityChanged.Add([&](bool can) { ability.push_back(can); });

    p.manager->OnWeaponRequested("Pistol");
    // Message, retract and lock happen inside the request itself, before any time passes. Other
    // devices therefore hear of the change half a second before the owner shows the new gun.
    EXPECT_EQ(p.twin->sent, (std::vector<std::string>{"change 1 255"}));
    EXPECT_EQ(p.fps[1].script->retracts, 1);
    EXPECT_EQ(p.tps[1].script->retracts, 1);
    EXPECT_FALSE(p.slots->CanSwitch());
    // The old gun stays in hand at 0.45 s and is replaced by 0.55 s, around the 0.5 s it gets to
    // go away.
    Run(0.45f);
    EXPECT_EQ(p.InHand(), "Rifle");
    Run(0.1f);
    EXPECT_EQ(p.InHand(), "Pistol");
    EXPECT_FALSE(p.fps[1].hub->Object().ActiveSelf());
    EXPECT_FALSE(p.tps[1].hub->Object().ActiveSelf());
    EXPECT_EQ(p.fps[0].script->normals, 1);
    EXPECT_EQ(p.tps[0].script->normals, 1);
    // Still locked at 0.45 + 0.1 + 1.8 = 2.35 s and free at 2.65 s, so the lock outlasts the swap
    // by about two seconds.
    Run(1.8f);
    EXPECT_FALSE(p.slots->CanSwitch());
    Run(0.3f);
    EXPECT_TRUE(p.slots->CanSwitch());
    EXPECT_EQ(ability, (std::vector<bool>{false, true}));
}

TEST_F(ManagerTest, AskingForTheGunInHandSendsNothingAndRestoresItsPoseASecondLater) {
    Progress("Rifle");
    Player p = Started(Kind::OnlineLocal);
    Settle();
    int changes = 0;
    p.manager->weaponChanged.Add([&] { ++changes; });
    // The start has already posed the gun, so the test counts from here. The first-person script
    // is compared with the same base, which requires that both views were posed equally often
    // until now.
    const int before = p.tps[1].script->normals;

    p.manager->OnWeaponRequested("Rifle");
    EXPECT_TRUE(p.twin->sent.empty());
    EXPECT_TRUE(p.slots->CanSwitch());
    // The pose comes back about one second after the request: not yet at 0.95 s, done at 1.05 s.
    Run(0.95f);
    EXPECT_EQ(p.tps[1].script->normals, before);
    Run(0.1f);
    EXPECT_EQ(p.tps[1].script->normals, before + 1);
    EXPECT_EQ(p.fps[1].script->normals, before + 1);
    EXPECT_EQ(changes, 0) << "the gun in hand stays; no change happened";
}

TEST_F(ManagerTest, RequestsForUnknownGunsOrFromADeadPlayerChangeNothing) {
    Progress("Rifle");
    Player p = Started(Kind::OnlineLocal);
    Settle();
    p.manager->OnWeaponRequested("Crossbow");
    // Slot 7 lies beyond the three slots the player has, so the index must be refused just like
    // the unknown name.
    p.slots->WeaponRequested(7);
    Run(0.6f);
    EXPECT_EQ(p.InHand(), "Rifle");

    // Both views get the same counts, so the message sent on death reads "ammo 2 3 10": rifle, 3
    // in the magazine, 10 in reserve.
    for (Gun* g : {&p.fps[1], &p.tps[1]}) g->hub->UpdateAmmoCount(3, 10);
    p.manager->OnPlayerDied();
    EXPECT_EQ(p.twin->sent, (std::vector<std::string>{"ammo 2 3 10"})) << "the counts of the gun in hand";
    p.manager->OnWeaponRequested("Pistol");
    Run(0.6f);
    EXPECT_EQ(p.InHand(), "Rifle");
    // Still the one ammo message, so the request of the dead player was not announced either.
    EXPECT_EQ(p.twin->sent.size(), 1u);
}

TEST_F(ManagerTest, TheRespawnRefillsEveryGunButTheThrownOnes) {
    Progress("Rifle");
    Player p = Started(Kind::Offline);
    // The counts are set in both views because the refill has to reach both hubs; the rifle must
    // return to its default 30 and 90.
    for (Gun* g : {&p.fps[1], &p.tps[1]}) g->hub->UpdateAmmoCount(3, 10);
    for (Gun* g : {&p.fps[2], &p.tps[2]}) g->hub->UpdateAmmoCount(1, 0);

    p.manager->OnPlayerDied();
    p.manager->OnPlayerSpawned();
    for (Gun* g : {&p.fps[1], &p.tps[1]}) {
        EXPECT_EQ(g->hub->CurrentAmmo(), 30);
        EXPECT_EQ(g->hub->TotalAmmo(), 90);
    }
    for (Gun* g : {&p.fps[2], &p.tps[2]}) {
        EXPECT_EQ(g->hub->CurrentAmmo(), 1) << "a grenade keeps what is left";
        EXPECT_EQ(g->hub->TotalAmmo(), 0);
    }
}

TEST_F(ManagerTest, ARoundRestartArmsAPlayerWhoWasDeadWhenTheRoundEnded) {
    Progress("Rifle");
    Player p = Started(Kind::Offline);
    Settle();
    // Moves the player off the equipped gun, so that the rifle after the restart proves a fresh
    // choice and not a leftover.
    p.manager->OnWeaponRequested("Pistol");
    Run(0.6f);
    ASSERT_EQ(p.InHand(), "Pistol");
    p.manager->OnPlayerDied();
    p.manager->OnRoundLimitReached();
    Run(2.5f);

    // OnPlayerSpawned is not called in this test. The restart alone has to end the dead state, or
    // the later request for the pistol would be ignored.
    p.manager->OnGameRestart();
    Run(0.6f);
    EXPECT_EQ(p.InHand(), "Rifle") << "the equipped primary gun, although the player was dead";
    Settle();
    p.manager->OnWeaponRequested("Pistol");
    Run(0.6f);
    EXPECT_EQ(p.InHand(), "Pistol") << "alive again: requests count";
}

TEST_F(ManagerTest, AnotherDevicesChangeSwitchesAtOnceAtTheToldLevel) {
    Player remote = MakePlayer(Kind::Remote);
    // No Run follows, because a remote copy swaps inside the call and never locks its slots. Step
    // 1 gives the rifle damage 24 instead of the default 20.
    remote.manager->Mediator()->OnWeaponChangedListener(kRifleId, 1);
    EXPECT_EQ(remote.InHand(), "Rifle");
    EXPECT_EQ(remote.tps[1].hub->UpgradeLevel(), 1);
    EXPECT_EQ(remote.tps[1].hub->Damage(), 24);
    EXPECT_TRUE(remote.tps[1].hub->Object().ActiveSelf());
    EXPECT_TRUE(remote.slots->CanSwitch());

    remote.manager->Mediator()->OnWeaponChangedListener(kPistolId, 255);
    EXPECT_EQ(remote.InHand(), "Pistol");
    EXPECT_EQ(remote.tps[0].hub->Damage(), 10) << "no step: the default parameters";
    EXPECT_FALSE(remote.tps[1].hub->Object().ActiveSelf());
    // The old gun is still told to retract, although the swap does not wait for it.
    EXPECT_EQ(remote.tps[1].script->retracts, 1);

    remote.manager->Mediator()->OnWeaponChangedListener(99, 0);
    EXPECT_EQ(remote.InHand(), "Pistol") << "an unknown id changes nothing";

    // With no guns at all the rifle's id cannot be found, and the hand must stay empty without a
    // failure.
    Player gunless = MakePlayer(Kind::Remote, {});
    gunless.manager->Mediator()->OnWeaponChangedListener(kRifleId, 0);
    EXPECT_EQ(gunless.InHand(), "");

    Player bot = MakePlayer(Kind::Bot);
    bot.manager->Mediator()->OnWeaponChangedListener(kRifleId, 0);
    EXPECT_EQ(bot.InHand(), "") << "an owner's copy changes only by itself";
}

TEST_F(ManagerTest, InThirdPersonViewTheThirdPersonGunIsInHand) {
    Player p = MakePlayer(Kind::Offline);
    // With the first-person pistol hidden, ChangeWeapon has to take the third-person hub. After
    // that the view callback swaps between the two hubs of the same gun.
    p.fps[0].hub->Object().SetActive(false);
    p.manager->ChangeWeapon("Pistol");
    EXPECT_EQ(p.manager->currentWeapon.Get(), p.tps[0].hub);
    p.manager->OnPlayerViewChanged(true);
    EXPECT_EQ(p.manager->currentWeapon.Get(), p.fps[0].hub);
    p.manager->OnPlayerViewChanged(false);
    EXPECT_EQ(p.manager->currentWeapon.Get(), p.tps[0].hub);
}

TEST_F(ManagerTest, CameraModesAreTheLocalFirstPersonGunsToAnswer) {
    Player local = MakePlayer(Kind::Offline);
    // The rifle is limited to one mode while the pistol keeps its default of three, so the answers
    // must come from the gun asked about.
    local.fps[1].hub->supportedCameraModes = {CameraMode::FPS};
    EXPECT_TRUE(local.manager->SupportsCameraMode(kRifleId, CameraMode::FPS));
    EXPECT_FALSE(local.manager->SupportsCameraMode(kRifleId, CameraMode::TopView));
    EXPECT_EQ(local.manager->NoOfSupportedCameraModes(kRifleId), 1);
    EXPECT_EQ(local.manager->NoOfSupportedCameraModes(kPistolId), 3);
    EXPECT_FALSE(local.manager->SupportsCameraMode(99, CameraMode::FPS));
    // An id without a first-person gun gives -1, which keeps it apart from a gun that supports
    // zero modes.
    EXPECT_EQ(local.manager->NoOfSupportedCameraModes(99), -1);

    local.manager->ChangeWeapon("Rifle");
    EXPECT_TRUE(local.manager->CurrentWepaonSupportsCameraMode(CameraMode::FPS));
    EXPECT_FALSE(local.manager->CurrentWepaonSupportsCameraMode(CameraMode::ThirdPerson));

    Player remote = MakePlayer(Kind::Remote);
    EXPECT_FALSE(remote.manager->SupportsCameraMode(kPistolId, CameraMode::FPS));
    EXPECT_EQ(remote.manager->NoOfSupportedCameraModes(kPistolId), -1) << "no first-person gun";

    EXPECT_EQ(local.manager->GetDeathImpactForceOf(kRifleId), 55);
    // Id 200 yields a force of 40 and not an error value, so callers get a usable number here,
    // unlike with the mode count above.
    EXPECT_EQ(local.manager->GetDeathImpactForceOf(200), 40);
}

TEST_F(ManagerTest, ACopyThatIsNotTheLocalPlayerLosesItsLaser) {
    Player p = MakePlayer(Kind::Remote);
    auto& laser = p.root->AddComponent<weapons::LaserBeam>();
    p.manager->laserBeam = &laser;
    p.manager->NotLocalPlayer();
    // The removal is checked one frame later, which leaves the engine time to finish destroying
    // the component.
    Frame();
    EXPECT_FALSE(p.manager->laserBeam);
    EXPECT_EQ(p.root->GetComponent<weapons::LaserBeam>(), nullptr);
}

}  // namespace core_manager_test
