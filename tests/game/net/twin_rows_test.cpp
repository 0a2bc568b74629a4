// The rows of a LAN twin: their wire ids, and how an arrival's bytes reach the body.

#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "game/net/twin.h"

namespace twin_rows_test {

namespace {

using engine::lan::LanBehaviour;
using enginetest::DeviceTest;

// A twin with one row of each kind, a client call and a command. Its bodies do nothing but append
// to the two vectors, so a test can tell a message that was delivered from one that was dropped.
class SampleLokar : public net::LanTwin<SampleLokar> {
public:
    // This string is the first part of what each row's id hashes, so changing it changes both ids.
    static constexpr std::string_view kClassName = "SampleLokar";
    static constexpr std::uint8_t kChannel = 4;

    void RpcSetPlayersPositionMethod(int id, int positionIndex) { positions.emplace_back(id, positionIndex); }
    void CmdSay(std::string text, bool loud) { said.push_back(text + (loud ? "!" : "")); }

    // The literal, not the C++ method, supplies the name part of the id. Being static inline, the
    // rows are built before a test body runs, which is why the channel is already declared there.
    static inline const net::ClientCall<&SampleLokar::RpcSetPlayersPositionMethod> setPosition{
        "RpcSetPlayersPositionMethod"};
    static inline const net::Command<&SampleLokar::CmdSay> say{"CmdSay"};

    std::vector<std::pair<int, int>> positions;
    std::vector<std::string> said;
};

TEST(TwinRows, AnIdHashesTheClassTheKindWordAndTheName) {
    EXPECT_EQ(SampleLokar::setPosition.Id(), engine::net::NameHash("SampleLokar:Rpc:RpcSetPlayersPositionMethod"));
    EXPECT_EQ(SampleLokar::say.Id(), engine::net::NameHash("SampleLokar:Cmd:CmdSay"));
    const auto channels = LanBehaviour::ClassChannels();
    EXPECT_NE(std::find(channels.begin(), channels.end(), std::pair<std::string, std::uint8_t>{"SampleLokar", 4}),
              channels.end())
        << "the class declared its channel with its first row";
}

class TwinArrival : public DeviceTest {};

TEST_F(TwinArrival, ArgumentsReachTheBodyInOrderAndABadMessageIsDropped) {
    SampleLokar& twin = engine::SceneObject::Create("controller").AddComponent<SampleLokar>();
    const auto receive = LanBehaviour::FindMessage(LanBehaviour::Kind::ClientCall, SampleLokar::setPosition.Id());
    ASSERT_NE(receive, nullptr);

    engine::net::Writer w;
    // The wire carries the arguments in parameter order with nothing between them: -3 becomes id,
    // 7 becomes positionIndex.
    w.Int(-3);
    w.Int(7);
    engine::net::Reader good(w.Bytes());
    receive(twin, good);
    ASSERT_EQ(twin.positions.size(), 1u);
    EXPECT_EQ(twin.positions[0], std::make_pair(-3, 7));

    // One byte cannot hold even the first int, so the body must not run with half-read arguments.
    const std::vector<std::uint8_t> shortOne(w.Bytes().begin(), w.Bytes().begin() + 1);
    engine::net::Reader truncated(shortOne);
    receive(twin, truncated);
    // Here both ints decode, but one byte remains unread; that alone is enough to drop the
    // message.
    engine::net::Writer longer = w;
    longer.U8(0);
    engine::net::Reader trailing(longer.Bytes());
    receive(twin, trailing);
    EXPECT_EQ(twin.positions.size(), 1u) << "a short message and one with bytes left over are dropped";

    const auto cmd = LanBehaviour::FindMessage(LanBehaviour::Kind::Command, SampleLokar::say.Id());
    engine::net::Writer text;
    text.Text("hi");
    text.Bool(true);
    engine::net::Reader r(text.Bytes());
    cmd(twin, r);
    EXPECT_EQ(twin.said, std::vector<std::string>{"hi!"});
    // Looking up the client call's id among the commands finds nothing, so a lookup needs the
    // right kind as well as the id.
    EXPECT_EQ(LanBehaviour::FindMessage(LanBehaviour::Kind::Command, SampleLokar::setPosition.Id()), nullptr)
        << "ids are per kind";
}

TEST_F(TwinArrival, AClientOnlyOperationOnADeviceWithoutALanClientIsRefusedWithTheWarning) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(net::ClientOnly("void SampleLokar::SendSample(int)"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "[Client] function 'void SampleLokar::SendSample(int)' called on server"),
              std::string::npos);
}

}  // namespace

}  // namespace twin_rows_test
