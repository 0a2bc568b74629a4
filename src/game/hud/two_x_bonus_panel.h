#pragma once
// TwoXBonusPanel: the menu panel of the pending double-reward claims, listed one kind at a time
// (rounds, missions, level-ups) with the sum of what they hold; each row credits its claim
// after a rewarded video.

#include <functional>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/new_variables.h"

namespace engine {
class Button;
class Canvas;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace frontend {
class TwoXPrefab;
}

namespace hud {

class TwoXBonusPanel : public engine::Behaviour {
public:
    engine::Ref<frontend::TwoXPrefab> twoXPrefab;  ///< row template
    engine::Ref<engine::ScrollRect> scrollRect;
    // Totals.
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Image> diamondImage;
    engine::Ref<engine::Image> expImage;
    engine::Ref<engine::SceneObject> totelRewardObject;  ///< the totals area
    engine::Ref<engine::SceneObject> nothingToClaimText;
    // Kind buttons; the selected kind's cannot be pressed.
    engine::Ref<engine::Button> roundCompleteButton;
    engine::Ref<engine::Button> missionCompleteButton;
    engine::Ref<engine::Button> levelUpgradeButton;
    // The popup after a claim.
    engine::Ref<engine::SceneObject> afterClaimPopup;
    engine::Ref<engine::Text> popupCash;
    engine::Ref<engine::Text> popupGold;
    engine::Ref<engine::Text> popupDiamond;
    engine::Ref<engine::Text> popupExp;
    engine::Ref<engine::Image> popupDiamondImage;
    engine::Ref<engine::Image> popupExpImage;

    /// Sums of the rows shown.
    int totalCash = 0;
    int totalGold = 0;
    int totalExp = 0;
    int totalDiamond = 0;
    /// Run after the back button hides the panel; set by the opener.
    std::function<void()> onBackButtonAction;

    /// Lists the round claims, its screen drawn over the menu screens.
    void OnEnable() override;
    /// Returns every row to the pool "inGame" and the screen to its own order.
    void OnDisable() override;
    void OnRoundCompeleteClicked();
    void OnMissionCompeleteClicked();
    void OnLevelUpgradeClicked();
    void OnBackButtonClicked();
    void SetUiInAfterPopup(int cash, int gold, int diamond, int exp);
    void SetTotalReward(const foundation::TwoXClaim& claim);
    /// Which kind buttons can be pressed.
    void ButtonManager(bool roundComplete, bool missionComplete, bool levelUpgrade);
    /// A row per pending claim of `type`.
    void FillContainer(foundation::TwoXClaimType type);
    void TotalRewardSet();
    void DispawnRows();

private:
    engine::Ref<engine::Canvas> raisedScreen_;  ///< the screen drawn over the menus while the panel shows
    int screenOrder_ = 0;                       ///< its own order
};

}  // namespace hud
