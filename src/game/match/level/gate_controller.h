#pragma once
// GateController: the exit gate of a maze. In the game mode that allows it the last survivor wins by
// reaching the gate; the player hub opens it on contact with the trigger tagged "Gate" below it.
// The gate opens its door or doors once a round with the motion its type names, plays its sound,
// closes again when the next round begins, and keeps a marker over itself on screen while the local
// player may reach it (the maze shows and hides the marker).
//
// Hooks: when created it picks the door motion and hides the marker; when it starts it measures the
// screen and, 2 s later, follows the match's restarts; each frame it places the marker.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Camera;
class Canvas;
class Collider;
class RectTransform;
}  // namespace engine

namespace match {

class GateController;

/// A door motion: opens a gate's doors and puts them back.
class IGateOpenBehaviour {
public:
    virtual ~IGateOpenBehaviour() = default;
    /// Starts the opening, once while not already opening.
    virtual void OpenGate(GateController& gate) = 0;
    /// Returns the doors to the pose they had when the motion was made, colliders on.
    virtual void ResetGate(GateController& gate) = 0;
};

class GateController : public foundation::BehaviourBase {
public:
    enum class GateType { Simple = 0, SingleSlide = 1, DoubleSlide = 2, DoublePushDoor = 3 };

    // --- scene values ------------------------------------------------------------------------
    float timeToOpen = 2;  ///< seconds the door motion takes
    GateType gateType = GateType::Simple;
    engine::Ref<engine::Transform> gateDoors;  ///< the door of Simple and SingleSlide
    engine::Ref<engine::Transform> leftDoor;   ///< the doors of DoubleSlide and DoublePushDoor
    engine::Ref<engine::Transform> rightDoor;
    std::string gateOpenSoundName;  ///< played on opening; empty for none
    engine::Ref<engine::Canvas> gateCanvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> container;  ///< the marker placed over the gate

    // --- state -------------------------------------------------------------------------------
    /// The door motion, chosen from `gateType` when the gate is created; none for another type.
    std::shared_ptr<IGateOpenBehaviour> gateOpenBehaviour;
    bool isGateOpened = false;  ///< opened in this round
    bool showCanvas = false;    ///< the marker is wanted
    /// The canvas area in which the marker shows, around its centre: half the screen each way.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    engine::Vector3 _targetAnchorPosition;  ///< the marker's place this frame; z is the depth
    bool inScreen = false;
    engine::Ref<engine::Camera> m_Camera;  ///< the camera through which the gate is projected
    bool _isCameraSet = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Opens the gate unless it is already open this round, with its sound.
    void OpenGate();
    /// Closes an opened gate.
    void ResetGate();
    void ShowGateIndicator();
    void HideGateIndicator();
    /// Takes the local player's aim camera, once the match controller and its local player exist.
    void SetCamera();

    /// The door motion of `type`; null for a value outside the four.
    static std::shared_ptr<IGateOpenBehaviour> MakeOpenBehaviour(GateType type, GateController& gate);

    /// Seconds after it starts before the gate follows the match's restarts.
    static constexpr float kRestartSubscribeDelay = 2;
    static constexpr float kSpatialBlend = 0.7f;
};

/// The motion of the one door `gateDoors` (Simple and SingleSlide): a tween carries it open, its
/// collider goes off at the end, and a reset puts the door back at its rest pose with the collider
/// on. The two types differ only in the motion and the pose they record.
class SingleDoorOpenBehaviour : public IGateOpenBehaviour,
                                public std::enable_shared_from_this<SingleDoorOpenBehaviour> {
public:
    void OpenGate(GateController& gate) override;
    /// Also ends a motion still running, which would otherwise carry the door open again.
    void ResetGate(GateController& gate) override;
    bool opening = false;

protected:
    explicit SingleDoorOpenBehaviour(engine::Collider* collider);
    /// Starts the door's motion towards open over `seconds`.
    virtual engine::TweenHandle Motion(engine::Transform& door, float seconds) = 0;
    /// Puts the door back at the pose recorded when the motion was made.
    virtual void Restore(engine::Transform& door) = 0;

private:
    engine::Ref<engine::Collider> collider_;
    engine::TweenHandle motion_;
};

/// Swings `gateDoors` a quarter turn about its vertical, easing in and out.
class SimpleOpenBehaviour : public SingleDoorOpenBehaviour {
public:
    explicit SimpleOpenBehaviour(GateController& gate);

protected:
    engine::TweenHandle Motion(engine::Transform& door, float seconds) override;
    void Restore(engine::Transform& door) override;

private:
    engine::Quaternion rest_;
};

/// Slides `gateDoors` aside by the width of its opening.
class SingleSlideOpenBehaviour : public SingleDoorOpenBehaviour {
public:
    static constexpr engine::Vector3 kTravel{-3.385f, 0, 0};  ///< local units
    explicit SingleSlideOpenBehaviour(GateController& gate);

protected:
    engine::TweenHandle Motion(engine::Transform& door, float seconds) override;
    void Restore(engine::Transform& door) override;

private:
    engine::Vector3 rest_;
};

/// Slides the two doors apart.
class DoubleSlideOpenBehaviour : public IGateOpenBehaviour,
                                 public std::enable_shared_from_this<DoubleSlideOpenBehaviour> {
public:
    static constexpr float kTravel = 2.25f;  ///< each door, local units
    explicit DoubleSlideOpenBehaviour(GateController& gate);
    void OpenGate(GateController& gate) override;
    void ResetGate(GateController& gate) override;
    bool opening = false;

private:
    engine::Vector3 leftRest_, rightRest_;
    engine::Ref<engine::Collider> leftCollider_, rightCollider_;
    engine::TweenHandle leftMotion_, rightMotion_;
};

/// Swings the two doors outwards a quarter turn each. A reset that comes while they swing waits for
/// the end of the motion.
class DoublePushDoorOpenBehaviour : public IGateOpenBehaviour,
                                    public std::enable_shared_from_this<DoublePushDoorOpenBehaviour> {
public:
    explicit DoublePushDoorOpenBehaviour(GateController& gate);
    void OpenGate(GateController& gate) override;
    void ResetGate(GateController& gate) override;
    bool opening = false;
    bool resetDeferred = false;  ///< a reset waits for the motion's end

private:
    void Close();
    engine::Quaternion leftRest_, rightRest_;
    engine::Ref<engine::Transform> left_, right_;
    engine::Ref<engine::Collider> leftCollider_, rightCollider_;
    engine::TweenHandle rightMotion_;
};

}  // namespace match
