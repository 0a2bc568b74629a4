/*
 * Fades a full-screen image with alpha tweens and chains two of them into a cover-and-reveal
 * sequence. StartFadeInOut queues the caller's callbacks in three member events and starts FadeIn;
 * its completion raises the middle event and starts Fadeout, whose completion raises the last
 * event and ends the sequence. The events belong to the fader, not to the tweens, which lets
 * callbacks outlive a cancelled tween.
 */
#include "game/foundation/ui/screen_fader.h"

#include <memory>
#include <utility>

#include "engine/ui/ui_tweens.h"

namespace foundation {

engine::Static<engine::Ref<ScreenFader>> ScreenFader::Instance;

void ScreenFader::Awake() {
    engine::Ref<ScreenFader>& held = Instance;
    if (!held) held = this;
}

// Works on a copy and clears the event before the call. Clearing afterwards would also wipe
// whatever the callbacks had queued meanwhile.
void ScreenFader::RaiseOnce(engine::Event<void()>& pending) {
    engine::Event<void()> now = pending;
    pending.Clear();
    now();
}

engine::TweenHandle ScreenFader::FadeIn(float fadeInTime, Action startAction, Action endAction) {
    engine::Ref<ScreenFader> self(this);
    engine::Ref<engine::Image> image = fadeInOutImage;
    // Shared on the heap because the completion callback needs the id of the very tween this
    // statement is still building; the handle is filled in before the callback can read it.
    auto handle = std::make_shared<engine::TweenHandle>();
    *handle = engine::Alpha(engine::Tweening(), *image, 1, fadeInTime)
                  .SetEase(engine::Ease::InQuad)
                  .OnStart([image, startAction = std::move(startAction)]() mutable {
                      image->Object().SetActive(true);
                      // The exchange empties the action before calling it, so it runs at most once
                      // even if the tween's callback were raised again.
                      if (startAction) std::exchange(startAction, nullptr)();
                  })
                  .OnComplete([self, handle, endAction = std::move(endAction)]() mutable {
                      if (endAction) std::exchange(endAction, nullptr)();
                      // A standalone fade-in leaves the handle of a sequence's fade-in alone.
                      if (self && self->_fadeInTween.Id() == handle->Id()) self->_fadeInTween = {};
                  });
    return *handle;
}

engine::TweenHandle ScreenFader::Fadeout(float fadeOutTime, Action startAction, Action endAction) {
    engine::Ref<engine::Image> image = fadeInOutImage;
    return engine::Alpha(engine::Tweening(), *image, 0, fadeOutTime)
        .SetEase(engine::Ease::InQuad)
        .OnStart([startAction = std::move(startAction)]() mutable {
            if (startAction) std::exchange(startAction, nullptr)();
        })
        .OnComplete([image, endAction = std::move(endAction)]() mutable {
            // The callback runs while the image object is still on. The image is tested after it,
            // since the callback may have destroyed it.
            if (endAction) std::exchange(endAction, nullptr)();
            if (image) image->Object().SetActive(false);
        });
}

void ScreenFader::StartFadeInOut(float fadeInTime, float fadeOutTime, Action startAction, Action midAction,
                                 Action endAction) {
    // Interrupted during its fade-in, a first sequence has already raised its start event, while
    // its middle and end callbacks are still queued. They are left there and run with those of the
    // new sequence.
    if (_fadeInOutStarted) {
        _fadeInTween.Cancel();
        _fadeOutTween.Cancel();
        _fadeInTween = {};
        _fadeOutTween = {};
    }
    // Queued before the fade-in is created, so its first step finds the start callbacks in place.
    SetActionValues(std::move(startAction), std::move(midAction), std::move(endAction));
    _fadeInOutStarted = true;
    engine::Ref<ScreenFader> self(this);
    // The tweens live on the image; a fader destroyed meanwhile drops what is left of its sequence.
    _fadeInTween = FadeIn(
        fadeInTime,
        [self] {
            if (self) RaiseOnce(self->_fadeInStartAction);
        },
        [self, fadeOutTime] {
            if (!self) return;
            RaiseOnce(self->_fadeInCompleteAction);
            self->_fadeInTween = {};
            // Created only once the screen is covered, so the times add up: 0.5 in and 0.3 out
            // take 0.8 seconds in all.
            self->_fadeOutTween = self->Fadeout(fadeOutTime, {}, [self] {
                if (!self) return;
                RaiseOnce(self->_fadeOutCompleteAction);
                self->_fadeOutTween = {};
                self->_fadeInOutStarted = false;
            });
        });
}

// Empty actions are left out, because calling an empty std::function throws.
void ScreenFader::SetActionValues(Action startAction, Action midAction, Action endAction) {
    if (startAction) _fadeInStartAction.Add(std::move(startAction));
    if (midAction) _fadeInCompleteAction.Add(std::move(midAction));
    if (endAction) _fadeOutCompleteAction.Add(std::move(endAction));
}

void ScreenFader::SetAlpha(float alpha) { fadeInOutImage->color.a = alpha; }
void ScreenFader::FadeInQuickly() { SetAlpha(1); }
void ScreenFader::FadeOutQuickly() { SetAlpha(0); }

}  // namespace foundation
