/*
 * Runs a bottle as a weapon whose shot is a timed sequence. HandleFireRequest checks input,
 * ammunition and the usage limit, Throw calls the base fire, and FireExecution starts
 * ThrowSequence, which shows the flames, spends the bottle, spawns the cocktail and loads the next
 * one. The flag _throwing spans that whole sequence and blocks a second request.
 * MolotovEventRegister listens to molotovFired and copies the use count from the view that threw
 * to the other one.
 */
#include "game/weapons/scripts/molotov.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/pool.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/gun_models.h"
#include "game/weapons/thrown_projectiles.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_manager_tables.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
constexpr std::string_view kMeleeSound = "Melee";
constexpr std::string_view kSwitchSound = "switchweapon";
constexpr std::string_view kDryFire = "dryfire";
/// Shares of the throw's length W: the lighter burns, then the rag, then the arm follows through.
constexpr float kLighterShare = 0.3f, kRagShare = 0.34f, kFollowThroughShare = 0.36f;
constexpr float kThirdPersonWindUp = 0.9f;  ///< seconds: W of a third-person throw
constexpr float kNextBottleDelay = 0.2f;    ///< third person: seconds before the next bottle shows
constexpr float kUpwardShare = 0.25f;       ///< of throwforce, upwards
}  // namespace

// One bottle in hand and five in reserve give six throws: after the fifth the counts are 1 and 0,
// after the sixth 0 and 0, and Empty() holds.
molotov::molotov(CharacterType view) : WeaponScript(view) {
    ammo = 5;
    currentammo = 1;
    clipSize = 1;
    speed = 3;
}

// ---- creation and readiness ----

void molotov::Awake() {
    WeaponScript::Awake();
    // References that were already configured are kept; only the unset ones are looked up from the
    // root.
    if (!player) player = &myTransform().Root();
    if (!playercontrol) playercontrol = player->GetComponent<::player::playercontroller>();
    if (!inventory) inventory = player->GetComponent<weaponselector>();
    usageLimitApplied = Properties().usageLimitApplied;
    usageLimit = Properties().usageLimit;
    if (IsFirstPerson()) {
        engine::Transform* rig = weaponcamera ? weaponcamera->GetTransform().Parent() : nullptr;
        _currentMainCamera = rig ? rig->GetComponent<engine::Camera>() : nullptr;
        return;
    }
    normalposition = myTransform().LocalPosition();
    // Both positions are the same in third person, as PoseAndSpread moves nothing there.
    retractPos = normalposition;
    if (!thirdPersonAnimationController)
        thirdPersonAnimationController = GetComponentInParent<::player::ThirdPersonAnimationController>();
}

void molotov::SeedGun() {
    WeaponCommonProperties& gun = Properties();
    gun.SetAmmoCount(currentammo, ammo);
    gun.SetDamage(gun.GetDefaultDamage());
}

void molotov::FirstFrame() {
    if (IsFirstPerson()) {
        WeaponScript::FirstFrame();
        return;
    }
    // The third-person copy goes straight to onstart and skips the base's first frame.
    onstart();
}

void molotov::onstart() {
    retract = false;
    SetShown(bottleparticles, false);
    SetShown(lighterparticles, false);
    inventory->InitCurrentWeaponAmmo(ammo);
    inventory->ShowAim(true);
    if (!IsFirstPerson()) {
        ShowLeftHandBottle(true);
        canfire = !Empty();
        if (canfire) PlaySound(kSwitchSound);
        return;
    }
    SetShown(handmolotov, true);
    StopClipPlayer();
    if (Empty()) {
        PlayClip(emptyAnim);
        canfire = false;
        return;
    }
    PlaySound(kMeleeSound);
    PlayClip(readyAnim);
    canfire = true;
    SetClipSpeed(idleAnim, idleAnimSpeed);
    // Idle is queued behind the ready clip, and HandleFireRequest accepts a first-person throw
    // only while idle plays, so the bottle can't be thrown before it has been raised.
    if (engine::Animation* clips = myanimation.Get()) clips->CrossFadeQueued(idleAnim);
}

// ---- the per-frame step ----

bool molotov::GrenadeAllowedByGun() const { return !IsFirstPerson() || ClipPlays(idleAnim); }

void molotov::PoseAndSpread() {
    if (!IsFirstPerson()) return;
    if (retract)
        MoveGunTowards(retractPos, 2 * _step);
    else
        MoveGunTowards(normalposition, _step);
    HandleGrenadeRequest();  // asked again once the arms have moved
}

bool molotov::LimitAllowsAThrow() {
    // Compared before the use is added: with a limit of 3, counts 0, 1 and 2 pass and 3 is
    // refused.
    useWeapon = !usageLimitApplied || usageCount < usageLimit;
    return useWeapon;
}

