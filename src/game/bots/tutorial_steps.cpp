// The tutorial's step counter and aiming lessons, its trigger zones and its intro flight.

#include "engine/core/device.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "game/bots/tutorial.h"
#include "game/foundation/fast_implementations.h"
#include "game/player/player_manager.h"

namespace bots {

namespace {

constexpr const char* kPlayerTag = "Player";

// Null before a manager has woken or when it has no tutorial set, so callers test the result
// first.
TutorialGamePlay* Tutorial() {
    TutorialManager* manager = TutorialManager::Instance.Get().Get();
    return manager ? manager->tutorialGamePlay.Get() : nullptr;
}

void HideArrow(TutorialGamePlay& tutorial) {
    if (tutorial.targetPlayerArrow) tutorial.targetPlayerArrow->Object().SetActive(false);
}

}  // namespace

engine::Static<engine::Ref<TutorialManager>> TutorialManager::Instance;

void TutorialManager::Awake() {
    // The first manager to wake takes the slot; a later one leaves it alone as long as the
    // reference holds.
    if (!Instance.Get()) Instance = this;
}

void TutorialManager::PlayerAimCallback(player::PlayerManager& target) {
    TutorialGamePlay* tutorial = tutorialGamePlay.Get();
    if (!tutorial) return;
    auto is = [tutorial, &target](std::size_t index) {
        return index < tutorial->targetPlayer.size() && tutorial->targetPlayer[index].Get() == &target;
    };
    // Only the expected target at the expected step moves the tutorial on: target 0 takes step 1
    // to 2, target 1 takes step 3 to 4. Another aim, such as at target 1 during step 1, just hides
    // the arrow.
    if (tutorialStepNumber == 1 && is(0)) {
        tutorial->TutorialSwitchCash(2);
        HideArrow(*tutorial);
        return;
    }
    if (tutorialStepNumber == 3 && is(1)) tutorial->TutorialSwitchCash(4);
    HideArrow(*tutorial);
}

void TutorialColliders::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag(kPlayerTag)) return;
    if (TutorialGamePlay* tutorial = Tutorial()) tutorial->TutorialSwitchCash(numbers);
}

void TutorialCinematicCamera::StartMethod() { engine::Timing::Run(CinematicEffect()); }

engine::Sequence TutorialCinematicCamera::CinematicEffect() {
    engine::Ref<TutorialCinematicCamera> self(*this);
    engine::Transform& me = myTransform();
    startPosition_ = me.Position();
    startRotation_ = me.Rotation();
    // Height and yaw are the only parts that change; x, z, pitch and roll keep their starting
    // values.
    targetPosition_ = {startPosition_.x, targetHeight, startPosition_.z};
    targetEuler_ = startRotation_.EulerAngles();
    targetEuler_.y = targetRotation;
    targetRotation_ = engine::Quaternion::Euler(targetEuler_);
    progress_ = 0;
    while (self) {
        engine::Transform& t = self->myTransform();
        // A share of the way still left: with smoother 2 and a 0.02 s frame it is 0.01, so the
        // steps shrink as the camera closes in. Elapsed time, not arrival, ends the flight.
        const float factor = engine::Time::Delta() / self->smoother;
        t.SetPosition(foundation::FastImplementations::V3Lerp(t.Position(), self->targetPosition_, factor));
        t.SetRotation(engine::Quaternion::Lerp(t.Rotation(), self->targetRotation_, factor));
        co_await engine::NextFrame();
        // The component may be destroyed while the sequence is suspended, so it is tested again
        // before its fields are touched.
        if (!self) co_return;
        self->progress_ += engine::Time::Delta() / self->time;
        if (self->progress_ > 1) break;
    }
    if (!self) co_return;
    if (TutorialGamePlay* tutorial = Tutorial()) tutorial->CinematicEffectCompleted();
}

}  // namespace bots
