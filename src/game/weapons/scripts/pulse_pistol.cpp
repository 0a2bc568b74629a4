/*
 * Fires a pooled rocket per shot for both views of one weapon: a shot sends the muzzle pose,
 * raises fireEvent, launches, plays its sounds and clips, and spends a round. One class serves
 * both views and branches on IsFirstPerson(). The helper beside each view listens to fireEvent
 * from Start until OnDestroy, and every raise passes the firing copy's usageCount to the other
 * copy. Round limits and respawns zero the count through the helper.
 */
#include "game/weapons/scripts/pulse_pistol.h"

#include "engine/anim/animation.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "game/player/player_manager.h"
#include "game/weapons/rockets.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"

namespace weapons {

namespace {
constexpr std::string_view kPulseSound = "slugImpact";
constexpr std::size_t kFirstPersonProjectilePosElement = 1, kFirstPersonMuzzleElement = 2;
}  // namespace

pulser::pulser(CharacterType view) : ProjectileScript(view) {
    damage = 0;
    dryFireEveryFrame = true;
}

void pulser::Awake() {
    ProjectileScript::Awake();
    // The third-person copy stops here and keeps the header's defaults, no limit applied and limit
    // 0.
    if (!IsFirstPerson()) return;
    usageLimitApplied = Properties().usageLimitApplied;
    usageLimit = Properties().usageLimit;
}

void pulser::OnPlayerRespawned() {
    if (usageLimitApplied) usageCount = 0;
}

void pulser::PlayReady() {
    PlaySound(readySound);
    if (!IsFirstPerson()) return;
    SetClipSpeed(readyAnim, fireAnimSpeed);
    PlayClip(readyAnim);
}

void pulser::HandleFireRequest() {
    // While reloading or barred from firing, the aim is hidden and the request goes no further.
    if (isreloading || !canfire) {
        inventory->ShowAim(false);
        return;
    }
    ShowAimWhileReady();
    if (!FireInput()) return;
    useWeapon = true;
    fire();
}

void pulser::Shoot() {
    SendMuzzlePose();
    // Raised before SpendRound, so a listener that runs within the raise still sees the ammo from
    // before this shot.
    fireEvent();
    flashthemuzzleMethod();
    // The pulse keeps its template's size.
    Launch<weapons::rocket>();
    PlaySound(fireSound);
    PlaySound(kPulseSound);
    PlayFireClip();
    FireAnimation();
    SpendRound();
}

bool pulser::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    // The chest check counts only with authority; other copies follow the acting player and are
    // held back just by canreload and isreloading.
    return (HasAuthorityToUse() && ChestInFireOrReload()) || !canreload || isreloading;
}

float pulser::ReloadWaitOf(const std::string& clip) const { return ClipLength(clip); }

engine::Sequence pulser::setreload(float waitTime) {
    BeginReload();
    if (!IsFirstPerson()) {
        SetShown(gunClipTransform, true);
        SetShown(defaultGunClipTransform, false);
    }
    // The rounds move at the split, not at the end: with waitTime 2 and reloadSplit 0.6 they move
    // after 1.2 s and the reload ends 0.8 s later. A sequence stopped before the split leaves the
    // ammo unmoved.
    co_await engine::Seconds(waitTime * reloadSplit);
    MoveRounds();
    co_await engine::Seconds(waitTime * (1 - reloadSplit));
    EndReload();
    if (!IsFirstPerson()) {
        SetShown(gunClipTransform, false);
        SetShown(defaultGunClipTransform, true);
    }
}

void pulser::SetGunClipPosition() {
    if (gunClipTransform) gunClipTransform->SetLocalPosition(reloadLocalPositionOfGunClip);
}

void pulser::ResetGunClipPosition() {
    if (gunClipTransform) gunClipTransform->SetLocalPosition(gunclipStartingLocalPosition);
}

void pulser::DisableThirdPerson() {
    // The seated magazine stays as it is.
    SetShown(gunClipTransform, false);
    SetAnimatorFloat("reloadAnimationSpeed", 1);
    SetAnimatorFloat("fireAnimationSpeed", 1);
}

void pulser::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (!IsFirstPerson()) {
        TakeThirdPersonReferences(references);
        return;
    }
    // The list order is fixed: animation at 0, projectile origin at 1, muzzle at 2.
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    projectilePos = &ReferenceAt<engine::Transform>(references, kFirstPersonProjectilePosElement);
    muzzle = &ReferenceAt<engine::Transform>(references, kFirstPersonMuzzleElement);
}

// ---- PulsePistolHelper ----

bool PulsePistolHelper::IsOwnedHere() const {
    const player::PlayerManager* carrier = player.Get();
    const WeaponManager* manager = carrier ? carrier->weaponManager.Get() : nullptr;
    return manager && (manager->IsLocalPlayer() || manager->IsAI());
}

bool PulsePistolHelper::IsLocalPlayer() const {
    const player::PlayerManager* carrier = player.Get();
    const WeaponManager* manager = carrier ? carrier->weaponManager.Get() : nullptr;
    return manager && manager->IsLocalPlayer() && !manager->IsAI();
}

void PulsePistolHelper::Start() {
    if (!IsOwnedHere()) return;
    // Remembered so that OnDestroy removes handlers only where Start added them.
    _subscribed = true;
    if (match::GameManager* match = match::GameManager::Instance.Get().Get())
        match->roundLimitReached.Add(this, &PulsePistolHelper::OnRoundLimitReached);
    // A first-person helper without its first-person copy falls through to the third-person one.
    if (isFps && pulser)
        pulser->fireEvent.Add(this, &PulsePistolHelper::OnFired);
    else if (pulserThirdPerson)
        pulserThirdPerson->fireEvent.Add(this, &PulsePistolHelper::OnFired);
}

void PulsePistolHelper::OnDestroy() {
    if (!_subscribed) return;
    if (match::GameManager* match = match::GameManager::Instance.Get().Get())
        match->roundLimitReached.Remove(this, &PulsePistolHelper::OnRoundLimitReached);
    // The branch must pick the same copy as in Start, so isFps and both references have to stay
    // unchanged in between.
    if (isFps && pulser)
        pulser->fireEvent.Remove(this, &PulsePistolHelper::OnFired);
    else if (pulserThirdPerson)
        pulserThirdPerson->fireEvent.Remove(this, &PulsePistolHelper::OnFired);
}

void PulsePistolHelper::OnFired() {
    // The hub charges every reported use to this device's human player: a bot's shots are not his.
    if (IsLocalPlayer()) ReportShot(Object().Name());
    if (!pulser || !pulserThirdPerson) return;
    // The firing copy wins: with 3 here and 1 on the other copy, both end at 3.
    if (isFps)
        pulserThirdPerson->usageCount = pulser->usageCount;
    else
        pulser->usageCount = pulserThirdPerson->usageCount;
}

void PulsePistolHelper::ReportShot(const std::string& weaponName) {
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get())
        menu->OnNonLauncherWeaponFired(weaponName);
}

weapons::pulser* PulsePistolHelper::ServedCopy() const {
    if (!pulser || !pulserThirdPerson) return nullptr;
    return isFps ? pulser.Get() : pulserThirdPerson.Get();
}

void PulsePistolHelper::OnRoundLimitReached() {
    // Only the served copy is zeroed; the other takes a new value when OnFired next copies the
    // count.
    if (weapons::pulser* copy = ServedCopy(); copy && copy->usageLimitApplied) copy->usageCount = 0;
}

void PulsePistolHelper::OnPlayerRespawned() { OnRoundLimitReached(); }

}  // namespace weapons
