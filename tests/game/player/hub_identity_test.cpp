// The identity (name arrival, registration, sending the state again) and the small companions
// that put a player object together.

#include <algorithm>

#include "game/bots/player_spawner.h"
#include "game/foundation/data_manager.h"
#include "game/player/hub_fixture.h"

namespace hub_identity_test {

using namespace hubtest;

namespace {

class HubIdentityTest : public HubTest {};

TEST_F(HubIdentityTest, AnOfflineBotIsNamedHalfASecondAfterItStartsAndInitialisesAtOnce) {
    Avatar bot = MakeAvatar(Kind::Bot, 3);
    auto& initializer = bot.root->AddComponent<player::PlayerInitializer>();
    initializer.player = bot.hub;
    int arrivals = 0;
    // Subscribed before the first frame runs, so an arrival that came too early would be counted
    // as well.
    bot.id->playerNameReceived.Add([&arrivals] { ++arrivals; });
    // Eight frames, still short of the half second. The next 0.2 s bring the total to 0.6 s, so
    // the arrival has to fall between the two checks.
    Run(0.4f);
    EXPECT_EQ(arrivals, 0);
    Run(0.2f);
    EXPECT_EQ(arrivals, 1);
    // The test does not know which name is taken, so it checks membership in the table and builds
    // the expected object name from the name found.
    const std::vector<std::string>& names = bots::PlayerSpawner::ShippedBotNames();
    EXPECT_NE(std::find(names.begin(), names.end(), bot.id->PlayerName()), names.end()) << "a name of the table";
    EXPECT_EQ(bot.root->Name(), bot.id->PlayerName() + "3") << "name and id, no separator";
}

TEST_F(HubIdentityTest, ANameArrivingAgainMakesTheOwnerSendItsStateAgain) {
    Avatar a = MakeAvatar(Kind::OnlineLocal, 1001);
    Run(0.1f);
    a.id->Mediator()->SetReceivedPlayerName("Alpha");
    // A whole second is longer than the delay measured below, so the empty list means that nothing
    // was sent, not that it was still on its way.
    Run(1);
    EXPECT_TRUE(a.hubTwin->sent.empty()) << "the first arrival initialises";
    // The name is the same as before: it is the second arrival, not a changed name, that starts
    // the sending.
    a.id->Mediator()->SetReceivedPlayerName("Alpha");
    Run(0.4f);
    EXPECT_TRUE(a.hubTwin->sent.empty());
    Run(0.2f);
    // The avatar has no kills or deaths yet, so the totals are zero, yet all three are sent, in
    // this order. They appear between 0.4 s and 0.6 s after the arrival.
    EXPECT_EQ(a.hubTwin->sent, (std::vector<std::string>{"kills 0", "deaths 0", "headshots 0"}));
    EXPECT_EQ(a.root->Name(), "Alpha1001");
}

TEST_F(HubIdentityTest, InTeamDeathMatchTheTeamIsSentAgainAfterTheName) {
    auto& modes = engine::SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
    // Instance is set by hand and the mode chosen before the avatar exists, so the avatar finds
    // team play in force from its start.
    match::GameModeManager::Instance = &modes;
    modes.gameMode = match::GameMode::TeamdeathMatch;
    Avatar a = MakeAvatar(Kind::OnlineLocal, 1001);
    Run(0.1f);
    // Setting the team accounts for the first "team 2"; the second follows the name. Here a first
    // arrival is enough, unlike the totals in the test above.
    a.id->SetTeamId(2);
    a.id->Mediator()->SetReceivedPlayerName("Alpha");
    Run(0.6f);
    EXPECT_EQ(a.idTwin->sent, (std::vector<std::string>{"team 2", "team 2"}));
}

TEST_F(HubIdentityTest, ARemoteCopyShowsTheNameButDoesNotInitialise) {
    Avatar remote = MakeAvatar(Kind::Remote, 1002);
    Run(0.1f);
    remote.id->Mediator()->SetReceivedPlayerName("Beta");
    // The second arrival would make an owner send its totals. On this copy it leaves the list
    // empty, while the object is still renamed.
    remote.id->Mediator()->SetReceivedPlayerName("Beta");
    Run(1);
    EXPECT_TRUE(remote.hubTwin->sent.empty());
    EXPECT_EQ(remote.root->Name(), "Beta1002");
}

class RecordingResponse : public player::IPlayerCollisionResponse {
public:
    // Each entry holds the direction, the owner's name and the other object's name, so one
    // comparison checks order and arguments together.
    std::vector<std::string> contacts;
    void CollisionOccured(engine::Transform& owner, engine::Transform& other) override {
        contacts.push_back("in " + owner.Object().Name() + " " + other.Object().Name());
    }
    void CollisionExited(engine::Transform& owner, engine::Transform& other) override {
        contacts.push_back("out " + owner.Object().Name() + " " + other.Object().Name());
    }
};

TEST_F(HubIdentityTest, ThePickupTriggerReportsContactsOnceAResponseIsSet) {
    Avatar a = MakeAvatar(Kind::OfflinePlayer, 8);
    auto* trigger = a.pickup->GetComponent<player::PlayerCollisionResponse>();
    auto& gun = engine::SceneObject::Create("DroppedGun");
    auto& gunCollider = gun.AddComponent<engine::BoxCollider>();
    // No response is set, so the contact must pass without effect. The list below has exactly two
    // entries, which shows that this contact is not kept and reported later.
    trigger->OnTriggerEnter(gunCollider);  // nothing to tell yet

    auto response = std::make_shared<RecordingResponse>();
    trigger->collisionResponse = response;
    trigger->OnTriggerEnter(gunCollider);
    trigger->OnTriggerExit(gunCollider);
    // The owner reported is the root, "Avatar", although the trigger component sits on the child
    // "Pickup".
    EXPECT_EQ(response->contacts, (std::vector<std::string>{"in Avatar DroppedGun", "out Avatar DroppedGun"}));
    // MakeAvatar does not put the pickup on a layer, so the weapon layer found here was set by a
    // component during these frames.
    Run(0.6f);
    EXPECT_EQ(a.pickup->Layer(), kWeaponLayer);
}

TEST_F(HubIdentityTest, TheInjectorConnectsThePickupTrigger) {
    Avatar a = MakeAvatar(Kind::OfflinePlayer, 8);
    auto* trigger = a.pickup->GetComponent<player::PlayerCollisionResponse>();
    auto& injector = a.root->AddComponent<player::PlayerInjector>();
    // Both references are set before the first frame, since the injector clears its trigger
    // reference once it has made the connection.
    injector.player = a.hub;
    injector.playerCollisionResponse = trigger;
    Run(0.1f);
    EXPECT_TRUE(trigger->collisionResponse);
    EXPECT_FALSE(injector.playerCollisionResponse) << "forgotten after use";
    EXPECT_TRUE(a.hub->actionToPerformFromInjector);
}

TEST_F(HubIdentityTest, AttackersAreEqualByTheirOrigin) {
    auto& shooter = engine::SceneObject::Create("Shooter");
    player::Attacker early{&shooter.GetTransform(), 1.f, nullptr, false};
    // Differs from the first in the second and the last value and still has to be equal. The next
    // one repeats those values with another origin and must not be, so the origin alone decides.
    player::Attacker late{&shooter.GetTransform(), 5.f, nullptr, true};
    player::Attacker other{&engine::SceneObject::Create("Other").GetTransform(), 1.f, nullptr, false};
    EXPECT_TRUE(early.Equals(late));
    EXPECT_FALSE(early.Equals(other));
}

TEST_F(HubIdentityTest, GameProgressCountersAreSavedAndReadBack) {
    // The test makes no separate save call: the setters themselves have to store the data. Two
    // different numbers make swapped counters show up.
    player::PlayerGameProgressData::Instance().SetNoOfPlayersKill(3);
    player::PlayerGameProgressData::Instance().SetNoOfBotsKill(5);
    EXPECT_TRUE(foundation::DataManager::ExistsWithDefaultSettings("PlayerGameProgressData"));
    // Reads a separate object back from storage, so the checks do not merely see the values held
    // by Instance().
    auto loaded =
        foundation::DataManager::LoadWithDefaultSettings<player::PlayerGameProgressData>("PlayerGameProgressData");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->NoOfPlayersKill(), 3);
    EXPECT_EQ(loaded->NoOfBotsKill(), 5);
}

}  // namespace

}  // namespace hub_identity_test
