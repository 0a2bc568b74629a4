#pragma once
// The device's animation service: in OnAnimate (after Update and the sequences, before LateUpdate)
// it advances every enabled clip player and then every enabled animator by the frame's scaled time.
// Nothing here looks at cameras, so animation runs the same off screen and headless.

#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem : public Service {
public:
    /// The current device's service, added at first use.
    static AnimationSystem& Get();

    void Add(Animation& a);
    void Remove(Animation& a);
    void Add(Animator& a);
    void Remove(Animator& a);

    void OnAnimate() override;

private:
    std::vector<Ref<Animation>> players_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
