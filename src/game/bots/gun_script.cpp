/*
 * Fires a bot's gun and throws its grenades from one endless coroutine. Each pass casts a ray from
 * the muzzle to the enemy's sight point, and the outcome, kept in fireAllowed and _hit, decides
 * whether a grenade or a shot may follow, so TestLineOfFire has to come first. The target setters
 * steer the cycle through aware and losTargetAvailable, and the hub's weapon event supplies the
 * muzzle the ray starts from. Outside the offline campaign the cycle starts with the component;
 * inside it, the game start event sets it off.
 */
#include "game/bots/gun_script.h"

#include "engine/core/device.h"
#include "engine/core/random.h"
#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/utility.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/player_view_manager.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"

namespace bots {

namespace {

/// A pass made in cover first waits this many times the cover transition.
constexpr float kCoverWaitFactor = 1.5f;
/// Seconds after the third-person view is reported before its hit-scan component is taken.
constexpr float kFindShooterDelay = 0.1f;
/// Out of 100 draws, those below this give no grenade decision.
constexpr int kGrenadeDrawFloor = 31;

// Null until a game manager exists, which is why WaitForMatch polls it before subscribing.
match::GameManager* Controller() { return match::GameManager::Instance.Get().Get(); }

// A missing mode manager counts as "not the campaign", so the firing cycle then starts without
// waiting for the game start.
bool OfflineCampaign() {
    const match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    return modes && modes->isOfflineCampaignMode;
}

}  // namespace

player::PlayerManager* GunScript::Hub() const {
    const BaseScript* brain = myAIBaseScript.Get();
    return brain ? brain->playerManager.Get() : nullptr;
}

bool GunScript::Sprinting() const {
    const AnimationScript* animation = animationScript.Get();
    return animation && animation->isSprinting();
}

// Subscribes to both events or to neither. Awake reaches the hub through the brain, so the brain
// must be assigned before then.
void GunScript::Listen(player::PlayerManager* hub) {
    if (!hub || !hub->weaponManager || !hub->playerViewManager) return;
    hub->weaponManager->weaponChanged.Add(this, &GunScript::OnGunChanged);
    // Held by the view manager, and a no-op once this component has gone.
    player::PlayerViewManager* views = hub->playerViewManager.Get();
    views->playerViewChanged.Add(views, [self = engine::Ref<GunScript>(this)](bool isFps) {
        if (GunScript* gun = self.Get()) gun->PlayerViewChanged(isFps);
    });
}

void GunScript::Awake() {
    Listen(Hub());
    const ControllerScript* registry = ControllerScript::currentController.Get().Get();
    targetLayerMask = foundation::Utility::AddLayerToMask(registry ? registry->targetLayerMask : 0, "Trigger");
    // Only a muzzle already set at this point can stand in; OnGunChanged leaves grenadeSpawn
    // alone.
    if (!grenadeSpawn && bulletSpawn) grenadeSpawn = bulletSpawn;
    isFiring = isWaiting = false;
    // Vector3::Angle measures from the muzzle's axis, so the full cone is halved: 40 degrees
    // allows less than 20 to either side. This and the squaring below change the fields in place,
    // so running them twice would spoil the limits.
    maxSecondaryFireAngle /= 2;
    // Squared to match the SqrMagnitude in Fire, which spares a root: 9999 becomes 99980001. A
    // value assigned after Awake must already be squared.
    minimumDistToFireGun *= minimumDistToFireGun;
    maximumDistToFireGun *= maximumDistToFireGun;
}

void GunScript::Start() { StartCoroutine(WaitForMatch()); }

void GunScript::OnDestroy() {
    bulletFireRoutine.Kill();
    if (match::GameManager* controller = Controller()) {
        controller->playerLeft.Remove(this, &GunScript::OnPlayerLeft);
        controller->gameStart.Remove(this, &GunScript::OnGameStart);
    }
}

engine::Sequence GunScript::WaitForMatch() {
    if (const BaseScript* brain = myAIBaseScript.Get()) enemyTeams = brain->GetEnemyTeamIDs();
    // The campaign is left out here because OnGameStart starts its cycle; other modes shoot
    // without waiting for the manager.
    if (!OfflineCampaign()) StartFiringCycle();
    while (!Controller()) co_await engine::Frames(5);
    Controller()->playerLeft.Add(this, &GunScript::OnPlayerLeft);
    Controller()->gameStart.Add(this, &GunScript::OnGameStart);
}

void GunScript::AssignTarget(engine::Transform* newTarget, engine::Transform* newLOSTarget) {
    targetTransform = newTarget;
    LOSTargetTransform = newLOSTarget;
    losTargetAvailable = newLOSTarget != nullptr;
    // Wakes the firing cycle. ChangeTargets swaps the same two transforms but leaves aware as it
    // was, so it can't rouse an idle bot.
    aware = true;
}

void GunScript::ChangeTargets(engine::Transform* newl, engine::Transform* newt) {
    LOSTargetTransform = newl;
    targetTransform = newt;
    losTargetAvailable = newl != nullptr;
}

void GunScript::EndEngage() {
    targetTransform = nullptr;
    // Enough to keep new passes from starting, although the line-of-sight point stays set.
    aware = false;
}

void GunScript::SetEnemyBaseScript(BaseScript* x) { myAIBaseScript = x; }

void GunScript::OnGameStart() {
    if (OfflineCampaign()) StartFiringCycle();
}

void GunScript::StartFiringCycle() {
    // The match starts once; a second start must not double the bot's trigger pulls.
    if (bulletFireRoutine.Running()) return;
    bulletFireRoutine = engine::Device::Current().Sequences().Run(BulletFiringCycle(), engine::Lifetime::UntilDestroyed,
                                                                  this, {}, engine::Segment::LateUpdate);
}

engine::Sequence GunScript::BulletFiringCycle() {
    for (;;) {
        // When this fails the loop idles instead of ending, so a bot that is enabled or made aware
        // again resumes by itself.
        if (Enabled() && aware && !isFiring && !isWaiting) {
            isFiring = true;
            // Counts passes, not seconds. From 30, the 31st pass is the first to bring it below 0,
            // where FireOneGrenade accepts it.
            timer -= 1;
            if (const BaseScript* brain = myAIBaseScript.Get(); brain && brain->inCover)
                co_await engine::Seconds(coverTransitionTime * kCoverWaitFactor);
            // Looked up again because the cover wait, 0.45 * 1.5 = 0.675 seconds by default, may
            // have outlived the brain. The target and sprint checks also come after the wait, so
            // they judge the present state.
            const BaseScript* brain = myAIBaseScript.Get();
            if (brain && brain->IsEnaging() && !brain->isMeleeing && !brain->inParkour && losTargetAvailable &&
                LOSTargetTransform && !Sprinting()) {
                TestLineOfFire();
                if (fireAllowed && engine::Random::Range(0, 100) >= kGrenadeDrawFloor) {
                    // Without a target transform the grenade keeps the position stored earlier.
                    if (const engine::Transform* target = targetTransform.Get()) lastPosTargetSeen = target->Position();
                    locatedNewGrenadeTargetYet = true;
                    FireOneGrenade();
                }
                // Raised on every such pass, whether a shot follows or not.
                if (soundRadius > 0 && bulletSpawnNotNull && bulletSpawn)
                    if (ControllerScript* registry = ControllerScript::currentController.Get().Get())
                        registry->CreateSound(bulletSpawn->Position(), soundRadius, enemyTeams);
                const AnimationScript* animation = animationScript.Get();
                // A bot with no animation script never gets to Fire, though it can still throw
                // grenades and make the sound.
                if (animation && animation->currentlyRotating && fireAllowed) Fire();
            }
            isFiring = false;
        }
        co_await engine::Seconds(kPassInterval);
        co_await engine::NextFrame();
    }
}

void GunScript::TestLineOfFire() {
    // Cleared first, so each early return below means "no shot" and a hit left in _hit by an
    // earlier pass can't be used.
    fireAllowed = false;
    // Before the first weapon change there is no muzzle to fire from.
    const engine::Transform* muzzle = bulletSpawn.Get();
    const engine::Transform* sight = LOSTargetTransform.Get();
    if (!muzzle || !sight) return;
    const engine::Vector3 from = muzzle->Position();
    if (!engine::Physics::Raycast(from, sight->Position() - from, _hit, kLineOfFireLength, targetLayerMask)) return;
    player::PlayerManager* hub = Hub();
    engine::Collider* struck = _hit.GetCollider();
    // Hitting something isn't enough: the hub decides whether the struck object counts as a
    // target.
    fireAllowed = hub && struck && hub->HasLaserHitTarget(struck->Object(), false);
}

void GunScript::Fire() {
    const engine::Transform* muzzle = bulletSpawn.Get();
    const engine::Transform* sight = LOSTargetTransform.Get();
    if (!losTargetAvailable || !muzzle || !sight) return;
    // Both limits are squared and inclusive: an enemy 20 away gives 400, which lies between the
    // default 0 and 99980001.
    const float distance = (muzzle->Position() - sight->Position()).SqrMagnitude();
    if (distance < minimumDistToFireGun || distance > maximumDistToFireGun) return;
    const BaseScript* brain = myAIBaseScript.Get();
    // canCurrentlyFire is switched off by DynamicObject while the bot operates something, and back
    // on when that use ends.
    if (!Enabled() || Sprinting() || (brain && brain->inParkour) || !canCurrentlyFire) return;
    FireOneShot();
}

void GunScript::FireOneShot() {
    // The shot itself is the weapon's: its hit-scan component casts from the gun's muzzle with
    // the weapon's spread, so the line of fire is only the bot's reason to pull the trigger.
    const BaseScript* brain = myAIBaseScript.Get();
    player::PlayerManager* hub = Hub();
    engine::Collider* struck = _hit.GetCollider();
    if (!hub || !struck || (brain && brain->inParkour)) return;
    // The hub gets the name of the struck object's root, not of the collider's own object, before
    // the hit itself is reported.
    hub->SetTargetPlayerScript(struck->GetTransform().Root().Object().Name());
    hub->OnLaserHitSomething(*struck, true);
}

void GunScript::FireOneGrenade() {
    const engine::Transform* muzzle = bulletSpawn.Get();
    if (!bulletSpawnNotNull || !muzzle) return;
    // With the defaults, the cycle's draw passes 69 times in 100 and this one 5 in 100, so about
    // 3.5 percent of passes with a clear line get as far as the angle and range tests.
    if (engine::Random::Fraction() >= secondaryFireProbability || !canThrowGrenade) return;
    const engine::Vector3 toTarget = lastPosTargetSeen - muzzle->Position();
    if (engine::Vector3::Angle(muzzle->Forward(), toTarget) >= maxSecondaryFireAngle) return;
    const float distance = toTarget.Magnitude();
    // Both range limits are exclusive: with 10 and 50, a target at exactly 10 or 50 gets no
    // grenade.
    if (distance >= maxDistForSecondaryFire || distance <= minDistForSecondaryFire || timer >= 0) return;
    // Closed before the throw and reopened by the delayed call. That call captures a bare this, so
    // it must be cancelled when the component is destroyed.
    canThrowGrenade = false;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { canThrowGrenade = true; }, minTimeBetweenSecondaryFire);
    if (BaseScript* brain = myAIBaseScript.Get())
        brain->ThrowGrenade(secondaryFireObject.Get(), lastPosTargetSeen, grenadeSpawn.Get());
}

