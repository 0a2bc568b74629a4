#pragma once
// The avatar's body: an upright capsule that moves only when told, sliding along static and
// kinematic geometry and climbing steps and walkable slopes. It is a collider too, so rays hit it,
// triggers see it (enter, stay and exit on both sides) and dynamic bodies bump into it.
// The capsule follows the scale of the object's root; a position written to the transform
// (spawns, towers) is where the next Move starts.

#include "engine/physics/collider.h"

namespace engine {

/// Which sides touched something during the last Move.
enum class CollisionFlags : int {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
/// True when the two share a side: `(flags & CollisionFlags::Below)`.
constexpr bool operator&(CollisionFlags a, CollisionFlags b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController() = default;
    CharacterController(const CharacterController&) = default;

    /// Moves by `motion` world units, sliding along what it meets; returns what it touched.
    CollisionFlags Move(Vector3 motion);
    /// Moves by `speed * step` sideways plus a fixed fall, as a simple walker would.
    bool SimpleMove(Vector3 speed);

    /// Touched the ground during the last Move (downward motion keeps it so while standing).
    bool IsGrounded() const { return grounded_; }
    CollisionFlags Flags() const { return flags_; }
    /// Actual motion of the last Move divided by the frame time, units/s.
    Vector3 Velocity() const { return velocity_; }

    /// Whole height including both caps, local units.
    float Height() const { return height_; }
    void SetHeight(float h);
    float Radius() const { return radius_; }
    void SetRadius(float r);
    /// Highest step climbed without jumping, units.
    float StepOffset() const { return stepOffset_; }
    void SetStepOffset(float s) { stepOffset_ = s < 0 ? 0 : s; }
    /// Steepest walkable slope, degrees.
    float SlopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    /// Gap kept between the capsule and what it touches, units.
    float SkinWidth() const { return skinWidth_; }
    void SetSkinWidth(float s) { skinWidth_ = s < 0.0001f ? 0.0001f : s; }
    /// False: others pass through the capsule and it takes no part in contacts (it still collides
    /// when it moves itself).
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on) { detectCollisions_ = on; }

    /// Radius and whole height in world units, after the root's scale.
    void WorldSize(float& radius, float& height) const;
    Vector3 WorldCenter() const;

    ColliderShape Shape() const override { return ColliderShape::Controller; }
    Bounds WorldBounds() const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) const override;
    bool ContainsPoint(Vector3 worldPoint) const override;

private:
    float height_ = 2, radius_ = 0.5f, stepOffset_ = 0.3f, slopeLimit_ = 45, skinWidth_ = 0.08f;
    bool detectCollisions_ = true;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace engine
