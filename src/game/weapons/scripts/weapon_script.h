#pragma once
// WeaponScript: the shape every weapon script shares, for both views of a gun.
//
// Each gun a player copy can hold exists twice: a first-person object (only on the local human
// player's avatar) and a third-person object (on every copy). Each carries a
// WeaponCommonProperties and one script derived from this class. The script turns its gun's four
// request flags (fire, reload, aim, throw grenade) into shots, reloads and grenade throws, keeps
// the clip and reserve of its copy, and plays the gun's clips, the character's animator triggers,
// the sounds, the muzzle flash and the spent cases. A copy without authority acts only when the
// gun's events call it (the replay of another device's actions).
//
// Hooks: Awake seeds the gun's counts and registers the script with its gun; Start is the first
// frame (the gun becomes ready); Update runs the per-frame step below while the copy has
// authority; OnEnable and OnDisable pose the gun and its magazines; OnDestroy leaves the gun's
// ammunition event.
//
// The per-frame step is a fixed sequence of small virtual steps:
//   ActsThisFrame, HandleReloadRequest, TrackFrameTime, HandSpreadToShooter, Zoom,
//   HandleGrenadeRequest, PoseAndSpread, ShowRounds, HandleEmptyClip, HandleFireRequest,
//   ClearRequests.
// A member overrides only the steps where it differs. What differs between the views is the
// `View()` of the copy and a few data members (`reloadSplit`, `spreadEveryFrame`,
// `dryFireEveryFrame`, the shell push); the gates, the animation and the reload wait of each view
// are small virtual functions with a first-person and a third-person branch.
//
// Timed sequences (reload, grenade throw) are bound to the gun's scene object: they end only when
// it is destroyed and keep running while it is hidden, so a reload started before a weapon switch
// completes with the gun put away (its counts go to its own gun through the slots).

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/weapons/weapon_functions.h"
#include "game/weapons/weapon_types.h"

namespace engine {
class Animation;
class Camera;
}  // namespace engine

namespace player {
class playercontroller;
class ThirdPersonAnimationController;
}  // namespace player

namespace weapons {

class WeaponCommonProperties;
class weaponselector;
class raycastfire;
class throwgrenade;

class WeaponScript : public foundation::BehaviourBase, public WeaponRequests {
public:
    // ---- references configured on the gun object ----
    engine::Ref<raycastfire> weaponfirer;                 ///< the copy's hit-scan shooter
    engine::Ref<weaponselector> inventory;                ///< the player's weapon slots
    engine::Ref<player::playercontroller> playercontrol;  ///< only its climbing flag is used
    engine::Ref<throwgrenade> grenadethrower;             ///< its object is inactive except during a throw
    engine::Ref<player::ThirdPersonAnimationController> thirdPersonAnimationController;  ///< third person
    engine::Ref<engine::Transform> muzzle;            ///< the muzzle flash (hides itself)
    engine::Ref<engine::SceneObject> shell;           ///< spent-case template of the pool "Bullet"
    engine::Ref<engine::Transform> shellPos;          ///< where cases appear
    engine::Ref<engine::Transform> gunClipTransform;  ///< optional: holder of the loose magazine (third person)
    engine::Vector3 reloadLocalPositionOfGunClip;     ///< the loose magazine's local position while reloading
    float gunClipPositionSetTimeAfterReload = 0;      ///< seconds after a third-person reload starts
    float gunClipPositionResetTimeAfterReload = 0;    ///< seconds after a third-person reload starts
    /// Clip names on the gun's clip player.
    std::string fireAnim, reloadAnim, readyAnim, hideAnim;
    /// Audio ids.
    std::string fireSound, readySound, reloadSound;
    float range = 0;                              ///< hit-scan length handed to the shooter; 0 reaches nothing
    engine::Ref<engine::Transform> recoilCamera;  ///< first person: the rig whose camera aiming zooms
    engine::Ref<engine::Camera> weaponcamera;     ///< first person: the camera that draws the gun
    /// First person: local positions of the gun at rest, aiming and retracted.
    engine::Vector3 normalposition, aimposition, retractPos;

