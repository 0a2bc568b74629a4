#pragma once
// MissionPopup: the popup that celebrates a completed mission and pays its reward. The popup queue
// opens it; opening pays the tier the mission earned, moves the player to the next mission and
// plays the stars and the task icons. A rewarded video pays the tier a second time; closing
// without it keeps a pending double claim that the claims panel can pay later.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace foundation {
class Atlas;
class FlashAnimation;
}  // namespace foundation

namespace economy {

struct MissionTasksData;

class MissionPopup : public engine::Behaviour {
public:
    /// The second thought: the video offered once more before leaving.
    engine::Ref<engine::SceneObject> doubleRewardPrompt;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::SceneObject> twoXBonusBtn;
    std::vector<engine::Ref<engine::Image>> taskList;   ///< one icon slot per task
    std::vector<engine::Ref<engine::Image>> star;       ///< three
    std::vector<engine::Ref<engine::Image>> blankStar;  ///< three
    engine::Ref<foundation::FlashAnimation> cashAnimation;
    engine::Ref<foundation::FlashAnimation> goldAnimation;
    engine::Ref<foundation::FlashAnimation> diamondAnimation;
    engine::Ref<foundation::Atlas> missionTaskAtlas;  ///< "GUI/MissionAtlas" while open
    int totalCash = 0;                                ///< the reward being paid
    int totalGold = 0;
    int totalDiamond = 0;
    int completedMissionId = 0;
    bool is2XClaim = false;  ///< the double reward was taken

    /// Shows the blank stars and opens.
    void OnEnable() override;
    /// Lets the queue go on, shows the new mission on the mission screen and resets the stars.
    void OnDisable() override;

    /// Pays, moves to the next mission and starts the animations.
    void OpenPopup();
    /// Pays the totals once.
    void OnClickClaimButton();
    /// The 2x button: a rewarded video doubles the reward.
    void On2XCalimPressed();
    /// The doubled amounts on show, the 2x button gone.
    void After2xClaim();
    void OnCloseButtonClicked();
    void OnLeaveButtonClick();
    engine::Sequence StarAnimation(int rewardStar);
    engine::Sequence TaskIconAnimation(MissionTasksData mission);
    /// Gold, then cash, then diamonds, each when the one before has ended.
    void FlashAnimation();

private:
    /// The video was watched: the reward is paid again and the popup closes.
    void DoubleReward();
    /// The pending double claim of this showing: kept (and saved) the moment the reward is paid,
    /// so that a game ended with the popup open still has it; dropped when the double is taken.
    void KeepPendingClaim(bool keep);
    /// Whether this showing paid the reward (the rest of the popup works only then).
    bool paid_ = false;
};

}  // namespace economy
