/*
 * Burns fuel as a continuous flame while aim is held and refills the clip from a reserve. Update
 * refreshes the emitters, then runs the first- or third-person frame, which deals with reloads,
 * throws and empty fuel before choosing fire() or Aim(). triggerString records which of those two
 * states is in force and lets a deciding copy skip repeats. FlameThrowerHelper links the two views
 * for the local player: it switches the aim inputs, carries a burning flame across, and on death
 * has both copies put out.
 */
#include "game/weapons/scripts/flamethrower.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/particle_system.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/explosions.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons {

namespace {
constexpr std::string_view kDryFire = "dryfire";
constexpr std::string_view kFlamesLayer = "Flames";
constexpr float kGrenadeInterval = 1;      ///< seconds: at most one throw a second
constexpr float kControllerDelay = 0.05f;  ///< seconds after enabling
/// Keys of the emission over an emitter's cycle.
const std::vector<ValueCurve::Key> kEmissionKeys = {{0, 0.1f}, {0.75f, 1}};

// Halves move away from zero: 2.5 becomes 3 and -0.5 becomes -1.
int RoundHalfAwayFromZero(float value) { return static_cast<int>(std::round(value)); }

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. MoveFuel uses it to judge how
// full the clip is.
int RoundHalfToEven(float value) {
    const float below = std::floor(value);
    const float rest = value - below;
    const int whole = static_cast<int>(below);
    if (rest > 0.5f) return whole + 1;
    if (rest < 0.5f) return whole;
    return whole % 2 == 0 ? whole : whole + 1;
}

// Null when either the volume or its collider is missing; callers then leave the trigger alone.
engine::CapsuleCollider* TriggerOf(const engine::Ref<flamedamage>& volume) {
    flamedamage* flame = volume.Get();
    return flame ? flame->damageCollider.Get() : nullptr;
}
}  // namespace

// ---- ValueCurve ----

float ValueCurve::Evaluate(float time) const {
    // Keys must be in ascending time order. Times outside their range take the nearest end value,
    // and no keys at all give 0.
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        if (span <= 0) return b.value;
        const float t = (time - a.time) / span;
        // Smoothstep between the two keys, flat at both ends. With the emission keys, time 0.375
        // gives t = 0.5 and a value of 0.1 + 0.9 * 0.5 = 0.55.
        return a.value + (b.value - a.value) * t * t * (3 - 2 * t);
    }
    return keys.back().value;
}

// ---- creation and readiness ----

flamethrower::flamethrower(CharacterType view) : WeaponScript(view) {
    clipSize = 40;
    setsGunDamage = false;
    curve.keys = kEmissionKeys;
}

void flamethrower::SeedGun() { Properties().SetAmmoCount(static_cast<int>(currentammo), static_cast<int>(ammo)); }

void flamethrower::Awake() {
    WeaponScript::Awake();
    if (!player) player = &myTransform().Root();
    // Third person learns through this event that the flame has gone out; OnDestroy takes the same
    // handler off again.
    if (!IsFirstPerson()) Properties().stateChangeTrigger.Add(this, &flamethrower::TriggerMethod);
}

void flamethrower::OnDestroy() {
    if (!IsFirstPerson())
        if (auto* gun = GetComponent<WeaponCommonProperties>())
            gun->stateChangeTrigger.Remove(this, &flamethrower::TriggerMethod);
    WeaponScript::OnDestroy();
}

void flamethrower::FirstFrame() {
    // Remembers where the clip part rests while it is still in its starting place.
    if (!IsFirstPerson() && gunClipTransform) gunclipStartingLocalPosition = gunClipTransform->LocalPosition();
    if (player)
        if (auto* movement = player->GetComponent<::player::playercontroller>()) playercontrol = movement;
    // Set again here, so keys assigned between construction and the first frame do not last.
    curve.keys = kEmissionKeys;
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
    StopClipPlayer();
    onstart();
    if (!IsFirstPerson()) return;
    _tempLocalPosition = normalposition;
    // The first-person gun starts in its rest pose at once instead of travelling there.
    myTransform().SetLocalPosition(normalposition);
}