void molotov::HandleFireRequest() {
    // Between a release and the next load the hand is empty but the reserve is not, so Empty() is
    // false there and _throwing does the blocking.
    if (Empty()) {
        canfire = false;
        if (FireInput()) PlaySoundIfNotPlaying(kDryFire);
        return;
    }
    // One bottle at a time: the fire clip (first person) or the chest's fire state (third person)
    // can be over before the bottle has left.
    const bool ready = FireInput() && !isreloading && canfire && !_throwing;
    if (!IsFirstPerson()) {
        if (ready && LimitAllowsAThrow()) Throw();
        return;
    }
    if (ready && ClipPlays(idleAnim)) {
        if (LimitAllowsAThrow()) Throw();
        return;
    }
    // Brings idle back once no clip plays, for example after the reload clip. Without it the idle
    // test above would go on refusing throws.
    if (!ClipPlayerPlays())
        if (engine::Animation* clips = myanimation.Get()) clips->CrossFade(idleAnim);
}

void molotov::Throw() {
    engine::Animation* clips = myanimation.Get();
    if (clips && !idleAnim.empty()) clips->Stop(idleAnim);
    fire();
    // A use is spent only by a bottle that is on its way, not by a request the gate refused.
    if (_throwing && usageLimitApplied) ++usageCount;
}

// ---- a throw ----

void molotov::FireExecution() {
    _throwing = true;
    inventory->FireWeapon();
    PlaySound(fireSound);
    if (IsFirstPerson()) {
        SetClipSpeed(fireAnim, fireAnimSpeed);
        PlayClip(fireAnim);
        RunBound(ThrowSequence(ClipLength(fireAnim)));
        return;
    }
    FireAnimation();
    RunBound(ThrowSequence(kThirdPersonWindUp));
}

// Both ways out must clear _throwing, or no further throw would be accepted. Each wait lets other
// code run, so state read before one may have changed after it.
engine::Sequence molotov::ThrowSequence(float windUp) {
    const bool firstPerson = IsFirstPerson();
    SetShown(lighterparticles, true);
    co_await engine::Seconds(kLighterShare * windUp);

    SetShown(lighterparticles, false);
    SetShown(bottleparticles, true);
    co_await engine::Seconds(kRagShare * windUp);

    if (firstPerson)
        SetShown(handmolotov, false);
    else
        ShowLeftHandBottle(false);
    // Every copy that runs the sequence spends its bottle here, with or without authority; only
    // the event below is reserved for the copy with authority.
    currentammo -= clipSize;
    WriteCountsOfOwnGun();
    if (!firstPerson) SetRendererShown(rightHandMolotov, false);
    ReleaseCocktail();
    // Throw added the use right after fire() returned, before the waits above ended, so listeners
    // read a usageCount that already includes this bottle.
    if (HasAuthorityToUse()) molotovFired();
    // In first person the three shares add up to 1, so the waits fill the fire clip's length. In
    // third person the follow-through is a full W: 0.27 + 0.306 + 0.9 = 1.476 s in all.
    co_await engine::Seconds(firstPerson ? kFollowThroughShare * windUp : windUp);

    if (firstPerson)
        SetShown(handmolotov, true);
    else
        ShowLeftHandBottle(true);
    SetShown(bottleparticles, false);
    // With no reserve left nothing is readied, and the sequence ends before it takes the climbing
    // and switching locks.
    if (ammo < 1) {
        if (firstPerson) PlayClip(emptyAnim);
        canfire = false;
        _throwing = false;
        co_return;
    }
    // Readying takes two equal halves, and the counts change between them: 0.3 s each by default
    // in third person, half the reload clip each in first person.
    float readyHalf = reloadWaitTime;
    if (firstPerson) {
        PlaySound(kMeleeSound);
        PlayClip(reloadAnim);
        readyHalf = 0.5f * ClipLength(reloadAnim);
    } else {
        PlaySound(kSwitchSound);
        SetAnimatorTrigger("Reload");
        co_await engine::Seconds(kNextBottleDelay);
        SetRendererShown(rightHandMolotov, true);
    }
    // Climbing, switching and isreloading are locked together here and released together after the
    // second half. An exit added in between would have to release all three.
    if (playercontrol) playercontrol->canclimb = false;
    inventory->SetCanSwitch(false);
    isreloading = true;
    co_await engine::Seconds(readyHalf);

    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With
    // clipSize 1 and 4 in reserve, one bottle moves and 3 remain.
    const int moved = std::clamp(clipSize, 0, std::max(0, ammo));
    currentammo = moved;
    ammo -= moved;
    WriteCountsOfOwnGun();
    co_await engine::Seconds(readyHalf);

    isreloading = false;
    inventory->SetCanSwitch(true);
    if (playercontrol) playercontrol->canclimb = true;
    _throwing = false;
}

