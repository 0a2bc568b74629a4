// The health twins: an avatar's health, armour and last shooter go from the copy that owns it to
// every other copy, over the LAN and through the relay.

#include <gtest/gtest.h>

#include <limits>

#include "engine/fixture.h"
#include "game/player/player_health_twins.h"
#include "game/player/twin_devices.h"

namespace twins_health_test {

namespace {

using player::PlayerHealthLokar;
using player::PlayerHealthPhoton;
using twintest::Transport;

/// Health logic that records what arrives instead of acting on it.
class HealthRecord : public player::PlayerHealth {
public:
    // One entry is added per call, so the lists show repeats and order, not just the last value.
    std::vector<float> health, armour;
    std::vector<int> shooters;
    // Start and LateUpdate are emptied so the base class's own versions do not run on this record.
    void Start() override {}
    void LateUpdate() override {}
    void SetHealth(float value) override { health.push_back(value); }
    void SetKevlarHealth(float value) override { armour.push_back(value); }
    void SetLastAmmoShooter(int id) override { shooters.push_back(id); }
    bool Nothing() const { return health.empty() && armour.empty() && shooters.empty(); }
};

class HealthTwins : public twintest::TwinDevices {
protected:
    // Hides the base class's template of the same name, which is why the call inside is qualified;
    // the twins are given LAN first, then relay.
    std::vector<engine::SceneObject*> Avatar(int owner, bool bot = false) {
        return TwinDevices::Avatar<PlayerHealthLokar, PlayerHealthPhoton, HealthRecord>(owner, bot);
    }
    static HealthRecord& Rec(const std::vector<engine::SceneObject*>& c, int i) { return Part<HealthRecord>(c, i); }
    // Runs as device `from` whether or not it owns the avatar, so the same helper serves the tests
    // of refused sends.
    void SendAll(const std::vector<engine::SceneObject*>& c, int from, float health) {
        auto on = On(from);
        auto& mediator = *Rec(c, from).Mediator();
        mediator.SendPlayerHealthData(health);
        mediator.SendPlayerKevlarHealthData(12.5f);
        // The shooter goes last, and the tests wait for it as the sign that the health and armour
        // before it have arrived.
        mediator.SendLastShooterName(7);
    }
};

TEST_P(HealthTwins, TheOwnersValuesReachEveryOtherCopyAndNotItsOwn) {
    ASSERT_TRUE(Start());
    // Device 0 is the LAN host (its avatar's values go out as the events alone) and the room's
    // master; device 1 is a plain client.
    for (int owner : {0, 1}) {
        SCOPED_TRACE(owner);
        // A new avatar per pass gives empty records, so the values of the first owner cannot
        // satisfy the checks for the second.
        const auto c = Avatar(owner);
        SendAll(c, owner, 40);
        // The two other devices, wrapping round at three: owner 1 gives a = 2 and b = 0.
        const int a = (owner + 1) % 3, b = (owner + 2) % 3;
        ASSERT_TRUE(RunUntil([&] { return Rec(c, a).shooters.size() == 1 && Rec(c, b).shooters.size() == 1; }));
        for (int i : {a, b}) {
            EXPECT_EQ(Rec(c, i).health, std::vector<float>{40});
            EXPECT_EQ(Rec(c, i).armour, std::vector<float>{12.5f});
            EXPECT_EQ(Rec(c, i).shooters, std::vector<int>{7});
        }
        // An echo to the owner could come later than the values at the other copies, so it gets
        // time to arrive.
        Settle(0.2);
        EXPECT_TRUE(Rec(c, owner).Nothing()) << "the owner ignores its own echo";
    }
}

TEST_P(HealthTwins, ACopyThatDoesNotOwnTheAvatarSendsNothing) {
    ASSERT_TRUE(Start());
    const auto c = Avatar(1);
    SendAll(c, 2, 0);
    Settle();
    // Device 2's own copy is included, so the refused send must not act locally either.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Rec(c, i).Nothing()) << i;
}

TEST_P(HealthTwins, AMessageThatDoesNotReadCleanlyIsDropped) {
    ASSERT_TRUE(Start());
    const auto c = Avatar(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    if (Mode() == Transport::Relay) {
        // These calls come from the owner, so it is their content and not their sender that has to
        // get them dropped.
        RelayCallFrom(1, c, "SetHealth", nan);
        RelayCallFrom(1, c, "SetHealth", 5);  // an int where a float belongs
        RelayCallFrom(1, c, "SetHealth");
    } else {
        // Three faults around the four bytes of a float: a full one that is not a number, a single
        // byte, and a readable 5 with one byte left over.
        engine::net::Writer notFinite, shortOne, longer;
        notFinite.F32(nan);
        shortOne.U8(0);
        longer.F32(5);
        longer.U8(0);
        for (const auto* w : {&notFinite, &shortOne, &longer})
            LanFrameTo(2, c, engine::lan::SyncEvent, PlayerHealthLokar::eventPlayerHealthChanged.Id(), *w);
    }
    // A proper send follows the bad ones; a list holding just 30 shows that none of them was
    // recorded.
    SendAll(c, 1, 30);
    ASSERT_TRUE(RunUntil([&] { return !Rec(c, 2).shooters.empty() && !Rec(c, 0).shooters.empty(); }));
    EXPECT_EQ(Rec(c, 2).health, std::vector<float>{30});
    EXPECT_EQ(Rec(c, 0).health, std::vector<float>{30});
}

// Runs each TEST_P of this suite once per transport; the empty first argument leaves the test
// names without a prefix.
INSTANTIATE_TEST_SUITE_P(, HealthTwins, twintest::kBothTransports, twintest::TransportName);

// Its tests are TEST_F and have no parameter, so they must call Start with a transport; plain
// Start() would ask for one.
class HealthRelay : public HealthTwins {};

TEST_F(HealthRelay, OnlyTheAvatarsOwnerIsBelievedAboutItsHealth) {
    ASSERT_TRUE(Start(Transport::Relay));
    const auto c = Avatar(1);
    // Device 2 speaks for device 1's avatar: a kill for free, were it believed.
    RelayCallFrom(2, c, "SetHealth", 0.f);
    // Armour and shooter are tried as well as health, since each arrives through a call of its
    // own.
    RelayCallFrom(2, c, "SetKevlarHealth", 0.f);
    RelayCallFrom(2, c, "SetLastAmmoShooter", 3);
    SendAll(c, 1, 80);
    ASSERT_TRUE(RunUntil([&] { return !Rec(c, 0).shooters.empty(); }));
    EXPECT_EQ(Rec(c, 0).health, std::vector<float>{80});
    EXPECT_EQ(Rec(c, 0).armour, std::vector<float>{12.5f});
    EXPECT_EQ(Rec(c, 0).shooters, std::vector<int>{7});
}

class HealthLan : public HealthTwins {};

TEST_F(HealthLan, AClientReadsEachMessageFromTheBytesThatPeersWrite) {
    ASSERT_TRUE(Start(Transport::Lan));
    const auto c = Avatar(1);
    engine::net::Writer health, armour, shooter;
    // As a number the bytes are 0x42160000: exponent 132 - 127 = 5 and fraction 1.171875, and
    // 1.171875 * 32 = 37.5. Spelling them out tests the reading apart from F32 on the writing
    // side.
    for (std::uint8_t b : {0x00, 0x00, 0x16, 0x42}) health.U8(b);  // 37.5, a little-endian single
    armour.F32(12.25f);
    shooter.Packed(0xFFFFFFFFu);  // an int travels as its unsigned bit pattern
    LanFrameTo(2, c, engine::lan::SyncEvent, PlayerHealthLokar::eventPlayerHealthChanged.Id(), health);
    LanFrameTo(2, c, engine::lan::SyncEvent, PlayerHealthLokar::eventPlayerKevlarHealthChanged.Id(), armour);
    // The shooter travels as a client call, while health and armour are events, so the frame type
    // differs here.
    LanFrameTo(2, c, engine::lan::ClientCall, PlayerHealthLokar::rpcSetLastAmmoShooter.Id(), shooter);
    // No frames are run in between, so the values must have been handed on while LanFrameTo was
    // taking the frame.
    EXPECT_EQ(Rec(c, 2).health, std::vector<float>{37.5f});
    EXPECT_EQ(Rec(c, 2).armour, std::vector<float>{12.25f});
    // All 32 bits set read back as a signed int give -1.
    EXPECT_EQ(Rec(c, 2).shooters, std::vector<int>{-1});
}

class HealthWithoutLan : public enginetest::DeviceTest {};

TEST_F(HealthWithoutLan, ASendOnADeviceWithoutALanClientIsRefusedWithTheWarning) {
    auto& o = engine::SceneObject::Create("avatar");
    auto& twin = o.AddComponent<PlayerHealthLokar>();
    o.AddComponent<HealthRecord>();
    // Called by hand, as no LAN game spawns this object; the case wanted is a copy with authority
    // on a device without a client.
    twin.OnStartAuthority();
    testing::internal::CaptureStderr();
    twin.SendPlayerHealthData(50);
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find(
            "[Client] function 'void Drovenk.QuellaMorne.Gameplaycode.PlayerHealthLokar::SendPlayerHealthData(float)' "
            "called on server"),
        std::string::npos);
}

}  // namespace

}  // namespace twins_health_test
