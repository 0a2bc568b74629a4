/*
 * Builds a small family of networked components, with one logic, two recording twins and a
 * mediator, and checks how the mediator routes between them. The logic creates the mediator in
 * Awake, and the mediator then picks up the twins already on the object. A send goes to the chosen
 * twin; without one it is dropped or handed straight back to the logic, depending on the method
 * used. Messages from the network take the opposite way, from the mediator to the logic. The later
 * tests cover the interface lookup and its ordering.
 */
#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "game/foundation/interface_helper.h"
#include "game/foundation/participant_mediator.h"

namespace participant_mediator_test {

using namespace engine;
using enginetest::DeviceTest;
using namespace foundation;

namespace {

// Declared early because the interface names it as a template argument, while the mediator itself
// needs the logic and the interface first.
class ScoreMediator;

/// A small networked family: a score that the logic sends and receives.
class IScoreParticipant : public MediatorProperty<ScoreMediator> {
public:
    virtual ~IScoreParticipant() = default;
    virtual bool IsAI() const = 0;
    virtual bool IsLocalPlayer() const = 0;
    virtual bool IsServer() const = 0;
    virtual void SendScore(int score) = 0;
    virtual void SendShooter(int id) = 0;
};

// Forwards its sends to the mediator and records what reaches it, so a test can read the route of
// a message from the list. The bodies that use the mediator follow after that class is complete.
class ScoreLogic : public Behaviour, public IScoreParticipant {
public:
    // Set by Player() before activation; the mediator's answer about the local player depends on
    // it when there is no twin.
    bool ai = false;
    std::vector<std::string> received;

    void Awake() override;
    bool IsAI() const override { return ai; }
    bool IsLocalPlayer() const override;
    bool IsServer() const override { return true; }
    void SendScore(int score) override;
    void SendShooter(int id) override;
    void OnShooterReceived(int id) { received.push_back("shooter " + std::to_string(id)); }
    void OnScoreReceived(int score) { received.push_back("score " + std::to_string(score)); }
};

/// A twin that records what it is asked to send.
class ScoreTwin : public Behaviour, public IScoreParticipant {
public:
    // Stands for the network's answer about ownership. Tests flip it while the object runs, and
    // the mediator must follow at once.
    bool ownedHere = false;
    bool master = false;
    std::vector<std::string> sent;

    bool IsAI() const override { return false; }
    bool IsLocalPlayer() const override { return ownedHere; }
    bool IsServer() const override { return master; }
    void SendScore(int score) override { sent.push_back(Tag() + " score " + std::to_string(score)); }
    void SendShooter(int id) override { sent.push_back(Tag() + " shooter " + std::to_string(id)); }
    // Keeps this class abstract and marks each recorded line, so that a test can tell which of the
    // two twins did the sending.
    virtual std::string Tag() const = 0;
};
class ScorePhoton : public ScoreTwin {
    std::string Tag() const override { return "relay"; }
};
class ScoreLokar : public ScoreTwin {
    std::string Tag() const override { return "lan"; }
};

// Registration happens while this variable is initialised, before the tests run. The chain stops
// at the first call that returns false, so later classes would stay unregistered. The order
// values, not the sequence of these calls, put the logic first, then the relay twin, then the LAN
// twin.
[[maybe_unused]] const bool kRegistered = InterfaceHelper::Register<ScoreLogic, IScoreParticipant>(kLogicOrder) &&
                                          InterfaceHelper::Register<ScoreLokar, IScoreParticipant>(kLanTwinOrder) &&
                                          InterfaceHelper::Register<ScorePhoton, IScoreParticipant>(kRelayTwinOrder);

// Shows the two ways of sending side by side. The using declarations inherit the constructors and
// open the base members that the tests call from outside.
class ScoreMediator : public ParticipantMediator<ScoreMediator, ScoreLogic, IScoreParticipant> {
public:
    using ParticipantMediator::IsLocalPlayer;
    using ParticipantMediator::ParticipantMediator;
    using ParticipantMediator::Twin;

