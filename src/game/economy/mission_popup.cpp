/*
 * Runs one showing of the completed-mission popup, from payment through animation to reset.
 * Enabling the object leads straight into OpenPopup, which picks a reward tier, fills the totals,
 * pays them, records a pending double claim and only then advances the mission. Two coroutines
 * started there play the stars and the task icons on separate clocks. The totals,
 * completedMissionId, paid_ and is2XClaim are the state shared by the steps: the video path pays
 * the same totals again, and OnDisable clears the totals and both flags, so anything that needs
 * them must run before the object is hidden.
 */
#include "game/economy/mission_popup.h"

#include <iterator>
#include <string>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/text.h"
#include "game/economy/mission_records.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/reward_popups.h"
#include "game/services/analytics.h"
#include "game/services/aws_manager.h"

namespace economy {

namespace {

constexpr const char* kAtlasPath = "GUI/MissionAtlas";
constexpr const char* kNewMissionPref = "isNewMission";
constexpr const char* kVideoTag = "2xBonus_LU";
constexpr float kStarMoveSeconds = 0.3f;
constexpr float kStarGap = 0.32f;  ///< seconds from one star to the next
// Targets on the local x axis, indexed like kStarRest: the first star slides from -150 to -83, the
// second stays at 0, and the third goes from 150 to 83.
constexpr float kStarX[] = {-83, 0, 83};
// Counted from the opening, not from the last star, because both coroutines start together. Three
// stars start at 0, 0.32 and 0.64 seconds and the last lands at about 0.94, so the icons follow at
// 1.54. Longer star timings need a later start here.
constexpr float kIconsStart = 1.54f;  ///< seconds before the first task icon
constexpr float kIconPopSeconds = 0.2f;
constexpr float kIconPopScale = 1.5f;
// Shorter than one full pop, which takes 0.2 seconds up and 0.2 down, so each icon starts while
// the one before is still shrinking.
constexpr float kIconGap = 0.24f;
/// Where each star waits, large and hidden, for the next opening.
const engine::Vector3 kStarRest[] = {{-150, -45, 0}, {0, -45, 0}, {150, -45, 0}};
constexpr float kStarRestScale = 3;

frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }
MissionsManager* Missions() { return MissionsManager::Instance.Get().Get(); }
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
foundation::AtlasManager* Atlases() { return foundation::AtlasManager::Instance.Get().Get(); }

template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (widget) widget->Object().SetActive(on);
}
void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

/// A star's move along its local x axis.
engine::TweenHandle MoveX(engine::Tweens& tweens, engine::Image& image, float x) {
    // A star with a RectTransform is moved through it, otherwise through its plain transform;
    // OnDisable makes the same choice when it puts the star back.
    if (auto* rect = image.Object().GetComponent<engine::RectTransform>())
        return engine::MoveLocalX(tweens, *rect, x, kStarMoveSeconds);
    return tweens.MoveLocalX(image.Object().GetTransform(), x, kStarMoveSeconds);
}

// Null unless the hub exists, its mission screen is set and that screen is active in the
// hierarchy, so callers refresh it only while it is on show.
MissionPanelUI* ShownMissionScreen() {
    frontend::MainMenuManager* hub = Hub();
    MissionPanelUI* screen = hub ? hub->missionPanelUi.Get() : nullptr;
    return screen && screen->Object().ActiveInHierarchy() ? screen : nullptr;
}

}  // namespace

void MissionPopup::OnEnable() {
    for (auto& image : blankStar) Show(image, true);
    OpenPopup();
}

