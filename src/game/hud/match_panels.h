#pragma once
// Small panels of the match UI: the short-lived kill list (one copy on the HUD, one on the death
// screen), the kill reward popup, and the disconnect and quit confirmations.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/scene/object.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace hud {

/// One line of the kill list, laid out in the scene.
class DeadInformation : public engine::Behaviour {
public:
    engine::Ref<engine::Text> shooterPlayerNameText;
    engine::Ref<engine::Text> victimPlayerNameText;
    engine::Ref<engine::Image> gunUsedByShooteImage;
    engine::Ref<engine::Image> headShotImage;
};

/// The kill list: every death of the match shows for a second as shooter, gun, victim and a
/// head-shot mark. Additions come on the main thread only, so they need no lock.
class DeadInformationPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> deadInformationCanvas;                 ///< drawn only while lines show
    std::vector<engine::Ref<DeadInformation>> deadInformationPrefabs;  ///< the panel's lines
    std::vector<engine::Ref<DeadInformation>> deActiveList;            ///< free lines, in the order they will be used
    std::vector<engine::Ref<DeadInformation>> activeList;              ///< lines showing, oldest first

    /// One second after creation every free line but the first is hidden.
    void Start() override;
    /// Every line is free and hidden.
    void OnEnable() override;
    /// The showing lines are hidden and the gun pictures let go.
    void OnDisable() override;
    void OnDestroy() override;
    /// Shows one line; ignored while the panel is hidden, without a weapon name, without the
    /// weapon's white picture or without a free line.
    void AddDeadEntry(const std::string& deadPlayer, const std::string& shooterPlayer, const std::string& weaponUsed,
                      bool isHeadShot);

private:
    engine::Sequence RemoveEntryAfter(engine::Ref<DeadInformation> entry, float seconds);
    engine::Sequence HideFreeEntriesAfter(float seconds);
    /// The gun's white picture, loaded once while the list shows; null without one.
    std::shared_ptr<engine::Sprite> GunPicture(const std::string& weaponName);
    /// Lets go of every picture the list holds.
    void ReleaseGunPictures();

    /// The white pictures of the guns seen since the list was shown, one reference each.
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> heldGuns_;
};

/// The "+40XP" popup of each kill the local player makes, queued when kills come faster than it.
class KillRewardShower : public engine::Behaviour {
public:
    bool showKillReward = true;
    float animationStartDelay = 0.1f;  ///< seconds
    float textStartScaleTime = 0.3f;   ///< seconds of each of the text's three scale steps
    float textMidScaleTime = 0.3f;
    float textFinalScaleTime = 0.3f;
    float textMinScale = 0;
    float textMaxScale = 2;
    float textMidScale = 0.7f;
    engine::Ease tweenType1 = engine::Ease::OutQuad;
    engine::Ease tweenType2 = engine::Ease::OutQuad;
    engine::Ease tweenType3 = engine::Ease::OutBack;
    float bgFadeTime = 0.3f;  ///< seconds
    float bgMinAlpha = 0;
    int _countRemaining = 0;  ///< popups asked for and not finished, the running one included
    int _perkillXp = 0;       ///< from remote configuration, read once
    int _perHeadshotXp = 0;
    engine::Ref<engine::RectTransform> xpText;
    engine::Ref<engine::Text> showXpText;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Canvas> canvas;

    /// Reads the XP per kill and per head shot.
    void Start() override;
    /// Queues one popup.
    void ShowKillReward(bool isHeadShot);

private:
    /// Reads the XP per kill and per head shot unless they were read already.
    void ReadXp();
    engine::Sequence ShowRewardAnimation(bool isHeadShot);

    bool xpRead_ = false;
    /// The head-shot flags of the popups asked for and not yet started, oldest first: each
    /// popup shows its own kill's XP.
    std::deque<bool> waitingHeadShots_;
};

/// Asks before leaving the match.
class DisconnectPanel : public engine::Behaviour {
public:
    void EnableUI();
    void DisableUI();
    /// Runs the menu's back action at once, drops it, then hides the panel.
    void OnDisconnectButtonClicked();
    void OnContinueButtonClicked();
};

/// Asks before quitting the game.
class QuitConfirmationPanel : public engine::Behaviour {
public:
    void EnableUi(bool enable);
    void OnYesButtonClicked();
    /// Hides the panel behind a screen fade.
    void OnNoButtonClicked();
};

}  // namespace hud