    // ---- tuning ----
    int projectilecount = 1;   ///< rays per shot
    float inaccuracy = 0.02f;  ///< spread in use, handed to the shooter
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500;
    float damage = 50;                  ///< per hit; the catalogue's value arrives through UpdateDamage
    float fireAnimSpeed = 1.1f;         ///< speed factor of the fire clip
    int ammo = 200;                     ///< reserve rounds
    int currentammo = 20;               ///< rounds in the clip
    int clipSize = 20;                  ///< the catalogue's value arrives through UpdateClipSize
    bool canaim = true;                 ///< aiming allowed
    bool canfire = true;                ///< firing allowed this frame
    bool canreload = true;              ///< false only while clip and reserve are both empty
    float speed = 1;                    ///< first person: scale of the step by which the gun moves between poses
    float aimFOV = 45, normalFOV = 65;  ///< first person: main camera, degrees
    float weaponaimFOV = 20, weaponnormalFOV = 32;      ///< first person: gun camera, degrees
    float fireAnimationStateSpeed = 1;                  ///< third person: fire clip and animator fire state
    float reloadAnimationStateSpeed = 1;                ///< third person: reload clip and state; scales the reload wait
    float thirdPersonAnimationSpeedCompensator = 0.1f;  ///< third person: taken off both animator speeds
    int trooperFireHash = engine::Animator::StringToHash("ChestLayer.trooperFire");
    int trooperReloadHash = engine::Animator::StringToHash("ChestLayer.trooperReload");

    // ---- run-time state ----
    bool isreloading = false;                                ///< a reload sequence runs
    bool retract = false;                                    ///< a grenade throw runs
    engine::Ref<engine::Animation> myanimation;              ///< the gun model's clip player (SetReferences)
    engine::Ref<engine::Transform> defaultGunClipTransform;  ///< third person: the seated magazine
    engine::Vector3 gunclipStartingLocalPosition;            ///< third person: the loose magazine's rest position
    engine::AnimatorStateInfo _currentAnimtionStateInfo;     ///< the chest-layer state last read
    float nextField = 65, weaponnextfield = 32;              ///< first person: target fields of view
    engine::Vector3 _tempLocalPosition;                      ///< first person: the gun's current local position
    float _deltaTime = 0;                                    ///< frame time
    float _step = 0;                                         ///< frame time x speed
    engine::Ref<engine::Camera> _currentMainCamera;          ///< first person: the camera of recoilCamera
    engine::Vector3 _tempMuzzleRotation;                     ///< the muzzle flash's local Euler angles

    explicit WeaponScript(CharacterType view);

    /// Which view this copy is.
    virtual CharacterType View() const { return _view; }
    bool IsFirstPerson() const { return View() == CharacterType::FPS; }

    // ---- IWeaponFunctions ----
    void fire() override;
    void reload() override;
    void ThrowGrenade() override;
    void UpdateDamage(float damageReceived) override { damage = damageReceived; }
    void UpdateClipSize(int clipSizeReceived) override { clipSize = clipSizeReceived; }
    void UpdateAmmoCount(int currentAmmo, int totalAmmo) override;
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doNormal() override { onstart(); }
    void doRetract() override;

    // ---- reached by name ----
    /// After a pickup: the new reserve, also handed to the slots.
    virtual void pickAmmo(int inventoryAmmo);
    /// Third person, during a reload: the seated magazine out, the loose one in the hand.
    virtual void SetGunClipPosition();
    /// Third person, later in a reload: the seated magazine back, the loose one away.
    virtual void ResetGunClipPosition();
    /// Spawns a spent case at shellPos (acting copies only). Nothing in the scripts calls it; a
    /// clip event of the gun may.
    virtual void ejectshellMethod();
    /// Waits, then spawns a case; the third-person case is pushed. Offered by name, as above.
    void ejectshell(float waitTime);

