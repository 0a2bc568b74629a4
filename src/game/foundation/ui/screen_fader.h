#pragma once
// ScreenFader covers and uncovers the whole screen with one full-screen image, so that a screen
// change, a respawn or a teleport happens out of sight. A scene that fades holds one; code reaches
// it through Instance. The usual call is StartFadeInOut, whose middle callbacks switch panels.
//
// A fade-in-out started while another runs cancels the running tweens (they fire nothing more) and
// starts again from the alpha on screen; the callbacks still pending from the first join the
// second's and run first. Standalone fades neither cancel nor join a sequence.

#include <functional>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/tween.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace foundation {

class ScreenFader : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    /// The first fader whose object is alive; a later one leaves it and stays inert.
    static engine::Static<engine::Ref<ScreenFader>> Instance;

    /// The full-screen image whose alpha moves; its object is on from the start of a fade-in to
    /// the end of a fade-out.
    engine::Ref<engine::Image> fadeInOutImage;

    void Awake() override;

    /// Alpha to 1 over `fadeInTime` seconds (quadratic ease-in); the object goes on and
    /// `startAction` runs at the first step, `endAction` when covered.
    engine::TweenHandle FadeIn(float fadeInTime, Action startAction = {}, Action endAction = {});
    /// Alpha to 0 over `fadeOutTime` seconds; `endAction` runs when clear, then the object goes off.
    engine::TweenHandle Fadeout(float fadeOutTime, Action startAction = {}, Action endAction = {});
    /// Fade in, middle callbacks, fade out, end callbacks.
    void StartFadeInOut(float fadeInTime, float fadeOutTime, Action startAction = {}, Action midAction = {},
                        Action endAction = {});
    /// Covers or clears at once; the colour and the object's state stay.
    void FadeInQuickly();
    void FadeOutQuickly();
    /// Queues a sequence's callbacks behind any still pending.
    void SetActionValues(Action startAction, Action midAction, Action endAction);

    bool FadeInOutStarted() const { return _fadeInOutStarted; }

private:
    /// Runs the callbacks and forgets them; callbacks they add stay for the next time.
    static void RaiseOnce(engine::Event<void()>& pending);
    void SetAlpha(float alpha);

    engine::TweenHandle _fadeInTween;   ///< the running sequence's fade-in, or empty
    engine::TweenHandle _fadeOutTween;  ///< the running sequence's fade-out, or empty
    bool _fadeInOutStarted = false;
    engine::Event<void()> _fadeInStartAction;
    engine::Event<void()> _fadeInCompleteAction;
    engine::Event<void()> _fadeOutCompleteAction;
};

}  // namespace foundation
