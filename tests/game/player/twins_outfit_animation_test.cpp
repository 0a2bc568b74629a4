// The configuration and animation twins: an avatar's outfit and its animation triggers go from the
// copy that owns it to the other copies, over the LAN and through the relay.

#include <gtest/gtest.h>

#include "game/player/player_animation_controller_twins.h"
#include "game/player/player_config_twins.h"
#include "game/player/twin_devices.h"

namespace twins_outfit_animation_test {

namespace {

using player::PlayerAnimationControllerLokar;
using player::PlayerAnimationControllerPhoton;
using player::PlayerConfigLokar;
using player::PlayerConfigPhoton;
using twintest::Transport;
using Texts = std::vector<std::string>;

/// Outfit logic that records what arrives instead of dressing the avatar.
class ConfigRecord : public player::PlayerConfig {
public:
    // Every arrival is appended, so comparing with a one-element list also rules out a second
    // delivery.
    Texts items;
    // Ids are kept as int, so they compare and print as numbers and not as characters.
    std::vector<int> avatarIds;
    void ReceivePlayerAvatarId(std::uint8_t id) override { avatarIds.push_back(id); }
    void ReceiveEquippedItems(const std::string& text) override { items.push_back(text); }
};

/// Animation logic that records what arrives instead of playing it.
class AnimationRecord : public player::PlayerAnimationController {
public:
    Texts triggers;
    std::vector<std::pair<float, float>> pairs;
    void Start() override {}
    void ChangeAnimation(const std::string& trigger) override { triggers.push_back(trigger); }
    void SetReceivedAnimationParameterValues(float h, float v) override { pairs.emplace_back(h, v); }
};

// Runs the same outfit checks over both transports, with the copy on device i at index i of the
// vector that Avatar returns.
class OutfitTwins : public twintest::TwinDevices {
protected:
    std::vector<engine::SceneObject*> Avatar(int owner) {
        return TwinDevices::Avatar<PlayerConfigLokar, PlayerConfigPhoton, ConfigRecord>(owner);
    }
    static ConfigRecord& Rec(const std::vector<engine::SceneObject*>& c, int i) { return Part<ConfigRecord>(c, i); }
    // The avatar id goes out before the items, so a test that waits for the items can expect the
    // id to be there too. The value 200 does not fit a signed byte, where it would turn into -56,
    // so a sign mistake shows.
    void Dress(const std::vector<engine::SceneObject*>& c, int from) {
        auto on = On(from);
        Rec(c, from).Mediator()->SendPlayerAvatarId(200);
        Rec(c, from).Mediator()->SendEquippedItems("3,17,40:2");
    }
};

TEST_P(OutfitTwins, TheOwnersOutfitDressesEveryOtherCopyAndNotItsOwnAgain) {
    ASSERT_TRUE(Start());
    // Owner 0 is the authority itself and owner 1 an ordinary member, so both sending paths are
    // covered. Each round builds a new avatar, whose records start empty.
    for (int owner : {0, 1}) {
        SCOPED_TRACE(owner);
        const auto c = Avatar(owner);
        Dress(c, owner);
        // The two devices other than the owner: for owner 1 these are 2 and 0.
        const int a = (owner + 1) % 3, b = (owner + 2) % 3;
        ASSERT_TRUE(RunUntil([&] { return !Rec(c, a).items.empty() && !Rec(c, b).items.empty(); }));
        for (int i : {a, b}) {
            EXPECT_EQ(Rec(c, i).items, Texts{"3,17,40:2"});
            EXPECT_EQ(Rec(c, i).avatarIds, std::vector<int>{200});
        }
        // The owner's records must stay empty, so an echo gets time to arrive before they are
        // read.
        Settle(0.2);
        EXPECT_TRUE(Rec(c, owner).items.empty() && Rec(c, owner).avatarIds.empty());
    }
}

TEST_P(OutfitTwins, NeitherACopyThatIsNotTheOwnersNorAnotherMemberOfTheRoomDressesTheAvatar) {
    ASSERT_TRUE(Start());
    const auto c = Avatar(1);
    Dress(c, 2);
    // Dress goes through the twin on device 2, which may refuse to send at all. This call skips
    // that twin and reaches the others by method name, so the receiving side has to refuse it as
    // well.
    if (Mode() == Transport::Relay) RelayCallFrom(2, c, "ReceiveEquippedItems", std::string("99:1"));
    Settle();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Rec(c, i).items.empty()) << i;
}

INSTANTIATE_TEST_SUITE_P(, OutfitTwins, twintest::kBothTransports, twintest::TransportName);

class OutfitLan : public OutfitTwins {};

TEST_F(OutfitLan, AClientReadsTheAvatarIdAsTheLowByteOfAPackedNumber) {
    ASSERT_TRUE(Start(Transport::Lan));
    const auto c = Avatar(1);
    engine::net::Writer avatarId, items;
    // 456 needs more than one byte. Keeping its low byte gives 456 - 256 = 200, the id expected
    // below; a reader that rejected or clamped larger numbers would not record 200.
    avatarId.Packed(256 + 200);
    items.Text("3,17,40:2");
    // The frames carry the events' own ids and hand-written bodies, so the format is checked apart
    // from the code that normally writes it.
    LanFrameTo(2, c, engine::lan::SyncEvent, PlayerConfigLokar::eventSyncPlayerId.Id(), avatarId);
    LanFrameTo(2, c, engine::lan::SyncEvent, PlayerConfigLokar::eventSyncEquippedItems.Id(), items);
    EXPECT_EQ(Rec(c, 2).avatarIds, std::vector<int>{200});
    EXPECT_EQ(Rec(c, 2).items, Texts{"3,17,40:2"});
}

// Follows the pattern of the outfit fixture, with triggers and parameter pairs recorded by the
// animation logic.
class AnimationTwins : public twintest::TwinDevices {
protected:
    std::vector<engine::SceneObject*> Avatar(int owner) {
        return TwinDevices::Avatar<PlayerAnimationControllerLokar, PlayerAnimationControllerPhoton, AnimationRecord>(
            owner);
    }
    static AnimationRecord& Rec(const std::vector<engine::SceneObject*>& c, int i) {
        return Part<AnimationRecord>(c, i);
    }
    // The trigger is sent first and the parameters second, so the tests can wait for the pair and
    // then expect the trigger. Both 0.5 and -1 are exact as floats, which allows plain equality.
    void Play(const std::vector<engine::SceneObject*>& c, int from) {
        auto on = On(from);
        Rec(c, from).Mediator()->ChangeAnimationClientMethod("Reload");
        Rec(c, from).Mediator()->SendAnimationParametersClientMethod(0.5f, -1);
    }
};

TEST_P(AnimationTwins, TheOwnersTriggerReachesTheOtherCopies) {
    ASSERT_TRUE(Start());
    for (int owner : {0, 1}) {
        SCOPED_TRACE(owner);
        const auto c = Avatar(owner);
        Play(c, owner);
        const int a = (owner + 1) % 3, b = (owner + 2) % 3;
        // Waits only for the other two copies, since what the owner's copy receives depends on the
        // transport and is checked after the loop.
        ASSERT_TRUE(RunUntil([&] { return !Rec(c, a).pairs.empty() && !Rec(c, b).pairs.empty(); }));
        for (int i : {a, b}) {
            EXPECT_EQ(Rec(c, i).triggers, Texts{"Reload"});
            EXPECT_EQ(Rec(c, i).pairs, (std::vector<std::pair<float, float>>{{0.5f, -1.f}}));
        }
        Settle(0.2);
        // The relay twin drops the echo; the LAN twin passes it to the controller, which ignores
        // it on the local player's copy.
        EXPECT_EQ(Rec(c, owner).triggers, Mode() == Transport::Lan ? Texts{"Reload"} : Texts{});
    }
}

TEST_P(AnimationTwins, NeitherACopyThatIsNotTheOwnersNorAnotherMemberOfTheRoomPlaysOnTheAvatar) {
    ASSERT_TRUE(Start());
    const auto c = Avatar(1);
    Play(c, 2);
    // The raw call gets past device 2's own twin. "Dead" differs from the "Reload" that Play
    // sends, so a failure tells which route got through.
    if (Mode() == Transport::Relay) RelayCallFrom(2, c, "ChangeAnimation", std::string("Dead"));
    Settle();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Rec(c, i).triggers.empty()) << i;
}

INSTANTIATE_TEST_SUITE_P(, AnimationTwins, twintest::kBothTransports, twintest::TransportName);

class AnimationLan : public AnimationTwins {};

TEST_F(AnimationLan, AClientReadsTheHorizontalValueFirst) {
    ASSERT_TRUE(Start(Transport::Lan));
    const auto c = Avatar(1);
    engine::net::Writer values, trigger;
    // The two values differ in size and sign, so reading them in the wrong order gives {-0.75,
    // 0.25} and fails.
    values.F32(0.25f);
    values.F32(-0.75f);
    trigger.Text("Reload");
    LanFrameTo(2, c, engine::lan::SyncEvent, PlayerAnimationControllerLokar::eventAnimationValuesChanged.Id(), values);
    // The lower-case "a" in this event's name is also part of the text its id is hashed from.
    LanFrameTo(2, c, engine::lan::SyncEvent, PlayerAnimationControllerLokar::eventanimationChanged.Id(), trigger);
    EXPECT_EQ(Rec(c, 2).pairs, (std::vector<std::pair<float, float>>{{0.25f, -0.75f}}));
    EXPECT_EQ(Rec(c, 2).triggers, Texts{"Reload"});
}

}  // namespace

}  // namespace twins_outfit_animation_test
