#pragma once
// The level-up popup (the new medal, the levels' cash and gold credited on their own, doubled for
// a video), the entrance and glow effect of its medal, and the global-rank panel shown over the
// scoreboard after a quick-play round.

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace frontend {

class LevelupgradePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> CaseValueText;
    engine::Ref<engine::Text> GoldValueText;
    engine::Ref<engine::Text> newLevelText;
    engine::Ref<engine::Image> MedalImage;
    engine::Ref<engine::SceneObject> CalimBG;
    engine::Ref<engine::SceneObject> DoubleClaimBG;
    engine::Ref<engine::SceneObject> twoXBonusBtn;
    engine::Ref<engine::SceneObject> gunAnimation;
    engine::Ref<engine::SceneObject> closeButton;
    bool is2XClaim = false;
    int totalCash = 0;  ///< the new levels' rewards; set by the top bar
    int totalGold = 0;
    float startGunAnimation = 2.5f;  ///< seconds to the celebration and the credit

    bool firstTimeUpgrade() const { return _firstTimeUpgrade; }
    void firstTimeUpgrade(bool value) { _firstTimeUpgrade = value; }

    void OnEnable() override;
    /// Records a pending double claim when the double was not taken.
    void OnDisable() override;
    void OpenPopup();
    void After2xClaim();
    void FirstTimeLevelUpgraded();
    void OnClickClaimButton();
    void OnX2BonusButtonClicked();
    void TutorialAfterClaimButtonClicked();
    void OnCloseButtonClick();
    void GunAnimationStart();
    void MedalFadeOut();

private:
    /// Pays the base reward unless this showing has paid it already.
    void CreditBaseReward();
    bool _firstTimeUpgrade = false;
    bool baseCredited_ = false;
    engine::SequenceHandle creditCall_;  ///< the celebration and credit, cancelled on close
};

/// The entrance and glow of a level-up panel's image.
class LevelUpAnimations : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> image;
    engine::Ref<engine::RectTransform> Duplicateimage;
    float imageLargeSize = 1;
    float scriptStart = 0;
    float alphaZeroToOne = 0.04f;
    float imageScaleTime = 0.125f;
    engine::Ease tweenType = engine::Ease::InOutBack;
    bool glowAnimationEnable = true;
    float glowAnimationStart = 1.5f;
    float cloneScallingTime = 0;
    float cloneMaxScale = 1;
    float cloneDefualtAlpha = 1;

    void OnEnable() override;
    void OnDisable() override;
    void StartAnimations();
    /// One glow: a clone that grows and fades.
    void AnimationStart();
    void RepeatAnimation();
};

/// The player's global rank, counted from the last rank shown to the current one.
class GlobalRank : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::RectTransform> upArrows;
    engine::Ref<engine::RectTransform> downArrows;
    engine::Color greenColor = engine::Color::White();
    engine::Color redColor = engine::Color::White();
    std::function<void()> postRankPanelAction;  ///< run once after the panel closes

    void OnEnable() override;
    void EnableInUi();
    void DisableInUi();
    void SetRankInUi();
    void MoveArrows(bool increased);
    void UpdateGlobalRankInUi(float value);
    void OnRankAnmiationCompleted();
    void CloseThisPanel();
};

}  // namespace frontend