void flamethrower::onstart() {
    if (!inventory && player) inventory = player->GetComponent<weaponselector>();
    inventory->InitCurrentWeaponAmmo(static_cast<int>(ammo));
    inventory->ShowAim(true);
    StopClipPlayer();
    if (isreloading) {
        reload();
        return;
    }
    PlaySound(readySound);
    if (IsFirstPerson() || isGunFireReloadAnimationsPlayable) PlayClip(readyAnim);
    SetCanaim(true);
    canfire = true;
}

// ---- the flame ----

void flamethrower::fire() {
    // First person and the copy with authority act once per change. Another device's copy runs the
    // whole step on every call, even when it is already burning.
    if (triggerString == fireString && (IsFirstPerson() || HasAuthorityToUse())) return;
    // Only the other devices' copies find who stands in the flame.
    if (engine::CapsuleCollider* trigger = TriggerOf(flameDamage)) trigger->SetEnabled(!HasAuthorityToUse());
    inventory->FireWeapon();
    triggerString = fireString;
    SetEmission(kEmissionScale);
    // The first-person fire clip is started by FirstPersonFrame, not here.
    if (IsFirstPerson()) return;
    if (isGunFireReloadAnimationsPlayable) {
        SetClipSpeed(fireAnim, fireAnimationStateSpeed * fireAnimSpeed);
        PlayClip(fireAnim);
    }
    FireAnimation();
}

// Puts the flame out and returns to the aiming state. The early return keeps a released trigger
// from sending the message again every frame.
void flamethrower::Aim() {
    if (triggerString == aimString && (IsFirstPerson() || HasAuthorityToUse())) return;
    if (engine::CapsuleCollider* trigger = TriggerOf(flameDamage)) trigger->SetEnabled(false);
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get()) audio->StopAudio(fireSound);
    // Only the side with authority announces the change; a copy that is merely told of it through
    // TriggerMethod does not send it on.
    if (HasAuthorityToUse()) inventory->StateChangeTrigger(aimString);
    triggerString = aimString;
    SetEmission(0);
    if (!IsFirstPerson()) SetAnimatorTrigger(aimString);
}

// Reacts to the aim state alone. Any other trigger is ignored.
void flamethrower::TriggerMethod(const std::string& trigger) {
    if (trigger == aimString) Aim();
}

// Changes only what is seen, heard and hurt. It sends nothing and leaves triggerString alone, so
// callers set that themselves.
void flamethrower::PutOutFlame() {
    if (engine::CapsuleCollider* trigger = TriggerOf(flameDamage)) trigger->SetEnabled(false);
    SetEmission(0);
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get()) audio->StopAudio(fireSound);
}

void flamethrower::OnPlayerDied() {
    // No "Aim" follows a death: the flame is put out here on every copy, or the other devices would
    // keep a burning volume on the dead player's gun.
    PutOutFlame();
    // A state left at fireString would make the next fire() return as a repeat, and a reload cut
    // short by death would go on blocking new ones.
    triggerString = aimString;
    isreloading = false;
    canfire = true;
}

// Keeps the scale for DriveEmitters and sets each emitter's rate from its place in its own cycle.
// An emitter 0.75 s into a 2 s duration is at 0.375 and gets 0.55 times the scale. A duration of
// zero counts as the start of the cycle.
void flamethrower::SetEmission(float scale) {
    _emissionScale = scale;
    flamedamage* volume = flameDamage.Get();
    if (!volume) return;
    for (const engine::Ref<engine::ParticleSystem>& ref : volume->particleSystems) {
        engine::ParticleSystem* emitter = ref.Get();
        if (!emitter) continue;
        const float cycle =
            emitter->duration > 0 ? std::clamp(emitter->PlaybackTime() / emitter->duration, 0.f, 1.f) : 0;
        emitter->rateOverTime = scale * curve.Evaluate(cycle);
    }
}

void flamethrower::DriveEmitters() {
    // The rate depends on playback time and must be renewed while burning. At scale 0 the emitters
    // were already set to zero when the flame went out.
    if (_emissionScale > 0) SetEmission(_emissionScale);
}

void flamethrower::UpdateDamage(float damageReceived) {
    if (flamedamage* volume = flames ? flameDamage.Get() : nullptr) volume->damage = damageReceived;
}

