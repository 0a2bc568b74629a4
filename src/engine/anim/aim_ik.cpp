/*
 * Closes the angle between the aim transform's axis and the line to the target by turning one bone
 * after another in world space, over several passes. The aim transform is read afresh at each
 * bone, because turning a bone above it moves it too. The passes work at full strength, and the
 * overall weight is applied once at the end.
 */
#include "engine/anim/aim_ik.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {

namespace {
/// Below this angle (degrees) the aim is taken as reached.
constexpr float kAimTolerance = 0.01f;
}  // namespace

void AimIK::Solve() {
    Transform* aim = aimTransform.Get();
    float w = Mathf::Clamp01(weight);
    if (!aim || w <= 0 || bones.empty()) return;

    // A missing bone still gets an entry, so that the indices match those of bones in the final
    // blend.
    std::vector<Quaternion> animated;
    animated.reserve(bones.size());
    for (auto& b : bones) animated.push_back(b.transform ? b.transform->LocalRotation() : Quaternion::Identity());

    for (int pass = 0; pass < std::max(1, iterations); ++pass) {
        for (auto& b : bones) {
            Transform* t = b.transform.Get();
            if (!t) continue;
            float share = Mathf::Clamp01(b.weight);
            Vector3 current = aim->TransformDirection(axis);
            Vector3 wanted = target - aim->Position();
            if (wanted.SqrMagnitude() < 1e-10f) return;
            if (Vector3::Angle(current, wanted) > kAimTolerance) {
                // With two bones of weight 0.5 and an error of 60 degrees, the first takes 30 and
                // the second 15 of the 30 left, muzzle offset aside.
                Quaternion turn =
                    Quaternion::Slerp(Quaternion::Identity(), Quaternion::FromToRotation(current, wanted), share);
                t->SetRotation(turn * t->Rotation());
            }
            if (poleWeight > 0) {
                // Twist about the aim direction so that the pole axis leans toward the pole point.
                Vector3 dir = aim->TransformDirection(axis).Normalized();
                Vector3 pole = Vector3::ProjectOnPlane(aim->TransformDirection(poleAxis), dir);
                Vector3 toPole = Vector3::ProjectOnPlane(polePosition - aim->Position(), dir);
                // A pole axis or pole point in line with the aim direction has no angle around it,
                // so no twist is made.
                if (pole.SqrMagnitude() > 1e-8f && toPole.SqrMagnitude() > 1e-8f) {
                    float angle = Vector3::SignedAngle(pole, toPole, dir) * Mathf::Clamp01(poleWeight) * share;
                    t->SetRotation(Quaternion::AngleAxis(angle, dir) * t->Rotation());
                }
            }
        }
    }

    if (w < 1) {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            if (Transform* t = bones[i].transform.Get()) {
                t->SetLocalRotation(Quaternion::Slerp(animated[i], t->LocalRotation(), w));
            }
        }
    }
}

}  // namespace engine
