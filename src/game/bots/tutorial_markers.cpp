/*
 * Fills a scroll view with a mission's task rows and runs three looping or repeating hint
 * animations: a sliding arrow, a pulsing circle and a row of three dots. Each animation starts in
 * OnEnable after a delay and keeps handles to whatever is waiting or running. OnDisable cancels
 * through those handles, so each new stage has to store its handle before it can be stopped.
 * Callbacks hold a Ref to their owner and do nothing once it is gone.
 */
#include "game/bots/tutorial_markers.h"

#include "engine/core/device.h"
#include "engine/scene/pool.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/economy/mission_records.h"
#include "game/economy/mission_screen.h"
#include "game/foundation/behaviour_extension.h"
#include "game/frontend/main_menu_manager.h"

namespace bots {

namespace {

/// Task rows come from, and go back to, this pool.
constexpr const char* kRowPool = "inGame";
/// The rows' completion marks and values always come from this mission's progress record.
constexpr int kProgressMission = 1;

void SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.color;
    c.a = alpha;
    image.color = c;
}

// Cancels the tween and empties the handle, so the member no longer refers to a tween that has
// stopped.
void Forget(engine::TweenHandle& tween) {
    tween.Cancel();
    tween = {};
}

}  // namespace

// The rows' tasks come from missionId, while their progress is read from mission 1. If the hub,
// its mission panel, the mission's data or the scroll view is missing, the list stays as it was.
void TutorialLoadMission::OnEnable() {
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    const economy::MissionTasksData* mission = economy::MissionsDataHolder::Instance().GetMissionDataOf(missionId);
    if (!hub || !hub->missionPanelUi || !mission || !tutoriScrollRect) return;
    hub->missionPanelUi->FillScrollRectData(kProgressMission, *mission, *tutoriScrollRect);
}

void TutorialLoadMission::DispawnTaskBox() {
    if (!tutoriScrollRect) return;
    engine::Pool* pool = engine::FindPool(kRowPool);
    // The rows are gathered before any is returned, since despawning may take a row away from its
    // parent. Were that done while walking three children by index, removing child 0 would move
    // the next one into its place and the walk would pass over it.
    std::vector<engine::SceneObject*> rows;
    for (int i = 0; i < tutoriScrollRect->ChildCount(); ++i) rows.push_back(&tutoriScrollRect->GetChild(i).Object());
    for (engine::SceneObject* row : rows)
        if (pool) pool->Despawn(*row);
}

// The image goes back to its start on each enable, because a slide cut short by OnDisable leaves
// it somewhere along the way.
void TutorialArrowAnimation::OnEnable() {
    // A widget's place is its rectangle's: its Transform's local position is not drawn.
    if (image) engine::RectOf(image->Object()).SetLocalPosition({startingPosition.x, startingPosition.y});
    ArrowAnimationStart();
}

// During the delay only pending_ is live, and during the slide only tween_, so both have to be
// stopped.
void TutorialArrowAnimation::OnDisable() {
    pending_.Kill();
    Forget(tween_);
}

void TutorialArrowAnimation::ArrowAnimationStart() {
    engine::Ref<TutorialArrowAnimation> self(*this);
    pending_ = foundation::BehaviourExtension::InvokeAction(
        *this,
        [self] {
            if (self) self->ArrowAnimation();
        },
        animationDelay);
}

// Slides to the destination and back for a fixed number of repeats, then empties its handle; a new
// run needs another OnEnable.
void TutorialArrowAnimation::ArrowAnimation() {
    if (!image) return;
    engine::Ref<TutorialArrowAnimation> self(*this);
    tween_ = engine::MoveLocal(engine::Tweening(), engine::RectOf(image->Object()),
                               {destinationPosition.x, destinationPosition.y}, animationSpeed)
                 .SetEase(engine::Ease::Linear)
                 .SetLoopPingPong(kRepeats)
                 .OnComplete([self] {
                     if (self) self->tween_ = {};
                 });
}

void TutorialCircleAnimation::OnEnable() { CircleAnimationStart(); }

// One of four stages may be active: the wait, the swell, the fade-out or the fade-in. Stopping all
// four ends the loop wherever it is.
void TutorialCircleAnimation::OnDisable() {
    pending_.Kill();
    Forget(swell_);
    Forget(fadeOut_);
    Forget(fadeIn_);
}

void TutorialCircleAnimation::CircleAnimationStart() {
    engine::Ref<TutorialCircleAnimation> self(*this);
    pending_ = foundation::BehaviourExtension::InvokeAction(
        *this,
        [self] {
            if (self) self->CircleAnimation();
        },
        animationDelay);
}

