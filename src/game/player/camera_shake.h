#pragma once
// CameraShake jolts its object (a camera or a camera pivot) by random offsets for a while and puts
// it back; RoofController hides a maze roof while the match is watched from above.

#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace player {

class CameraShake : public engine::Behaviour {
public:
    engine::Vector3 axisShakeMin;
    engine::Vector3 axisShakeMax;
    float timeOfShake = 0;  ///< seconds

    void Start() override;
    /// One shake of timeOfShake seconds; nothing while the object is inactive.
    void ShakeCamera();

    engine::Vector3 StartPos() const { return startPos; }

private:
    static engine::Sequence Shake(engine::Ref<CameraShake> self, float seconds);
    engine::Vector3 startPos;
};

class RoofController : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    /// The roof shows in every camera mode but the top view.
    void OnCameraModeChanged();
};

}  // namespace player
