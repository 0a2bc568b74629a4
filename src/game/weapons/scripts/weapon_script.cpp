/*
 * Runs a gun's common life in both views: getting ready, the frame step, shots, reloads and
 * grenade throws, with their clips, sounds and animator values. Update works through the frame's
 * requests in a fixed order and clears them last. Actions that take time run as sequences and hold
 * back the frame step through isreloading, retract, canaim and _pumping. Rounds are kept in
 * currentammo and ammo, and shots and reloads copy them to the inventory. Guns such as Thumper
 * replace single steps, so the order in which the steps call each other is part of the contract.
 */
#include "game/weapons/scripts/weapon_script.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/pool.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/fast_implementations.h"
#include "game/player/player_controller.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace Fast = foundation::FastImplementations;

namespace {
constexpr float kSpatialBlend = 0.7f;
constexpr float kGrenadeInterval = 1;      ///< seconds: at most one throw a second
constexpr float kGrenadeThrowTime = 0.5f;  ///< seconds the hand-held gun stays retracted
constexpr float kZoomRate = 2;             ///< share of the field-of-view gap closed per second
constexpr float kPoseAllowance = 1e-7f;    ///< squared distance at which the gun is at its pose
constexpr std::string_view kDryFire = "dryfire";
constexpr std::string_view kBulletPool = "Bullet";
}  // namespace

WeaponScript::WeaponScript(CharacterType view) : _view(view) {
    OnMessage("pickAmmo", &WeaponScript::pickAmmo);
    // ReloadAnimation names this method and the next by the same text in its Invoke calls, so a
    // change of name has to be made in both places.
    OnMessage("SetGunClipPosition", &WeaponScript::SetGunClipPosition);
    OnMessage("ResetGunClipPosition", &WeaponScript::ResetGunClipPosition);
    OnMessage("ejectshellMethod", &WeaponScript::ejectshellMethod);
    OnMessage("ejectshell", &WeaponScript::ejectshell);
}

// ---- creation and readiness ----

void WeaponScript::Awake() {
    myTransform();
    // Comes first because SeedGun and RegisterWithGun reach the hub through Properties(), which
    // dereferences this reference without a test.
    _properties = GetComponent<WeaponCommonProperties>();
    SeedGun();
    RegisterWithGun();
    if (IsFirstPerson() && recoilCamera) _currentMainCamera = recoilCamera->GetComponent<engine::Camera>();
}

void WeaponScript::SeedGun() {
    Properties().SetAmmoCount(currentammo, ammo);
    if (setsGunDamage) Properties().SetDamage(damage);
}

void WeaponScript::RegisterWithGun() {
    Properties().RegisterWeaponFunctions(static_cast<IWeaponFunctions&>(*this), IsFirstPerson());
}

void WeaponScript::Start() { FirstFrame(); }

void WeaponScript::FirstFrame() {
    if (IsFirstPerson()) {
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
        StopClipPlayer();
        onstart();
        // The tracked position and the transform are set together: MoveGunTowards steps from the
        // tracked one, so a difference would make the gun jump on its first move.
        _tempLocalPosition = normalposition;
        myTransform().SetLocalPosition(normalposition);
        return;
    }
    // Taken before a reload can move the part; ResetGunClipPosition later puts it back to this
    // position.
    if (gunClipTransform) gunclipStartingLocalPosition = gunClipTransform->LocalPosition();
    StopClipPlayer();
    onstart();
}

void WeaponScript::onstart() {
    HandSettingsToShooter();
    inventory->InitCurrentWeaponAmmo(ammo);
    inventory->ShowAim(false);
    if (stopsClipsWhenReady) StopClipPlayer();
    if (isreloading) {
        reload();
        return;
    }
    PlayReady();
    SetCanaim(true);
    canfire = true;
    if (showsAimWhenReady) inventory->ShowAim(true);
}

void WeaponScript::HandSettingsToShooter() {
    raycastfire& shooter = *weaponfirer;
    // Without spreadEveryFrame this is the spread the shooter keeps from the frame step's point of
    // view, since HandSpreadToShooter then passes on no later change.
    shooter.SetInaccuracy(inaccuracy);
    shooter.damage = damage;
    shooter.SetRange(range);
    shooter.force = force;
    shooter.projectilecount = projectilecount;
}

