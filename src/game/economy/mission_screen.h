#pragma once
// The mission screen: the snapping list of mission buttons, the centred mission's title, task rows,
// rewards and play, replay and resume buttons, the consumable counters and the boost panels; and
// the task-row widgets of the in-match mission panel and the scoreboard.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/economy/mission_records.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class SnapPageList;
class Text;
}  // namespace engine

namespace foundation {
class Atlas;
}

namespace economy {

class MissionButtonManager;
class ProPackTimer;
class XpandBonusTimer;

/// The snapping list of mission buttons; the centred one grows and shows its mission.
class MissionScrollView : public engine::Behaviour {
public:
    bool isMagnification = false;
    engine::Ref<engine::SceneObject> focalElement;
    engine::Ref<engine::RectTransform> rectTransform;
    std::vector<engine::Ref<MissionButtonManager>> missionButtons;  ///< button k-1 for mission k
    float BoxSize = 1.15f;
    engine::Ref<engine::SnapPageList> horizontalScrollSnap;
    engine::Vector2 raycastPosition;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ZoomIn(engine::SceneObject& object);
    void ZoomOut(engine::SceneObject& object);
};

/// One mission button with its stars or lock.
class MissionButtonManager : public engine::Behaviour {
public:
    int missionId = 0;
    std::vector<engine::Ref<engine::Image>> star;
    std::vector<engine::Ref<engine::Image>> blankStar;
    engine::Ref<engine::Image> lockImage;

    void OnEnable() override;
    void SetUI();
};

/// One task row of the mission screen: a counting row, or an action row for gun and crate tasks.
class MissionTaskPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Text> taskDescription;
    engine::Ref<engine::Image> taskIcon;
    engine::Ref<engine::Slider> taskSlider;
    engine::Ref<engine::Button> taskGunButton;
    engine::Ref<engine::Button> taskClaimButton;
    engine::Ref<engine::Text> BtnText;
    engine::Ref<engine::Text> taskProgressText;
    engine::Ref<engine::Image> taskCompeleteIcon;
    engine::Ref<engine::Image> taskWarningIcon;
    std::string gunName;
    std::string btnName;  ///< the term of the gun button's label
    bool isFreeCrate = false;
    int missionId = 0;  ///< the mission and task the row shows
    int taskIndex = -1;

    void SetTaskUI(const std::string& desc, const std::string& taskicon, float sMax, float sValue, bool isComp);
    void SetGunTaskUI(const std::string& desc, const std::string& taskicon, const std::string& gName, bool isComp,
                      bool isClaimBtn, bool isFree, const std::string& btnText);
    void TaskTextSet();
    void OnGunButtonClicked();
    /// Claims the crate unless the row's task is done already; once it is, the button hides.
    void OnClaimCrateButton();
    /// Hides the claim button and shows the done mark.
    void ShowClaimDone();

    void OnEnable() override;
    void OnDestroy() override;

private:
    int languageSubscription_ = 0;
};

class MissionPanelUI : public engine::Behaviour {
public:
    engine::Ref<ProPackTimer> propackTimer;
    engine::Ref<XpandBonusTimer> xpandBonusTimer;
    engine::Ref<MissionScrollView> missionScrollView;
    engine::Ref<MissionTaskPrefab> taskPrefab;     ///< counting rows
    engine::Ref<MissionTaskPrefab> gunTaskPrefab;  ///< gun and crate rows
    engine::Ref<engine::SceneObject> selectGamemodeScreen;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> lanMultiplayerButton;
    engine::Ref<engine::Button> quickPlayButton;
    engine::Ref<engine::Image> missionLock;
    std::vector<engine::Ref<engine::Text>> explosiveValuesText;  ///< grenades, remote charges, med kits
    engine::Ref<engine::Text> missionTitleText;
    engine::Ref<engine::Text> rewardCashText;
    engine::Ref<engine::Text> rewardGoldText;
    engine::Ref<engine::Text> rewardDiamonText;
    engine::Ref<engine::Text> maxRewardText;
    engine::Ref<engine::Text> retryRewardText;
    engine::Ref<engine::Button> informationButton;
    engine::Ref<foundation::Atlas> missionTaskAtlas;  ///< "GUI/MissionAtlas" while shown
    int storeMissionId = 0;
    /// What the offline button plays: the mode and the round time.
    engine::Ref<engine::Text> offlineMatchText;

    /// The mode of the offline match a mission is played in.
    static constexpr const char* kOfflineMode = "TeamdeathMatch";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void EnableInUi();
    void DisableInUi();
    void LoadMissionTasks(int missionId);
    void FillScrollRectData(int missionId, const MissionTasksData& missionTasksData, engine::Transform& parent);
    /// The task's text in the player's language, its parameters applied; the HUD uses it too.
    static std::string GetTranslatedDescriptionOfTask(const MissionTask& task);
    static std::string GetExtraStringForMissionTask(const MissionTask& task);
    void MissionTextSet();
    void SetMissionButtonCenter(int missionId);
    void ButtonManager(bool scroll, bool replay, bool resume, bool locked);
    void SetMaxRewardsUi(const MissionTasksData& data);
    void SetRetryRewardsUi(const MissionTasksData& data);
    void DispawnTaskBox();
    void OnReplayButtonClick();
    void OnResumeButtonClicked();
    void MotuButtonMission(MissionButtonManager& button);
    void OnMultiplayerButtonPressed();
    void OnLANMultiplayerButtonPressed();
    void OnQuickPlayButtonClicked();
    void OnDeathMatchButtonClicked();
    void OnOfflineButtonClicked();
    void OnWeaponButtonPressed();
    void On2XClaimButtonPressed();
    void FragGrenadeIncrease();
    void RemoterIncrease();
    void MediKitIncrease();
    /// The caption of the offline button, in the current language.
    void OfflineMatchTextSet();

private:
    /// A task of the mission in play was done: the rows of that mission are shown again.
    void TaskCompleted(const MissionTask& task);
    int languageSubscription_ = 0;
    bool listening_ = false;
};

/// A task row of the in-match mission panel.
class MissionInGameplay : public engine::Behaviour {
public:
    engine::Ref<engine::Image> taskIcon;
    engine::Ref<engine::Image> isCompleted;
    engine::Ref<engine::Text> taskDescriptionText;
    engine::Ref<engine::Text> taskProgressText;

    void SetTaskUI(const std::string& desc, const std::string& taskicon, float sMax, float sValue, bool isComp,
                   bool isRankShow);
};

/// A task row of the scoreboard's mission list.
class MissionInScoreboard : public engine::Behaviour {
public:
    engine::Ref<engine::Image> taskIcon;
    engine::Ref<engine::Image> isCompleted;
    engine::Ref<engine::Text> taskDescriptionText;

    void SetTaskUI(const std::string& desc, const std::string& taskicon, bool isComp);
};

}  // namespace economy
