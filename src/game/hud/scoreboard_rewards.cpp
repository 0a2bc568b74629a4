// The scoreboard's round rewards: totals by placing, kills and boosters, crediting and level-ups,
// the double reward and the pending claim.

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/text/number_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/scoreboard_panel.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/team_manager.h"
#include "game/player/player_manager.h"
#include "game/net/lobby_manager.h"
#include "game/services/ads.h"
#include "game/services/analytics.h"
#include "game/services/update_checker.h"

namespace hud {

namespace {

foundation::DataManager* Progress() { return foundation::DataManager::Instance.Get().Get(); }

// Without a mode manager this is false, and the same holds for IsHardcore, so the round is then
// paid as an ordinary free-for-all at full rate.
bool IsTeamDeathMatch() {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    return modes && modes->GetGameMode() == match::GameMode::TeamdeathMatch;
}
bool IsHardcore() {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    return modes && modes->GetGameMode() == match::GameMode::HardcoreMode;
}
bool LocalTeamWon() {
    match::TeamManager* teams = match::TeamManager::Instance.Get().Get();
    return teams && teams->ShuMariTeamJitiGai();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

/// The XP needed to leave `level`; 0 outside the table.
int Requirement(const foundation::DataManager& progress, int level) {
    // The level is used directly as the index, so need[3] is the XP that takes a player from level
    // 3 to level 4. CheckLevelUpgrader relies on the 0 returned outside the table to end its loop.
    const std::vector<int>& need = progress.requiredXpForLevelUp;
    if (level < 0 || level >= static_cast<int>(need.size())) return 0;
    return need[level];
}

}  // namespace

// Picks the reward tier and hands it to setValues, which works out the totals and fills the texts;
// nothing is credited until OnClaimButtonClicked. IsGameVictory and _myRank must therefore be
// settled before this runs.
void ScoreboardPanel::SetRewards() {
    // Outside team deathmatch exactly one of the two headings is shown. In team deathmatch they
    // are left alone, and first place in the list earns the victory tier whichever team won; the
    // team's own bonus is added in setValues.
    if (!IsTeamDeathMatch()) {
        if (victoryText) victoryText->Object().SetActive(IsGameVictory);
        if (roundCompleteText) roundCompleteText->Object().SetActive(!IsGameVictory);
    } else if (_myRank == 1) {
        IsGameVictory = true;
    }
    foundation::DataManager* progress = Progress();
    if (!progress) return;
    const foundation::DataManager& p = *progress;
    // Victory is tested before rank, so a winner gets the victory tier whatever _myRank holds.
    // Ranks other than 2 and 3, including the initial 0, fall through to the plain round reward.
    if (IsGameVictory)
        setValues(p.victoryXp, p.victoryGold, p.victoryCash);
    else if (_myRank == 2)
        setValues(p.runnerUpXp, p.runnerUpGold, p.runnerUpCash);
    else if (_myRank == 3)
        setValues(p.secondRunnerUpXp, p.secondRunnerUpGold, p.secondRunnerUpCash);
    else
        setValues(p.roundXp, p.roundGold, p.roundCash);
}

// Turns the tier's base amounts into totalXP, totalGold and totalCash, which crediting, the
// doubled texts and the pending claim all read later. The steps must keep their order: the team
// bonus comes before the hardcore halving and the boosters come after it, acting on XP alone.
void ScoreboardPanel::setValues(int xp, int gold, int cash) {
    foundation::DataManager* progress = Progress();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    // 1. Team win bonus.
    if (LocalTeamWon()) {
        // Added before the multiplier below, so hardcore would halve the bonus together with the
        // base amounts.
        cash += progress->teamWinCash;
        gold += progress->teamWinGold;
    }
    // 2.-3. Kills and head shots; hardcore halves everything.
    services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    // 40 and 50 are the fallbacks when there is no UpdateChecker to supply the rates.
    const int perKill = remote ? remote->XpPerKill1() : 40;
    const int perHeadShot = remote ? remote->XpPerHeadShot() : 50;
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    const player::PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
    // With no local player both counts are 0 and the XP is the placing reward alone.
    const int kills = local ? local->playerMissionProgress.NoOfKills() : 0;
    const int headShots = local ? local->playerMissionProgress.NoOfHeadShots() : 0;
    // Head shots are counted among the kills, so each adds only the difference between the two
    // rates. With 40 and 50, five kills of which two are head shots give 5 * 40 + 2 * 10 = 220,
    // the same as 3 * 40 + 2 * 50.
    const int sum = xp + perKill * kills + headShots * (perHeadShot - perKill);
    const float m = IsHardcore() ? 0.5f : 1.f;
    totalXP = static_cast<float>(sum) * m;
    // 4.-6. Boosters.
    SetText(expTextStatus, "XP Booster " + engine::Device::Current().Texts().Get("Disabled"));
    if (expTextStatus) expTextStatus->color = disableXpStatus;
    // The boosters stack, and each step drops the fraction. A hardcore sum of 221 gives 110.5,
    // then 165 with the first booster and 330 with the second. The text and colour of the last one
    // applied remain.
    if (data.playerProfile.hasXp150BoostActivated || data.XpBoosterOwned() == 1) {
        totalXP = std::trunc(totalXP * 1.5f);
        SetText(expTextStatus, "+150% Booster");
        if (expTextStatus) expTextStatus->color = enableXpStatus;
    }
    if (data.playerProfile.hasXp200BoostActivated) {
        totalXP = std::trunc(totalXP * 2.f);
        SetText(expTextStatus, "+200% Booster");
        if (expTextStatus) expTextStatus->color = enableXpStatus;
    }
    // 7. Bars: what the player had and what this round adds.
    const float required = static_cast<float>(Requirement(*progress, data.Level()));
    if (xpSlider) {
        xpSlider->maxValue = required;
        xpSlider->SetValueWithoutNotify(static_cast<float>(data.Experience()) + totalXP);
    }
    if (twoXpSlider) {
        twoXpSlider->maxValue = required;
        // Builds on the value read back from the first bar, so this bar shows the round's XP
        // counted twice, as it would stand after the double reward.
        twoXpSlider->SetValueWithoutNotify(totalXP + (xpSlider ? xpSlider->Value() : 0.f));
    }
    if (xpSlider)
        SetText(expRatioText, engine::NumberText::FormatFloat(xpSlider->Value()) + "/" +
                                  engine::NumberText::FormatFloat(xpSlider->maxValue));
    // 8.-10.
    SetText(rewardXpText, engine::NumberText::FormatFloat(totalXP));
    // The cast drops the fraction: 5 gold in hardcore becomes 2.
    totalGold = static_cast<int>(static_cast<float>(gold) * m);
    SetText(rewardGoldText, std::to_string(totalGold));
    totalCash = static_cast<int>(static_cast<float>(cash) * m);
    SetText(rewardCashText, std::to_string(totalCash));
}

// Credits the totals as setValues left them, so that must have run first. Each call pays them once
// more: On2xBonusProcess doubles the reward by calling this again, not by changing the totals.
void ScoreboardPanel::OnClaimButtonClicked() {
    foundation::DataManager* progress = Progress();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    // Experience is kept in whole points, so the half a hardcore round can leave is dropped.
    const int x = static_cast<int>(totalXP);
    // Once the level lies past the end of the requirement table no experience is added, while cash
    // and gold still are and xpClaimed is still raised.
    if (data.Level() < static_cast<int>(progress->requiredXpForLevelUp.size()))
        data.SetExperience(data.Experience() + x);
    OnXpClaimed(x);
    data.SetCash(data.Cash() + totalCash);
    data.SetGold(data.Gold() + totalGold);
    // Written at once, although a match is running.
    progress->SaveGameData(true);
    CheckLevelUpgrader();
}

void ScoreboardPanel::OnXpClaimed(int amount) { xpClaimed(amount); }

// Trades experience for levels until what is left no longer exceeds the current requirement. With
// level 3, 250 XP and requirements of 100 and 120 for levels 3 and 4, it ends at level 5 with 30
// XP, OldLevel 3 and NewLevel 5. An exact match does not level up, since the test is strictly
// greater.
void ScoreboardPanel::CheckLevelUpgrader() {
    foundation::DataManager* progress = Progress();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    const int levelBefore = data.Level();
    while (data.Experience() > Requirement(*progress, data.Level())) {
        const int required = Requirement(*progress, data.Level());
        // Only the first step of a run records the starting level; later steps would overwrite it
        // with a level in between.
        if (!oldsave) {
            // A level-up the menu has not announced yet keeps its starting level, so that the
            // menu grants the rewards of every level gained since.
            const bool unannounced = prefs.HasKey("OldLevel") && prefs.HasKey("NewLevel") &&
                                     prefs.GetInt("OldLevel") < prefs.GetInt("NewLevel");
            // If OldLevel 3 and NewLevel 5 are still waiting, a gain from 5 to 6 leaves OldLevel
            // at 3 and only NewLevel moves to 6.
            if (!unannounced) prefs.SetInt("OldLevel", data.Level());
            oldsave = true;
        }
        data.SetExperience(data.Experience() - required);
        // Level 50 is the highest reached here; experience is still deducted at that level.
        if (data.Level() <= 49) data.SetLevel(data.Level() + 1);
        // A requirement of 0 takes nothing off the experience, so without this exit the loop could
        // run forever.
        if (required <= 0) break;
    }
    if (oldsave) prefs.SetInt("NewLevel", data.Level());
    // The comparison with levelBefore keeps the banner for a level gained in this very call, not
    // for one still noted from earlier.
    if (oldsave && data.Level() > levelBefore && prefs.GetInt("OldLevel") != prefs.GetInt("NewLevel")) {
        // Cleared so that the next gain can record a starting level again.
        oldsave = false;
        if (levelUpLevelImage)
            foundation::ShowMenuSprite(*levelUpLevelImage, "LevelMedals/" + std::to_string(data.Level()));
        TopBarValues();
        ShowLevelUpBanner();
        services::Analytics::LogEventWithParam("LevelUpgrade", "levelNo", data.Level());
    } else {
        TopBarValues();
    }
    progress->SaveGameData(false);
}

// Runs in stages chained by callbacks: half a second down, three seconds of rest, half a second
// up, then the headings return. Each callback tests self because the panel may be gone by then.
void ScoreboardPanel::ShowLevelUpBanner() {
    if (!levelUpPopup) return;
    // Both stages of an earlier banner are stopped first; otherwise its delayed exit would pull
    // the new banner up too soon.
    bannerMove_.Cancel();
    bannerOut_.Kill();
    engine::Ref<ScoreboardPanel> self(*this);
    // The banner comes down where the round's heading stands: the heading steps aside until it
    // has gone up again.
    ShowHeadingUnderBanner(false);
    bannerMove_ = SlideBanner(-24, [self] {
        if (!self) return;
        self->bannerOut_ = engine::Timing::CallDelayed(
            3.f,
            [self] {
                if (!self) return;
                self->bannerMove_ = self->SlideBanner(55, [self] {
                    if (!self) return;
                    if (self->levelUpPopup) self->levelUpPopup->Object().SetActive(false);
                    self->ShowHeadingUnderBanner(true);
                });
            },
            self.Get());
    });
    levelUpPopup->Object().SetActive(true);
}

void ScoreboardPanel::ShowHeadingUnderBanner(bool shown) {
    if (!shown) {
        for (const engine::Ref<engine::Text>& heading :
             {victoryText, roundCompleteText, jitiGyaNUMathalu, hariGyaNuMathalu})
            if (heading && heading->Object().ActiveSelf()) {
                heading->Object().SetActive(false);
                hiddenHeadings_.push_back(heading);
            }
        return;
    }
    for (const engine::Ref<engine::Text>& heading : hiddenHeadings_)
        if (heading) heading->Object().SetActive(true);
    hiddenHeadings_.clear();
}

engine::TweenHandle ScoreboardPanel::SlideBanner(float toY, std::function<void()> done) {
    engine::RectTransform& banner = *levelUpPopup;
    // Starts from where the banner stands, so one interrupted halfway moves on without a jump; x
    // stays as it was.
    const engine::Vector2 from = banner.LocalPosition();
    engine::Ref<engine::RectTransform> ref(banner);
    return engine::Tweening()
        .Value(banner, from.y, toY, 0.5f,
               [ref, x = from.x](float y) {
                   if (ref) ref->SetLocalPosition({x, y});
               })
        .OnComplete(std::move(done));
}

// --- the double reward -------------------------------------------------------------------------

void ScoreboardPanel::OnX2ClaimButtonClicked() {
    // In a relay room, offline and as a LAN client a rewarded video pays for it; a LAN host is
    // shown an interstitial advert instead.
    engine::Ref<ScoreboardPanel> self(*this);
    // The reward is paid only when the advert service calls this back; the click itself credits
    // nothing.
    auto bonus = [self] {
        if (self) self->On2xBonusProcess();
    };
    // Both conditions are needed: a LAN client has the lobby but no active server, so it takes the
    // rewarded video.
    const bool lanHost = net::LobbyManager::s_Singleton.Get().Get() != nullptr &&
                         engine::lan::LanServer::Of(engine::Device::Current()).active();
    if (lanHost) {
        if (services::HeyzapAdManager* ads = services::HeyzapAdManager::Instance.Get().Get())
            ads->ViewInterstitialAd(bonus, {}, false, "2xBonus_Score");
        return;
    }
    frontend::PlayRewardedVideo(bonus, "2xBonus_Score", false);
}

void ScoreboardPanel::On2xBonusProcess() {
    if (!didNotClaimBonus) return;  // taken once a round
    // Cleared before crediting, so a repeated callback pays nothing and SavePendingClaim stores no
    // claim for a reward already taken.
    didNotClaimBonus = false;
    OnClaimButtonClicked();
    FillMissionScrollRect();
    After2xBonus();
    services::Analytics::LogEvent("Dbonus_RC");
    if (twoXClaimButton) twoXClaimButton->Object().SetActive(false);
    economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get();
    if (missions && missions->IsCurrentMissionCompleted()) {
        // With the mission complete, play again replaces the next-round countdown. The earlier
        // check is killed before the handle is reused, so two never run together.
        StopRestartCountDown();
        roomLeaveChecker.Kill();
        roomLeaveChecker = engine::Timing::Run(ShowPlayAgainButton()).CancelWith(*this);
    }
}

void ScoreboardPanel::After2xBonus() {
    SetText(rewardXpText, engine::NumberText::FormatFloat(totalXP * 2));
    SetText(rewardGoldText, std::to_string(totalGold * 2));
    SetText(rewardCashText, std::to_string(totalCash * 2));
    if (xpSlider)
        SetText(expRatioText, engine::NumberText::FormatFloat(xpSlider->Value()) + "/" +
                                  engine::NumberText::FormatFloat(xpSlider->maxValue));
}

// Keeps an unused double reward for later, filed under the games-played count. It stores the
// single totals, since the first share was credited separately.
void ScoreboardPanel::SavePendingClaim() {
    if (!didNotClaimBonus) return;
    foundation::DataManager* progress = Progress();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    foundation::TwoXClaim claim;
    claim.claimType = foundation::TwoXClaimType::roundComplete;
    claim.completedClaimNumber = data.GamesPlayed();
    claim.cash = totalCash;
    claim.gold = totalGold;
    claim.diamond = 0;
    claim.exp = static_cast<int>(totalXP);
    data.Pending2XClaimData().pending2XClaims.push_back(claim);
    data.Save2XClaimDataToLocal();
    // One claim a round: showing the board again for it offers nothing more.
    didNotClaimBonus = false;
}

// --- the currency texts ------------------------------------------------------------------------

void ScoreboardPanel::ValueChanged(const std::string& propertyname, const foundation::AnyValue& value) {
    // Other property names are ignored.
    if (propertyname == "cash")
        ChangeCashText(foundation::ToText(value));
    else if (propertyname == "gold")
        ChangeGoldText(foundation::ToText(value));
}

void ScoreboardPanel::ChangeCashText(const std::string& value) {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get()) audio->PlaySFX("Gold & Cash");
    if (cashText) CountTextTo(*cashText, cashCount_, engine::NumberText::ParseInt(value).value_or(0));
}

void ScoreboardPanel::ChangeGoldText(const std::string& value) {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get()) audio->PlaySFX("Gold & Cash");
    if (goldText) CountTextTo(*goldText, goldCount_, engine::NumberText::ParseInt(value).value_or(0));
}

void ScoreboardPanel::CountTextTo(engine::Text& text, engine::TweenHandle& tween, int target) {
    // The count starts from the number on screen, so a change arriving while 100 is counting to
    // 200 and shows 150 carries on from 150. Text that does not parse counts as 0.
    const int shown = engine::NumberText::ParseInt(text.text).value_or(0);
    tween.Cancel();
    engine::Ref<engine::Text> ref(text);
    tween = engine::Tweening()
                .Value(text, static_cast<float>(shown), static_cast<float>(target), 1.f,
                       [ref](float v) {
                           if (ref) ref->text = std::to_string(static_cast<int>(v));
                       })
                .OnComplete([ref, target] {
                    // Writes the exact integer at the end, because a float cannot hold every whole
                    // number above 16,777,216.
                    if (ref) ref->text = std::to_string(target);
                });
}

}  // namespace hud
