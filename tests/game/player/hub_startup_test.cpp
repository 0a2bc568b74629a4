// Start-up of each kind of copy: the local player (offline and on a relay member), a bot and a
// remote copy, and the local status of the local player's own copy.

#include "game/player/hub_fixture.h"

namespace hub_startup_test {

using namespace hubtest;

namespace {

class HubStartupTest : public HubTest {};

TEST_F(HubStartupTest, OfflinePlayerDropsItsOutsideMarksAndBecomesLocalAfterItsDelay) {
    MakeController();
    Avatar a = MakeAvatar(Kind::OfflinePlayer, 8);
    Frame();
    Frame();
    Frame();  // start-up waits two frame ends, destruction waits for the next
    EXPECT_EQ(a.root->Layer(), kPlayerLayer);
    EXPECT_FLOAT_EQ(a.root->GetTransform().LocalScale().x, 1.8f);
    EXPECT_EQ(a.root->GetTransform().Find("Shadow"), nullptr);
    EXPECT_EQ(a.root->GetTransform().Find("Icon"), nullptr);
    EXPECT_EQ(a.root->GetTransform().Find("Arrow"), nullptr);
    EXPECT_EQ(a.aim->GetComponent<engine::Collider>(), nullptr);
    ASSERT_NE(a.root->GetTransform().Find("Pickup"), nullptr) << "the owner copy keeps its pickup trigger";
    EXPECT_FALSE(a.hub->IsLocalPlayer());

    Name(a, "Alpha");
    EXPECT_EQ(a.root->Name(), "Alpha8");
    Run(9.15f);
    EXPECT_FALSE(a.hub->IsLocalPlayer()) << "still in its delayed initialisation";
    Run(0.2f);
    EXPECT_TRUE(a.hub->IsLocalPlayer()) << "local 9.2 s after the name arrived";
}

TEST_F(HubStartupTest, TutorialTimingMakesTheOfflinePlayerLocalSoonerAfterItsName) {
    MakeController();
    Avatar a = MakeAvatar(Kind::OfflinePlayer, 0);
    a.hub->waitTime = 1;
    a.hub->serverExtraWaitTime = 0;
    Run(0.1f);
    Name(a, "Learner");
    Run(2.15f);
    EXPECT_FALSE(a.hub->IsLocalPlayer());
    Run(0.2f);
    EXPECT_TRUE(a.hub->IsLocalPlayer());
}

TEST_F(HubStartupTest, RelayMemberBecomesLocalFromItsStartNotItsName) {
    MakeController();
    Avatar a = MakeAvatar(Kind::OnlineLocal, 1001);
    Run(8.15f);
    EXPECT_FALSE(a.hub->IsLocalPlayer());
    Run(0.3f);  // start-up itself runs two frames after the avatar appears
    EXPECT_TRUE(a.hub->IsLocalPlayer()) << "8.2 s after start-up on a device that is not the authority";
}

TEST_F(HubStartupTest, LocalPlayerTakesNoDamageDuringItsDelayedInitialisation) {
    MakeController();
    Avatar a = MakeAvatar(Kind::OfflinePlayer, 8);
    Run(0.1f);
    Name(a, "Alpha");
    Run(3);
    a.hub->OnFreezeTimePassed();
    a.hub->Damage(Hit(500));
    EXPECT_FLOAT_EQ(a.health->Health(), 100);
}

TEST_F(HubStartupTest, BotIsABodyForLasersAndAimsAtThePlayerToo) {
    Avatar a = MakeAvatar(Kind::Bot, 3);
    Run(0.1f);
    EXPECT_EQ(a.root->Layer(), kBodyLayer);
    EXPECT_EQ(a.shadow->Layer(), kBodyLayer) << "descendants too";
    EXPECT_EQ(a.aim->Layer(), kDetectorLayer);
    EXPECT_EQ(a.root->Tag(), "Enemy");
    EXPECT_EQ(a.root->GetTransform().Find("Pickup"), nullptr) << "only the owner copy of a player picks up guns";
    EXPECT_EQ(a.hub->LayerOfTarget(), (std::vector<int>{kBodyLayer, kPlayerLayer}));
    EXPECT_FALSE(a.hub->isPlayerHidden);
    EXPECT_FALSE(a.hub->IsLocalPlayer());
}

TEST_F(HubStartupTest, RemoteCopyStaysHiddenWithoutCollidersUntilItsOwnerAnnouncesIt) {
    Avatar a = MakeAvatar(Kind::Remote, 1002);
    Run(0.1f);
    EXPECT_TRUE(a.hub->isPlayerHidden);
    EXPECT_FALSE(a.aim->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(a.body->Enabled());
    EXPECT_EQ(a.root->Layer(), kDeadBodyLayer);
    EXPECT_EQ(a.hub->LayerOfTarget(), std::vector<int>{kBodyLayer});

    a.hub->Mediator()->ReceivedAvailabilityMessage();
    EXPECT_FALSE(a.hub->isPlayerHidden);
    EXPECT_TRUE(a.aim->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(a.body->Enabled());
    EXPECT_EQ(a.root->Layer(), kBodyLayer);
    EXPECT_EQ(a.aim->Layer(), kDetectorLayer);
}

// During the delayed initialisation the local player's own copy answers "not local", so round
// end, restart, death and leaving take the paths of other copies, whose minimap icon and items
// controller this copy destroyed at start-up.
TEST_F(HubStartupTest, RoundEndRestartAndLeavingDuringTheDelayedInitialisationSkipTheRemovedIcon) {
    MakeController();
    Avatar a = MakeAvatar(Kind::OfflinePlayer, 8);
    Run(0.1f);
    Name(a, "Alpha");
    Run(1);
    a.hub->OnRoundLimitReached();
    Run(1);
    EXPECT_TRUE(a.hub->isPlayerHidden);
    a.hub->ShowPlayer();
    a.hub->MakePlayerDead(false);
    a.hub->OnGameRestart();
    EXPECT_TRUE(a.hub->IsAlive());
    engine::Destroy(*a.root);
    Run(1.5f);
}

}  // namespace

}  // namespace hub_startup_test
