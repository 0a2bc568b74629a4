// An avatar's transform across devices: the driving copy sends its pose, the others glide to it
// and see a respawn in a dead copy's jump; in a relay room and in a LAN game.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fixture.h"
#include "game/foundation/constants.h"
#include "game/net/transform_sync_twins.h"
#include "net_fixture.h"
#include "twin_logic.h"

namespace transform_sync_test {

namespace {

using engine::Quaternion;
using engine::Vector3;
using net::TransformSync;
using nettest::RecordingHub;

/// The pieces of an avatar that its transform reads: the hub, and a twin of the given kind.
template <class Twin>
TransformSync& BuildAvatar(engine::SceneObject& o) {
    o.AddComponent<Twin>();
    TransformSync& sync = o.AddComponent<TransformSync>();
    // The hub is linked by hand before the first frame. Tests reach the same component through
    // GetComponent to read what it recorded.
    sync.playerManager = &o.AddComponent<RecordingHub>();
    return sync;
}

// Runs the pose logic on a single device without a network: poses are handed straight to the copy,
// and its movement and its calls on the hub are checked.
class TransformSyncLogic : public enginetest::DeviceTest {
protected:
    /// A remote copy: its LAN twin, with no LAN game running, reports neither local nor bot.
    TransformSync& RemoteCopy() {
        engine::SceneObject& o = engine::SceneObject::Create("Avatar");
        TransformSync& sync = BuildAvatar<net::TransformSyncLokar>(o);
        // One frame lets the new components start before the test touches them.
        Frame();
        return sync;
    }
    static RecordingHub& Hub(TransformSync& s) { return *s.GetComponent<RecordingHub>(); }
};

// Each frame covers frame time * smooth time of the remaining gap, so the copy slows down as it
// gets near and never quite lands. That is why the final checks allow a tolerance.
TEST_F(TransformSyncLogic, ARemoteCopyWaitsForAPoseThenClosesTheGapByFrameTimeTimesSmoothTime) {
    TransformSync& sync = RemoteCopy();
    ASSERT_FALSE(sync.IsLocalPlayer());
    sync.GetTransform().SetRotation(Quaternion::Euler(10, 0, 5));
    Frame();
    Frame();
    EXPECT_EQ(sync.GetTransform().Position().x, 0) << "nothing received, nothing moves";

    // The gap is 12 and the share is 5/60, so the first frame moves 12 / 12 = 1. The next would
    // move 11 / 12, about 0.92, and after 300 frames the rest is far below the tolerance.
    sync.SetTargetTransformData(Vector3{12, 0, 0}, 90.f);
    Frame(1.f / 60);
    EXPECT_NEAR(sync.GetTransform().Position().x, 1.f, 1e-4f) << "one twelfth of the gap at 60 frames and 5";
    for (int i = 0; i < 300; ++i) Frame();
    const Vector3 euler = sync.GetTransform().EulerAngles();
    EXPECT_NEAR(sync.GetTransform().Position().x, 12, 1e-3f);
    EXPECT_NEAR(euler.y, 90, 0.05f) << "the heading comes from the wire";
    EXPECT_NEAR(euler.x, 10, 0.05f) << "the copy keeps its own pitch";
    EXPECT_NEAR(euler.z, 5, 0.05f) << "and its own roll";
}

TEST_F(TransformSyncLogic, TheDrivingCopyNeverGlidesTowardsAPose) {
    engine::SceneObject& o = engine::SceneObject::Create("Avatar");
    TransformSync& sync = BuildAvatar<net::TransformSyncLokar>(o);
    // Marked before the first frame. The LAN twin alone would report a remote copy here, so this
    // flag is what makes the copy a driving one.
    sync.SetIsAI(true);  // a bot this device drives
    Frame();
    // The same target moves a remote copy by 1 in a single frame, so a position of exactly 0 shows
    // that it was ignored.
    sync.SetTargetTransformData(Vector3{12, 0, 0}, Quaternion::Identity());
    Frame();
    EXPECT_EQ(sync.GetTransform().Position().x, 0);
}

TEST_F(TransformSyncLogic, ADeadCopyRespawnsOnAJumpAboveTheThresholdAndNotWithinTwoSecondsOfDying) {
    foundation::Constants::DefineGameLayers();
    TransformSync& sync = RemoteCopy();
    Hub(sync).MakePlayerDead(false);
    ASSERT_FALSE(Hub(sync).IsAlive());
    sync.respawnAllowed = true;  // the death itself disarmed nothing here: no event register
    struct Case {
        float distance;
        bool respawns;
    };
    // The two distances lie on either side of the threshold: 0.0003 is taken as noise and 0.001 as
    // a respawn. The smaller one runs first, because it must leave the copy still armed for the
    // larger.
    for (const Case c : {Case{0.0003f, false}, Case{0.001f, true}}) {
        Hub(sync).got.clear();
        // Back to the origin, so the jump is exactly the distance in the case.
        sync.GetTransform().SetPosition({});
        sync.SetTargetTransformData(Vector3{c.distance, 0, 0}, Quaternion::Identity());
        EXPECT_EQ(Hub(sync).got == std::vector<std::string>{"respawn"}, c.respawns) << c.distance;
    }
    Hub(sync).got.clear();
    // Starts the two seconds during which jumps are ignored. The same jump of 50 is tried at 0 s,
    // at 1.9 s and at 2.1 s, and only the last may respawn the avatar.
    sync.OnPlayerDead();
    sync.GetTransform().SetPosition({});
    sync.SetTargetTransformData(Vector3{50, 0, 0}, Quaternion::Identity());
    device_.Advance(1.9f);
    // The copy may have glided towards 50 while time advanced. Putting it back keeps the jump at
    // its full size, so only the elapsed time differs between the tries.
    sync.GetTransform().SetPosition({});
    sync.SetTargetTransformData(Vector3{50, 0, 0}, Quaternion::Identity());
    EXPECT_TRUE(Hub(sync).got.empty()) << "a dying avatar's last positions are no respawn";
    device_.Advance(0.2f);
    sync.GetTransform().SetPosition({});
    sync.SetTargetTransformData(Vector3{50, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(Hub(sync).got, std::vector<std::string>{"respawn"});
}

TEST_F(TransformSyncLogic, TheVerticalAimAngleGoesToTheAimListenersNotToTheRotation) {
    TransformSync& sync = RemoteCopy();
    std::vector<float> aimed;
    Hub(sync).verticalRotationReceived.Add([&aimed](float a) { aimed.push_back(a); });
    // In this overload the first angle is the vertical aim and the second the heading. Mixing them
    // up would send 45 to the listeners and turn the body to 30.
    sync.SetTargetTransformData(Vector3{}, 30.f, 45.f);
    for (int i = 0; i < 300; ++i) Frame();
    // A single entry after 300 frames shows that listeners are told once per received pose and not
    // once per frame of the glide.
    EXPECT_EQ(aimed, std::vector<float>{30.f});
    EXPECT_NEAR(sync.GetTransform().EulerAngles().x, 0, 0.05f);
    EXPECT_NEAR(sync.GetTransform().EulerAngles().y, 45, 0.05f);
}

// Passes one stream from a writing copy to a reading copy on the same device, in both formats.
// Both ends must use the same setting, since the number and the types of the values differ.
TEST_F(TransformSyncLogic, TheRelayStreamCarriesPositionAimAndHeadingOrPositionAndFullRotation) {
    constexpr int kViewOfActor1 = 1001;
    const engine::relay::MessageInfo fromOwner{1};
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "full rotation");
        const auto avatar = [&](const char* name) -> TransformSync& {
            engine::SceneObject& o = engine::SceneObject::Create(name);
            // Both copies get the same view id, in actor 1's range, so a message from actor 1
            // counts as the owner's for either of them.
            o.AddComponent<engine::relay::RelayView>().viewId = kViewOfActor1;
            TransformSync& sync = BuildAvatar<net::TransformSyncPhoton>(o);
            sync.SetRotationCompressed(compressed);
            return sync;
        };
        TransformSync& owner = avatar("Owner");
        TransformSync& remote = avatar("Remote");
        std::vector<float> aimed;
        Hub(remote).verticalRotationReceived.Add([&aimed](float a) { aimed.push_back(a); });
        Frame();
        owner.GetTransform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 45, 0));
        // Hands over the aim angle before the stream is written, because the serializer takes no
        // angle of its own.
        owner.SendSyncData(30.f);