void WeaponScript::PlayReady() {
    PlaySound(readySound);
    if (IsFirstPerson()) PlayClip(readyAnim);
}

// ---- the per-frame step ----

void WeaponScript::Update() {
    if (!ActsThisFrame()) return;
    HandleReloadRequest();
    // Has to run before Zoom and PoseAndSpread, which use this frame's _deltaTime and _step.
    TrackFrameTime();
    // PoseAndSpread comes later in the step, so the spread handed over here is the one chosen in
    // the previous acting frame.
    HandSpreadToShooter();
    Zoom();
    HandleGrenadeRequest();
    // Sets canfire again in each frame without a retract; HandleEmptyClip may then withdraw it,
    // and HandleFireRequest reads the result. With the first two swapped, a gun without any rounds
    // would be allowed to fire.
    PoseAndSpread();
    ShowRounds();
    HandleEmptyClip();
    HandleFireRequest();
    // A request lasts for one acting frame: one that could not be served is dropped, not saved up.
    // A frame that ends at the first check above leaves the requests standing.
    ClearRequests();
}

void WeaponScript::HandleReloadRequest() {
    if (ReloadInput() && currentammo != clipSize && ammo > 0) reload();
}

void WeaponScript::TrackFrameTime() {
    _deltaTime = engine::Time::Delta();
    _step = _deltaTime * speed;
}

void WeaponScript::HandSpreadToShooter() {
    if (spreadEveryFrame) weaponfirer->SetInaccuracy(inaccuracy);
}

void WeaponScript::Zoom() {
    if (!IsFirstPerson()) return;
    // Closes a share of the remaining gap, so the zoom slows as it nears its target: at 0.02 s per
    // frame t is 0.04, and a gap of 30 shrinks by 1.2 in that frame.
    const float t = kZoomRate * _deltaTime;
    if (engine::Camera* main = _currentMainCamera.Get())
        main->fieldOfView = Fast::Lerp(main->fieldOfView, nextField, t);
    if (engine::Camera* gun = weaponcamera.Get()) gun->fieldOfView = Fast::Lerp(gun->fieldOfView, weaponnextfield, t);
}

void WeaponScript::HandleGrenadeRequest() {
    if (!ThrowGrenadeInput()) return;
    weaponselector& slots = *inventory;
    const float now = engine::Time::SinceLevelLoad();
    // The time of the last throw is kept in the inventory, not in the gun, so changing guns does
    // not get round the interval.
    if (slots.grenade > 0 && now > slots.lastGrenade + kGrenadeInterval && GrenadeAllowedByGun()) {
        slots.lastGrenade = now;
        ThrowGrenade();
    }
}

bool WeaponScript::GrenadeAllowedByGun() const { return !IsFirstPerson() || !ClipPlays(reloadAnim); }

void WeaponScript::PoseAndSpread() {
    // After the retract ends canfire comes back on the next frame by itself, but canaim stays
    // false until EndGrenadeThrow or EndReload allows it again.
    if (retract) {
        canaim = false;
        canfire = false;
        if (IsFirstPerson()) {
            MoveGunTowards(retractPos, RetractStep());
            TargetRestFields();
        }
        return;
    }
    canfire = true;
    // BeginReload withdraws canaim, so during a reload a held aim request still leads to the rest
    // pose and the normal spread.
    if (AimInput() && canaim) {
        inaccuracy = spreadAim;
        if (IsFirstPerson()) {
            MoveGunTowards(aimposition, _step);
            TargetAimFields();
        }
    } else {
        inaccuracy = spreadNormal;
        if (IsFirstPerson()) {
            MoveGunTowards(normalposition, _step);
            TargetRestFields();
        }
    }
}

void WeaponScript::HandleEmptyClip() {
    RefreshCanReload();
    // From here on the clip is empty: with no reserve the gun is shut off and only clicks,
    // otherwise it reloads without being asked.
    if (currentammo >= 1) return;
    if (ammo < 1) {
        canfire = false;
        canreload = false;
        if (FireInput()) {
            if (dryFireEveryFrame)
                PlaySound(kDryFire);
            else
                PlaySoundIfNotPlaying(kDryFire);
        }
        return;
    }
    // Reached on each frame the clip stays empty; ReloadRefused is what keeps a reload under way
    // from being started again.
    reload();
}

