/*
 * Fires a launched projectile and moves the visible rocket in step with the clip. Shoot hides the
 * seated rocket and spends the round, AfterShot asks for a reload once the clip is empty, and
 * setreload shows the rocket again partway through its wait. The third-person copy adds a spare
 * rocket in the left hand, which enabling and disabling both hide. RPGHelper is switched along
 * with the gun through SwitchHelpers.
 */
#include "game/weapons/scripts/rpg.h"

#include "engine/anim/animation.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/rockets.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
constexpr std::string_view kSwitchSound = "switchweapon";
/// First person: of the reload wait before the seated rocket and the rounds are back.
constexpr float kFirstPersonRoundsShare = 0.4f;
/// Third person: the spare rocket is in the hand from 40 % to 70 % of the wait.
constexpr float kSpareInHandShare = 0.4f, kSpareSeatedShare = 0.3f;
constexpr std::size_t kFirstPersonProjectilePosElement = 1, kFirstPersonMuzzleElement = 2,
                      kFirstPersonRocketElement = 3, kThirdPersonRocketElement = 1;
}  // namespace

void RPGHelper::MaroVaroAvyo(bool avyo) {
    player::PlayerManager* carrier = player.Get();
    // Changes nothing unless the carrier and its playerId are there and belong to the local
    // player.
    if (!carrier || !carrier->playerId || !carrier->playerId->IsLocalPlayer()) return;
    carrier->SwitchOnAutoShoot(!avyo);
}

RPG::RPG(CharacterType view) : ProjectileScript(view) {
    damage = 0;
    // True for the third-person copy only.
    dryFireEveryFrame = view != CharacterType::FPS;
}

void RPG::Awake() {
    // A helper that is already assigned is kept. If the lookup finds none, SwitchHelpers skips the
    // switch.
    if (!rpgHelper) rpgHelper = GetComponent<RPGHelper>();
    ProjectileScript::Awake();
}

void RPG::SwitchHelpers(bool out) {
    ProjectileScript::SwitchHelpers(out);
    if (RPGHelper* helper = rpgHelper.Get()) helper->MaroVaroAvyo(out);
}

void RPG::PlayReady() {
    // A shot hides the rocket, and a reload cut short before its showing step leaves it hidden, so
    // it is shown again here.
    SetShown(rocket, true);
    PlaySound(kSwitchSound);
    if (IsFirstPerson()) PlayClip(readyAnim);
}

void RPG::Shoot() {
    flashthemuzzleMethod();
    SendMuzzlePose();
    SetShown(rocket, false);
    // The type needs its namespace because the member named rocket hides it inside this class.
    // Without a launched rocket only the scaling is skipped: the sound, the animation and the
    // spent round still follow.
    if (weapons::rocket* flight = Launch<weapons::rocket>()) {
        // The root's x scale serves all three axes: a root at 1.5 gives a rocket at 1.5, 1.5, 1.5.
        const float scale = myTransform().Root().LocalScale().x;
        flight->GetTransform().SetLocalScale(engine::Vector3{1, 1, 1} * scale);
    }
    PlaySound(fireSound);
    if (IsFirstPerson()) {
        SetClipSpeed(fireAnim, fireAnimSpeed);
        PlayClip(fireAnim);
    }
    // The third-person copy shows the shot on the character alone.
    FireAnimation();
    SpendRound();
}

void RPG::AfterShot() {
    // A third-person copy without authority does not start a reload of its own here.
    if (currentammo < 1 && (IsFirstPerson() || HasAuthorityToUse())) reload();
}

bool RPG::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    // The chest's fire state does not hold a reload back: the last shot reloads at once.
    return (HasAuthorityToUse() && ReadChestState() == trooperReloadHash) || !canreload || isreloading;
}

void RPG::ReloadAnimation() {
    if (IsFirstPerson()) return;
    // The speed goes in before the trigger, so the reload state starts with it.
    SetAnimatorFloat("reloadAnimationSpeed", reloadAnimationStateSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Reload");
}

// With a waitTime of 2 s, the first person has its rocket and rounds back at 0.8 s. In the third
// person the rounds move and the spare appears at 0.8 s, it is seated at 1.4 s, and both views end
// at 2 s. The shares of each branch must add up to 1, or EndReload drifts away from waitTime.
engine::Sequence RPG::setreload(float waitTime) {
    BeginReload();
    if (IsFirstPerson()) {
        co_await engine::Seconds(waitTime * kFirstPersonRoundsShare);
        SetShown(rocket, true);
        MoveRounds();
        co_await engine::Seconds(waitTime * (1 - kFirstPersonRoundsShare));
    } else {
        co_await engine::Seconds(waitTime * kSpareInHandShare);
        SetShown(leftHandRocket, true);
        MoveRounds();
        co_await engine::Seconds(waitTime * kSpareSeatedShare);
        SetShown(rocket, true);
        SetShown(leftHandRocket, false);
        co_await engine::Seconds(waitTime * (1 - kSpareInHandShare - kSpareSeatedShare));
    }
    EndReload();
}

void RPG::EnableThirdPerson() {
    SetRuntimeAnimatorController();
    // A reload broken off between its 40 % and 70 % marks would otherwise leave the spare in the
    // hand.
    SetShown(leftHandRocket, false);
    PoseClipPlayerAtEnd(RestingClip());
}

void RPG::DisableThirdPerson() {
    SetShown(leftHandRocket, false);
    // These speeds live on the character's animator, so they are put back to 1 as the gun leaves.
    SetAnimatorFloat("fireAnimationSpeed", 1);
    SetAnimatorFloat("reloadAnimationSpeed", 1);
}

void RPG::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    if (IsFirstPerson()) {
        projectilePos = &ReferenceAt<engine::Transform>(references, kFirstPersonProjectilePosElement);
        muzzle = &ReferenceAt<engine::Transform>(references, kFirstPersonMuzzleElement);
        rocket = &ReferenceAt<engine::Transform>(references, kFirstPersonRocketElement);
        return;
    }
    rocket = &ReferenceAt<engine::Transform>(references, kThirdPersonRocketElement);
    // The spare's model is the last element, whatever the length of the list.
    Mount(ReferenceAt<engine::Component>(references, references.size() - 1), leftHandRocket.Get(), true);
}

}  // namespace weapons
