// The pro-pack twins: the avatar's own copy sends whether its pro pack is on and the other copies
// show it, in a relay room and in a LAN game; only the local flag decides.

#include <gtest/gtest.h>

#include "../net/net_fixture.h"
#include "game/player/propack_effector_twins.h"

namespace propack_effector_twins_test {

namespace {

using engine::relay::RpcTarget;

/// The effect, recording the states it is told of.
class RecordingPropack : public player::PropackEffector {
public:
    std::vector<bool> got;
    void ReceivePropackStatus(bool enabled) override { got.push_back(enabled); }
};

class PropackTwins : public nettest::NetDevices {
protected:
    template <class Twin>
    static void Build(engine::SceneObject& o, int) {
        o.AddComponent<Twin>();
        o.AddComponent<RecordingPropack>();
    }
    static RecordingPropack& Effect(engine::SceneObject* o) { return *o->GetComponent<RecordingPropack>(); }
};

TEST_F(PropackTwins, OnTheRelayTheOwnersStateReachesTheOtherCopiesAndAnotherMembersIsIgnored) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject("Avatar", Build<player::PropackEffectorPhoton>, 1);
    {
        auto on = On(2);
        Effect(copies[2]).SendPropackStatus(false);  // not local: nothing leaves
        copies[2]->GetComponent<engine::relay::RelayView>()->Rpc("ReceivePropackStatus", RpcTarget::All, false);
    }
    {
        auto on = On(1);
        Effect(copies[1]).SendPropackStatus(true);
    }
    ASSERT_TRUE(RunUntil([&] {
        return Effect(copies[0]).got == std::vector<bool>{true} && Effect(copies[2]).got == std::vector<bool>{true};
    }));
    EXPECT_TRUE(Effect(copies[1]).got.empty());
}

TEST_F(PropackTwins, OnTheLanTheStateIsAVariableSentOnceForTheSameValue) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan("Avatar", Build<player::PropackEffectorLokar>, 2);
    for (auto* c : copies) ASSERT_NE(c, nullptr);
    {
        auto on = On(2);
        Effect(copies[2]).SendPropackStatus(true);
        Effect(copies[2]).SendPropackStatus(true);
    }
    ASSERT_TRUE(RunUntil([&] {
        return Effect(copies[0]).got == std::vector<bool>{true, true} &&
               Effect(copies[1]).got == std::vector<bool>{true};
    }));
    Settle();
    EXPECT_EQ(Effect(copies[1]).got, std::vector<bool>{true}) << "an equal value is not sent again";
    EXPECT_TRUE(Effect(copies[2]).got.empty());
    {
        auto on = On(1);
        Effect(copies[1]).SendPropackStatus(false);  // another device's avatar: nothing leaves
        auto& twin = *copies[1]->GetComponent<player::PropackEffectorLokar>();
        engine::net::Writer missing;
        missing.Packed(player::PropackEffectorLokar::kIsPropackEnabledBit);
        engine::net::Reader r(missing.Bytes());
        twin.OnDeserialize(r, false);  // the bit without its value is dropped
    }
    Settle();
    EXPECT_EQ(Effect(copies[1]).got, std::vector<bool>{true});
    auto on = On(0);
    EXPECT_TRUE(copies[0]->GetComponent<player::PropackEffectorLokar>()->isPropackEnabled());
}

}  // namespace

}  // namespace propack_effector_twins_test