void MissionPopup::OpenPopup() {
    MissionsManager* missions = Missions();
    // Only a completed mission in play has a reward to pay: a stray opening (the queue holding the
    // popup with nothing completed) pays nothing and closes.
    if (!missions || !missions->IsCurrentMissionCompleted()) {
        Object().SetActive(false);
        return;
    }
    if (foundation::AtlasManager* atlases = Atlases()) missionTaskAtlas = atlases->LoadAtlasAtPath(kAtlasPath);
    // Taken before LoadNextMission moves the current mission on; the title, the star count, the
    // catalogue lookup and the pending claim all refer to this id.
    completedMissionId = missions->CurrentMissionId();
    engine::Localization& texts = engine::Device::Current().Texts();
    if (titleText)
        titleText->text = texts.Get("MISSION") + " " + std::to_string(completedMissionId) + " " + texts.Get("COMPLETE");
    foundation::DataManager* owner = Owner();
    const int stars = owner ? owner->Gamedata().CompletedMissions()[completedMissionId] : 0;
    const MissionTasksData* data = MissionsDataHolder::Instance().GetMissionDataOf(completedMissionId);
    StartCoroutine(StarAnimation(stars));
    // The coroutine takes its data by value, so it keeps its own copy of the tasks after this
    // method has returned.
    if (data) StartCoroutine(TaskIconAnimation(*data));
    if (data) {
        const MissionReward* tier = nullptr;
        // A mission that is not new gets the retry tier whatever its stars: a replay with 3 stars
        // pays retryReward, while a new mission with 2 stars pays twoStar. A new mission with 0
        // stars has no tier, and the totals keep the zeros left by the last OnDisable.
        if (!missions->IsNewMission()) {
            tier = &data->retryReward;
        } else if (stars == 3) {
            tier = &data->threeStar;
        } else if (stars == 2) {
            tier = &data->twoStar;
        } else if (stars == 1) {
            tier = &data->oneStar;
        }
        if (tier) {
            totalCash = tier->cashReward;
            totalGold = tier->goldReward;
            totalDiamond = tier->diamondReward;
        }
    }
    SetText(cashText, totalCash);
    SetText(goldText, totalGold);
    SetText(diamondText, totalDiamond);
    Show(twoXBonusBtn, true);
    Object().SetActive(true);
    // Set before paying, since the video button and DoubleReward do nothing while it is false.
    paid_ = true;
    // Paying and recording the claim both read the totals and the completed id, so they come
    // before the mission advances.
    OnClickClaimButton();
    KeepPendingClaim(true);
    missions->LoadNextMission();
    if (MissionPanelUI* screen = ShownMissionScreen(); screen && missions->CurrentMissionInPlay()) {
        const int next = missions->CurrentMissionId();
        screen->SetMissionButtonCenter(next);
        if (MissionScrollView* list = screen->missionScrollView.Get()) {
            // Mission ids start at 1 and the button list at 0, so mission 4 is button 3. The range
            // check covers a next mission that has no button.
            const int index = next - 1;
            if (index >= 0 && index < static_cast<int>(list->missionButtons.size()) && list->missionButtons[index])
                list->missionButtons[index]->SetUI();
        }
    }
    engine::Device::Current().Prefs().DeleteKey(kNewMissionPref);
}

void MissionPopup::KeepPendingClaim(bool keep) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    std::vector<foundation::TwoXClaim>& claims = data.Pending2XClaimData().pending2XClaims;
    if (keep) {
        foundation::TwoXClaim claim;
        claim.claimType = foundation::TwoXClaimType::missionComplete;
        claim.completedClaimNumber = completedMissionId;
        claim.cash = totalCash;
        claim.gold = totalGold;
        claim.diamond = totalDiamond;
        claim.exp = 0;
        claims.push_back(claim);
    } else {
        // Searches from the newest claim backwards and drops one match only. If the same mission
        // was completed twice and both claims are pending, the older one stays.
        for (auto it = claims.rbegin(); it != claims.rend(); ++it) {
            if (it->claimType == foundation::TwoXClaimType::missionComplete &&
                it->completedClaimNumber == completedMissionId) {
                // erase needs a forward iterator, and the base of a reverse iterator points one
                // element past it; stepping once more before taking the base lands on the matched
                // claim itself.
                claims.erase(std::next(it).base());
                break;
            }
        }
    }
    data.Save2XClaimDataToLocal();
}

void MissionPopup::OnClickClaimButton() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    // Adds the totals without changing them, which lets DoubleReward call this again for the
    // second payment.
    data.SetCash(data.Cash() + totalCash);
    data.SetGold(data.Gold() + totalGold);
    data.SetDiamond(data.Diamond() + totalDiamond);
    owner->SaveDataProcess(false);
    if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get())
        cloud->SynchronizeCognitoData(nullptr, true);
}

void MissionPopup::On2XCalimPressed() {
    if (!paid_ || is2XClaim) return;
    // The video can end after the popup is gone, so the callback holds a Ref and checks it instead
    // of capturing the raw pointer.
    engine::Ref<MissionPopup> self(this);
    frontend::PlayRewardedVideo(
        [self] {
            if (MissionPopup* popup = self.Get()) popup->DoubleReward();
        },
        kVideoTag, false);
}

void MissionPopup::DoubleReward() {
    // A second completion (a retry after a late video, a double press) pays nothing more.
    if (!paid_ || is2XClaim || !Object().ActiveInHierarchy()) return;
    // Sets is2XClaim first, so a repeated completion is turned away by the check above. The hiding
    // comes last because OnDisable zeroes the totals that the second payment needs.
    After2xClaim();
    OnClickClaimButton();
    KeepPendingClaim(false);
    services::Analytics::LogEvent("Dbonus_LU");
    OnLeaveButtonClick();
}

void MissionPopup::After2xClaim() {
    is2XClaim = true;
    // Only the labels are doubled. With a total of 100 the text reads 200, made up of the 100 paid
    // at opening and the 100 paid now.
    SetText(cashText, totalCash * 2);
    SetText(goldText, totalGold * 2);
    SetText(diamondText, totalDiamond * 2);
    Show(twoXBonusBtn, false);
}

void MissionPopup::OnCloseButtonClicked() {
    if (is2XClaim) {
        Object().SetActive(false);
    } else {
        // Closing without the double first brings up the prompt and leaves the popup open;
        // OnLeaveButtonClick is what hides both.
        Show(doubleRewardPrompt, true);
    }
}