// First stage of a loop in which each stage starts the next on completion: swell, FadeOut, FadeIn,
// a wait of loopDelay, then this method again.
void TutorialCircleAnimation::CircleAnimation() {
    if (!image) return;
    engine::Ref<TutorialCircleAnimation> self(*this);
    swell_ = engine::Tweening()
                 .Scale(image->GetTransform(), engine::Vector3::One() * scale, animationSpeed)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([self] {
                     if (self) self->FadeOut();
                 });
}

void TutorialCircleAnimation::FadeOut() {
    swell_ = {};
    // The per-frame callback needs only the image, so it holds a Ref to that and checks it before
    // each write.
    engine::Ref<engine::Image> circle = image;
    engine::Ref<TutorialCircleAnimation> self(*this);
    if (!circle) return;
    // Starting from the current alpha avoids a jump when the image is not fully opaque.
    const float from = circle->color.a;
    fadeOut_ = engine::Tweening()
                   .Value(*circle, from, 0, alphaSpeed,
                          [circle](float a) {
                              if (circle) SetAlpha(*circle, a);
                          })
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self] {
                       if (self) self->FadeIn();
                   });
}

void TutorialCircleAnimation::FadeIn() {
    fadeOut_ = {};
    engine::Ref<engine::Image> circle = image;
    engine::Ref<TutorialCircleAnimation> self(*this);
    if (!circle) return;
    // The size is reset while the circle is still transparent from FadeOut, so the player does not
    // see it snap back from its swollen size.
    circle->GetTransform().SetLocalScale(engine::Vector3::One());
    const float from = circle->color.a;
    fadeIn_ = engine::Tweening()
                  .Value(*circle, from, 1, alphaSpeed,
                         [circle](float a) {
                             if (circle) SetAlpha(*circle, a);
                         })
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self] {
                      if (!self) return;
                      self->fadeIn_ = {};
                      // Reuses the handle of the opening delay, so OnDisable also stops the wait
                      // between two loops.
                      self->pending_ = foundation::BehaviourExtension::InvokeAction(
                          *self,
                          [self] {
                              if (self) self->CircleAnimation();
                          },
                          self->loopDelay);
                  });
}

void TutorialDotArrowAnimation::OnEnable() { DotArrowAnimationStart(); }

// The delay and the running sequence are separate handles; killing only the first would leave a
// started loop changing the dots.
void TutorialDotArrowAnimation::OnDisable() {
    pending_.Kill();
    sequence_.Kill();
}

// Sizes go to the image slots in order, and an empty slot is skipped, so image needs at least
// three places.
void TutorialDotArrowAnimation::AnimationManager(float first, float second, float third) {
    const std::array<float, 3> sizes{first, second, third};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (image[i]) image[i]->GetTransform().SetLocalScale(engine::Vector3::One() * sizes[i]);
}

void TutorialDotArrowAnimation::DotArrowAnimationStart() {
    engine::Ref<TutorialDotArrowAnimation> self(*this);
    pending_ = foundation::BehaviourExtension::InvokeAction(
        *this,
        [self] {
            // The sequence is stored when the delay ends, which is what lets OnDisable stop it.
            if (self) self->sequence_ = engine::Timing::Run(self->StartDotArrowAnimation());
        },
        animationDelay);
}

// The enlarged dot moves from slot 2 to slot 1 to slot 0, then all rest at normal size.
// animationSpeed is the time each dot stays large, so a higher value is slower: with 0.2 and a
// loopDelay of 1, a round takes 3 x 0.2 + 1 = 1.6 s.
engine::Sequence TutorialDotArrowAnimation::StartDotArrowAnimation() {
    engine::Ref<TutorialDotArrowAnimation> self(*this);
    while (self) {
        self->AnimationManager(1, 1, self->scale);
        co_await engine::Seconds(self->animationSpeed);
        // The owner may vanish in any wait, so it is checked before each use; the loop's condition
        // does this after the last wait.
        if (!self) break;
        self->AnimationManager(1, self->scale, 1);
        co_await engine::Seconds(self->animationSpeed);
        if (!self) break;
        self->AnimationManager(self->scale, 1, 1);
        co_await engine::Seconds(self->animationSpeed);
        if (!self) break;
        self->AnimationManager(1, 1, 1);
        co_await engine::Seconds(self->loopDelay);
    }
}

}  // namespace bots