    // ---- engine hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Writes canaim; members that steer the aim IK with it override this.
    virtual void SetCanaim(bool value) { canaim = value; }

protected:
    /// What a reload plays: a clip with its sound, and whether the third-person copy plays the clip
    /// at reloadAnimationStateSpeed (otherwise at the clip's own speed).
    struct ReloadChoice {
        std::string clip;
        std::string sound;
        bool atStateSpeed = true;
    };

    // ---- creation and readiness ----
    /// Seeds the gun's counts and, unless `setsGunDamage` is false, its damage.
    virtual void SeedGun();
    /// Registers the script as the gun's script (plain form).
    virtual void RegisterWithGun();
    /// The first frame: remembers poses, stops the clip player, runs onstart.
    virtual void FirstFrame();
    /// The gun becomes ready (also on doNormal).
    virtual void onstart();
    /// onstart's shooter settings: spread, damage, range, force and rays.
    virtual void HandSettingsToShooter();
    /// onstart's ready sound and, first person, ready clip.
    virtual void PlayReady();

    // ---- the per-frame step ----
    /// Without authority a copy does nothing (the flags stay set).
    virtual bool ActsThisFrame() const { return HasAuthorityToUse(); }
    virtual void HandleReloadRequest();
    virtual void TrackFrameTime();
    virtual void HandSpreadToShooter();
    /// First person: both cameras' fields of view ease towards their targets.
    virtual void Zoom();
    virtual void HandleGrenadeRequest();
    /// What the gun itself asks of a grenade request beyond the shared count and interval.
    virtual bool GrenadeAllowedByGun() const;
    virtual void PoseAndSpread();
    /// First person: the most the gun moves towards retractPos in one frame.
    virtual float RetractStep() const { return 5 * _deltaTime; }
    /// Rounds shown on the gun model (belt, cylinder); nothing by default.
    virtual void ShowRounds() {}
    virtual void HandleEmptyClip();
    virtual void HandleFireRequest();
    /// The cross-hair while the gun can fire: first person, shown unless the gun camera zooms.
    virtual void ShowAimWhileReady();
    virtual void ClearRequests();

    // ---- a shot ----
    /// Whether this attempt is refused before anything happens.
    virtual bool FireGateCloses();
    /// A refused attempt (the belt shows its next round again).
    virtual void OnShotRefused() {}
    /// An attempt past the gate (the belt hides its next round).
    virtual void OnShotStarting() {}
    /// Third person with authority: an empty clip reloads instead of firing.
    virtual bool RefusesEmptyClip() const;
    /// A shot past the gate: the empty-clip refusal, then the shot.
    virtual void FireExecution();
    /// The shot itself: Shoot, or the sequence of a gun whose shot is followed by a pump or a bolt.
    virtual void Discharge() { Shoot(); }
    /// Flash, shooter, sound, animation and the spent round.
    virtual void Shoot();
    /// The flash a shot shows: `muzzle`, unless the gun has several.
    virtual engine::Transform* MuzzleOfShot() { return muzzle.Get(); }
    /// The sound of a shot: fireSound, and whatever a gun plays with it.
    virtual void PlayShotSound();
    virtual void PlayFireClip();
    /// First person, after a shot: once the fire clip is over, the pump's sound and clip. The next
    /// shot waits for both: `_pumping` holds the gate shut across the frame between the two clips.
    engine::Sequence PumpAfterFireClip(std::string sound, std::string clip);
    /// Third person: the animator's fire speed and trigger.
    virtual void FireAnimation();
    /// First person: an emptied clip reloads right after the shot.
    virtual void AfterShot();
    void flashthemuzzleMethod() { FlashMuzzle(muzzle.Get()); }
    /// Turns a flash to a random angle about its forward axis and shows it; nothing without one.
    void FlashMuzzle(engine::Transform* flash);
    void SpendRound();