void WeaponScript::HandleFireRequest() {
    if (isreloading || !canfire) {
        inventory->ShowAim(false);
        return;
    }
    ShowAimWhileReady();
    if (FireInput()) fire();
}

void WeaponScript::ShowAimWhileReady() {
    // Off while the gun's camera is heading for the aiming field. A gun whose normal and aiming
    // fields are equal never shows it through this line.
    if (IsFirstPerson()) inventory->ShowAim(weaponaimFOV != weaponnextfield);
}

void WeaponScript::ClearRequests() {
    _fireInput = false;
    _reloadInput = false;
    _throwGrenadeInput = false;
    _aimInput = false;
}

// ---- a shot ----

void WeaponScript::fire() {
    if (FireGateCloses()) {
        OnShotRefused();
        return;
    }
    OnShotStarting();
    FireExecution();
}

void WeaponScript::FireExecution() {
    // Covers the third-person copy with authority, which may be asked to fire at zero; a copy
    // without authority goes on and plays the shot.
    if (RefusesEmptyClip()) {
        reload();
        return;
    }
    Discharge();
    AfterShot();
}

bool WeaponScript::FireGateCloses() {
    // Any playing clip holds back the next shot, so in first person the fire clip's running time
    // sets the rate of fire. _pumping covers the whole pump sequence, including the moment between
    // its two clips.
    if (IsFirstPerson()) return ClipPlayerPlays() || _pumping;
    // Authority is tested first, so a remote copy is not gated and its animator is not read.
    return HasAuthorityToUse() && ChestInFireOrReload();
}

bool WeaponScript::RefusesEmptyClip() const { return !IsFirstPerson() && currentammo < 1 && HasAuthorityToUse(); }

void WeaponScript::Shoot() {
    // The muzzle is chosen before SpendRound lowers the count. Thumper picks its barrel by
    // currentammo, so spending the round first would flash the wrong one.
    FlashMuzzle(MuzzleOfShot());
    weaponfirer->fire();
    PlayShotSound();
    PlayFireClip();
    FireAnimation();
    SpendRound();
}

void WeaponScript::PlayFireClip() {
    if (!IsFirstPerson())
        SetClipSpeed(fireAnim, fireAnimationStateSpeed * fireAnimSpeed);
    else if (!fireClipAtOwnSpeed)
        SetClipSpeed(fireAnim, fireAnimSpeed);
    PlayClip(fireAnim);
}

// The strings are taken by value because the sequence lives on after the call returns; a reference
// could be left dangling across the waits.
engine::Sequence WeaponScript::PumpAfterFireClip(std::string sound, std::string clip) {
    _pumping = true;
    co_await engine::Seconds(ClipLength(fireAnim));
    PlaySound(sound);
    PlayClip(clip);
    co_await engine::Seconds(ClipLength(clip));
    _pumping = false;
}

