// The weapon manager and launcher shooter twins: a player's weapon events and hits go from the
// copy that owns the player to every other copy, over the LAN and through the relay.

#include <gtest/gtest.h>

#include <limits>

#include "game/player/twin_devices.h"
#include "game/weapons/basic_launcher_shooter_twins.h"
#include "game/weapons/weapon_manager_twins.h"

namespace twins_weapons_test {

namespace {

using twintest::Transport;
using weapons::BasicLauncherShooterLokar;
using weapons::BasicLauncherShooterPhoton;
using weapons::WeaponManagerLokar;
using weapons::WeaponManagerPhoton;
using Events = std::vector<std::string>;

// Writes a vector as whole numbers, cutting off fractions: 1.9 becomes "1". The tests therefore
// send whole-number vectors, as a smaller difference would go unseen.
std::string V(engine::Vector3 v) {
    return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
           std::to_string(static_cast<int>(v.z));
}

/// A weapon manager that records what arrives instead of replaying it.
class WeaponsRecord : public weapons::WeaponManager {
public:
    // One text per event, in order of arrival, so a single comparison checks the kind of event,
    // its values and the order.
    Events got;
    // Empty so that the real manager's start-up does not run; the recorder needs only the incoming
    // calls.
    void Start() override {}
    void OnWeaponChangedListener(std::uint8_t id, std::uint8_t level) override {
        got.push_back("change " + std::to_string(id) + " " + std::to_string(level));
    }
    void OnWeaponFire() override { got.emplace_back("fire"); }
    void OnWeaponReload() override { got.emplace_back("reload"); }
    void OnThrowGrenade() override { got.emplace_back("grenade"); }
    void OnThrowGrenade(engine::Vector3 origin, engine::Vector3 direction) override {
        got.push_back("grenade " + V(origin) + " " + V(direction));
    }
    void OnRemoterFire() override { got.emplace_back("remoter"); }
    void ReceiveWeaponAmmoCount(std::uint8_t id, int current, int total) override {
        got.push_back("ammo " + std::to_string(id) + " " + std::to_string(current) + " " + std::to_string(total));
    }
    void ReceiveYouPickedUpWeaponOf(int player, const std::string& pickup) override {
        got.push_back("pickup " + std::to_string(player) + " " + pickup);
    }
};

/// A launcher shooter that records what arrives instead of applying it.
class ShotsRecord : public weapons::BasicLauncherShooter {
public:
    Events got;
    void OnSendFireInfoListener(int target, std::uint8_t accessory) override {
        got.push_back("fire " + std::to_string(target) + " " + std::to_string(accessory));
    }
    void OnReceiveBulletHit(int target, std::uint8_t count) override {
        got.push_back("hit " + std::to_string(target) + " " + std::to_string(count));
    }
    // Of the rotation only w is kept, cut to a whole number. The identity gives "1"; x, y and z
    // are not compared.
    void OnSyncBulletDirectionAndPositionListener(engine::Vector3 position, engine::Quaternion rotation) override {
        got.push_back("launch " + V(position) + " " + std::to_string(static_cast<int>(rotation.w)));
    }
};

// Must list the events in the order PlayWeapons sends them. The total of -1 checks that a negative
// number survives the trip.
const Events kWeaponEvents{"change 3 2", "fire", "reload", "grenade", "grenade 1,2,3 0,0,1", "remoter", "ammo 3 10 -1"};
// Tied in the same way to the order in Shoot: fire info, launch, hit.
const Events kShotEvents{"fire 12 3", "launch 4,5,6 1", "hit 12 4"};

// Each avatar exists once on each of three devices, and the vectors hold those copies by device
// number. A test lets one device send through its copy's mediator and then reads the recorders on
// the others. `owner` is the device whose player the avatar is.
class WeaponTwins : public twintest::TwinDevices {
protected:
    template <class Record>
    static Record& Rec(const std::vector<engine::SceneObject*>& c, int i) {
        return Part<Record>(c, i);
    }
    std::vector<engine::SceneObject*> Weapons(int owner) {
        return Avatar<WeaponManagerLokar, WeaponManagerPhoton, WeaponsRecord>(owner);
    }
    std::vector<engine::SceneObject*> Shooter(int owner) {
        return Avatar<BasicLauncherShooterLokar, BasicLauncherShooterPhoton, ShotsRecord>(owner);
    }
    void PlayWeapons(const std::vector<engine::SceneObject*>& c, int from) {
        // The guard makes `from` the acting device for as long as it lives, so it must stay in
        // scope until the last send.
        auto on = On(from);
        // The events enter through the mediator of the sender's own copy, the way the game's code
        // would raise them, so the twin decides whether they may go out.
        auto& m = *Rec<WeaponsRecord>(c, from).Mediator();
        m.SendWeaponChangedEvent(3, 2);
        m.SendWeaponFireEvent();
        m.SendWeaponReloadEvent();
        m.SendThrowGrenadeEvent();
        m.SendThrowGrenadeEvent({1, 2, 3}, {0, 0, 1});
        m.SendRemoterFireEvent();
        m.SendWeaponAmmoCount(3, 10, -1);
    }
    void Shoot(const std::vector<engine::SceneObject*>& c, int from) {
        auto on = On(from);
        auto& m = *Rec<ShotsRecord>(c, from).Mediator();
        m.SendFireInfo(12, 3);
        m.SendBulletDirectionAndPosition({4, 5, 6}, engine::Quaternion{});
        m.SendBulletHit(12, 4);
    }
    /// Waits until both other copies of `owner`'s object hold `expected`; the owner's holds nothing.
    template <class Record>
    void ExpectOthersGet(const std::vector<engine::SceneObject*>& c, int owner, const Events& expected) {
        // The two devices that are not the owner: for owner 1 these are 2 and 0.
        const int a = (owner + 1) % 3, b = (owner + 2) % 3;
        // Waits for the number of events only and compares the contents afterwards, so a wrong
        // value shows up as a readable difference and not as a timeout. On a timeout the assertion
        // leaves this helper, not the calling test.
        ASSERT_TRUE(RunUntil([&] {
            return Rec<Record>(c, a).got.size() == expected.size() && Rec<Record>(c, b).got.size() == expected.size();
        }));
        EXPECT_EQ(Rec<Record>(c, a).got, expected);
        EXPECT_EQ(Rec<Record>(c, b).got, expected);
        // An echo to the owner could arrive later than the events on the other copies, so some
        // time has to pass before the empty list means anything.
        Settle(0.2);
        EXPECT_TRUE(Rec<Record>(c, owner).got.empty()) << "the owner ignores its own echo";
    }
};

TEST_P(WeaponTwins, TheOwnersWeaponEventsReplayOnEveryOtherCopyInOrder) {
    ASSERT_TRUE(Start());
    // Both owners play in the same session, each with a new avatar, so the recorders of the second
    // round start empty.
    for (int owner : {0, 1}) {
        SCOPED_TRACE(owner);
        const auto c = Weapons(owner);
        PlayWeapons(c, owner);
        ExpectOthersGet<WeaponsRecord>(c, owner, kWeaponEvents);
    }
}

TEST_P(WeaponTwins, APickedUpGunIsReportedByThePlayerWhoTookIt) {
    ASSERT_TRUE(Start());
    const auto c = Weapons(1);
    {
        // The inner block ends the guard before the waiting starts; device 1 acts only for the
        // send.
        auto on = On(1);
        Rec<WeaponsRecord>(c, 1).Mediator()->SendYouPickedUpWeaponOf(4, "drop-9");
    }
    ExpectOthersGet<WeaponsRecord>(c, 1, Events{"pickup 4 drop-9"});
}

TEST_P(WeaponTwins, TheOwnersHitsAndLaunchesReachEveryOtherCopy) {
    ASSERT_TRUE(Start());
    for (int owner : {0, 1}) {
        SCOPED_TRACE(owner);
        const auto c = Shooter(owner);
        Shoot(c, owner);
        ExpectOthersGet<ShotsRecord>(c, owner, kShotEvents);
    }
}

// Device 2 speaks for device 1's player, first through the mediators of its own copies and then,
// on the relay, with calls sent by name that do not pass through them. The second way shows that
// the receiving side checks the sender as well.
TEST_P(WeaponTwins, NeitherACopyThatIsNotTheOwnersNorAnotherMemberOfTheRoomSpeaksForThePlayer) {
    ASSERT_TRUE(Start());
    const auto w = Weapons(1);
    const auto s = Shooter(1);
    PlayWeapons(w, 2);
    Shoot(s, 2);
    {
        auto on = On(2);
        Rec<WeaponsRecord>(w, 2).Mediator()->SendYouPickedUpWeaponOf(4, "drop-9");
    }
    if (Mode() == Transport::Relay) {
        RelayCallFrom(2, w, "OnWeaponFire");
        RelayCallFrom(2, w, "ReceiveYouPickedUpWeaponOf", 4, std::string("drop-9"));
        RelayCallFrom(2, s, "OnSendFireInfoListener", 0, std::uint8_t{3});
        RelayCallFrom(2, s, "OnReceiveBulletHit", 0, std::uint8_t{200});
    }
    // Nothing is expected to arrive, so there is no condition to wait for, only time. All three
    // recorders are then read, the owner's included.
    Settle();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Rec<WeaponsRecord>(w, i).got.empty()) << i;
        EXPECT_TRUE(Rec<ShotsRecord>(s, i).got.empty()) << i;
    }
}