engine::Transform& molotov::Thrower() const { return player ? *player : myTransform().Root(); }

void molotov::ReleasePose(engine::Vector3& position, engine::Quaternion& rotation) const {
    const engine::Transform& gun = myTransform();
    position = gun.Position();
    rotation = gun.Rotation();
    // A gun put away hangs loose in the world at its local pose; the bottle still leaves the hand.
    if (gun.Parent()) return;
    const auto* holder = GetComponent<GunPrefabInstantiator>();
    const engine::Transform* hand = holder ? holder->parent.Get() : nullptr;
    // Without a holder or a hand, the gun's own pose set above stands.
    if (!hand) return;
    // The local offset is carried through the hand's transform, and the rotation is the hand's
    // first, then the local one; swapping the factors would give another direction.
    position = hand->TransformPoint(holder->localPosition);
    rotation = hand->Rotation() * holder->localRotation;
}

void molotov::ReleaseCocktail() {
    engine::Pool* pool = engine::FindPool(foundation::Constants::BulletPoolName);
    const engine::SceneObject* prefab = projectile.Get();
    // Without a pool or a template no bottle appears, but ThrowSequence carries on and the bottle
    // stays spent.
    if (!pool || !prefab) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    ReleasePose(position, rotation);
    engine::SceneObject& bottle = pool->Spawn(*prefab, position, rotation);
    engine::Transform& thrower = Thrower();
    WeaponCommonProperties& gun = Properties();
    auto* cocktail = bottle.GetComponent<molotovcocktail>();
    if (cocktail) {
        cocktail->owner = &thrower.Object();
        cocktail->sourceWeaponId = gun.weaponId;
        cocktail->damage = gun.Damage();
    }
    // The body named by the cocktail comes first; the one on the spawned object is the fallback.
    engine::Rigidbody* body = cocktail ? cocktail->body.Get() : nullptr;
    if (!body) body = bottle.GetComponent<engine::Rigidbody>();
    if (body) {
        // A pooled bottle can still carry the motion of its last flight, which would add to the
        // new push.
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
        // The default throwforce of 200 gives 200 forwards and 50 upwards.
        const engine::Vector3 push{0, kUpwardShare * throwforce, throwforce};
        // The first-person push follows the bottle's own axes, taken from the release pose, so it
        // goes where the gun points. The third-person push follows the thrower's axes, whatever
        // the angle of the hand.
        if (IsFirstPerson())
            body->AddRelativeForce(push);
        else
            body->AddForce(thrower.TransformDirection(push));
    }
    // Set at each release because pooled bottles are reused; the thrower's x scale serves for all
    // three axes.
    bottle.GetTransform().SetLocalScale(engine::Vector3::One() * thrower.LossyScale().x);
}

// ---- a grenade throw ----

void molotov::BeginGrenadeThrow() {
    WeaponScript::BeginGrenadeThrow();
    if (!IsFirstPerson()) ShowLeftHandBottle(false);
}

// The base version is not called, so this override clears retract and switches off the grenade
// thrower itself.
void molotov::EndGrenadeThrow() {
    if (!IsFirstPerson()) ShowLeftHandBottle(true);
    retract = false;
    if (throwgrenade* thrower = grenadethrower.Get()) thrower->Object().SetActive(false);
}

// ---- views, enabling ----

void molotov::doRetract() {
    if (IsFirstPerson()) {
        // A bottle that can be thrown is put away by the hide clip; otherwise the retract flag
        // makes PoseAndSpread lower the arms at twice the normal step.
        if (canfire)
            PlayClip(hideAnim);
        else
            retract = true;
        return;
    }
    if (!canfire) retract = true;
}

void molotov::EnableThirdPerson() {
    SetRuntimeAnimatorController();
    SetShown(leftHandMolotov, false);
}

void molotov::DisableThirdPerson() { SetShown(leftHandMolotov, false); }

void molotov::ShowLeftHandBottle(bool shown) {
    // The holder sits in the character's hand, outside the gun: a sequence that ends after the
    // molotov was put away must not leave a bottle beside the next gun.
    SetShown(leftHandMolotov, shown && IsGunInHand() && Object().ActiveInHierarchy());
}

// Only the renderer is switched, so the thrown bottle's object stays as it is, and with it the
// burning rag that hangs below it as a child.
void molotov::SetRendererShown(const engine::Ref<engine::Transform>& part, bool shown) {
    if (const engine::Transform* t = part.Get())
        if (auto* renderer = t->GetComponent<engine::Renderer>()) renderer->SetEnabled(shown);
}