void flamethrower::SetOwner() {
    flamedamage* volume = flames ? flameDamage.Get() : nullptr;
    if (!volume) return;
    // Falls back to the root of this object when no player is known.
    volume->owner = player ? &player->Object() : &myTransform().Root().Object();
}

// ---- the per-frame step ----

void flamethrower::Update() {
    // Ahead of the check below, so that a copy which does not act this frame still animates its
    // flame.
    DriveEmitters();
    if (!ActsThisFrame()) return;
    TrackFrameTime();
    if (IsFirstPerson())
        FirstPersonFrame();
    else
        ThirdPersonFrame();
}

void flamethrower::FirstPersonFrame() {
    // A reserve of 0.4 rounds to 0 and starts no reload, although it is above zero.
    if (ReloadInput() && currentammo != static_cast<float>(clipSize) && RoundHalfAwayFromZero(ammo) > 0) reload();
    HandleThrowRequest(true);
    if (retract) {
        SetCanaim(false);
        canfire = false;
        MoveGunTowards(retractPos, 2 * _step);
        TargetRestFields();
    }
    // Retracted or not: while retracted the arms gain one step a frame towards the retract pose.
    MoveGunTowards(normalposition, _step);
    TargetRestFields();
    // Comes before the burn check so that a clip that has run dry stops the flame in this same
    // frame.
    HandleEmptyFuel();
    if (AimInput() && canfire && !isreloading && !ClipPlays(readyAnim) && !ClipPlays(hideAnim)) {
        // Fuel is charged only once the flame is already lit: the frame that lights it is free,
        // because fire() sets triggerString after this test.
        if (triggerString == fireString) Drain();
        PlaySoundIfNotPlaying(fireSound);
        fire();
        SetClipSpeed(fireAnim, fireAnimSpeed);
        PlayClip(fireAnim);
    } else {
        Aim();
    }
    if (!isreloading && canfire) {
        ShowFlameMarker();
        if (AimInput()) fire();
    } else {
        inventory->ShowAim(false);
    }
    ClearRequests();
}

void flamethrower::ThirdPersonFrame() {
    // A reload request takes the whole frame, whether or not the reload is allowed.
    if (ReloadInput()) {
        if (currentammo != static_cast<float>(clipSize) && RoundHalfAwayFromZero(ammo) > 0) reload();
        SetReloadInput(false);  // the other requests wait for the next frame
        return;
    }
    HandleThrowRequest(false);
    if (retract) {
        SetCanaim(false);
        canfire = false;
        TargetRestFields();
    } else {
        // Granted anew every frame the gun is not retracted. HandleEmptyFuel must follow, as it
        // withdraws canfire again when no fuel is left; in the other order an empty gun would
        // burn.
        canfire = true;
    }
    HandleEmptyFuel();
    if (AimInput() && canfire && !isreloading) {
        if (triggerString == fireString) Drain();
        PlaySoundIfNotPlaying(fireSound);
        fire();
    } else {
        Aim();
    }
    if (!isreloading && canfire) {
        ShowFlameMarker();
        if (AimInput())
            fire();
        else
            Aim();
    } else {
        inventory->ShowAim(false);
    }
    ClearRequests();
}

// The marker disappears while weaponnextfield stands at the aiming field of view.
void flamethrower::ShowFlameMarker() { inventory->ShowAim(weaponnextfield != weaponaimFOV); }

void flamethrower::HandleThrowRequest(bool blockedByReloadClip) {
    if (!ThrowGrenadeInput() || (blockedByReloadClip && ClipPlays(reloadAnim))) return;
    weaponselector& slots = *inventory;
    const float now = engine::Time::SinceLevelLoad();
    // The time lives on the weaponselector, so changing to another weapon that uses the same field
    // does not shorten the wait. A request exactly one second after the last throw is still
    // refused.
    if (now <= slots.lastGrenade + kGrenadeInterval) return;
    slots.lastGrenade = now;
    ThrowGrenade();
}

