#pragma once
// ScoreboardPanel: the end-of-round screen of every kind of match. It lists the round's players
// in ranking order with their kill awards (the winning and losing teams apart in team deathmatch,
// after a result screen that plays the local player's awards), credits the round's experience,
// cash and gold at once, offers the double reward, lists the mission's tasks and counts down to
// the next round, or offers play again once a quick-play room or a team run is over.
// Rewards are in scoreboard_rewards.cpp.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/any_value.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

namespace foundation {
class Atlas;
class FlashAnimation;
}  // namespace foundation

namespace economy {
class MissionInScoreboard;
}

namespace frontend {
class DidNotClaimBonusPopup;
}

namespace player {
class PlayerManager;
}

namespace hud {

/// One row of the scoreboard (and of the death screen's score list).
class ScoreboardPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Image> border;                ///< marks the local player
    engine::Ref<engine::Image> first, second, third;  ///< medals
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> killsText;
    engine::Ref<engine::Text> deathText;
    engine::Ref<engine::Text> headShotText;
    /// One text per kill award.
    engine::Ref<engine::Text> grenadeKill, remoterKill, longShot, revenge, meleeKill, survivor, doubleKill, tripleKill,
        multiKill, ultraKill, killingSpree, bloodThirsty, rampage, dominating, unstoppable, godLike;
};

class ScoreboardPanel : public engine::Behaviour {
public:
    engine::Ref<ScoreboardPlayer> scoreboardPrefab;         ///< row template
    engine::Ref<engine::RectTransform> containerTransform;  ///< free-for-all rows (first child: header)
    engine::Ref<engine::RectTransform> victoriousTeamContainer;
    engine::Ref<engine::RectTransform> defeatedTeamContainer;
    /// The three views; at most one shows.
    engine::Ref<engine::SceneObject> deathMatchScoreboard;
    engine::Ref<engine::SceneObject> teamDeathMatchScoreboard;
    engine::Ref<engine::SceneObject> teamRewardScreen;
    /// Team result screen: headings for a won ("we won") and a lost round, then the local
    /// player's kills, deaths and time played.
    engine::Ref<engine::Text> jitiGyaNUMathalu;
    engine::Ref<engine::Text> hariGyaNuMathalu;
    engine::Ref<engine::Text> tameKetalaMaarya;
    engine::Ref<engine::Text> tameKetaliVarMarya;
    engine::Ref<engine::Text> ketloTimeRakhadya;
    std::vector<engine::Ref<engine::Image>> taskList;  ///< award icons of the result screen, in order
    engine::Ref<engine::Text> victoryText;
    engine::Ref<engine::Text> roundCompleteText;
    engine::Ref<engine::Text> gameRestartText;  ///< the countdown; its parent is the countdown box
    engine::Ref<engine::Button> playAgainButton;
    engine::Ref<engine::Button> twoXClaimButton;  ///< the double reward
    engine::Ref<frontend::DidNotClaimBonusPopup> didNotClaimBonusPopup;
    // Top bar.
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> levelImage;
    engine::Ref<engine::Slider> levelSlider;
    /// Currency amounts; they start as "0", since they are read back as numbers.
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    // Reward area.
    engine::Ref<engine::Slider> xpSlider;
    engine::Ref<engine::Slider> twoXpSlider;
    engine::Ref<engine::Text> rewardXpText;
    engine::Ref<engine::Text> rewardGoldText;
    engine::Ref<engine::Text> rewardCashText;
    engine::Ref<engine::Text> expTextStatus;  ///< the booster line
    engine::Ref<engine::Text> expRatioText;
    engine::Color enableXpStatus = engine::Color::White();  ///< booster line colours (scene values)
    engine::Color disableXpStatus = engine::Color::White();
    engine::Ref<engine::RectTransform> levelUpPopup;  ///< the level-up banner
    engine::Ref<engine::Image> levelUpLevelImage;
    std::vector<engine::Ref<foundation::FlashAnimation>> animations;  ///< bring the reward texts in
    // Mission task list.
    engine::Ref<engine::SceneObject> missionPanel;
    engine::Ref<engine::Text> missionTitleText;
    engine::Ref<engine::ScrollRect> missionScrollRect;
    engine::Ref<economy::MissionInScoreboard> missionTaskPrefab;
    engine::Ref<engine::Image> backgroundImage;