void WeaponScript::FireAnimation() {
    if (IsFirstPerson()) return;
    SetAnimatorFloat("fireAnimationSpeed",
                     fireAnimationStateSpeed * fireAnimSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Fire");
}

void WeaponScript::AfterShot() {
    // First person reloads right after the last round; in third person the reload comes from
    // HandleEmptyClip or from the next attempt to fire.
    if (IsFirstPerson() && currentammo <= 0) reload();
}

void WeaponScript::PlayShotSound() { PlaySound(fireSound); }

void WeaponScript::FlashMuzzle(engine::Transform* flash) {
    if (!flash) return;
    // A random roll about the z axis keeps successive flashes from looking the same.
    _tempMuzzleRotation = {0, 0, engine::Random::Range(0.f, 360.f)};
    flash->SetLocalEulerAngles(_tempMuzzleRotation);
    flash->Object().SetActive(true);
}

void WeaponScript::SpendRound() {
    currentammo -= 1;
    inventory->SetCurrentAmmo(currentammo);
}

// ---- a reload ----

void WeaponScript::reload() {
    if (ReloadRefused()) return;
    // The bar time is worked out from the counts, so it has to be set before ReloadExecution
    // starts the sequence that moves the rounds.
    SetReloadBarTime();
    inventory->ReloadWeapon();
    ReloadExecution();
}

bool WeaponScript::ReloadRefused() {
    if (IsFirstPerson()) return ClipPlayerPlays() || !canreload || isreloading;
    // A copy without authority is not refused, whatever its own flags say.
    return HasAuthorityToUse() && (ChestInFireOrReload() || !canreload || isreloading);
}

float WeaponScript::ReloadWaitOf(const std::string& clip) const {
    const float length = ClipLength(clip);
    // The factor mirrors the state speed about 1: a 3 s clip at 1.2 waits 3 * 0.8 = 2.4 s, close
    // to the 2.5 s of a true division. The speed has to stay below 2, where the wait would reach
    // 0.
    return IsFirstPerson() ? length : length * (2 - reloadAnimationStateSpeed);
}

void WeaponScript::ReloadExecution() {
    const ReloadChoice choice = ChooseReload();
    RunBound(setreload(ReloadWaitOf(choice.clip)));
    PlaySound(choice.sound);
    PlayReloadClip(choice);
    ReloadAnimation();
}

void WeaponScript::PlayReloadClip(const ReloadChoice& choice) {
    if (!IsFirstPerson() && choice.atStateSpeed) SetClipSpeed(choice.clip, reloadAnimationStateSpeed);
    PlayClip(choice.clip);
}

void WeaponScript::ReloadAnimation() {
    if (IsFirstPerson() || !thirdPersonAnimationController) return;
    SetAnimatorFloat("reloadAnimationSpeed", reloadAnimationStateSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Reload");
    // Shows the separate clip part and later hides it again. Both delays count from the reload's
    // start and do not follow the wait of setreload, so they have to be matched to the animation,
    // the second one being the longer.
    Invoke("SetGunClipPosition", gunClipPositionSetTimeAfterReload);
    Invoke("ResetGunClipPosition", gunClipPositionResetTimeAfterReload);
}

engine::Sequence WeaponScript::setreload(float waitTime) {
    BeginReload();
    // reloadSplit is the share of the wait that passes before the rounds move: with 2 s and 0.6
    // they move at 1.2 s and the reload ends at 2 s.
    co_await engine::Seconds(waitTime * reloadSplit);
    MoveRounds();
    co_await engine::Seconds(waitTime * (1 - reloadSplit));
    EndReload();
}

void WeaponScript::BeginReload() {
    // Climbing, switching and aiming are locked here and freed in EndReload, so a sequence that
    // calls this must also reach EndReload or the player stays locked.
    if (playercontrol) playercontrol->canclimb = false;
    inventory->SetCanSwitch(false);
    isreloading = true;
    SetCanaim(false);
}

void WeaponScript::MoveRounds() {
    // Counted now, not when the reload began: a refill during the wait (pickup, purchase,
    // upgrade) must not take the clip past its size.
    const int moved = std::max(0, std::min(clipSize - currentammo, ammo));
    // With 3 of 10 loaded and 4 in reserve, min(7, 4) = 4 rounds move, leaving 7 and 0. A clip
    // already above its size moves nothing, as the difference is held at 0.
    currentammo += moved;
    ammo -= moved;
    WriteCountsOfOwnGun();
}

void WeaponScript::EndReload() {
    isreloading = false;
    SetCanaim(true);
    inventory->SetCanSwitch(true);
    if (playercontrol) playercontrol->canclimb = true;
}

void WeaponScript::WriteCountsOfOwnGun() {
    // Written under the gun's name, not to the current slot, so the counts land on this gun
    // whichever one is selected when the wait ends.
    weaponselector& slots = *inventory;
    slots.SetCurrentAmmoOf(GunName(), currentammo);
    slots.UpdateWeaponAmmoOf(GunName(), ammo);
}

void WeaponScript::SetRoundByRoundReloadBar(float perRound, float extra) {
    // With 2 of 8 loaded and 20 in reserve this counts 6 rounds; at 0.5 s each and 1 s extra the
    // bar runs for 4 s.
    const int rounds = ammo >= clipSize ? clipSize - currentammo : ammo;
    Properties().reloadTime = static_cast<float>(rounds) * perRound + extra;
}

void WeaponScript::LoadOneRound() {
    if (LoadingDone()) return;
    ammo -= 1;
    currentammo += 1;
    WriteCountsOfOwnGun();
}

void WeaponScript::RefreshCanReload() {
    // Turns the flag on but never off; HandleEmptyClip takes it away once both counts are used up.
    if (currentammo >= 1 || ammo >= 1) canreload = true;
}

void WeaponScript::UpdateAmmoCount(int currentAmmo, int totalAmmo) {
    currentammo = currentAmmo;
    ammo = totalAmmo;
    RefreshCanReload();
}

void WeaponScript::pickAmmo(int inventoryAmmo) {
    // The argument is the new size of the reserve, not an amount to add.
    ammo = inventoryAmmo;
    inventory->UpdateCurrentWeaponAmmo(inventoryAmmo);
    RefreshCanReload();
}

// ---- a grenade throw ----

void WeaponScript::ThrowGrenade() {
    inventory->ThrowGrenade();
    RunBound(setThrowGrenade());
}

engine::Sequence WeaponScript::setThrowGrenade() {
    BeginGrenadeThrow();
    co_await engine::Seconds(kGrenadeThrowTime);
    EndGrenadeThrow();
}

void WeaponScript::BeginGrenadeThrow() {
    // From the next frame PoseAndSpread pulls the gun back and blocks aiming and firing, until
    // EndGrenadeThrow clears the flag.
    retract = true;
    throwgrenade* thrower = grenadethrower.Get();
    // Activated before throwstuff is called below, since the first activation runs the thrower's
    // set-up.
    if (thrower) thrower->Object().SetActive(true);
    if (!IsFirstPerson()) SetAnimatorTrigger("GT");
    if (thrower) thrower->throwstuff();
}

void WeaponScript::EndGrenadeThrow() {
    retract = false;
    SetCanaim(true);
    if (throwgrenade* thrower = grenadethrower.Get()) thrower->Object().SetActive(false);
}

// ---- views, enabling ----

void WeaponScript::doRetract() {
    if (IsFirstPerson()) PlayClip(hideAnim);
}

void WeaponScript::OnEnable() {
    if (IsFirstPerson())
        EnableFirstPerson();
    else
        EnableThirdPerson();
}

void WeaponScript::OnDisable() {
    if (IsFirstPerson())
        DisableFirstPerson();
    else
        DisableThirdPerson();
}

void WeaponScript::EnableFirstPerson() {
    // Takes over wherever the transform stands now, so that MoveGunTowards goes on from there and
    // not from the position tracked before the gun was disabled.
    _tempLocalPosition = myTransform().LocalPosition();
    PoseClipPlayerAtEnd(RestingClip());
}

void WeaponScript::SetRuntimeAnimatorController() {
    if (player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        character->SetDefaultRuntimeAnimatorController();
}

void WeaponScript::PutControllerOnCharacter(const std::shared_ptr<engine::RuntimeAnimatorController>& controller,
                                            std::shared_ptr<engine::RuntimeAnimatorController>& remembered) {
    // A gun put away before its delayed call leaves the next gun's controller on.
    if (!Object().ActiveInHierarchy()) return;
    player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    if (!character || !character->animator || !controller) return;
    // Leaving here when the controller is already on keeps a second call from overwriting the
    // remembered one, which PutBackController needs to restore the earlier state.
    if (character->animator->RuntimeController() == controller) return;
    remembered = character->overrideController;
    character->SetRuntimeAnimatorController(controller);
}

void WeaponScript::PutBackController(const std::shared_ptr<engine::RuntimeAnimatorController>& remembered) {
    player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    if (character && remembered) character->SetRuntimeAnimatorController(remembered);
}

void WeaponScript::RememberCharacterController(std::shared_ptr<engine::RuntimeAnimatorController>& remembered) const {
    if (const player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        remembered = character->overrideController;
}

void WeaponScript::EnableThirdPerson() {
    SetRuntimeAnimatorController();
    SetShown(defaultGunClipTransform, true);
    SetShown(gunClipTransform, false);
    PoseClipPlayerAtEnd(RestingClip());
}

void WeaponScript::DisableThirdPerson() {
    SetShown(defaultGunClipTransform, false);
    SetShown(gunClipTransform, false);
    // The animator belongs to the character, not to the gun, so the speeds go back to 1 and the
    // next gun does not inherit them.
    SetAnimatorFloat("reloadAnimationSpeed", 1);
    SetAnimatorFloat("fireAnimationSpeed", 1);
}

void WeaponScript::OnDestroy() {
    // The hub's event holds a raw pointer to this script and would call a destroyed object if it
    // stayed. The cast gives the same interface pointer that RegisterWithGun handed over.
    if (WeaponCommonProperties* gun = _properties.Get())
        gun->ammoCountUpdated.Remove(static_cast<IWeaponFunctions*>(this), &IWeaponFunctions::UpdateAmmoCount);
}

void WeaponScript::SetGunClipPosition() {
    SetShown(defaultGunClipTransform, false);
    if (!gunClipTransform) return;
    SetShown(gunClipTransform, true);
    gunClipTransform->SetLocalPosition(reloadLocalPositionOfGunClip);
}

void WeaponScript::ResetGunClipPosition() {
    SetShown(defaultGunClipTransform, true);
    if (!gunClipTransform) return;
    SetShown(gunClipTransform, false);
    gunClipTransform->SetLocalPosition(gunclipStartingLocalPosition);
}

void WeaponScript::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (IsFirstPerson())
        TakeFirstPersonReferences(references);
    else
        TakeThirdPersonReferences(references);
}

void WeaponScript::TakeFirstPersonReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    shellPos = &ReferenceAt<engine::Transform>(references, 1);
    muzzle = &ReferenceAt<engine::Transform>(references, 2);
}

void WeaponScript::TakeThirdPersonReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    defaultGunClipTransform = &ReferenceAt<engine::Transform>(references, 1);
    // The part to mount is taken from the end of the list, so additional elements have to go
    // before it. gunClipTransform must be set beforehand, as Mount does nothing without a holder.
    Mount(ReferenceAt<engine::Component>(references, references.size() - 1), gunClipTransform.Get(), false);
}

void WeaponScript::Mount(engine::Component& element, engine::Transform* holder, bool resetScale) {
    if (!holder) return;
    engine::Transform& part = element.Object().GetTransform();
    part.SetParent(holder, false);
    // The local pose is cleared after the parenting, so the part sits exactly on its holder; its
    // scale is left alone unless resetScale asks for 1.
    part.SetLocalPosition({});
    part.SetLocalRotation(engine::Quaternion::Identity());
    if (resetScale) part.SetLocalScale({1, 1, 1});
}

// ---- spent cases ----

engine::SceneObject* WeaponScript::SpawnShellAt(const engine::Transform* point) {
    engine::Pool* pool = engine::FindPool(kBulletPool);
    const engine::SceneObject* prefab = shell.Get();
    // Null is an ordinary result here, so whoever uses the case has to test for it, as
    // EjectShellAfter does.
    if (!pool || !prefab || !point) return nullptr;
    return &pool->Spawn(*prefab, point->Position(), point->Rotation());
}

void WeaponScript::ejectshellMethod() {
    if (HasAuthorityToUse()) SpawnShell();
}

void WeaponScript::ejectshell(float waitTime) { RunBound(EjectShellAfter(waitTime)); }

engine::Sequence WeaponScript::EjectShellAfter(float waitTime) {
    co_await engine::Seconds(waitTime);
    // Authority is judged when the case leaves the gun, not when the call was made.
    if (!HasAuthorityToUse()) co_return;
    engine::SceneObject* spent = SpawnShell();
    if (!spent || IsFirstPerson()) co_return;
    if (auto* body = spent->GetComponent<engine::Rigidbody>()) {
        body->AddRelativeForce(shellForce);
        body->AddRelativeTorque(shellTorque);
    }
}

// ---- small helpers ----

int WeaponScript::ReadChestState() {
    // Needs a controller that has an animator, as neither is tested. FireGateCloses and
    // ReloadRefused ask for authority first, so a copy without it does not get this far.
    engine::Animator& character = *thirdPersonAnimationController->animator;
    _currentAnimtionStateInfo =
        character.GetCurrentAnimatorStateInfo(player::ThirdPersonAnimationController::WeaponLayer);
    return _currentAnimtionStateInfo.fullPathHash;
}

bool WeaponScript::ChestInFireOrReload() {
    const int state = ReadChestState();
    return state == trooperFireHash || state == trooperReloadHash;
}

bool WeaponScript::ClipPlayerPlays() const {
    const engine::Animation* clips = myanimation.Get();
    return clips && clips->IsPlaying();
}

bool WeaponScript::ClipPlays(const std::string& clip) const {
    const engine::Animation* clips = myanimation.Get();
    return clips && clips->IsPlaying(clip);
}

float WeaponScript::ClipLength(const std::string& clip) const {
    engine::Animation* clips = myanimation.Get();
    const engine::AnimationState* state = clips ? clips->GetState(clip) : nullptr;
    // A missing clip or clip player counts as 0 s: a wait built on it shrinks to nothing, and the
    // sequence still runs through all its steps.
    return state ? state->Length() : 0.f;
}

void WeaponScript::SetClipSpeed(const std::string& clip, float clipSpeed) {
    engine::Animation* clips = myanimation.Get();
    if (engine::AnimationState* state = clips ? clips->GetState(clip) : nullptr) state->speed = clipSpeed;
}

void WeaponScript::PlayClip(const std::string& clip) {
    if (engine::Animation* clips = myanimation.Get()) clips->Play(clip);
}

void WeaponScript::StopClipPlayer() {
    if (engine::Animation* clips = myanimation.Get()) clips->Stop();
}

void WeaponScript::PoseAtEnd(engine::Animation* clips, const std::string& clip) {
    if (!clips || !clips->Play(clip)) return;
    // Time 1 is the clip's last frame, and Sample applies that pose at once; without it the model
    // would keep its old pose until the next animation update.
    if (engine::AnimationState* state = clips->GetState(clip)) state->SetNormalizedTime(1);
    clips->Sample();
}

void WeaponScript::PlaySound(std::string_view audioId) {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFX(audioId, &myTransform(), kSpatialBlend);
}

void WeaponScript::PlaySoundIfNotPlaying(std::string_view audioId) {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFXIfNotPlaying(audioId, &myTransform(), kSpatialBlend);
}

void WeaponScript::SetAnimatorFloat(std::string_view name, float value) {
    if (player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        character->SetFloat(name, value);
}

void WeaponScript::SetAnimatorTrigger(std::string_view name) {
    if (player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        character->SetTrigger(name);
}

void WeaponScript::MoveGunTowards(engine::Vector3 target, float maxStep) {
    // The allowance is a squared distance, so the gun counts as arrived within about 0.0003 units
    // and the transform is no longer written.
    if (Fast::Equal(_tempLocalPosition, target, kPoseAllowance)) return;
    _tempLocalPosition = Fast::MoveTowards(_tempLocalPosition, target, maxStep);
    myTransform().SetLocalPosition(_tempLocalPosition);
}

void WeaponScript::TargetRestFields() {
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
}

void WeaponScript::TargetAimFields() {
    nextField = aimFOV;
    weaponnextfield = weaponaimFOV;
}

engine::SequenceHandle WeaponScript::RunBound(engine::Sequence sequence) {
    return foundation::CoroutineHandleExtensions::CancelWithDestroy(std::move(sequence), Object());
}

WeaponCommonProperties& WeaponScript::Properties() const { return *_properties; }

const std::string& WeaponScript::GunName() const { return Properties().weaponName; }

bool WeaponScript::IsGunInHand() const {
    const weaponselector* slots = inventory.Get();
    // A gun without an inventory counts as being in hand.
    if (!slots) return true;
    const auto& guns = IsFirstPerson() ? slots->Weapons : slots->thirdPersonWeapons;
    const int slot = slots->currentWeapon;
    // The range is tested before the index is used, so a slot of -1 or one past the table gives
    // false.
    return slot >= 0 && slot < static_cast<int>(guns.size()) && guns[static_cast<std::size_t>(slot)].Get() == &Object();
}

void WeaponScript::SetShown(const engine::Ref<engine::Transform>& part, bool shown) {
    if (engine::Transform* t = part.Get()) t->Object().SetActive(shown);
}

}  // namespace weapons
