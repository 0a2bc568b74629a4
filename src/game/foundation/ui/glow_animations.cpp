/*
 * Both components run as chains in which the end of one tween, after an optional delay, starts the
 * next step. Every step first checks a running flag, and its callbacks hold the component weakly,
 * so a chain ends once the component is disabled or gone. OnDisable drops the flags, cancels the
 * stored tweens and puts the glow in its resting state.
 */
#include "game/foundation/ui/glow_animations.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/ui/ui_timing.h"
#include "game/frontend/main_menu_manager.h"

namespace foundation {

namespace {
constexpr engine::Vector3 kMirrored{-1, 1, 1};
}

void JoinAnimation::OnEnable() {
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    // Without a hub Glowimage is not fetched, and a component that never got one also skips all of
    // OnDisable.
    if (!hub) return;
    Glowimage = GetComponent<engine::Image>();
    hub->LoadSprite(*Glowimage, spritePath);
    // The negative x scale flips the image about its pivot; a centred pivot lets it mirror in
    // place instead of jumping sideways.
    Glowimage->Rect().pivot = {0.5f, 0.5f};
    glowMovementStart = true;
    MoveToDestination();
}

void JoinAnimation::MoveToDestination() {
    if (!glowMovementStart) return;
    engine::Ref<JoinAnimation> self(this);
    toDestination_ = engine::MoveLocalX(engine::Tweening(), Glowimage->Rect(), destinationValue, glowMovementTime)
                         .OnComplete([self] {
                             if (!self) return;
                             self->Glowimage->GetTransform().SetLocalScale(kMirrored);
                             AfterDelay(*self, self->glowMovementDelay, [self] {
                                 if (self) self->MoveToStartPoint();
                             });
                         });
}

void JoinAnimation::MoveToStartPoint() {
    if (!glowMovementStart) return;
    engine::Ref<JoinAnimation> self(this);
    toStart_ =
        engine::MoveLocalX(engine::Tweening(), Glowimage->Rect(), startValue, glowMovementTime).OnComplete([self] {
            // When not looping, the chain ends here after one slide out and one back, with the
            // image still mirrored.
            if (!self || !self->looping) return;
            self->Glowimage->GetTransform().SetLocalScale(engine::Vector3::One());
            AfterDelay(*self, self->glowMovementDelay, [self] {
                if (self) self->MoveToDestination();
            });
        });
}

void JoinAnimation::OnDisable() {
    if (!Glowimage) return;
    Glowimage->Rect().SetLocalPosition({destinationValue, kRestY});
    // The flag drops as well as the tweens, so a delayed step that still arrives while the object
    // is hidden stops at its first check.
    glowMovementStart = false;
    toDestination_.Cancel();
    toStart_.Cancel();
    StopAllCoroutines();
    if (frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get())
        hub->UnloadResourceImage(Glowimage.Get());
}

void UIAnimations::SetAlpha(float a) { Glowimage->color.a = a; }

void UIAnimations::OnEnable() {
    Glowimage = GetComponent<engine::Image>();
    const Self self(this);
    // The sweep and the pulse are independent chains and can run together, but both write the
    // alpha of the same image.
    if (GlowMoving) {
        glowMovementStart = true;
        Sweep(self);
    }
    if (Glowing) {
        glowingStart = true;
        GlowUp(self);
    }
}

void UIAnimations::Sweep(const Self& self) {
    if (!self || !self->glowMovementStart || !self->GlowMoving) return;
    self->sweep_ =
        engine::MoveLocalX(engine::Tweening(), self->Glowimage->Rect(), self->destinationValue, self->glowMovementSpeed)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([self] {
                if (!self) return;
                // The glow turns invisible at the far end, so the quick move back is not seen;
                // Return shows it again at the start.
                self->SetAlpha(0);
                AfterDelay(*self, self->glowMovementDelay, [self] { Return(self); });
            });
}

void UIAnimations::Return(const Self& self) {
    if (!self || !self->glowMovementStart || !self->GlowMoving) return;
    self->return_ = engine::MoveLocalX(engine::Tweening(), self->Glowimage->Rect(), self->startValue, kReturnTime)
                        .SetEase(engine::Ease::InOutCubic)
                        .OnComplete([self] {
                            if (!self) return;
                            if (!self->looping) {
                                self->Object().SetActive(false);
                                return;
                            }
                            self->SetAlpha(1);
                            // The delay is waited at both ends. With the defaults a cycle is 1 s
                            // of sweep, 4 s hidden, 0.1 s back and 4 s visible at the start, 9.1 s
                            // in all.
                            AfterDelay(*self, self->glowMovementDelay, [self] { Sweep(self); });
                        });
}

void UIAnimations::GlowUp(const Self& self) {
    if (!self || !self->glowingStart || !self->Glowing) return;
    self->glowUp_ =
        engine::Alpha(engine::Tweening(), *self->Glowimage, self->minAlpha, self->glowingSpeed).OnComplete([self] {
            if (!self) return;
            // The count starts at 1 and is compared before it is raised. With glowCount 3 the
            // first two fades move it to 2 and 3, and the third finds them equal, resets it to 1
            // and pauses before Glowdown. A glowCount of 0 is not matched by a count that climbs
            // from 1.
            if (self->glowCount == self->glowingcount) {
                self->glowingcount = 1;
                AfterDelay(*self, self->glowingDelay, [self] { Glowdown(self); });
            } else {
                Glowdown(self);
                ++self->glowingcount;
            }
        });
}

void UIAnimations::Glowdown(const Self& self) {
    if (!self || !self->glowingStart || !self->Glowing) return;
    self->glowDown_ =
        engine::Alpha(engine::Tweening(), *self->Glowimage, self->maxAlpha, self->glowingSpeed).OnComplete([self] {
            GlowUp(self);
        });
}

void UIAnimations::OnDisable() {
    if (!Glowimage) return;
    if (GlowMoving) {
        Glowimage->Rect().SetLocalPosition({startValue, 0});
        glowMovementStart = false;
        sweep_.Cancel();
        return_.Cancel();
        SetAlpha(1);
    }
    if (Glowing) {
        // This comes after the sweep's reset to alpha 1, so with both effects on the image is left
        // at minAlpha.
        SetAlpha(minAlpha);
        glowingStart = false;
        glowUp_.Cancel();
        glowDown_.Cancel();
    }
    StopAllCoroutines();
}

}  // namespace foundation