        engine::relay::Stream stream;
        stream.isWriting = true;
        owner.GetComponent<net::TransformSyncPhoton>()->OnSerializeView(stream, fromOwner);
        // Compressed, the stream holds position, aim and heading; otherwise position and one
        // quaternion.
        ASSERT_EQ(stream.values.size(), compressed ? 3u : 2u);
        const Vector3 position = std::get<Vector3>(stream.values[0]);
        EXPECT_EQ(position.x, 1);
        EXPECT_EQ(position.y, 2);
        EXPECT_EQ(position.z, 3);
        if (compressed) {
            EXPECT_EQ(std::get<float>(stream.values[1]), 30) << "the vertical aim angle, then the heading";
            EXPECT_NEAR(std::get<float>(stream.values[2]), 45, 1e-3f);
        } else {
            EXPECT_NEAR(Quaternion::Angle(std::get<Quaternion>(stream.values[1]), Quaternion::Euler(10, 45, 0)), 0,
                        1e-2f);
        }

        // The same object is turned round for reading, so the remote copy gets exactly the values
        // just checked.
        stream.isWriting = false;
        remote.GetComponent<net::TransformSyncPhoton>()->OnSerializeView(stream, fromOwner);
        for (int i = 0; i < 300; ++i) Frame();
        EXPECT_NEAR(remote.GetTransform().Position().y, 2, 1e-3f);
        EXPECT_NEAR(remote.GetTransform().EulerAngles().y, 45, 0.05f);
        EXPECT_NEAR(remote.GetTransform().EulerAngles().x, compressed ? 0 : 10, 0.05f)
            << "compressed, the copy keeps its own pitch";
        // The full rotation format has no separate aim value, so its listeners hear nothing.
        EXPECT_EQ(aimed, compressed ? std::vector<float>{30.f} : std::vector<float>{});
        // Both avatars go before the next round reuses their view id. The frame after this
        // completes the removal while `aimed`, which the listener holds by reference, still
        // exists.
        engine::Destroy(owner.Object());
        engine::Destroy(remote.Object());
        Frame();
    }
}