// With no reserve either, burning and reloading are both barred until a refill, and the dry sound
// plays only while aim is held. With reserve left it reloads without being asked; this may repeat
// each frame, since reload() refuses while one is running.
void flamethrower::HandleEmptyFuel() {
    if (currentammo > 0) return;
    if (ammo <= 0) {
        canfire = false;
        canreload = false;
        if (AimInput()) PlaySoundIfNotPlaying(kDryFire);
        return;
    }
    canreload = true;
    reload();
}

void flamethrower::Drain() {
    // A full clip lasts clipFullDrainTime seconds, which must not be zero. If that were 8, a clip
    // of 40 would lose 5 a second, or 0.1 in a 0.02 s frame. The fraction stays in currentammo and
    // the inventory sees only the rounded count.
    currentammo -= _deltaTime * (static_cast<float>(clipSize) / clipFullDrainTime);
    inventory->SetCurrentAmmo(RoundHalfAwayFromZero(currentammo));
}

// ---- counts and reloads ----

void flamethrower::UpdateAmmoCount(int currentAmmo, int totalAmmo) {
    // Both counts are replaced by whole numbers, so any fraction burnt since the last one is
    // dropped.
    currentammo = static_cast<float>(currentAmmo);
    ammo = static_cast<float>(totalAmmo);
    RefreshAfterRefill();
}

// A pickup changes the reserve only; the clip is filled by the next reload.
void flamethrower::pickAmmo(int inventoryAmmo) {
    ammo = static_cast<float>(inventoryAmmo);
    inventory->UpdateCurrentWeaponAmmo(inventoryAmmo);
    RefreshAfterRefill();
}

void flamethrower::RefreshAfterRefill() {
    // With nothing to burn, the bars set by HandleEmptyFuel stay in place.
    if (currentammo <= 0 && ammo <= 0) return;
    canreload = true;
    // The first-person copy has no per-frame step that lets it burn again after running dry.
    if (!retract) canfire = true;
}

// canreload is false after running completely dry. Beyond the flags, first person looks at its
// reload clip and the copy with authority at the chest layer; a copy without authority goes by the
// flags alone.
bool flamethrower::ReloadRefusedHere() {
    if (!canreload || isreloading) return true;
    if (IsFirstPerson()) return ClipPlays(reloadAnim);
    return HasAuthorityToUse() && ReadChestState() == trooperReloadHash;
}

void flamethrower::reload() {
    if (ReloadRefusedHere()) return;
    inventory->ReloadWeapon();
    // The wait is taken from the reload clip's length, and the fuel arrives at half of it.
    RunBound(setreload(ReloadWaitOf(reloadAnim)));
    PlaySound(reloadSound);
    if (IsFirstPerson() || isGunFireReloadAnimationsPlayable) PlayClip(reloadAnim);
    ReloadAnimation();
}

engine::Sequence flamethrower::setreload(float waitTime) {
    BeginReload();
    co_await engine::Seconds(waitTime * 0.5f);
    MoveFuel();
    co_await engine::Seconds(waitTime * 0.5f);
    EndReload();
}

void flamethrower::MoveFuel() {
    // Counted now, not when the reload began: a refill during the wait must not overfill the clip.
    const int held = RoundHalfToEven(currentammo);
    // The smaller of free room and reserve, never below zero. With 10 in a clip of 40 and 12 in
    // reserve, the room is 30, so 12 move: the clip holds 22 and the reserve is empty.
    const float moved = std::max(0.f, std::min(static_cast<float>(clipSize - held), ammo));
    currentammo += moved;
    ammo -= moved;
    weaponselector& slots = *inventory;
    // Addressed by GunName() rather than to the current weapon, because the player may have
    // changed weapons during the wait.
    slots.SetCurrentAmmoOf(GunName(), static_cast<int>(currentammo));
    slots.UpdateWeaponAmmoOf(GunName(), RoundHalfAwayFromZero(ammo));
}

// ---- a grenade throw ----

void flamethrower::BeginGrenadeThrow() {
    // Tells DisableThirdPerson that the gun is only hidden for a throw, so the character keeps its
    // controller. It is set before the base call so that it is already there if the throw disables
    // the gun.
    if (!IsFirstPerson()) _isGrenadeThrowing = true;
    WeaponScript::BeginGrenadeThrow();
}

