#pragma once
// Aim solver: turns a chain of bones (spine to hand) so that an aim transform, usually the
// muzzle, points its aim axis at a target. It runs in LateUpdate, after the animators have posed
// the bones, and Solve() runs it at once. Each bone takes its share of the turn by its weight;
// the whole result is blended over the animated pose by `weight`.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class AimIK : public Behaviour {
public:
    struct Bone {
        Ref<Transform> transform;
        float weight = 1;  ///< 0..1 share of the turn this bone takes each pass
    };

    Ref<Transform> aimTransform;        ///< the muzzle
    Vector3 target;                     ///< world point to aim at
    Vector3 axis = Vector3::Forward();  ///< in the aim transform's local space
    /// Local axis of the aim transform that turns toward polePosition, by poleWeight.
    Vector3 poleAxis = Vector3::Up();
    Vector3 polePosition;
    float poleWeight = 0;     ///< 0..1
    float weight = 1;         ///< 0..1 blend over the animated pose
    int iterations = 4;       ///< passes over the chain; more converge closer with offset muzzles
    std::vector<Bone> bones;  ///< from the root of the chain toward the aim transform

    void AddBone(Transform& bone, float boneWeight = 1) { bones.push_back(Bone{Ref<Transform>(bone), boneWeight}); }

    /// Solves now, from the pose the bones have.
    void Solve();
    void LateUpdate() override { Solve(); }
};

}  // namespace engine