TEST(TransformSyncData, APoseRoundTripsThroughItsJsonText) {
    // The rotation is a quarter turn about the vertical axis. Its components are compared exactly
    // below, so the text must keep enough digits to restore the same float.
    net::TransformSyncData pose{{1.5f, -2, 3}, {0, 0.70710677f, 0, 0.70710677f}};
    net::TransformSyncData back;
    ASSERT_TRUE(net::TransformSyncData::FromJson(pose.ToJson(), back));
    EXPECT_EQ(back.position.x, 1.5f);
    EXPECT_EQ(back.position.y, -2);
    EXPECT_EQ(back.rotation.y, pose.rotation.y);
    // The cases are empty text, a cut-off object, missing fields, an array in place of an object,
    // and a number too large for a float, whose limit is about 3.4e38.
    for (const char* bad : {"", "{", "{\"position\":{\"x\":1}}", "[1,2]",
                            R"({"position":{"x":1e39,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1}})"})
        EXPECT_FALSE(net::TransformSyncData::FromJson(bad, back)) << bad;
    EXPECT_EQ(back.position.x, 1.5f) << "a failed read leaves the record unchanged";
}

class TransformSyncNet : public nettest::NetDevices {
protected:
    static TransformSync& Sync(engine::SceneObject* o) { return *o->GetComponent<TransformSync>(); }
    // Reads a copy's position with its own device current.
    float X(int i, engine::SceneObject* o) {
        auto on = On(i);
        return o->GetTransform().Position().x;
    }
};

// The last argument of SpawnLan gives the avatar to device 1. Device 2 also starts transmitting,
// from -9, to show that a copy without ownership stays silent.
TEST_F(TransformSyncNet, OnTheLanTheOwnersPoseReachesTheOtherCopies) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan(
        "Avatar", [](engine::SceneObject& o, int) { BuildAvatar<net::TransformSyncLokar>(o); }, 1);
    for (auto* c : copies) ASSERT_NE(c, nullptr);
    {
        auto on = On(2);  // not its avatar: this device sends nothing
        copies[2]->GetTransform().SetPosition({-9, 0, 0});
        Sync(copies[2]).StartTransformDataTransmission();
    }
    {
        auto on = On(1);
        ASSERT_TRUE(Sync(copies[1]).IsLocalPlayer());
        copies[1]->GetTransform().SetPosition({8, 0, 0});
        Sync(copies[1]).StartTransformDataTransmission();
    }
    // The glide only approaches 8, so the check stops at 7.9. Device 2's copy has to come all the
    // way from -9.
    ASSERT_TRUE(RunUntil([&] { return X(0, copies[0]) > 7.9f && X(2, copies[2]) > 7.9f; }));
    EXPECT_EQ(X(1, copies[1]), 8);
}