void flamethrower::EndGrenadeThrow() {
    WeaponScript::EndGrenadeThrow();
    // A retract clears canfire, and the first-person frame never sets it again by itself.
    canfire = true;
}

// ---- views, enabling ----

void flamethrower::doNormal() {
    // The helper goes first, as it may have to prepare this copy to take over a flame from the
    // other view.
    if (FlameThrowerHelper* helper = flameThrowerHelper.Get()) helper->MaroVaroAvyo(true);
    onstart();
}

void flamethrower::doRetract() {
    if (FlameThrowerHelper* helper = flameThrowerHelper.Get()) helper->MaroVaroAvyo(false);
    if (IsFirstPerson() || isGunFireReloadAnimationsPlayable) PlayClip(hideAnim);
}

void flamethrower::EnableFirstPerson() {
    // A flame still lit from before the gun was put away goes out with the new state.
    PutOutFlame();
    triggerString = aimString;
    WeaponScript::EnableFirstPerson();
}

void flamethrower::EnableThirdPerson() {
    PutOutFlame();
    // Without this a leftover fireString would make the next fire() return early and leave the gun
    // unlit.
    triggerString = aimString;
    // The gun starts with its default clip showing and the separately mounted one hidden.
    SetShown(defaultGunClipTransform, true);
    SetShown(gunClipTransform, false);
    _isGrenadeThrowing = false;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ChangeAnimation(); }, kControllerDelay);
}

void flamethrower::ChangeAnimation() {
    ::player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    if (!character || !character->animator || !flameThroweRuntimeAnimatorController) return;
    // Already on, for instance after a throw; the default remembered before it is kept.
    if (character->animator->RuntimeController() == flameThroweRuntimeAnimatorController) return;
    defaultRuntimeAnimatorController = character->overrideController;
    character->SetRuntimeAnimatorController(flameThroweRuntimeAnimatorController);
}

void flamethrower::DisableThirdPerson() {
    SetShown(defaultGunClipTransform, false);
    SetShown(gunClipTransform, false);
    ::player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    // The clip parts are hidden in any case, but during a throw the controller and speeds stay as
    // they are.
    if (!character || _isGrenadeThrowing) return;
    // These animator parameters are not the flamethrower's own: the crossbow sets the reload speed
    // too. They go back to 1 so that its speeds do not carry over to the next weapon.
    character->SetFloat("reloadAnimationSpeed", 1);
    character->SetFloat("fireAnimationSpeed", 1);
    // Before the flamethrower's controller went on there is nothing to put back; handing the
    // character no controller at all would stop its animation.
    if (character->animator && defaultRuntimeAnimatorController)
        character->animator->SetRuntimeController(defaultRuntimeAnimatorController);
}

void flamethrower::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    std::size_t flameElement = 1;
    if (!IsFirstPerson()) {
        defaultGunClipTransform = &ReferenceAt<engine::Transform>(references, 1);
        // Third person has two more parts than first person: the default clip at 1, which moves
        // the flame to 2, and the last entry, which is mounted on gunClipTransform.
        Mount(ReferenceAt<engine::Component>(references, references.size() - 1), gunClipTransform.Get(), false);
        flameElement = 2;
    }
    // The flame may be absent. flames is then null, and the damage and owner calls below do
    // nothing.
    engine::Component* flame = OptionalReferenceAt<engine::Component>(references, flameElement);
    flames = flame ? &flame->GetTransform() : nullptr;
    if (engine::Transform* flameObject = flames.Get()) {
        const int layer = engine::LayerMask::NameToLayer(kFlamesLayer);
        // Only copies without authority move to the flames layer, the same ones whose trigger
        // fire() enables. A negative index means the layer does not exist.
        if (!HasAuthorityToUse() && layer >= 0)
            foundation::SceneObjectExtension::SetLayer(flameObject->Object(), layer, true);
        flameDamage = flameObject->GetComponent<flamedamage>();
    }
    if (const auto* gun = GetComponent<WeaponCommonProperties>()) UpdateDamage(gun->Damage());
    // Like the damage above, this needs flameDamage, so it comes after the lookup.
    SetOwner();
}

// ---- FlameThrowerHelper ----