    // ---- a reload ----
    virtual bool ReloadRefused();
    /// Before the slots start the reload bar: members that load round by round set the gun's
    /// reloadTime here.
    virtual void SetReloadBarTime() {}
    virtual ReloadChoice ChooseReload() const { return {reloadAnim, reloadSound, true}; }
    /// The reload sequence's wait for a clip: its length, times (2 - reloadAnimationStateSpeed) in
    /// the third person.
    virtual float ReloadWaitOf(const std::string& clip) const;
    /// Starts the reload sequence and plays its clip, sound and animation.
    virtual void ReloadExecution();
    /// The reload clip on the gun's clip player (third person: at the state speed when chosen so).
    virtual void PlayReloadClip(const ReloadChoice& choice);
    /// Third person: the animator's reload speed and trigger, and the two magazine calls.
    virtual void ReloadAnimation();
    /// The reload sequence: rounds move after `reloadSplit` of the wait.
    virtual engine::Sequence setreload(float waitTime);
    /// Reload steps that members compose into sequences of their own.
    void BeginReload();
    void MoveRounds();
    void EndReload();
    /// The counts, written for this script's own gun (it may have been put away meanwhile).
    void WriteCountsOfOwnGun();
    /// Guns that load round by round: the reload bar's time, `perRound` for each missing round (the
    /// whole reserve when it is smaller than a clip) plus `extra`.
    void SetRoundByRoundReloadBar(float perRound, float extra);
    /// The round-by-round loading ends: the clip is full (or past full after a refill during a
    /// round's wait) or the reserve is empty.
    bool LoadingDone() const { return currentammo >= clipSize || ammo < 1; }
    /// One round from the reserve into the clip, unless a refill during the wait filled it.
    void LoadOneRound();
    /// True again as soon as clip or reserve holds a round.
    void RefreshCanReload();

    // ---- a grenade throw ----
    virtual engine::Sequence setThrowGrenade();
    virtual void BeginGrenadeThrow();
    virtual void EndGrenadeThrow();

    // ---- views, enabling ----
    /// The clip whose last pose the gun shows at rest.
    virtual const std::string& RestingClip() const { return fireAnim; }
    /// Third person: the character's default animator controller goes back on.
    void SetRuntimeAnimatorController();
    virtual void EnableFirstPerson();
    virtual void EnableThirdPerson();
    virtual void DisableFirstPerson() {}
    virtual void DisableThirdPerson();
    /// Third person: clip player, seated magazine, ..., and last the loose magazine.
    void TakeThirdPersonReferences(const std::vector<engine::Ref<engine::Component>>& references);
    /// First person: clip player, shellPos, muzzle.
    void TakeFirstPersonReferences(const std::vector<engine::Ref<engine::Component>>& references);
    /// Re-parents the element's object under `holder` at its origin, as the loose magazine.
    static void Mount(engine::Component& element, engine::Transform* holder, bool resetScale);