TEST_F(TransformSyncNet, OnTheRelayTheOwnersStreamMovesTheOtherCopiesAndNoOneElsesIsTaken) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject(
        "Avatar",
        [](engine::SceneObject& o, int) {
            BuildAvatar<net::TransformSyncPhoton>(o);
            auto& view = *o.GetComponent<engine::relay::RelayView>();
            view.synchronization = engine::relay::RelayView::Sync::Unreliable;
            // The view passes its stream to the observed component, so without this link no pose
            // would be written or read.
            view.observed = o.GetComponent<net::TransformSyncPhoton>();
        },
        1);
    {
        auto on = On(1);
        copies[1]->GetTransform().SetPosition({8, 0, 0});
        Sync(copies[1]).StartTransformDataTransmission();
    }
    ASSERT_TRUE(RunUntil([&] { return X(0, copies[0]) > 7.9f && X(2, copies[2]) > 7.9f; }));

    // A stream said to come from another member than the owner is not read (the owner's own stream
    // stopped first, so that it cannot mend a wrong target).
    {
        auto on = On(1);
        copies[1]->GetComponent<engine::relay::RelayView>()->synchronization = engine::relay::RelayView::Sync::Off;
    }
    // Poses already sent may still arrive after the owner's stream is switched off. Waiting lets
    // them in and lets the copy come to rest, as the last check compares positions exactly.
    Settle(0.2);
    auto on = On(2);
    engine::relay::Stream forged;
    // The shape is right and only the sender is wrong. The second stream is the reverse: it names
    // the owner but lacks the heading.
    forged.values = {Vector3{-50, 0, 0}, 0.f, 0.f};
    copies[2]->GetComponent<net::TransformSyncPhoton>()->OnSerializeView(forged, {ActorOf(0)});
    engine::relay::Stream wrongShape;
    wrongShape.values = {Vector3{-50, 0, 0}, 0.f};
    copies[2]->GetComponent<net::TransformSyncPhoton>()->OnSerializeView(wrongShape, {ActorOf(1)});
    const float before = copies[2]->GetTransform().Position().x;
    // Taking either pose would give a gap of about 58, and one frame at 5/60 would move the copy
    // nearly 5 units, so a single step is enough to show it.
    Dev(2).Step(1.f / 60);
    EXPECT_EQ(copies[2]->GetTransform().Position().x, before);
}

TEST_F(TransformSyncNet, OnTheLanTheAimCommandCarriesPositionPitchAndHeadingInThatOrder) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan(
        "Avatar", [](engine::SceneObject& o, int) { BuildAvatar<net::TransformSyncLokar>(o); }, 1);
    for (auto* c : copies) ASSERT_NE(c, nullptr);
    std::vector<float> aimed;
    {
        auto on = On(2);
        Sync(copies[2]).playerManager->verticalRotationReceived.Add([&aimed](float a) { aimed.push_back(a); });
    }
    // The bytes that device 1's client puts on the wire for its avatar's pose.
    engine::net::Writer body;
    // A command starts with the hash of its full name and the net id of the object it is meant
    // for; the arguments follow in declared order.
    body.Packed(engine::net::NameHash("TransformSyncLokar:Cmd:CmdSyncTransform360"));
    body.Packed(copies[1]->GetComponent<engine::lan::NetIdentity>()->netId);
    // Position (5, 0, 0), then pitch 30 and heading 45. The two angles differ so that swapping
    // them would show in both the listener's value and the body's heading.
    for (float f : {5.f, 0.f, 0.f, 30.f, 45.f}) body.F32(f);
    {
        auto on = On(0);
        // The bytes come in on the host's connection to device 1, the avatar's owner, so the host
        // handles them as that client's own command.
        engine::lan::LanServer::Of(Dev(0)).ReceiveForTest(
            *HostConnectionTo(1), engine::lan::Frame(engine::lan::MsgType::Command, body.Bytes()), 0);
    }
    const auto heading = [&](int i) {
        auto on = On(i);
        return copies[static_cast<std::size_t>(i)]->GetTransform().EulerAngles().y;
    };
    ASSERT_TRUE(RunUntil([&] { return X(2, copies[2]) > 4.99f && std::abs(heading(2) - 45) < 0.05f; }));
    EXPECT_EQ(aimed, std::vector<float>{30.f});
    EXPECT_GT(X(0, copies[0]), 4.99f) << "the host's own copy takes the event too";
    EXPECT_EQ(X(1, copies[1]), 0) << "the avatar's own copy ignores it";
}

}  // namespace

}  // namespace transform_sync_test