void FlameThrowerHelper::ShowAimButton(bool shown) {
    // Any link may be missing, in which case the button is left alone.
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    hud::InGamePlayUi* hud = menu ? menu->inGamePlayui.Get() : nullptr;
    if (engine::SceneObject* button = hud ? hud->aimButton.Get() : nullptr) button->SetActive(shown);
}

bool FlameThrowerHelper::IsLocal() const {
    const ::player::PlayerManager* hub = player.Get();
    return hub && hub->IsLocalPlayer();
}

// Every copy hears of the death, but only the local player's also listens to the event before it,
// which concerns the on-screen button.
void FlameThrowerHelper::Start() {
    ::player::PlayerManager* hub = player.Get();
    if (!hub) return;
    hub->playerDied.Add(this, &FlameThrowerHelper::OnPlayerDiedEvent);
    // The hub is remembered so that OnDestroy unsubscribes from the very one subscribed to, even
    // if player has changed since.
    _diedSubscribed = hub;
    if (!hub->IsLocalPlayer()) return;
    hub->prePlayerDiedEvent.Add(this, &FlameThrowerHelper::OnPrePlayerDiedEvent);
    _preDiedSubscribed = hub;
}

void FlameThrowerHelper::OnDestroy() {
    if (::player::PlayerManager* hub = _diedSubscribed.Get())
        hub->playerDied.Remove(this, &FlameThrowerHelper::OnPlayerDiedEvent);
    if (::player::PlayerManager* hub = _preDiedSubscribed.Get())
        hub->prePlayerDiedEvent.Remove(this, &FlameThrowerHelper::OnPrePlayerDiedEvent);
}

void FlameThrowerHelper::MaroVaroAvyo(bool enable) {
    if (enable)
        FlameThrowerNoVaroAvyo();
    else
        FlamethrowerNoVaroPatyo();
}

void FlameThrowerHelper::FlameThrowerNoVaroAvyo() {
    // Inputs and buttons belong to the local player; for anyone else bringing the gun out changes
    // nothing here.
    if (!IsLocal()) return;
    ::player::PlayerManager& hub = *player;
    hub.SwitchOnAutoShoot(false);
    // Kept for OnPlayerDiedEvent as well, which stops the aimers only where this was set.
    _inputTrigger = hub.inputTrigger;
    WeaponsInputTrigger* input = _inputTrigger.Get();
    if (input) input->StopAimer();
    // A flame burning in the other view carries over: the copy that comes out runs its flame-on
    // step in full and the second aimer holds the aim request for it.
    weapons::flamethrower* first = flamethrower.Get();
    weapons::flamethrower* third = flamethrowerThirdPerson.Get();
    weapons::flamethrower* goingAway = isFps ? third : first;
    weapons::flamethrower* comingOut = isFps ? first : third;
    if (goingAway && comingOut && goingAway->triggerString == goingAway->fireString) {
        // With the state cleared, the next fire() does not count as a repeat and lights the flame
        // in full.
        comingOut->triggerString.clear();
        if (input) input->StartAimer1();
    }
    ShowAimButton(false);
}

// Undoes the switch above when the gun is put away: auto-shoot returns, the second aimer stops and
// the aim button is shown again.
void FlameThrowerHelper::FlamethrowerNoVaroPatyo() {
    if (!IsLocal()) return;
    ::player::PlayerManager& hub = *player;
    hub.SwitchOnAutoShoot(true);
    _inputTrigger = hub.inputTrigger;
    if (WeaponsInputTrigger* input = _inputTrigger.Get()) input->StopAimer1();
    ShowAimButton(true);
}

void FlameThrowerHelper::OnPlayerDiedEvent() {
    if (WeaponsInputTrigger* input = _inputTrigger.Get()) {
        input->StopAimer();
        input->StopAimer1();
    }
    // Both views are reset, since either may have been burning.
    if (weapons::flamethrower* first = flamethrower.Get()) first->OnPlayerDied();
    if (weapons::flamethrower* third = flamethrowerThirdPerson.Get()) third->OnPlayerDied();
}

void FlameThrowerHelper::OnPrePlayerDiedEvent() { ShowAimButton(true); }

}  // namespace weapons
