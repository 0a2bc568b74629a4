/*
 * Adapts the common gun flow to a weapon with a draw: PoseAndSpread turns the aim input into
 * isaiming, a change of it starts doaim, and doaim's end sets canfire, which HandleFireRequest
 * checks in first person. Shoot launches the arrow and the ray together, then spends the round. In
 * third person setFire later starts the reload of an emptied bow, and setreload ends by scheduling
 * the aim solver's return. Because the shooter and the character outlive the bow's turn in hand,
 * the enable and disable steps change and restore their settings in pairs.
 */
#include "game/weapons/scripts/bow.h"

#include "engine/anim/animation.h"
#include "engine/scene/pool.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/weapons/aim_ik_target.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/rockets.h"
#include "game/weapons/scripts/throwgrenade.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons {

namespace {
// Positions in the list given to SetReferences. Position 0 is the clip player in both views; the
// third-person list has the nocked arrow at 1, where the first-person list has the arrow's
// starting point.
constexpr std::size_t kFirstPersonProjectilePos = 1, kFirstPersonArrow = 2, kThirdPersonArrow = 1;
const engine::Vector3 kShootingAimAxis{1.5f, -0.8f, 1};
constexpr float kAimBackAfterShot = 1;       ///< seconds from the reload check to the cross-hair
constexpr float kIkResetAfterReload = 0.2f;  ///< seconds after a third-person reload ends
}  // namespace

bow::bow(CharacterType view) : WeaponScript(view) {
    damage = 0;  // the catalogue's damage arrives through UpdateDamage
    reloadSplit = 0.6f;
    spreadEveryFrame = false;
}

// ---- readiness ----

void bow::FirstFrame() {
    // Makes the first frame's comparison start level, so an aim state left from before does not
    // count as a change.
    lastaiming = isaiming;
    WeaponScript::FirstFrame();
}

void bow::onstart() {
    inventory->InitCurrentWeaponAmmo(ammo);
    inventory->ShowAim(true);
    raycastfire& shooter = *weaponfirer;
    shooter.SetRange(range);
    // The shooter is shared by the guns of a view: a shotgun held before must not leave its pellets.
    shooter.projectilecount = 1;
    StopClipPlayer();
    if (isreloading) {
        reload();
        return;
    }
    SetShown(arrow, true);
    PlaySound(readySound);
    canfire = false;  // out undrawn: the first-person bow shoots only after a draw
    SetCanaim(true);
    if (IsFirstPerson()) PlayClip(readyAnim);
}

void bow::doNormal() {
    if (AimHelper* buttons = aimHelper.Get()) buttons->MaroVaroAvyo(true);
    if (IsFirstPerson())
        if (BowHelper* helper = bowHelper.Get()) helper->HaveMaroVaro();
    onstart();
}

void bow::doRetract() {
    if (AimHelper* buttons = aimHelper.Get()) buttons->MaroVaroAvyo(false);
    if (!IsFirstPerson()) return;
    if (BowHelper* helper = bowHelper.Get()) helper->HaveBijanoVaro();
    PlayClip(hideAnim);
}

// ---- the per-frame step ----

void bow::PoseAndSpread() {
    // Retraction is tested first and therefore wins over a held aim input.
    if (retract) {
        isaiming = false;
        SetCanaim(false);
        if (IsFirstPerson()) {
            MoveGunTowards(retractPos, RetractStep());
            TargetRestFields();
        }
    } else if (AimInput() && canaim) {
        isaiming = true;
        if (IsFirstPerson()) {
            MoveGunTowards(aimposition, _step);
            TargetAimFields();
        }
    } else {
        isaiming = false;
        if (IsFirstPerson()) {
            MoveGunTowards(normalposition, _step);
            TargetRestFields();
        }
    }
    // Compares with the value ClearRequests stored, so a held aim does not restart the draw; only
    // a change starts doaim.
    if (isaiming != lastaiming && canaim) RunBound(doaim());
}