void MissionPopup::OnLeaveButtonClick() {
    Show(doubleRewardPrompt, false);
    Object().SetActive(false);
}

engine::Sequence MissionPopup::StarAnimation(int rewardStar) {
    engine::Tweens& tweens = engine::Tweening();
    for (int i = 0; i < rewardStar && i < 3 && i < static_cast<int>(star.size()); ++i) {
        engine::Image* image = star[static_cast<std::size_t>(i)].Get();
        if (image) {
            engine::Ref<engine::Image> target(image);
            // The star is activated when its move starts, so it stays hidden until its turn, then
            // shrinks from scale 3 to 1 while it slides.
            MoveX(tweens, *image, kStarX[i]).OnStart([target] {
                if (!target) return;
                target->Object().SetActive(true);
                engine::Tweening().Scale(target->Object().GetTransform(), {1, 1, 1}, kStarMoveSeconds);
            });
        }
        // Waits even when a slot holds no image, so the remaining stars keep their timing.
        co_await engine::Seconds(kStarGap);
    }
}

engine::Sequence MissionPopup::TaskIconAnimation(MissionTasksData mission) {
    co_await engine::Seconds(kIconsStart);
    engine::Tweens& tweens = engine::Tweening();
    for (std::size_t i = 0; i < mission.missionTasks.size() && i < taskList.size(); ++i) {
        if (engine::Image* icon = taskList[i].Get()) {
            if (foundation::Atlas* atlas = missionTaskAtlas.Get())
                atlas->AssignSprite(*icon, TaskKindName(mission.missionTasks[i].missionParam));
            icon->Object().SetActive(true);
            engine::Ref<engine::Image> target(icon);
            tweens.Scale(icon->Object().GetTransform(), {kIconPopScale, kIconPopScale, 1}, kIconPopSeconds)
                .OnComplete([target] {
                    if (target) engine::Tweening().Scale(target->Object().GetTransform(), {1, 1, 1}, kIconPopSeconds);
                });
        }
        co_await engine::Seconds(kIconGap);
    }
    // Reached after the last icon's gap: with three tasks and three slots that is about 1.54 + 3 ×
    // 0.24 = 2.26 seconds after the opening.
    FlashAnimation();
}

void MissionPopup::FlashAnimation() {
    engine::Ref<foundation::FlashAnimation> cash = cashAnimation;
    engine::Ref<foundation::FlashAnimation> diamond = diamondAnimation;
    auto diamonds = [diamond] {
        if (diamond) diamond->StartAnimation();
    };
    // Builds the chain from its end: each link starts the next through afterAnimation, and a
    // missing link is skipped. Without cash, gold is followed directly by diamonds.
    auto cashThenDiamonds = [cash, diamonds] {
        if (!cash) return diamonds();
        cash->afterAnimation = diamonds;
        cash->StartAnimation();
    };
    if (foundation::FlashAnimation* gold = goldAnimation.Get()) {
        gold->afterAnimation = cashThenDiamonds;
        gold->StartAnimation();
    } else {
        cashThenDiamonds();
    }
}

void MissionPopup::OnDisable() {
    // Set only by an opening that got as far as loading the atlas, so a stray opening that closed
    // early releases nothing.
    if (missionTaskAtlas) {
        if (foundation::AtlasManager* atlases = Atlases()) atlases->RemoveAtlas(kAtlasPath);
    }
    missionTaskAtlas = nullptr;
    totalCash = 0;
    totalGold = 0;
    totalDiamond = 0;
    for (auto& icon : taskList) Show(icon, false);
    if (frontend::MainMenuManager* hub = Hub()) {
        if (frontend::PopupSequencer* queue = hub->popupSequencers.Get()) queue->OpenPopupInSequence();
    }
    if (MissionPanelUI* screen = ShownMissionScreen()) {
        if (MissionsManager* missions = Missions(); missions && missions->CurrentMissionInPlay())
            screen->LoadMissionTasks(missions->CurrentMissionId());
    }
    is2XClaim = false;
    paid_ = false;
    for (std::size_t i = 0; i < star.size() && i < 3; ++i) {
        engine::Image* image = star[i].Get();
        if (!image) continue;
        engine::Transform& t = image->Object().GetTransform();
        // Cancelled before the reset, so that a tween still running on this transform does not
        // overwrite the rest values when the popup closes mid-animation.
        engine::Tweening().CancelAll(t);
        if (auto* rect = image->Object().GetComponent<engine::RectTransform>()) {
            rect->SetLocalPosition({kStarRest[i].x, kStarRest[i].y});
        } else {
            t.SetLocalPosition(kStarRest[i]);
        }
        t.SetLocalScale({kStarRestScale, kStarRestScale, kStarRestScale});
        image->Object().SetActive(false);
    }
}

}  // namespace economy
