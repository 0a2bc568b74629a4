// The HUD's mission panel: the tasks of the mission in play and the task-completed banner.

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/scene/pool.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/economy/mission_records.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/ui/atlas.h"
#include "game/hud/in_game_play_ui.h"

namespace hud {

namespace {

// Boxes are spawned from and given back to the pool of this name, so FillMissionScrollRect and
// DispawnTaskBox must look up the same one.
constexpr const char* kPoolName = "inGame";
constexpr const char* kDoneSprite = "done";
constexpr float kPanelSlideSeconds = 0.2f;
constexpr float kTaskBannerShownY = 0;
constexpr float kTaskBannerHiddenY = 75;
constexpr float kTaskBannerSlideSeconds = 0.5f;
// Counted from the start of the slide in, not from its end: of the 3 s the first 0.5 s is
// movement, so the banner rests for about 2.5 s before it slides out again.
constexpr float kTaskBannerShowSeconds = 3;

// May be null; FillMissionScrollRect treats that the same as having no mission in play.
economy::MissionsManager* Missions() { return economy::MissionsManager::Instance.Get().Get(); }

/// Tasks done in the menu show their tick only: a count means nothing for them.
bool ShowsProgress(economy::MissionParamEnum kind) {
    using K = economy::MissionParamEnum;
    return kind != K::claimFreeCrate && kind != K::gunRent && kind != K::gunUnlock && kind != K::gunUpgrade;
}

}  // namespace

// Toggles the panel. _mission changes when a slide completes, not when it starts, so it tells
// where the panel last came to rest and which way the next click moves it.
void InGamePlayUi::OnMissionButtonClicked() {
    engine::RectTransform* panel = missionPanel.Get();
    if (!panel) return;
    // The tween callbacks run later, when this object may be gone, so they hold a reference they
    // can test instead of a bare this.
    engine::Ref<InGamePlayUi> self(this);
    if (_mission) {
        engine::MoveLocalX(engine::Tweening(), *panel, missionCloseValue, kPanelSlideSeconds).OnComplete([self] {
            if (!self) return;
            // Boxes go back after the slide, so the list stays filled while the panel is still
            // moving out.
            self->DispawnTaskBox(false);
            self->_mission = false;
        });
    } else {
        engine::MoveLocalX(engine::Tweening(), *panel, missionOpenValue, kPanelSlideSeconds)
            .OnStart([self] {
                // Filling at the start of the slide means the panel comes in with its tasks
                // already listed.
                if (self) self->FillMissionScrollRect();
            })
            .OnComplete([self] {
                if (self) self->_mission = true;
            });
    }
}

void InGamePlayUi::CloseMissionMenu() {
    // The click handler is a toggle, so without this test closing a closed panel would open it.
    if (_mission) OnMissionButtonClicked();
}

// Adds one box per task and removes none, so it counts on the list being empty; DispawnTaskBox
// sees to that at the end of the closing slide.
void InGamePlayUi::FillMissionScrollRect() {
    economy::MissionsManager* missions = Missions();
    engine::RectTransform* panel = missionPanel.Get();
    if (!missions || !missions->CurrentMissionInPlay()) {
        // With no mission there is nothing to list, so the whole panel object is hidden. The next
        // fill that finds a mission switches it on again below.
        if (panel) panel->Object().SetActive(false);
        return;
    }
    if (panel) panel->Object().SetActive(true);
    const int id = missions->CurrentMissionId();
    engine::Localization& texts = engine::Device::Current().Texts();
    if (missionTitleText)
        missionTitleText->text = texts.Get("MISSION") + " " + std::to_string(id) + " " + texts.Get("TASKS");
    const economy::MissionTasksData* data = economy::MissionsDataHolder::Instance().GetMissionDataOf(id);
    // The catalogue entry and the player's progress are two separate records joined by task
    // position: index i picks task i in the first and its state in the second.
    const economy::MissionInPlay* progress = missions->GetMissionDataOf(id);
    engine::Pool* pool = engine::FindPool(kPoolName);
    // The title is already written here, so a missing pool or template leaves a titled panel
    // without boxes.
    if (!data || !pool || !missionInGameplay || !missionScrollRect) return;
    for (std::size_t i = 0; i < data->missionTasks.size(); ++i) {
        const economy::MissionTask& task = data->missionTasks[i];
        const int index = static_cast<int>(i);
        const std::string text = economy::MissionPanelUI::GetTranslatedDescriptionOfTask(task);
        const bool done = economy::MissionsManager::GetCompleteStatusOfTaskAt(progress, index);
        engine::SceneObject& box = pool->Spawn(missionInGameplay->Object(), &missionScrollRect->GetTransform());
        // Sets the scale outright, so the box's size in the list doesn't depend on the scale it
        // came with.
        box.GetTransform().SetLocalScale(engine::Vector3::One());
        auto* row = box.GetComponent<economy::MissionInGameplay>();
        // A box without the component stays in the list unfilled, and the remaining tasks are
        // still added.
        if (!row) continue;
        const std::string kind = economy::TaskKindName(task.missionParam);
        if (ShowsProgress(task.missionParam)) {
            // A task with a target of 10 of which 4 are done passes 10 and 4 with the progress
            // flag true; a gunUpgrade task takes the other branch and passes 0 and 0 with the flag
            // false, leaving just the done state.
            row->SetTaskUI(text, kind, task.value,
                           economy::MissionsManager::GetCurrentValueOfParameter(progress, index), done, true);
        } else {
            row->SetTaskUI(text, kind, 0, 0, done, false);
        }
    }
}

// The pool keeps what it takes back under itself, so a returned box is off its parent either way.
void InGamePlayUi::DispawnTaskBox(bool isParentNull) {
    engine::RectTransform* content = missionScrollRect.Get();
    if (!content) return;
    engine::Pool* pool = engine::FindPool(kPoolName);
    engine::Transform& parent = content->GetTransform();
    // Children are collected before the first one is returned, because returning a box takes it
    // off this parent and shifts the rest. Looping over three live children would return the
    // first, then find the third at index 1 and miss the second.
    std::vector<engine::SceneObject*> boxes;
    for (int i = 0; i < parent.ChildCount(); ++i) boxes.push_back(&parent.GetChild(i).Object());
    for (engine::SceneObject* box : boxes) {
        if (pool) pool->Despawn(*box);
    }
}

void InGamePlayUi::MissionTaskCompleted(const economy::MissionTask& task) {
    // On a hidden HUD the event is dropped, not queued: no banner appears for it later.
    if (!Object().ActiveInHierarchy()) return;
    foundation::Atlas* atlas = missionTaskAtlas.Get();
    // The task kind's name doubles as the sprite name in the atlas, so a new kind needs a sprite
    // of that name.
    if (atlas && completedTask) atlas->AssignSprite(*completedTask, economy::TaskKindName(task.missionParam));
    if (atlas && isCompleted) atlas->AssignSprite(*isCompleted, kDoneSprite);
    MissionTaskCompleteEnable(economy::TaskKindName(task.missionParam),
                              economy::MissionPanelUI::GetTranslatedDescriptionOfTask(task));
}

void InGamePlayUi::MissionTaskCompleteEnable(const std::string& taskName, const std::string& description) {
    if (taskDescription) taskDescription->text = description;
    engine::RectTransform* banner = missionTaskComplition.Get();
    if (!banner) return;
    engine::Ref<InGamePlayUi> self(this);
    engine::Ref<engine::RectTransform> ref(banner);
    // The banner was switched off at the end of its last slide out, so OnStart switches it on
    // before it moves and also starts the timer that hides it.
    engine::MoveLocalY(engine::Tweening(), *banner, kTaskBannerShownY, kTaskBannerSlideSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnStart([self, ref] {
            if (!self || !ref) return;
            ref->Object().SetActive(true);
            foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
                *self,
                [self] {
                    if (self) self->MissionTaskCompleteDisable();
                },
                kTaskBannerShowSeconds);
        });
}

void InGamePlayUi::MissionTaskCompleteDisable() {
    engine::RectTransform* banner = missionTaskComplition.Get();
    if (!banner) return;
    engine::Ref<engine::RectTransform> ref(banner);
    // The object is switched off once the slide ends; doing it earlier would cut the movement
    // short. The callback needs just the banner, so it holds no reference to the HUD.
    engine::MoveLocalY(engine::Tweening(), *banner, kTaskBannerHiddenY, kTaskBannerSlideSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([ref] {
            if (ref) ref->Object().SetActive(false);
        });
}

}  // namespace hud
