// genericShooter: either view by its character type, the third-person gate on reloads, the
// optional sight and clip player, the 50/50 reload split and the hide clip.

#include "engine/render/camera.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/generic_shooter.h"

namespace scripttest::script_generic_shooter_test {
namespace {

using weapons::genericShooter;

// MakeGun names a ready clip too, but this list has none, so no ready animation can be running
// when a test starts.
const std::vector<Clip> kClips = {{"fire", 0.1f}, {"reload", 1.f}, {"hide", 0.2f}};

/// A generic shooter that is a third-person copy from its construction, as its scene object sets.
class ThirdPersonShooter : public genericShooter {
public:
    // Set in the constructor because MakeGun asks for the view right after adding the script, to
    // choose the reference layout and the slot list. Setting it later would be too late.
    ThirdPersonShooter() { characterType = CharacterType::ThirdPerson; }
};

class GenericShooterTest : public ScriptTest {};

TEST_F(GenericShooterTest, AThirdPersonCopyRefusesReloadsWhileTheChestReloadsOrAReloadRuns) {
    auto gun = MakeGun<ThirdPersonShooter>(kClips);
    // With 5 of 20 in the clip, a reload moves 15 rounds: 20 in the clip and 100 - 15 = 85 in
    // reserve.
    Counts(gun, 5, 100);
    animator->SetTrigger("Reload");
    Frame();
    ASSERT_TRUE(ChestIs("ChestLayer.trooperReload"));
    gun.script->reload();
    EXPECT_FALSE(gun.script->isreloading);

    // Lets the 1.5 s chest state exit back to the aim state, which is when a reload is accepted
    // again.
    Run(kChestReloadLength + 0.1f);
    gun.script->reload();
    ASSERT_TRUE(gun.script->isreloading);
    Run(0.4f);
    EXPECT_EQ(gun.script->currentammo, 5) << "the rounds move half-way through the 1 s wait";
    Run(0.2f);
    EXPECT_EQ(gun.script->currentammo, 20);
    EXPECT_EQ(gun.script->ammo, 85);
}

TEST_F(GenericShooterTest, TheFirstPersonCopyActsWithoutAuthority) {
    auto gun = MakeGun<genericShooter>(kClips);
    gun.script->SetPlayerAuthorityStatus(false);
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_EQ(gun.script->currentammo, 19);
}

TEST_F(GenericShooterTest, WithoutASightAimingOnlyZoomsAndMovesTheGun) {
    SceneObject& rig = SceneObject::Create("Rig");
    auto& main = rig.AddComponent<engine::Camera>();
    auto& gunCamera = SceneObject::Create("GunCamera").AddComponent<engine::Camera>();
    // Both views start above the limits checked below, 60 and 30, so passing means that aiming
    // narrowed them.
    main.fieldOfView = 65;
    gunCamera.fieldOfView = 32;
    auto gun = MakeGun<genericShooter>(kClips);
    gun.script->recoilCamera = &rig.GetTransform();
    gun.script->weaponcamera = &gunCamera;
    gun.script->_currentMainCamera = &main;
    gun.script->aimposition = {0, -0.1f, 0.2f};
    // The request is repeated each frame, and one second is enough for the gun to land exactly on
    // its aim position.
    Run(1, 1.f / 60, [&] { gun.hub->OnAimInputTriggered(); });
    EXPECT_FALSE(gun.script->_scopeAvailable);
    EXPECT_LT(main.fieldOfView, 60);
    EXPECT_LT(gunCamera.fieldOfView, 30);
    EXPECT_EQ(gun.object->GetTransform().LocalPosition(), engine::Vector3(0, -0.1f, 0.2f));
    EXPECT_EQ(gun.script->inaccuracy, gun.script->spreadAim);
}

TEST_F(GenericShooterTest, TheSightShowsExactlyWhileAiming) {
    auto& sightCamera = SceneObject::Create("SightCamera").AddComponent<engine::Camera>();
    // Three extra parts follow clip player, shellPos and muzzle, so index 3 is the scope, 4 the
    // sight camera and 5 the part shown while not aiming.
    adjustReferences = [&](std::vector<Ref<Component>>& references) { references[4] = &sightCamera; };
    auto gun = MakeGun<genericShooter>(kClips, 3);
    SceneObject& scope = gun.references[3]->Object();
    SceneObject& idle = gun.references[5]->Object();
    EXPECT_FALSE(sightCamera.Object().ActiveSelf());
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_TRUE(scope.ActiveSelf());
    EXPECT_FALSE(idle.ActiveSelf());
    EXPECT_TRUE(sightCamera.Object().ActiveSelf());
    // A frame without a request ends the aim, and all three objects must switch back.
    Frame();
    EXPECT_FALSE(scope.ActiveSelf());
    EXPECT_TRUE(idle.ActiveSelf());
    EXPECT_FALSE(sightCamera.Object().ActiveSelf());
}

TEST_F(GenericShooterTest, PuttingItAwayPlaysTheHideClipOnlyWhenAsked) {
    auto gun = MakeGun<genericShooter>(kClips);
    Run(0.2f);
    // The silent case goes first: once the hide clip runs, the check that nothing plays could not
    // hold.
    gun.script->playHideAnimation = false;
    gun.script->doRetract();
    EXPECT_FALSE(gun.clips->IsPlaying());
    gun.script->playHideAnimation = true;
    gun.script->doRetract();
    EXPECT_TRUE(gun.clips->IsPlaying("hide"));
}

}  // namespace
}  // namespace scripttest::script_generic_shooter_test
