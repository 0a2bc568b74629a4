#pragma once
// How a button or a selected item reacts to being pressed or chosen: a scale tween up and one back.
// The animations are plain objects that tween whatever scene object they are handed.

#include "engine/core/tween.h"
#include "engine/scene/object.h"

namespace foundation {

/// The easing curve handed to the tweens.
using EaseType = engine::Ease;

class IButtonAnimation {
public:
    virtual ~IButtonAnimation() = default;
    /// Scales the object up over `time` seconds.
    virtual void ScaleUp(engine::SceneObject& object, EaseType ease, float time) = 0;
    /// Scales it back over `time` seconds.
    virtual void ScaleDown(engine::SceneObject& object, EaseType ease, float time) = 0;
};

/// Up to 1.1 and back to 1, with the given ease; the generic button and the selections use it.
class ButtonUpDownAnimation : public IButtonAnimation {
public:
    static constexpr float kPressedScale = 1.1f;
    void ScaleUp(engine::SceneObject& object, EaseType ease, float time) override;
    void ScaleDown(engine::SceneObject& object, EaseType ease, float time) override;
};

/// Up to 1.2, linear whatever the ease; never scales back.
class ButtonDownAnimation : public IButtonAnimation {
public:
    static constexpr float kPressedScale = 1.2f;
    void ScaleUp(engine::SceneObject& object, EaseType ease, float time) override;
    void ScaleDown(engine::SceneObject&, EaseType, float) override {}
};

/// Back to 1, linear whatever the ease; never scales up.
class ButtonUpAnimation : public IButtonAnimation {
public:
    void ScaleUp(engine::SceneObject&, EaseType, float) override {}
    void ScaleDown(engine::SceneObject& object, EaseType ease, float time) override;
};

}  // namespace foundation
