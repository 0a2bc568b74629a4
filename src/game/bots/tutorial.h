#pragma once
// The tutorial match. TutorialGamePlay scripts it: the intro flight, four enemies that stand where
// they were placed, eleven instruction panels, the arrow over the current target, the lessons
// (aim with auto-fire, a grenade, walking to circles, taking a dead enemy's gun, a scripted shot
// of one enemy at another, the last kill), then the scoreboard, the double-reward lesson, the
// name popup and the way back to the menu. TutorialManager holds the step counter and turns the
// player's aiming into steps; TutorialColliders turn walking into steps; TutorialCinematicCamera
// flies the intro. Every lesson step does nothing once the preference "Tutorial" is non-zero.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class CanvasGroup;
class Collider;
class Image;
class LookPad;
class MovementStick;
class RectTransform;
class Renderer;
class Text;
}  // namespace engine
namespace player {
class PlayerManager;
}
namespace match {
class OfflinePlayerSetup;
}
namespace weapons {
class WeaponForPickUp;
}

namespace bots {

class TutorialGamePlay;
class TutorialCinematicCamera;

/// The tutorial's scene singleton: the step counter and the aiming lessons.
class TutorialManager : public engine::Behaviour {
public:
    /// The first manager that woke; later ones leave it.
    static engine::Static<engine::Ref<TutorialManager>> Instance;

    engine::Ref<TutorialGamePlay> tutorialGamePlay;  ///< scene value
    int tutorialStepNumber = 0;                      ///< raised by every lesson step call

    void Awake() override;
    /// The tutorial player's aim detector caught `target`: at step 1 enemy 1 runs step 2, at
    /// step 3 enemy 2 runs step 4; the arrow hides until the frame's end either way.
    void PlayerAimCallback(player::PlayerManager& target);
};

/// A numbered trigger zone: the player walking in runs lesson step `numbers`, every time.
class TutorialColliders : public engine::Behaviour {
public:
    int numbers = 0;  ///< the step it runs: 6, 7, 9, 10 or 11

    void OnTriggerEnter(engine::Collider& other) override;
};

/// The intro flight: rises or sinks to `targetHeight` and turns to `targetRotation` yaw, covering
/// frame time / `smoother` of the remaining way each frame, for `time` seconds.
class TutorialCinematicCamera : public foundation::BehaviourBase {
public:
    float targetHeight = 5;     ///< world y
    float targetRotation = 23;  ///< yaw, degrees
    float time = 3;             ///< seconds
    float smoother = 4;         ///< divisor of the per-frame approach factor

    /// Starts the flight on the frame scheduler.
    void StartMethod();
    /// The flight; tells the tutorial when it ends.
    engine::Sequence CinematicEffect();

private:
    engine::Vector3 startPosition_, targetPosition_, targetEuler_;
    engine::Quaternion startRotation_, targetRotation_;
    float progress_ = 0;  ///< 0..1 over the flight
};

class TutorialGamePlay : public engine::Behaviour {
public:
    engine::Ref<engine::MovementStick> movementJoystick;  ///< shown at step 5
    engine::Ref<engine::LookPad> rotationJoystick;        ///< shown at step 1
    engine::Ref<engine::Image> fireButton;
    engine::Ref<match::OfflinePlayerSetup> playerOflinePlayerSetup;
    engine::Ref<engine::Image> grenadeBtn;                   ///< shown during the grenade lesson only
    engine::Ref<engine::RectTransform> canvasRectTransform;  ///< where the arrows are placed
    engine::Ref<engine::SceneObject> gunPickupMenu;
    engine::Ref<engine::Image> deadPlayerGunImage;
    engine::Ref<engine::Text> deadPlayerNameText;
    std::vector<engine::Ref<engine::Transform>> enemySpawnPoint;       ///< entries 0..3
    std::vector<engine::Ref<engine::CanvasGroup>> tutorialSteps;       ///< the eleven panels
    engine::Ref<engine::Renderer> circle1, circle2, circle3, circle4;  ///< marked circles on the ground
    engine::Ref<engine::RectTransform> targetPlayerArrow;
    engine::Ref<engine::RectTransform> targetPlayerOffScreenArrowLeft, targetPlayerOffScreenArrowRight;
    engine::Ref<const engine::SceneObject> tutorial2xButtonScreen, tutorialNextButtonScreen;  ///< templates
    std::vector<engine::Ref<player::PlayerManager>> targetPlayer;  ///< the enemies, in spawn order
    std::function<void()> gunPickup;  ///< what the pickup button does while the menu is open
    engine::Ref<player::PlayerManager> _playerManager;
    engine::Ref<engine::RectTransform> tutorial2xScreen, tutorialNextButton;
    engine::Vector3 _targetPosition3D;
    engine::Vector2 _targetAnchorPosition;
    engine::Ref<engine::Transform> temp;                     ///< the marked target; none means no arrow
    bool once = false;                                       ///< step 2 has run
    bool once1 = true;                                       ///< step 4 has not run yet
    bool step6 = false;                                      ///< step 6 has run
    engine::Ref<engine::SceneObject> cinematicPlayerObject;  ///< stands in for the player in the intro
    engine::Ref<TutorialCinematicCamera> cinematicCamera;
    engine::Ref<engine::CanvasGroup> minimap, tutorialUI;  ///< faded in after the intro
    float screenWidth = 0;                                 ///< a third of the screen width, pixels
    engine::Ref<weapons::WeaponForPickUp> weaponForPickUp;

    void OnEnable() override;
    void Start() override;
    /// The arrow refresh of every frame.
    void LateUpdate() override;

    /// Runs lesson step `cashNo` (1..12), then raises the step counter.
    void TutorialSwitchCash(int cashNo);
    void PeloPlayerMariGayo();    ///< enemy 1 died
    void BijoPlayerMariGayo();    ///< enemy 2 died
    void TrijoPlayerMariGayo();   ///< enemy 3 died
    void ChothoPlayerMariGayo();  ///< enemy 4 died
    /// Marks `target` and shows the arrow over it.
    void GetArrowPositionPoint(engine::Transform& target);
    /// The intro flight ended.
    void CinematicEffectCompleted();
    /// Waits for the match controller, fades the HUD in and runs step 1.
    engine::Sequence EnableTutorialUi();
    void IsEnableGrenadeButton(bool isEnable);
    /// Opens or closes the gun pickup menu; empty texts and a null action are written as given.
    void WeaponPickupCollision(bool menu, const std::string& name, const std::string& gunName,
                               std::function<void()> action);
    void PickupGun();
    void OnGrenadeButtonClick();
    /// Enemy 4 fires while enemy 3 takes the scripted hit.
    engine::Sequence FireFromLastPlayer();
    void MethodSetKillValue();
    void TwoXClaimScreenProcess();
    void OnClickNextButton();
    void BackButtonProcess();
    void PlayCinematicCameraAudio() {}

    /// Damage of the scripted hit on enemy 3.
    static constexpr float kScriptedDamage = 1000;

private:
    engine::Sequence StartUp();
    void RunStep(int cashNo);
    void SwitchPanels(int from, int to);
    void FadePanelIn(int index);
    void FadePanelOut(int index);
    void ClearArrow();
    void SetAutoFire(bool on);
    void ShowCircle(const engine::Ref<engine::Renderer>& circle, bool show);
    void PlaceArrow();
    void TakeGun();
    void EndOfMatch();
    /// Enemy 1..4 by list index 0..3, or null.
    player::PlayerManager* Enemy(std::size_t index) const;
};

}  // namespace bots
