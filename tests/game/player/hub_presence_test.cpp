// Presence and aiming: hiding and showing with the colliders, the aim laser's targets, the enemies
// in view, and the crouch, jump and climb notices.

#include "game/player/hub_fixture.h"

namespace hub_presence_test {

using namespace hubtest;

namespace {

class HubPresenceTest : public HubTest {};

TEST_F(HubPresenceTest, HidingTwiceKeepsTheFirstCollectionAndShowingRestoresIt) {
    Avatar bot = MakeAvatar(Kind::Bot, 3);
    Run(0.1f);
    auto* aimCollider = bot.aim->GetComponent<engine::Collider>();
    bot.hub->ShowPlayer();
    EXPECT_TRUE(aimCollider->Enabled()) << "showing a visible avatar does nothing";

    bot.hub->Hideplayer();
    // By now the colliders are off. If this call collected again it would find nothing enabled,
    // and ShowPlayer would have nothing to switch back on.
    bot.hub->Hideplayer();
    EXPECT_TRUE(bot.hub->isPlayerHidden);
    EXPECT_FALSE(aimCollider->Enabled());
    EXPECT_FALSE(bot.body->Enabled());
    EXPECT_EQ(bot.aim->Layer(), kDeadBodyLayer);

    bot.hub->ShowPlayer();
    EXPECT_FALSE(bot.hub->isPlayerHidden);
    EXPECT_TRUE(aimCollider->Enabled());
    EXPECT_TRUE(bot.body->Enabled());
    // Showing does not give the whole avatar one layer: the root goes to the body layer, while the
    // aim target goes to the detector layer.
    EXPECT_EQ(bot.root->Layer(), kBodyLayer);
    EXPECT_EQ(bot.aim->Layer(), kDetectorLayer);
}

TEST_F(HubPresenceTest, OnlyTheOwnerCopyAnnouncesItself) {
    MakeController();
    Avatar remote = MakeAvatar(Kind::Remote, 4);
    Avatar local = MakeAvatar(Kind::OnlineLocal, 5);
    Run(9);
    // Both copies get the same call and differ in ownership. The exact comparison also shows that
    // the local copy sent nothing else during the nine seconds before.
    remote.hub->ShowPlayerToOthersOnly();
    local.hub->ShowPlayerToOthersOnly();
    EXPECT_TRUE(remote.hubTwin->sent.empty());
    EXPECT_EQ(local.hubTwin->sent, std::vector<std::string>{"available"});
}

TEST_F(HubPresenceTest, TheLaserFindsOtherBodiesNotItsOwn) {
    Avatar bot = MakeAvatar(Kind::Bot, 3);
    Avatar other = MakeAvatar(Kind::Bot, 4);
    Run(0.1f);
    int shots = 0;
    bot.hub->weaponManager->eventAutomaticFire.Add([&shots] { ++shots; });

    // The hit is reported with the other avatar's character controller; it must fire once and make
    // that avatar's root the target.
    bot.hub->OnLaserHitSomething(*other.body, false);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(bot.hub->targetTransform.Get(), &other.root->GetTransform());

    EXPECT_FALSE(bot.hub->HasLaserHitTarget(*bot.root, false)) << "its own body";
    EXPECT_FALSE(bot.hub->_lastTargetPlayer) << "and the last target is forgotten";
    EXPECT_TRUE(bot.hub->HasLaserHitTarget(*bot.root, true)) << "unless self-fire is allowed";

    auto rules = std::make_shared<Rules>();
    rules->fire = false;
    // MakeAvatar sets no rules, so the first shot above was fired without any. From here on the
    // rules refuse, and the count has to stay at 1.
    bot.hub->playerAbilityParameters = rules;
    bot.hub->OnLaserHitSomething(*other.body, false);
    EXPECT_EQ(shots, 1) << "no fire at a team mate";

    other.hub->MakePlayerDead(false);
    EXPECT_FALSE(bot.hub->HasLaserHitTarget(*other.root, false)) << "a dead body is no target";
}

TEST_F(HubPresenceTest, EnemiesInViewAreListedOnceAndDriveAutomaticFire) {
    Avatar me = MakeAvatar(Kind::Bot, 3);
    Avatar a = MakeAvatar(Kind::Bot, 4);
    Avatar b = MakeAvatar(Kind::Bot, 5);
    Run(0.1f);
    me.hub->PlayerVisible(*a.hub, true);
    // The repeated sighting must not add a second entry. The hashes are the numeric ids given to
    // MakeAvatar, in the order of sighting.
    me.hub->PlayerVisible(*a.hub, true);
    me.hub->PlayerVisible(*b.hub, true);
    EXPECT_EQ(me.hub->playersInMyViewHashes, (std::vector<int>{4, 5}));
    EXPECT_TRUE(me.hub->autoFireRequired);
    // One notice removes this enemy although it was reported visible twice. The flag is checked
    // after both enemies have left.
    me.hub->PlayerVisible(*a.hub, false);
    me.hub->PlayerVisible(*b.hub, false);
    EXPECT_TRUE(me.hub->playersInMyView.empty());
    EXPECT_FALSE(me.hub->autoFireRequired);
}

TEST_F(HubPresenceTest, MovementNoticesGoOutAndClimbingSwitchesTheFullControlsOff) {
    Avatar local = MakeAvatar(Kind::OnlineLocal, 5);
    Run(0.1f);
    std::vector<bool> controls;
    // The callback carries the state of the full controls, the opposite of climbing:
    // Climbing(true) yields false and Climbing(false) yields true. Crouching and jumping add no
    // entry.
    local.hub->climbingAction.Add([&controls](bool on) { controls.push_back(on); });
    local.hub->Climbing(true);
    local.hub->Climbing(false);
    local.hub->Crouching(true);
    local.hub->Jump();
    EXPECT_EQ(controls, (std::vector<bool>{false, true}));
    EXPECT_EQ(local.hubTwin->sent, (std::vector<std::string>{"climb on", "climb off", "crouch on", "jump"}));
}

TEST_F(HubPresenceTest, TheVerticalAimArrivesAsACallback) {
    Avatar remote = MakeAvatar(Kind::Remote, 4);
    // Starts at 0, so the value checked below can come from nowhere but the callback.
    float received = 0;
    remote.hub->verticalRotationReceived.Add([&received](float angle) { received = angle; });
    remote.hub->SetVerticalRotationForThirdPersonPlayer(-12.5f);
    EXPECT_FLOAT_EQ(received, -12.5f);
}

}  // namespace

}  // namespace hub_presence_test