    // Without a twin this send is simply dropped.
    void SendScore(int score) { Send(&IScoreParticipant::SendScore, score); }
    // Without a twin the logic's own handler runs inside this call, so the device plays both
    // sender and receiver.
    void SendShooter(int id) { SendOrLoopBack(&IScoreParticipant::SendShooter, &ScoreLogic::OnShooterReceived, id); }
    void ReceiveScore(int score) { Deliver(&ScoreLogic::OnScoreReceived, score); }
};

void ScoreLogic::Awake() { ScoreMediator::CreateInstance(*this); }
bool ScoreLogic::IsLocalPlayer() const { return Mediator()->IsLocalPlayer(); }
void ScoreLogic::SendScore(int score) { Mediator()->SendScore(score); }
// The two markers around the send show whether a looped message arrives before the call returns.
void ScoreLogic::SendShooter(int id) {
    received.push_back("sending");
    Mediator()->SendShooter(id);
    received.push_back("sent");
}

/// An object whose twins are added first, so that the logic finds them when it is created.
template <class... Twins>
ScoreLogic& Player(bool ai = false) {
    auto& o = SceneObject::Create("player");
    // Holds back Awake until the twins are attached and the ai flag is set. On an active object
    // the mediator would be created too early and miss them.
    o.SetActive(false);
    (o.AddComponent<Twins>(), ...);
    auto& logic = o.AddComponent<ScoreLogic>();
    logic.ai = ai;
    o.SetActive(true);
    return logic;
}

}  // namespace

TEST_F(DeviceTest, OfflineThePlayerIsLocalAndTheDeviceIsTheAuthority) {
    ScoreLogic& player = Player<>();
    ScoreLogic& bot = Player<>(true);
    // With no twin, the ai flag alone separates the local player from a bot.
    EXPECT_TRUE(player.IsLocalPlayer());
    EXPECT_FALSE(bot.IsLocalPlayer());
    EXPECT_TRUE(player.Mediator()->IsServer());
    EXPECT_EQ(player.Mediator()->Twin(), nullptr);

    player.SendScore(3);  // dropped
    player.SendShooter(5);
    // The shooter message sits between the markers, so it was delivered during the call. No score
    // line appears, because that send had nowhere to go.
    EXPECT_EQ(player.received, (std::vector<std::string>{"sending", "shooter 5", "sent"}));
}

TEST_F(DeviceTest, WithATwinTheTwinDecidesAndCarriesTheSends) {
    ScoreLogic& remote = Player<ScorePhoton>();
    auto* twin = remote.GetComponent<ScorePhoton>();
    EXPECT_FALSE(remote.IsLocalPlayer());
    // No new mediator is made after this change, so it must ask the twin each time and not keep an
    // earlier answer.
    twin->ownedHere = true;
    EXPECT_TRUE(remote.IsLocalPlayer());
    EXPECT_FALSE(remote.Mediator()->IsServer());
    twin->master = true;
    EXPECT_TRUE(remote.Mediator()->IsServer());

    remote.SendScore(2);
    remote.SendShooter(4);
    EXPECT_EQ(twin->sent, (std::vector<std::string>{"relay score 2", "relay shooter 4"}));
    // Nothing stands between the markers: once a twin carries the message, the logic does not also
    // receive it directly.
    EXPECT_EQ(remote.received, (std::vector<std::string>{"sending", "sent"}));
    // Reaching the mediator through the twin is the path of an incoming message, which ends in the
    // logic's handler.
    twin->Mediator()->ReceiveScore(9);
    EXPECT_EQ(remote.received.back(), "score 9");
    EXPECT_EQ(twin->Mediator(), remote.Mediator());
}

TEST_F(DeviceTest, WithBothTwinsTheLanTwinSendsWhateverTheComponentOrder) {
    // The LAN twin is added first here, the reverse of the registration order, so the result
    // cannot come from the component order.
    ScoreLogic& player = Player<ScoreLokar, ScorePhoton>();
    player.SendScore(1);
    EXPECT_EQ(player.GetComponent<ScoreLokar>()->sent, (std::vector<std::string>{"lan score 1"}));
    EXPECT_TRUE(player.GetComponent<ScorePhoton>()->sent.empty());
    // The twin that is not used for sending still gets the mediator, so messages arriving through
    // it can be delivered.
    EXPECT_EQ(player.GetComponent<ScorePhoton>()->Mediator(), player.Mediator());

    auto found = InterfaceHelper::GetInterfaceComponents<IScoreParticipant>(player, false);
    ASSERT_EQ(found.size(), 3u);
    // The interface is a second base class, so its address can differ from that of the component;
    // the cast gives the pointer that the lookup returns.
    EXPECT_EQ(found[0], static_cast<IScoreParticipant*>(&player));
    EXPECT_EQ(found[1], static_cast<IScoreParticipant*>(player.GetComponent<ScorePhoton>()));
    EXPECT_EQ(found[2], static_cast<IScoreParticipant*>(player.GetComponent<ScoreLokar>()));
}

TEST_F(DeviceTest, ADestroyedTwinCountsAsNoTwin) {
    ScoreLogic& player = Player<ScorePhoton>();
    // Destroyed after the mediator has picked it up. From here on the object must behave as if it
    // were offline: the score is dropped, the shooter loops back and the player is local again.
    DestroyImmediate(*player.GetComponent<ScorePhoton>());
    player.SendScore(1);
    player.SendShooter(2);
    EXPECT_EQ(player.received, (std::vector<std::string>{"sending", "shooter 2", "sent"}));
    EXPECT_TRUE(player.IsLocalPlayer());
    EXPECT_EQ(player.Mediator()->Twin(), nullptr);
}

TEST_F(DeviceTest, AMediatorNeedsItsFamilysLogic) {
    auto& o = SceneObject::Create("twin only");
    auto& twin = o.AddComponent<ScorePhoton>();
    // The twin implements the interface, but the object has no logic for the mediator to serve, so
    // creation throws instead of returning a half-built mediator.
    EXPECT_THROW(ScoreMediator::CreateInstance(twin), std::logic_error);
}

namespace {
// Has an implementer but no Register call, which separates the lookup's handling of unregistered
// classes from that of unknown interfaces.
class IUnregistered {
public:
    virtual ~IUnregistered() = default;
};
class Loose : public Behaviour, public IUnregistered {};
// Implemented by no class here, for the case in which the lookup finds nothing to offer.
class INobody {
public:
    virtual ~INobody() = default;
};
}  // namespace

TEST_F(DeviceTest, InterfaceLookupTakesDisabledAndUnregisteredComponentsOnlyFromItsOwnObject) {
    ScoreLogic& player = Player<ScorePhoton>();
    player.GetComponent<ScorePhoton>()->SetEnabled(false);
    SceneObject::Create("child", &player.GetTransform()).AddComponent<ScoreLokar>();
    // Two results are the logic and the disabled relay twin. The LAN twin on the child would make
    // three if the search went down the hierarchy.
    EXPECT_EQ(InterfaceHelper::GetInterfaceComponents<IScoreParticipant>(player, false).size(), 2u);

    auto& o = SceneObject::Create("loose");
    auto& a = o.AddComponent<Loose>();
    auto& b = o.AddComponent<Loose>();
    // Two components of one unregistered class come back in the order in which they were added.
    EXPECT_EQ(InterfaceHelper::GetInterfaceComponents<IUnregistered>(a, false), (std::vector<IUnregistered*>{&a, &b}));

    testing::internal::CaptureStderr();
    // An interface without implementers gives an empty list and an error in the log, not an
    // exception.
    EXPECT_TRUE(InterfaceHelper::GetInterfaceComponents<INobody>(a, false).empty());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No descendants found for type "), std::string::npos) << log;
    EXPECT_NE(log.find("INobody"), std::string::npos) << log;
}

TEST_F(DeviceTest, FirstOnlyKeepsTheFirstComponentOfEachClass) {
    ScoreLogic& player = Player<ScoreLokar, ScoreLokar>();
    auto lokars = player.GetComponents<ScoreLokar>();
    auto found = InterfaceHelper::GetInterfaceComponents<IScoreParticipant>(player, true);
    // The second argument keeps one component per class, so the second LAN twin is left out while
    // the logic stays.
    EXPECT_EQ(found, (std::vector<IScoreParticipant*>{&player, lokars[0]}));
    // Every one of them still got the mediator, and the last stays the twin.
    EXPECT_EQ(lokars[0]->Mediator(), player.Mediator());
    EXPECT_EQ(player.Mediator()->Twin(), static_cast<IScoreParticipant*>(lokars[1]));

    // Classes that nobody registered keep their first component too.
    auto& o = SceneObject::Create("loose");
    auto& a = o.AddComponent<Loose>();
    o.AddComponent<Loose>();
    EXPECT_EQ(InterfaceHelper::GetInterfaceComponents<IUnregistered>(a, true), (std::vector<IUnregistered*>{&a}));
}

}  // namespace participant_mediator_test
