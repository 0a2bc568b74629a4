#pragma once
// Joints between bodies. A CharacterJoint ties the body on its object to `connectedBody` at
// `anchor`, with a twist about `axis` and a cone of swing about the other two axes: a ragdoll's
// shoulder, hip or neck. The joint is made when both bodies exist and holds its frames as they
// were then, so build the figure in its rest pose.

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class Rigidbody;
struct JointState;

class CharacterJoint : public Component {
public:
    CharacterJoint();
    CharacterJoint(const CharacterJoint& o);
    ~CharacterJoint() override;

    /// The parent limb; null ties the body to the world.
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;                     ///< in this object's local space
    Vector3 axis = Vector3::Right();    ///< twist axis, local
    Vector3 swingAxis = Vector3::Up();  ///< first swing axis, local
    float lowTwistLimit = -20;          ///< degrees
    float highTwistLimit = 70;          ///< degrees
    float swing1Limit = 40;             ///< degrees about swingAxis
    float swing2Limit = 40;             ///< degrees about axis × swingAxis
    /// Whether the two jointed bodies collide with each other.
    bool enableCollision = false;

    JointState* State() const { return state_; }
    void SetState(JointState* s) { state_ = s; }

private:
    JointState* state_ = nullptr;
};

}  // namespace engine