    // ---- small helpers ----
    /// Reads the chest layer's state into _currentAnimtionStateInfo and returns its full-path id.
    int ReadChestState();
    bool ChestInFireOrReload();
    bool ClipPlayerPlays() const;
    bool ClipPlays(const std::string& clip) const;
    float ClipLength(const std::string& clip) const;
    void SetClipSpeed(const std::string& clip, float clipSpeed);
    void PlayClip(const std::string& clip);
    void StopClipPlayer();
    /// Plays the clip, puts it at its end and samples it: the gun shows that clip's last pose.
    void PoseClipPlayerAtEnd(const std::string& clip) { PoseAtEnd(myanimation.Get(), clip); }
    /// The same on another clip player (a second model of the gun); nothing without one.
    static void PoseAtEnd(engine::Animation* clips, const std::string& clip);
    /// Third person: puts `controller` on the character unless its animator already runs it,
    /// remembering the character's default controller in `remembered` first.
    void PutControllerOnCharacter(const std::shared_ptr<engine::RuntimeAnimatorController>& controller,
                                  std::shared_ptr<engine::RuntimeAnimatorController>& remembered);
    /// Third person: puts back a controller remembered by PutControllerOnCharacter; nothing when
    /// none was remembered (a character without any controller would stop animating).
    void PutBackController(const std::shared_ptr<engine::RuntimeAnimatorController>& remembered);
    /// Third person: remembers the character's default controller in `remembered`.
    void RememberCharacterController(std::shared_ptr<engine::RuntimeAnimatorController>& remembered) const;
    void PlaySound(std::string_view audioId);
    void PlaySoundIfNotPlaying(std::string_view audioId);
    /// The animator calls of the third-person copy, each skipped without a controller.
    void SetAnimatorFloat(std::string_view name, float value);
    void SetAnimatorTrigger(std::string_view name);
    /// Moves the first-person gun towards `target` by at most `maxStep`.
    void MoveGunTowards(engine::Vector3 target, float maxStep);
    void TargetRestFields();
    void TargetAimFields();
    /// Runs a sequence bound to the gun's scene object.
    engine::SequenceHandle RunBound(engine::Sequence sequence);
    /// The gun's properties on the same object.
    WeaponCommonProperties& Properties() const;
    const std::string& GunName() const;
    /// Whether this object is the gun now in the player's hand, in its view's slot list.
    bool IsGunInHand() const;
    static void SetShown(const engine::Ref<engine::Transform>& part, bool shown);

    // ---- what members set in their constructors ----
    float reloadSplit = 0.5f;               ///< share of the reload wait before the rounds move
    bool spreadEveryFrame = true;           ///< the spread reaches the shooter every frame, not only in onstart
    bool dryFireEveryFrame = false;         ///< "dryfire" starts again every frame instead of once
    bool setsGunDamage = true;              ///< creation sets the gun's damage from `damage`
    bool fireClipAtOwnSpeed = false;        ///< first person: the fire clip keeps its own speed
    bool stopsClipsWhenReady = true;        ///< onstart stops the clip player
    bool showsAimWhenReady = false;         ///< onstart ends by showing the cross-hair
    bool _pumping = false;                  ///< first person: a pump after a shot runs (PumpAfterFireClip)
    engine::Vector3 shellForce{30, 80, 0};  ///< third person: relative push of a timed case
    engine::Vector3 shellTorque{500, 20, 800};

    /// The timed case of ejectshell.
    virtual engine::Sequence EjectShellAfter(float waitTime);
    /// A case from the pool "Bullet" at shellPos; null without a case, a point or the pool.
    engine::SceneObject* SpawnShell() { return SpawnShellAt(shellPos.Get()); }
    /// The same at another point (guns with several ejection ports).
    engine::SceneObject* SpawnShellAt(const engine::Transform* point);

private:
    CharacterType _view;
    engine::Ref<WeaponCommonProperties> _properties;
};

/// An element of a gun model's reference list as the kind its layout names, or null when the
/// element is missing or empty.
template <class T>
T* OptionalReferenceAt(const std::vector<engine::Ref<engine::Component>>& references, std::size_t index) {
    if (index >= references.size() || !references[index]) return nullptr;
    auto* element = dynamic_cast<T*>(references[index].Get());
    if (!element) throw std::logic_error("a gun model's reference is not of the kind its script expects");
    return element;
}

/// The same for an element the layout requires: a missing one is an error of the model's data.
template <class T>
T& ReferenceAt(const std::vector<engine::Ref<engine::Component>>& references, std::size_t index) {
    T* element = OptionalReferenceAt<T>(references, index);
    if (!element) throw std::logic_error("a gun model lacks a reference its script expects");
    return *element;
}

}  // namespace weapons