void bow::HandleFireRequest() {
    if (isreloading || !FireInput()) return;
    // Only the first-person bow waits for a draw.
    if (IsFirstPerson() && !canfire) return;
    fire();
}

void bow::ClearRequests() {
    lastaiming = isaiming;
    WeaponScript::ClearRequests();
}

// The direction is copied at the start because isaiming may change during the waits. Until the end
// canfire keeps its old value. In first person the lowering waits its clip twice: with clips of
// 0.5 s, a draw allows the shot after 0.5 s and a lowering forbids it after 1 s. A change during a
// reload or the fire clip returns early and leaves canfire alone.
engine::Sequence bow::doaim() {
    const bool drawing = isaiming;
    if (isreloading || ClipPlays(fireAnim)) co_return;
    if (IsFirstPerson()) {
        const std::string& clip = drawing ? aimAnim : unaimAnim;
        PlayClip(clip);
        PlaySound(aimSound);
        const float length = ClipLength(clip);
        co_await engine::Seconds(length);
        if (!drawing) co_await engine::Seconds(length);
    } else {
        SetAnimatorTrigger(drawing ? "Aim" : "Idle");
        PlaySound(aimSound);
        co_await engine::Seconds(drawing ? aimWaitTime : unaimWaitTime);
    }
    canfire = drawing;
}

// ---- a shot ----

void bow::Shoot() {
    SpawnArrow();
    weaponfirer->fire();
    SetShown(arrow, false);
    PlaySound(fireSound);
    PlayFireClip();
    if (!IsFirstPerson()) {
        ChangeIkParameters();
        inventory->ShowAim(false);
        FireAnimation();
        // The wait is the clip length times two minus the product of both speeds. A 1 s clip with
        // speeds 1 and 0.8 gives 1.2 s; a product of 1 gives exactly the clip length.
        RunBound(setFire(ClipLength(fireAnim) * (1 - fireAnimationStateSpeed * fireAnimSpeed + 1)));
    }
    SpendRound();
}

// Without a pool, template or starting point no arrow appears, but Shoot still fires the ray and
// spends the round. Owner, weapon id and damage are written after each spawn, since a pooled
// object may carry values from an earlier flight.
void bow::SpawnArrow() {
    engine::Pool* pool = engine::FindPool(foundation::Constants::BulletPoolName);
    const engine::SceneObject* prefab = projectile.Get();
    const engine::Transform* from = projectilePos.Get();
    if (!pool || !prefab || !from) return;
    engine::SceneObject& flying = pool->Spawn(*prefab, from->Position(), from->Rotation());
    auto* shaft = flying.GetComponent<weapons::arrow>();
    if (!shaft) return;
    shaft->owner = &myTransform().Root().Object();
    shaft->sourceWeaponId = Properties().weaponId;
    shaft->damage = Properties().Damage();
}

// The reload is checked only after the fire motion's wait, and only with authority. The cross-hair
// returns a second after that check, whether or not a reload began.
engine::Sequence bow::setFire(float waitTime) {
    co_await engine::Seconds(waitTime);
    if (currentammo < 1 && HasAuthorityToUse()) reload();
    co_await engine::Seconds(kAimBackAfterShot);
    inventory->ShowAim(true);
}

void bowThirdPerson::fire(engine::Vector3 position, engine::Quaternion rotation) {
    // The starting point is moved, not just read, so it keeps this pose after the shot.
    if (engine::Transform* from = projectilePos.Get()) from->SetPositionAndRotation(position, rotation);
    fire();
}

void bowThirdPerson::RegisterWithGun() {
    Properties().RegisterWeaponFunctions(static_cast<IWeaponFunctionsExtended&>(*this), false);
}

// ---- a reload ----

bool bow::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    // Without authority the chest state is not consulted; canreload and a running reload still
    // decide.
    return (HasAuthorityToUse() && ChestInFireOrReload()) || !canreload || isreloading;
}

