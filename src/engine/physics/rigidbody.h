#pragma once
// A body that the physics world moves. Its shape is every collider on its object and on children
// that have no body of their own. The world writes the body's pose to the transform after each
// step; a pose that code writes to the transform in between is taken as a teleport.
// Settings may be changed at any time, also before the body exists in the world (in Awake or
// OnEnable); pushes given before then are applied at the next step.

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

/// How a push is measured.
enum class ForceMode {
    Force,           ///< newtons over one step: dv = F * step / mass
    Acceleration,    ///< units/s² over one step, mass ignored
    Impulse,         ///< newton-seconds at once: dv = J / mass
    VelocityChange,  ///< units/s at once, mass ignored
};

enum class CollisionDetectionMode {
    Discrete,
    Continuous,  ///< swept, for bodies at 100-200 units/s that would pass through thin walls
};

/// Axes that the solver may not move or turn, combinable with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

struct BodyState;

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    /// Kilograms, at least 1e-4.
    void SetMass(float kg);
    /// Linear drag, 1/s: velocity shrinks by 1 / (1 + drag * step) each step.
    float Drag() const { return drag_; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    /// A kinematic body follows its transform (or MovePosition) and pushes dynamic bodies.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    CollisionDetectionMode GetCollisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode m);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    /// False: the body's colliders take part in no contact (rays still hit them).
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);

    /// World units per second.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    /// Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    /// The body's pose in the world (the transform's, between steps).
    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A push along the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A turn about world axes; Force and Impulse scale by inertia, the others do not.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A push at a world point, which also turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    /// A push away from `position`, falling linearly to nothing at `radius` (measured to the nearest
    /// point of the body's colliders); `upwardsModifier` lowers the blast centre by that many units,
    /// so that bodies are thrown up as well as out. A radius of 0 pushes at any distance.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Moves a kinematic body (or places a dynamic one) at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    /// The world's record of this body, or null while it has none (engine use).
    BodyState* State() const { return state_; }
    void SetState(BodyState* s) { state_ = s; }

    /// Pushes queued since the last step (engine use), in world units.
    struct Pending {
        Vector3 force, torque;                          ///< N and N·m, for one step
        Vector3 impulse, angularImpulse;                ///< N·s and N·m·s
        Vector3 velocityChange, angularVelocityChange;  ///< units/s and rad/s
        bool movePosition = false, moveRotation = false;
        Vector3 position;
        Quaternion rotation;
    };
    Pending& Queued() { return pending_; }
    /// Moves on when a setting changes, so that the world can bring the body in line (engine use).
    std::uint32_t SettingsVersion() const { return settingsVersion_; }

private:
    void Changed() { ++settingsVersion_; }

    float mass_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    bool useGravity_ = true, isKinematic_ = false, detectCollisions_ = true;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_, angularVelocity_;
    Pending pending_;
    std::uint32_t settingsVersion_ = 1;
    BodyState* state_ = nullptr;
};

}  // namespace engine