void GunScript::OnGunChanged() {
    player::PlayerManager* hub = Hub();
    weapons::WeaponManager* weapons = hub ? hub->weaponManager.Get() : nullptr;
    const weapons::WeaponCommonProperties* gun = weapons ? weapons->currentWeapon.Get() : nullptr;
    // With no current weapon the old muzzle stays. A weapon without a laser drawer clears it
    // instead, and TestLineOfFire then refuses to fire until another change brings a muzzle.
    if (!gun) return;
    engine::SceneObject* drawer = gun->laserDrawer.Get();
    bulletSpawn = drawer ? &drawer->GetTransform() : nullptr;
    // The aiming script gets the same transform, so the bot turns the muzzle it fires from.
    if (BaseScript* brain = myAIBaseScript.Get())
        if (RotateToAimGunScript* aim = brain->headLookScript.Get()) aim->bulletSpawnTransform = bulletSpawn;
    bulletSpawnNotNull = bulletSpawn != nullptr;
}

void GunScript::PlayerViewChanged(bool isFps) {
    if (isFps) return;
    // The lookup runs later, when this component may be gone, so the callback holds a reference
    // and checks it along with each link to the camera.
    engine::Ref<GunScript> self(this);
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [self] {
            GunScript* gun = self.Get();
            player::PlayerManager* hub = gun ? gun->Hub() : nullptr;
            player::playercontroller* movement = hub ? hub->playercontroller_.Get() : nullptr;
            engine::Transform* camera = movement ? movement->recoilCamera.Get() : nullptr;
            if (camera) gun->raycastfire = camera->GetComponent<weapons::raycastfire>();
        },
        kFindShooterDelay);
}

void GunScript::OnPlayerLeft(player::PlayerManager& player) {
    const engine::Transform* sight = LOSTargetTransform.Get();
    // The sight point sits somewhere below the player's transform, so roots are compared. The
    // transform itself stays set; AssignTarget or ChangeTargets with a new point makes the target
    // available again.
    if (sight && &sight->Root() == &player.GetTransform()) losTargetAvailable = false;
}

}  // namespace bots