// The broken messages go first and the full set of good ones after them. If a broken one were
// accepted, the list would hold an extra entry; if it upset the connection, the good ones would
// not arrive.
TEST_P(WeaponTwins, AMessageThatDoesNotReadCleanlyIsDropped) {
    ASSERT_TRUE(Start());
    const auto w = Weapons(1);
    const auto s = Shooter(1);
    const float inf = std::numeric_limits<float>::infinity();
    if (Mode() == Transport::Relay) {
        RelayCallFrom(1, w, "OnThrowGrenade", engine::Vector3{inf, 0, 0}, engine::Vector3{0, 0, 1});
        RelayCallFrom(1, w, "ReceiveWeaponAmmoCount", std::uint8_t{3}, 10);  // one argument short
        // The position is valid and only the rotation's w is not a number, so the rotation must be
        // checked on its own.
        RelayCallFrom(1, s, "OnSyncBulletDirectionAndPositionListener", engine::Vector3{0, 0, 0},
                      engine::Quaternion{0, 0, 0, std::numeric_limits<float>::quiet_NaN()});
    } else {
        // On the LAN the same two faults are made in the bytes: the ammo message ends before its
        // total, and the pose has its full length but an infinite x.
        engine::net::Writer shortAmmo, badPose;
        shortAmmo.Byte(3);
        shortAmmo.Int(10);
        badPose.Vec3({inf, 0, 0});
        badPose.Quat({});
        // The frame is handed to device 2 alone, which is why only its recorders are compared at
        // the end.
        LanFrameTo(2, w, engine::lan::SyncEvent, WeaponManagerLokar::eventUpdateAmmoCount.Id(), shortAmmo);
        LanFrameTo(2, s, engine::lan::SyncEvent, BasicLauncherShooterLokar::eventBulletDirectionAndPositionSend.Id(),
                   badPose);
    }
    PlayWeapons(w, 1);
    Shoot(s, 1);
    ASSERT_TRUE(RunUntil([&] {
        return Rec<WeaponsRecord>(w, 2).got.size() == kWeaponEvents.size() &&
               Rec<ShotsRecord>(s, 2).got.size() == kShotEvents.size();
    }));
    EXPECT_EQ(Rec<WeaponsRecord>(w, 2).got, kWeaponEvents);
    EXPECT_EQ(Rec<ShotsRecord>(s, 2).got, kShotEvents);
}