void bow::ReloadAnimation() {
    if (IsFirstPerson()) return;
    SetAnimatorFloat("reloadAnimationSpeed", reloadAnimationStateSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Reload");
}

// With a waitTime of 2 s and the split of 0.6, the rounds move and the nocked arrow reappears at
// 1.2 s, and the reload ends at 2 s. Changing the split moves both together.
engine::Sequence bow::setreload(float waitTime) {
    canfire = false;
    BeginReload();
    co_await engine::Seconds(waitTime * reloadSplit);
    MoveRounds();
    SetShown(arrow, true);
    co_await engine::Seconds(waitTime * (1 - reloadSplit));
    if (!IsFirstPerson()) {
        SetClipSpeed(readyAnim, reloadAnimationStateSpeed);
        PlayClip(readyAnim);
    }
    EndReload();
    if (!IsFirstPerson())
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this, [this] { ResetIkParams(); }, kIkResetAfterReload);
}

// ---- aim IK ----

void bow::ChangeIkParameters() {
    IKTargetSetter* ik = ikTargetSetter.Get();
    if (!ik) return;
    ik->AssignAimAxis(kShootingAimAxis);
    ik->SetAimTransform(spineAimTransform.Get());
}

// Counterpart of ChangeIkParameters; it runs after a reload and also on disabling, so a bow put
// away between shot and reload does not leave the character bent.
void bow::ResetIkParams() {
    IKTargetSetter* ik = ikTargetSetter.Get();
    if (!ik) return;
    ik->AssignAimAxis(engine::Vector3::Forward());
    ik->SetAimIKParameters();
}

// ---- a grenade throw ----

void bow::BeginGrenadeThrow() {
    if (!IsFirstPerson()) {
        WeaponScript::BeginGrenadeThrow();
        // The common step runs before the bow's object is switched off; EndGrenadeThrow mirrors
        // this by switching it on before its common step.
        Object().SetActive(false);
        return;
    }
    retract = true;
    if (throwgrenade* thrower = grenadethrower.Get()) {
        thrower->Object().SetActive(true);
        thrower->Object().SendMessage("throwstuff");
    }
}

void bow::EndGrenadeThrow() {
    // Another gun may have been taken during the throw: only the gun still in hand comes back.
    if (!IsFirstPerson() && IsGunInHand()) Object().SetActive(true);
    WeaponScript::EndGrenadeThrow();
}

// ---- views, enabling ----

const std::string& bow::RestingClip() const {
    if (!IsFirstPerson()) return readyAnim;
    // With the aim held, first person rests on the draw clip, otherwise on the fire clip.
    return AimInput() ? aimAnim : fireAnim;
}

void bow::ShowShooterDamage(bool show) {
    if (raycastfire* shooter = weaponfirer.Get()) shooter->showDamage = show;
}

void bow::EnableFirstPerson() {
    ShowShooterDamage(false);
    WeaponScript::EnableFirstPerson();
}

void bow::EnableThirdPerson() {
    ShowShooterDamage(false);
    SetRuntimeAnimatorController();
    PoseClipPlayerAtEnd(RestingClip());
}

void bow::DisableFirstPerson() { ShowShooterDamage(true); }

void bow::DisableThirdPerson() {
    ShowShooterDamage(true);
    ResetIkParams();
    // Both speeds go back to 1 so that the values set for the bow's clips do not carry over to the
    // character's later animations.
    SetAnimatorFloat("reloadAnimationSpeed", 1);
    SetAnimatorFloat("fireAnimationSpeed", 1);
}

void bow::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    if (IsFirstPerson()) {
        projectilePos = &ReferenceAt<engine::Transform>(references, kFirstPersonProjectilePos);
        arrow = &ReferenceAt<engine::Transform>(references, kFirstPersonArrow);
    } else {
        arrow = &ReferenceAt<engine::Transform>(references, kThirdPersonArrow);
    }
}

}  // namespace weapons