// The order of the list is a contract with the gun model. First person: animation, lighter, rag,
// bottle in hand. Third person: the thrown bottle comes first and the held one last, with the
// flame as first child of the held bottle and the rag as first child of the thrown one.
void molotov::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (IsFirstPerson()) {
        myanimation = &ReferenceAt<engine::Animation>(references, 0);
        lighterparticles = &ReferenceAt<engine::Component>(references, 1).GetTransform();
        bottleparticles = &ReferenceAt<engine::Component>(references, 2).GetTransform();
        handmolotov = &ReferenceAt<engine::Component>(references, 3).GetTransform();
        return;
    }
    engine::Transform& thrown = ReferenceAt<engine::Component>(references, 0).GetTransform();
    rightHandMolotov = &thrown;
    engine::Component& shown = ReferenceAt<engine::Component>(references, references.size() - 1);
    Mount(shown, leftHandMolotov.Get(), true);
    engine::Transform& held = shown.GetTransform();
    lighterparticles = held.ChildCount() > 0 ? &held.GetChild(0) : nullptr;
    bottleparticles = thrown.ChildCount() > 0 ? &thrown.GetChild(0) : nullptr;
}

// ---- MolotovEventRegister ----

namespace {
frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }
}  // namespace

void MolotovEventRegister::OnEnable() {
    // The hub is remembered so that OnDisable switches automatic fire back on at the same one,
    // even if the object no longer sits under it by then.
    _autoShoot = GetComponentInParent<::player::PlayerManager>();
    if (::player::PlayerManager* hub = _autoShoot.Get()) hub->SwitchOnAutoShoot(false);
}

void MolotovEventRegister::OnDisable() {
    if (::player::PlayerManager* hub = _autoShoot.Get()) hub->SwitchOnAutoShoot(true);
    _autoShoot = nullptr;
}

void MolotovEventRegister::Start() {
    ::player::PlayerManager* hub = GetTransform().Root().Object().GetComponent<::player::PlayerManager>();
    _player = hub;
    WeaponManager* manager = hub ? hub->weaponManager.Get() : nullptr;
    const bool local = manager && manager->IsLocalPlayer();
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get(); local && controller) {
        controller->roundLimitReached.Add(this, &MolotovEventRegister::OnRoundLimitReached);
        _controller = controller;
    }
    if (!hub) return;
    if (manager) {
        // The first-person copy is looked up only for the local player. For others _molotov stays
        // null, and OnMolotovFired stops before it copies counts.
        if (local)
            if (WeaponCommonProperties* gun = GunOf(manager->weapons, Object().Name()))
                _molotov = gun->GetComponent<molotov>();
        if (WeaponCommonProperties* gun = GunOf(manager->weaponsThirdPerson, Object().Name()))
            _molotovThirdPerson = gun->GetComponent<molotovThirdPerson>();
    }
    if (molotov* heard = Heard()) {
        heard->molotovFired.Add(this, &MolotovEventRegister::OnMolotovFired);
        _subscribed = heard;
    }
}

void MolotovEventRegister::OnDestroy() {
    // Unsubscribes through the references kept by Start, so nothing is removed that was never
    // added and no lookup has to succeed again.
    if (molotov* heard = _subscribed.Get()) heard->molotovFired.Remove(this, &MolotovEventRegister::OnMolotovFired);
    if (match::GameManager* controller = _controller.Get())
        controller->roundLimitReached.Remove(this, &MolotovEventRegister::OnRoundLimitReached);
}

molotov* MolotovEventRegister::Heard() const {
    if (isFps) return _molotov.Get();
    return _molotovThirdPerson.Get();
}

void MolotovEventRegister::OnMolotovFired() {
    // A bot's throws are its own: only the local human player's count against the menu's allowance.
    const ::player::PlayerManager* hub = _player.Get();
    const bool localHuman = hub && !hub->IsAI() && hub->IsLocalPlayer();
    if (frontend::MainMenuManager* menu = Menu(); menu && localHuman) menu->OnNonLauncherWeaponFired(Object().Name());
    molotov* first = _molotov.Get();
    molotov* third = _molotovThirdPerson.Get();
    if (!first || !third) return;
    // The view that was heard is the source: if the first-person count has just become 3, the
    // third-person count becomes 3 as well, and the other way round.
    if (isFps)
        third->usageCount = first->usageCount;
    else
        first->usageCount = third->usageCount;
}

void MolotovEventRegister::OnRoundLimitReached() {
    // The count grows only while the limit applies, so without a limit there is nothing to clear.
    if (molotov* heard = Heard(); heard && heard->usageLimitApplied) heard->usageCount = 0;
}

}  // namespace weapons