// Runs each TEST_P above once per transport.
INSTANTIATE_TEST_SUITE_P(, WeaponTwins, twintest::kBothTransports, twintest::TransportName);

// A class of its own, because a test suite cannot mix TEST_P and TEST_F. Tests here run without a
// parameter, so they must name the transport when they call Start.
class WeaponsLan : public WeaponTwins {};

// Writes the bytes by hand instead of letting a twin write them. A change made to both the writing
// and the reading side would pass the other tests but fail here.
TEST_F(WeaponsLan, AClientReadsEachMessageFromTheBytesThatPeersWrite) {
    ASSERT_TRUE(Start(Transport::Lan));
    const auto w = Weapons(1);
    const auto s = Shooter(1);
    using W = WeaponManagerLokar;
    using S = BasicLauncherShooterLokar;
    engine::net::Writer change, ammo, grenade, pickup, fire, pose, hits;
    // 256 + 3 = 259, whose low 8 bits are 3, so the event must read "change 3 2".
    change.Packed(256 + 3);  // a byte keeps the low 8 bits of the number read
    change.Packed(2);
    ammo.Packed(3);
    ammo.Packed(10);
    ammo.Packed(0xFFFFFFFFu);  // -1
    // Origin first, then direction: 1,2,3 and 0,0,1.
    for (float f : {1.f, 2.f, 3.f, 0.f, 0.f, 1.f}) grenade.F32(f);
    pickup.Packed(4);
    pickup.Text("drop-9");
    fire.Packed(12);
    fire.Packed(3);
    for (float f : {4.f, 5.f, 6.f, 0.f, 0.f, 0.f, 1.f}) pose.F32(f);  // x, y, z, then x, y, z, w
    hits.Packed(12);
    hits.Packed(4);
    // The order of this table is the order the recorder is expected to show. It holds pointers to
    // the writers above, which must outlive the loop.
    const std::pair<std::uint32_t, const engine::net::Writer*> weaponFrames[] = {
        {W::eventWeaponChanged.Id(), &change},
        {W::eventUpdateAmmoCount.Id(), &ammo},
        {W::eventThrowGrenadeParam.Id(), &grenade},
        {W::eventYourWeaponPickedUp.Id(), &pickup},
    };
    for (const auto& [id, bytes] : weaponFrames) LanFrameTo(2, w, engine::lan::SyncEvent, id, *bytes);
    LanFrameTo(2, s, engine::lan::SyncEvent, S::eventFireInfoSend.Id(), fire);
    LanFrameTo(2, s, engine::lan::SyncEvent, S::eventBulletDirectionAndPositionSend.Id(), pose);
    LanFrameTo(2, s, engine::lan::SyncEvent, S::eventBulletHitSend.Id(), hits);
    // Compared without waiting: the frames must have been handled by the time LanFrameTo returns.
    EXPECT_EQ(Rec<WeaponsRecord>(w, 2).got,
              (Events{"change 3 2", "ammo 3 10 -1", "grenade 1,2,3 0,0,1", "pickup 4 drop-9"}));
    // The three hand-written frames must give the same texts as real sends, so they follow Shoot's
    // order and values; the last float of the pose is the w that reads as 1.
    EXPECT_EQ(Rec<ShotsRecord>(s, 2).got, kShotEvents);
}

class ShooterLan : public WeaponTwins {};

// Only the twin on device 2 is disabled; its recorder stays on, so an empty list there means that
// the twin passed nothing along.
TEST_F(ShooterLan, ADisabledTwinTakesNoMoreShots) {
    ASSERT_TRUE(Start(Transport::Lan));
    const auto s = Shooter(1);
    {
        auto on = On(2);
        Part<BasicLauncherShooterLokar>(s, 2).SetEnabled(false);
    }
    Shoot(s, 1);
    // Device 0 getting the whole set proves that the shots went out. Without that, the empty list
    // on device 2 could simply mean that nothing had been sent yet.
    ASSERT_TRUE(RunUntil([&] { return Rec<ShotsRecord>(s, 0).got.size() == kShotEvents.size(); }));
    Settle(0.2);
    EXPECT_TRUE(Rec<ShotsRecord>(s, 2).got.empty());
}

}  // namespace

}  // namespace twins_weapons_test