    bool IsGameVictory = false;   ///< the local player won the round
    int _myRank = 0;              ///< the local player's place in the last list; kept between rounds
    int totalRakhadvanoTime = 0;  ///< seconds played in the team round
    bool victory = false;         ///< the local player's team won
    float totalXP = 0;            ///< this round's XP; a half is possible in hardcore mode
    int totalGold = 0;
    int totalCash = 0;
    bool didNotClaimBonus = true;  ///< the double reward is still open
    /// The level before this check is in "OldLevel" and not yet announced; kept across openings.
    bool oldsave = false;
    /// Raised with the XP credited.
    engine::Event<void(int)> xpClaimed;
    engine::TweenHandle restartCountDown;             ///< empty while not running
    engine::SequenceHandle secondCountDown;           ///< starts the play-again check
    engine::SequenceHandle roomLeaveChecker;          ///< the play-again check; at most one runs
    engine::Ref<foundation::Atlas> missionTaskAtlas;  ///< "GUI/MissionAtlas" while shown
    /// Offered to listeners; the scoreboard does not raise it.
    engine::Event<void()> scoreboardCountDownCompleted;

    /// The opening steps: rows, rewards, mission list, top bar, reward flashes.
    void OnEnable() override;
    /// The closing steps: a pending double-reward claim, then everything cleared.
    void OnDisable() override;

    /// Hides the menu heading and stops the restart countdown.
    void OnGameRestart();
    void OnLocalPlayerRespawn() {}
    /// Counts down `timeRemaining` seconds (-1: the default wait) to the next round.
    void StartRestartCountDown(int timeRemaining);
    void StopRestartCountDown();
    void PlayAgainButtonClicked();
    /// An advert pauses and resumes the restart countdown.
    void AdOpened();
    void AdClosed();
    void TutorialInScoreboard();
    /// Starts the countdown with `remainingTime` and shows the team board.
    void EnamApyaPachiParinam(int remainingTime);
    /// Shows the double-reward button only when its advert is ready: an interstitial in a relay
    /// room or on a LAN host, a rewarded video anywhere else.
    void CheckAdAvailable();
    /// Switches the views: free-for-all board, team board, team result screen.
    void KonuParinamDekhadu(bool death, bool team, bool reward);
    /// Fills `container` with a row per player, in scoreboard order.
    void FillContainer(engine::RectTransform& container, std::vector<engine::Ref<player::PlayerManager>> players);
    /// Destroys every row but each container's header.
    void EmptyContainer();
    /// The team result step: the local player's awards, or straight to the team board.
    void EnamApo();
    void FillMissionScrollRect();
    void DispawnTaskBox();
    void TopBarValues();
    void SetTextInUI(const std::string& name);
    void SetRestartInTimeText(int seconds);
    void OnCountDownCompleted();

    // Rewards.
    /// The base reward by placing, then the totals.
    void SetRewards();
    void setValues(int xp, int gold, int cash);
    /// Credits the totals, saves compulsorily, checks for level-ups.
    void OnClaimButtonClicked();
    void OnXpClaimed(int amount);
    void CheckLevelUpgrader();
    /// Plays the advert, then the double reward.
    void OnX2ClaimButtonClicked();
    void On2xBonusProcess();
    void After2xBonus();
    /// Counts the cash and gold texts up to their new values.
    void ValueChanged(const std::string& propertyname, const foundation::AnyValue& value);
    void ChangeCashText(const std::string& value);
    void ChangeGoldText(const std::string& value);

    /// The round whose rewards were credited last (the games-played count it ended with); -1 before
    /// any. Showing the board again for that round credits nothing more.
    int creditedRound = -1;

private:
    /// Plays the local player's awards one after the other, then starts the countdown.
    engine::Sequence EventAnimationKaro(std::vector<std::string> awards);
    engine::Sequence ShowPlayAgainButton();
    engine::Sequence StartPlayAgainCheckAfter(float seconds);
    void SwitchToPlayAgain();
    void SavePendingClaim();
    /// Counts a currency text from the whole number it shows to `target` over 1 s.
    void CountTextTo(engine::Text& text, engine::TweenHandle& tween, int target);
    /// Slides the level-up banner in, and out again 3 s later.
    void ShowLevelUpBanner();
    engine::TweenHandle SlideBanner(float toY, std::function<void()> done);
    /// Hides the round's shown heading while the level-up banner covers it; `true` brings it back.
    void ShowHeadingUnderBanner(bool shown);

    engine::TweenHandle cashCount_, goldCount_;
    engine::TweenHandle bannerMove_;
    engine::SequenceHandle bannerOut_;
    std::vector<engine::Ref<engine::Text>> hiddenHeadings_;  ///< headings stepped aside for the banner
};

}  // namespace hud
