/*
 * Shows the result of a finished round, credits its rewards and leads on to the next round or to
 * the play again button. OnEnable fills the rows, currencies, mission tasks and level bars;
 * OnDisable gives back the sprites, atlas and pooled rows and clears the totals. A team round may
 * first show the local player's awards before its board. StartRestartCountDown runs the restart
 * countdown and, beside it, a delayed check that may replace the restart with the play again
 * button. Three handles carry this: restartCountDown, secondCountDown for the delay, and
 * roomLeaveChecker for the check itself.
 */
#include "game/hud/scoreboard_panel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/device.h"
#include "engine/core/clock.h"
#include "engine/scene/pool.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/text/number_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/mission_records.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_play_event_sync.h"
#include "game/match/player_ordering.h"
#include "game/match/team_manager.h"
#include "game/match/photon_player_instantiation.h"
#include "game/net/lobby_manager.h"
#include "game/net/network_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/services/ads.h"
#include "game/services/analytics.h"
#include "game/services/aws_manager.h"

namespace hud {

namespace {

constexpr const char* kMissionAtlas = "GUI/MissionAtlas";
constexpr const char* kBackground = "BG/ScoreboardBG";

foundation::DataManager* Progress() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }
match::GameManager* Controller() { return match::GameManager::Instance.Get().Get(); }
match::TeamManager* Teams() { return match::TeamManager::Instance.Get().Get(); }

// Without a mode manager this is false, so the panel then takes the single-board path throughout.
bool IsTeamDeathMatch() {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    return modes && modes->GetGameMode() == match::GameMode::TeamdeathMatch;
}

int WaitAfterRoundLimit() {
    foundation::DataManager* progress = Progress();
    return progress ? progress->timeToWaitAfterRoundLimitReached : 16;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}
template <class T>
void ShowOf(const engine::Ref<T>& component, bool on) {
    if (component) component->Object().SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Asks the relay client itself, while ConnectedToRelay reads the network manager's flag.
// ShowPlayAgainButton needs both, since a player can be connected without being in a room.
bool InRelayRoom() {
    const engine::relay::RelayClient& client = engine::relay::RelayClient::Of(engine::Device::Current());
    return client.IsConnected() && client.InRoom();
}
int RoomRoundsPlayed() { return match::PhotonPropertiesHelper::GetNoOfRoundsPlayedProperty(); }
void LeaveRelayRoom() {
    if (net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get()) relay->LeaveRoom();
}

bool ConnectedToRelay() {
    net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get();
    return relay && relay->connectedToRelay;
}
bool CameByQuickPlay() {
    net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get();
    return relay && relay->IsQuickJoin;
}
// A missing missions manager counts as not completed, so it never ends a run of rounds by itself.
bool CurrentMissionCompleted() {
    economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get();
    return missions && missions->IsCurrentMissionCompleted();
}

/// The player's total kills go to the cloud leaderboard.
void ReportKills() {
    // The total goes out as decimal text; without saved progress there is nothing to send.
    foundation::DataManager* progress = Progress();
    if (!progress) return;
    if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get())
        cloud->updateLeaderboard(std::to_string(progress->Gamedata().Kills()));
}

/// Takes a path sprite off an image; nothing once the sprite manager has gone (the phone shutting down).
void Release(engine::Image* image) {
    if (foundation::SpriteManager::Instance.Get().Get()) foundation::ReleaseMenuSprite(image);
}

/// A row's award text from its counter.
void AwardText(const engine::Ref<engine::Text>& text, int count) { SetText(text, std::to_string(count)); }

}  // namespace

// --- opening and closing -----------------------------------------------------------------------

void ScoreboardPanel::OnEnable() {
    foundation::DataManager* progress = Progress();
    // The currency texts count up as the credit changes them: the menu's event register holds
    // that subscription for as long as the menu lives.

    // 1. Atlas, screen report, background; play again waits for its check.
    if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
        missionTaskAtlas = atlases->LoadAtlasAtPath(kMissionAtlas);
    services::Analytics::LogScreenView("Scoreboard");
    if (backgroundImage) foundation::ShowMenuSprite(*backgroundImage, kBackground);
    // Stays hidden until SwitchToPlayAgain shows it, which happens only when the check after the
    // countdown's start decides so.
    ShowOf(playAgainButton, false);

    // 2. The rows.
    match::GameManager* controller = Controller();
    if (IsTeamDeathMatch()) {
        if (match::TeamManager* teams = Teams()) {
            if (victoriousTeamContainer) FillContainer(*victoriousTeamContainer, teams->JiteliTeamNaPlayerNuListApo());
            if (defeatedTeamContainer) FillContainer(*defeatedTeamContainer, teams->HareliTeamNaPlayerNuListApo());
        }
        // Chooses between the reward screen and the team board, and starts the restart countdown
        // on either path. The single-board branch below starts none.
        EnamApo();
    } else {
        KonuParinamDekhadu(true, false, false);
        std::vector<engine::Ref<player::PlayerManager>> players;
        // The player list may hold references to players who have gone; those are left out here.
        if (controller)
            for (const auto& [uniqueId, ref] : controller->playerList)
                if (ref) players.push_back(ref);
        if (containerTransform) FillContainer(*containerTransform, std::move(players));
    }

    // 3. Currencies as they stand before the credit.
    if (progress) {
        foundation::GameData& data = progress->Gamedata();
        // Written before OnClaimButtonClicked below, so the player first sees the old amounts.
        SetText(cashText, std::to_string(data.Cash()));
        SetText(goldText, std::to_string(data.Gold()));
        SetText(diamondText, std::to_string(data.Diamond()));
        SetTextInUI(data.playerProfile.playerName);
    }

    // 4. The double reward is open; the reward texts wait for their flashes.
    didNotClaimBonus = true;
    ShowOf(twoXClaimButton, true);
    // Scaled to nothing rather than deactivated, so the text objects stay active for their
    // flashes.
    for (const engine::Ref<engine::Text>* reward : {&rewardXpText, &rewardGoldText, &rewardCashText})
        if (*reward) (*reward)->GetTransform().SetLocalScale(engine::Vector3::Zero());

    // 5. Rewards, credited once a round: the games-played count names the round.
    SetRewards();
    // If the panel opens twice while the count is 12, the first opening credits the round and the
    // second only closes the double reward. Without saved progress the value is -1, which never
    // counts as already credited.
    const int round = progress ? progress->Gamedata().GamesPlayed() : -1;
    if (round != creditedRound || round < 0) {
        creditedRound = round;
        OnClaimButtonClicked();
    } else {
        // Shown again for a round already credited (and its double reward saved or taken).
        didNotClaimBonus = false;
        ShowOf(twoXClaimButton, false);
    }

    // 6.-8.
    FillMissionScrollRect();
    TopBarValues();
    for (const engine::Ref<foundation::FlashAnimation>& flash : animations)
        if (flash) flash->StartAnimation();
}

// Undoes what OnEnable set up. The pending claim is saved first, while totalXP, totalGold and
// totalCash still hold this round's sums; they are set to zero further down.
void ScoreboardPanel::OnDisable() {
    // 1. The double reward left open becomes a claim for later.
    SavePendingClaim();
    // 2.-4. The headings go too: the next opening, perhaps of another mode, shows its own.
    KonuParinamDekhadu(false, false, false);
    for (const engine::Ref<engine::Text>* heading :
         {&victoryText, &roundCompleteText, &jitiGyaNUMathalu, &hariGyaNuMathalu})
        ShowOf(*heading, false);
    // The award pictures are released as well as hidden, since EventAnimationKaro loads them anew
    // for each round.
    for (const engine::Ref<engine::Image>& image : taskList) {
        if (!image) continue;
        Release(image.Get());
        image->Object().SetActive(false);
    }
    // Picks the containers by the current game mode, so the mode must still be the one the rows
    // were filled for.
    EmptyContainer();
    // 5.
    StopRestartCountDown();
    // StopRestartCountDown leaves this sequence alone, so it has to be ended separately.
    roomLeaveChecker.Kill();
    IsGameVictory = false;
    totalXP = 0;
    totalGold = 0;
    totalCash = 0;
    if (xpSlider) xpSlider->SetValueWithoutNotify(0);
    if (twoXpSlider) twoXpSlider->SetValueWithoutNotify(0);
    // 6.-7.
    DispawnTaskBox();
    for (const engine::Ref<engine::Image>* image : {&levelImage, &backgroundImage, &levelUpLevelImage})
        if (*image) Release(image->Get());
    // The pointer also marks that the atlas is held; clearing it keeps a second disable from
    // removing the atlas again.
    if (missionTaskAtlas) {
        if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
            atlases->RemoveAtlas(kMissionAtlas);
        missionTaskAtlas = nullptr;
    }
    // The counting texts would otherwise go on changing after the panel has closed.
    cashCount_.Cancel();
    goldCount_.Cancel();
}

// --- the next round ----------------------------------------------------------------------------

void ScoreboardPanel::OnGameRestart() {
    if (frontend::MainMenuManager* menu = Menu(); menu && menu->mainMenuHeading)
        menu->mainMenuHeading->Object().SetActive(false);
    // Ends the pending play again check along with the countdown, so neither carries over into the
    // new round.
    if (restartCountDown.Running()) StopRestartCountDown();
}

void ScoreboardPanel::StartRestartCountDown(int timeRemaining) {
    // The value -1 asks for the full configured wait; EnamApo passes it when there are no awards
    // to show.
    if (timeRemaining == -1) timeRemaining = WaitAfterRoundLimit();
    if (gameRestartText) {
        // The text's parent is shown and hidden, not the text alone, so everything grouped with it
        // follows.
        if (engine::Transform* box = gameRestartText->GetTransform().Parent()) box->Object().SetActive(true);
    }
    // Both timers of an earlier start end first, or two countdowns could each restart the round.
    restartCountDown.Cancel();
    secondCountDown.Kill();
    // Clamped because the tween takes this number as its duration too, and that must not be
    // negative.
    const float seconds = static_cast<float>(std::max(timeRemaining, 0));
    // Sets the text at once, so no old number is left showing until the tween's first update.
    SetRestartInTimeText(static_cast<int>(seconds));
    engine::Ref<ScoreboardPanel> self(*this);
    // The value falls from seconds to 0 in real time and is cut to whole seconds: 9.8 left reads
    // as 9.
    restartCountDown = engine::Tweening()
                           .Value(*this, seconds, 0, seconds,
                                  [self](float value) {
                                      if (self) self->SetRestartInTimeText(static_cast<int>(value));
                                  })
                           .OnComplete([self] {
                               if (!self) return;
                               // Emptied before the fade, so OnGameRestart and the advert calls no
                               // longer meet the finished tween while the screen is being covered.
                               self->restartCountDown = {};
                               if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
                                   fader->FadeIn(0.2f, {}, [self] {
                                       if (self) self->OnCountDownCompleted();
                                   });
                               else
                                   self->OnCountDownCompleted();
                           });
    foundation::DataManager* progress = Progress();
    // A long countdown leaves time to look at the rewards before the check. With 16 seconds and no
    // saved progress the check comes after 5 seconds; with 10 or fewer it comes after 2, so that
    // it still falls inside a short countdown.
    const float checkAfter = timeRemaining > 10 ? (progress ? progress->timeToWaitScoreToBonusLimitReached : 5) : 2;
    secondCountDown = engine::Timing::Run(StartPlayAgainCheckAfter(static_cast<float>(checkAfter))).CancelWith(*this);
}

// Leaves the text's box visible; callers that want it gone, such as SwitchToPlayAgain, hide it
// themselves.
void ScoreboardPanel::StopRestartCountDown() {
    restartCountDown.Cancel();
    restartCountDown = {};
    secondCountDown.Kill();
    secondCountDown = {};
}

void ScoreboardPanel::OnCountDownCompleted() {
    if (gameRestartText) {
        if (engine::Transform* box = gameRestartText->GetTransform().Parent()) box->Object().SetActive(false);
    }
    restartCountDown = {};
    // The check must not start once the restart is under way, since it could leave the room or
    // show the play again button during the new round.
    secondCountDown.Kill();
    secondCountDown = {};
    if (match::GameManager* controller = Controller()) controller->RestartRoundAgain();
    // The panel is hidden by now; these run on the menu hub's object, which stays.
    engine::Ref<ScoreboardPanel> self(*this);
    // Without a menu the panel itself is the host, and the two delayed actions are then bound to
    // its lifetime instead.
    const engine::Behaviour* host = Menu();
    if (!host) host = this;
    // Two separate delays: the screen starts to clear after 1 second, and the rows are removed
    // after 1.5.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *host,
        [self] {
            if (self) self->EmptyContainer();
        },
        1.5f);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *host,
        [] {
            if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get()) fader->Fadeout(0.2f);
        },
        1.f);
}

engine::Sequence ScoreboardPanel::StartPlayAgainCheckAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // Ends an earlier check before starting a new one, so two checks never poll the room and
    // report the kills side by side.
    roomLeaveChecker.Kill();
    roomLeaveChecker = engine::Timing::Run(ShowPlayAgainButton()).CancelWith(*this);
}

// Decides whether play stops here or the countdown goes on to another round. Offline, only a team
// match can stop, after enough rounds or a completed mission. Online, only a player who came by
// quick play can stop, and must be out of the room before the button shows. Every early return
// without SwitchToPlayAgain leaves the restart countdown running.
engine::Sequence ScoreboardPanel::ShowPlayAgainButton() {
    foundation::DataManager* progress = Progress();
    const int limit = progress ? progress->continousRoundsInQuickPlay : 2;
    if (!ConnectedToRelay()) {
        frontend::MainMenuManager* menu = Menu();
        if (IsTeamDeathMatch() && menu && (menu->teamRoundPlayed >= limit || CurrentMissionCompleted())) {
            // Set back to 0, so the next run of rounds is counted from its start.
            menu->teamRoundPlayed = 0;
            SwitchToPlayAgain();
        }
        co_return;
    }
    if (!CameByQuickPlay()) co_return;
    // The room is already gone, so there is nothing to leave and no next round to wait for.
    if (!InRelayRoom()) {
        SwitchToPlayAgain();
        ReportKills();
        co_return;
    }
    // With a limit of 2 and the mission unfinished, one round played returns here and the
    // countdown restarts the round; two rounds played go on to leave the room.
    if (RoomRoundsPlayed() < limit && !CurrentMissionCompleted()) co_return;
    LeaveRelayRoom();
    // Leaving takes time, so the room is tested up to six times, at once and then after each 1
    // second pause, about 5 seconds in all. The button appears at the first test that finds the
    // player outside the room.
    for (int second = 0; second <= 5; ++second) {
        if (!InRelayRoom()) {
            SwitchToPlayAgain();
            ReportKills();
            co_return;
        }
        co_await engine::Seconds(1);
    }
}

void ScoreboardPanel::SwitchToPlayAgain() {
    ShowOf(playAgainButton, true);
    // This runs inside roomLeaveChecker, which StopRestartCountDown does not end, so the sequence
    // calling here can still finish and report the kills.
    StopRestartCountDown();
    if (gameRestartText) {
        if (engine::Transform* box = gameRestartText->GetTransform().Parent()) box->Object().SetActive(false);
    }
}

void ScoreboardPanel::PlayAgainButtonClicked() {
    // While the double reward is open, the press only brings up the reminder. The player leaves on
    // a later press, once didNotClaimBonus is false.
    if (didNotClaimBonus) {
        if (didNotClaimBonusPopup) didNotClaimBonusPopup->Object().SetActive(true);
        return;
    }
    ShowOf(playAgainButton, false);
    frontend::MainMenuManager* menu = Menu();
    // The exit goes through the in-game UI's own disconnect path; without a menu, the press only
    // hides the button.
    if (menu && menu->inGamePlayui) menu->inGamePlayui->OnDisconnectButton();
}

void ScoreboardPanel::AdOpened() { restartCountDown.Pause(); }

void ScoreboardPanel::AdClosed() { restartCountDown.Resume(); }

void ScoreboardPanel::TutorialInScoreboard() {
    // Goes on only while the stored value is 0, which is also what a device without the entry
    // gives. The round then does not restart by itself, and the double reward is not offered.
    if (engine::Device::Current().Prefs().GetInt("Tutorial", 0) != 0) return;
    StopRestartCountDown();
    if (gameRestartText) {
        if (engine::Transform* box = gameRestartText->GetTransform().Parent()) box->Object().SetActive(false);
    }
    ShowOf(twoXClaimButton, false);
}

// Shows the team board with a countdown already partly used up; remainingTime follows the rules of
// StartRestartCountDown, so -1 means the full wait.
void ScoreboardPanel::EnamApyaPachiParinam(int remainingTime) {
    StartRestartCountDown(remainingTime);
    KonuParinamDekhadu(false, true, false);
}

void ScoreboardPanel::CheckAdAvailable() {
    // In a relay room and on a LAN host an interstitial must be ready, anywhere else a rewarded video.
    const services::HeyzapAdManager* ads = services::HeyzapAdManager::Instance.Get().Get();
    // Having the lobby manager is not enough: the LAN server must be active on this device, so a
    // LAN client counts as not hosting.
    const bool lanHost = net::LobbyManager::s_Singleton.Get().Get() != nullptr &&
                         engine::lan::LanServer::Of(engine::Device::Current()).active();
    const bool interstitial = InRelayRoom() || lanHost;
    // Without an ads manager the button is hidden, as no advert could be shown for it.
    ShowOf(twoXClaimButton, ads && (interstitial ? ads->IsInterstitialAvailable() : ads->IsRewardVideoAvailable()));
}

// --- the boards --------------------------------------------------------------------------------

void ScoreboardPanel::KonuParinamDekhadu(bool death, bool team, bool reward) {
    // Each board gets its flag on every call, so showing one also hides the others, and three
    // times false clears them all.
    Show(deathMatchScoreboard, death);
    Show(teamDeathMatchScoreboard, team);
    Show(teamRewardScreen, reward);
}

void ScoreboardPanel::FillContainer(engine::RectTransform& container,
                                    std::vector<engine::Ref<player::PlayerManager>> players) {
    // Missing players must go before the sort, because the comparison dereferences both sides. The
    // list is the function's own copy, so the caller's order is not changed.
    std::erase_if(players, [](const engine::Ref<player::PlayerManager>& p) { return !p; });
    // A player comes ahead of another when Compare gives a negative result; the position after
    // sorting is the rank shown.
    std::sort(players.begin(), players.end(),
              [](const engine::Ref<player::PlayerManager>& a, const engine::Ref<player::PlayerManager>& b) {
                  return match::PlayerManagerOrderingClassOnKillCount::Compare(*a, *b) < 0;
              });
    if (!scoreboardPrefab) return;
    // The prefab itself is filled in and then copied for each player. Each field must therefore be
    // written for every row, even when empty or 0, or the row would show the value of the player
    // before.
    ScoreboardPlayer& row = *scoreboardPrefab;
    match::GameManager* controller = Controller();
    const player::PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const player::PlayerManager& p = *players[i];
        const bool isLocal = &p == local;
        // Ranks count from 1, so the player at index 0 is first. The stored rank stays as it was
        // when the local player is not in this list, as happens for one of the two team boards.
        if (isLocal) _myRank = static_cast<int>(i) + 1;
        ShowOf(row.border, isLocal);
        // All three place marks go off first, because the prefab still carries the mark set for
        // the previous row.
        ShowOf(row.first, false);
        ShowOf(row.second, false);
        ShowOf(row.third, false);
        const std::string rank = std::to_string(i + 1);
        SetText(row.rankText, rank);
        if (rank == "1")
            ShowOf(row.first, true);
        else if (rank == "2")
            ShowOf(row.second, true);
        else if (rank == "3")
            ShowOf(row.third, true);
        SetText(row.playerNameText, p.playerId ? p.playerId->PlayerName() : std::string());
        SetText(row.deathText, std::to_string(p.playerMissionProgress.NoOfDeaths()));
        SetText(row.killsText, std::to_string(p.playerMissionProgress.NoOfKills()));
        SetText(row.headShotText, std::to_string(p.playerMissionProgress.NoOfHeadShots()));
        const match::GamePlayEventSync* awards = p.gamePlayEventSync.Get();
        // A player without an event record gets 0 for each award, so the row is still complete.
        auto count = [awards](match::GamePlayEventSync::Award award) { return awards ? awards->Count(award) : 0; };
        using A = match::GamePlayEventSync;
        AwardText(row.grenadeKill, count(A::GrenadeKill));
        AwardText(row.remoterKill, count(A::RemoterKill));
        AwardText(row.longShot, count(A::LongShot));
        AwardText(row.revenge, count(A::Revenge));
        AwardText(row.meleeKill, count(A::MeleeKill));
        AwardText(row.survivor, count(A::Survivor));
        AwardText(row.doubleKill, count(A::DoubleKill));
        AwardText(row.tripleKill, count(A::TripleKill));
        AwardText(row.multiKill, count(A::MultiKill));
        AwardText(row.ultraKill, count(A::UltraKill));
        AwardText(row.killingSpree, count(A::KillingSpree));
        AwardText(row.bloodThirsty, count(A::BloodThirsty));
        AwardText(row.rampage, count(A::Rampage));
        AwardText(row.dominating, count(A::Dominating));
        AwardText(row.unstoppable, count(A::Unstoppable));
        AwardText(row.godLike, count(A::GodLike));
        engine::SceneObject& copy = engine::Instantiate(row.Object(), &container.GetTransform(), false);
        // The scale is set to one after the copy gets its new parent, so the row has the
        // container's own size whatever scale the prefab had.
        copy.GetTransform().SetLocalScale(engine::Vector3::One());
        // The copy is switched on explicitly, so the prefab may be kept inactive.
        copy.SetActive(true);
    }
}

void ScoreboardPanel::EmptyContainer() {
    auto clear = [](const engine::Ref<engine::RectTransform>& container) {
        if (!container) return;
        engine::Transform& t = container->GetTransform();
        // Walks from the last child down, so a removal does not move the ones still to be visited.
        // Child 0 is kept: with 5 children, indices 4 to 1 are destroyed.
        for (int i = t.ChildCount() - 1; i >= 1; --i) engine::Destroy(t.GetChild(i).Object());
    };
    if (IsTeamDeathMatch()) {
        clear(victoriousTeamContainer);
        clear(defeatedTeamContainer);
    } else {
        clear(containerTransform);
    }
}

// Works out the local player's result in a team round. It counts a victory, sets the won or lost
// heading, and then shows either the awards or, when there are none, the team board at once.
void ScoreboardPanel::EnamApo() {
    match::GameManager* controller = Controller();
    player::PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
    std::vector<std::string> awards;
    if (local && local->gamePlayEventSync) awards = local->gamePlayEventSync->PameliSiddhio();
    match::TeamManager* teams = Teams();
    // Without a team manager the round counts as lost, so the lost heading shows and no victory is
    // added.
    victory = teams && teams->ShuMariTeamJitiGai();
    if (victory) {
        if (foundation::DataManager* progress = Progress()) {
            progress->Gamedata().SetVictories(progress->Gamedata().Victories() + 1);
            ++progress->sessionVictory;
        }
    }
    // Won or lost heads the result screen and the team board after it alike, so that a round
    // without awards, which goes straight to the board, is not left without its heading.
    ShowOf(jitiGyaNUMathalu, victory);
    ShowOf(hariGyaNuMathalu, !victory);
    if (awards.empty()) {
        // With no animation to wait for, the countdown starts now with the full wait; on the other
        // path EventAnimationKaro starts it at its end.
        StartRestartCountDown(-1);
        KonuParinamDekhadu(false, true, false);
        return;
    }
    const int kills = local ? local->playerMissionProgress.NoOfKills() : 0;
    const int deaths = local ? local->playerMissionProgress.NoOfDeaths() : 0;
    SetText(tameKetalaMaarya, "KILL : " + std::to_string(kills));
    SetText(tameKetaliVarMarya, "DEATH : " + std::to_string(deaths));
    if (ketloTimeRakhadya) foundation::Utility::SetTimeInText(totalRakhadvanoTime, *ketloTimeRakhadya);
    KonuParinamDekhadu(false, false, true);
    // Tied to the panel, because the sequence uses the panel's members after each wait. The list
    // is moved in, as it is not needed here any more.
    engine::Timing::Run(EventAnimationKaro(std::move(awards))).CancelWith(*this);
}

// Takes the awards by value: the sequence outlives the call that started it, and a reference to
// the caller's list would dangle after the first wait.
engine::Sequence ScoreboardPanel::EventAnimationKaro(std::vector<std::string> awards) {
    // Taken before the first wait, so that second is also subtracted from the countdown.
    const double started = engine::Time::NowPrecise();
    co_await engine::Seconds(1);
    frontend::MainMenuManager* menu = Menu();
    // Stops at the shorter of the two lists; awards beyond the number of images are not shown.
    for (std::size_t i = 0; i < awards.size() && i < taskList.size(); ++i) {
        engine::Image* image = taskList[i].Get();
        // An empty slot is passed over together with its award, and without the half second pause.
        if (!image) continue;
        const std::string path = "UI/" + awards[i];
        // Without a sprite manager the awards show no pictures, but the countdown still follows.
        if (!foundation::SpriteManager::Instance.Get().Get())
            image->sprite = nullptr;
        else if (menu)
            menu->LoadSprite(*image, path);
        else
            foundation::ShowMenuSprite(*image, path);
        // An award without a picture shows nothing rather than a blank tile.
        image->Object().SetActive(image->sprite != nullptr);
        engine::Transform& t = image->GetTransform();
        // The image may be gone when the first tween completes, so the callback tests a Ref
        // instead of keeping the raw pointer.
        engine::Ref<engine::Image> ref(*image);
        engine::Tweening().Scale(t, engine::Vector3{1.5f, 1.5f, 1.5f}, 0.2f).OnComplete([ref] {
            if (ref) engine::Tweening().Scale(ref->GetTransform(), engine::Vector3::One(), 0.2f);
        });
        // Growing and shrinking take 0.2 seconds each, so one picture has settled before the next
        // appears.
        co_await engine::Seconds(0.5f);
    }
    co_await engine::Seconds(2);
    const double spent = engine::Time::NowPrecise() - started;
    // The animation's time comes off the wait. Four pictures take about 1 + 4 * 0.5 + 2 = 5
    // seconds, so a wait of 16 leaves a countdown of 11.
    StartRestartCountDown(WaitAfterRoundLimit() - static_cast<int>(std::nearbyint(spent)));
    KonuParinamDekhadu(false, true, false);
}

// --- the mission's tasks and the top bar -------------------------------------------------------

void ScoreboardPanel::FillMissionScrollRect() {
    economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get();
    if (!missions || !missions->CurrentMissionInPlay()) {
        // Hidden explicitly, since the panel may still be showing from a round that had a mission.
        Show(missionPanel, false);
        return;
    }
    Show(missionPanel, true);
    const int id = missions->CurrentMissionId();
    engine::Localization& texts = engine::Device::Current().Texts();
    SetText(missionTitleText, texts.Get("MISSION") + " " + std::to_string(id) + " " + texts.Get("TASKS"));
    const economy::MissionTasksData* data = economy::MissionsDataHolder::Instance().GetMissionDataOf(id);
    const economy::MissionInPlay* progress = missions->GetMissionDataOf(id);
    engine::Pool* pool = engine::FindPool(foundation::Constants::InGamePoolName);
    // If any part is missing, the panel keeps its title and simply has no task rows.
    if (!data || !pool || !missionTaskPrefab || !missionScrollRect || !missionScrollRect->content) return;
    engine::Transform& content = missionScrollRect->content->GetTransform();
    for (std::size_t i = 0; i < data->missionTasks.size(); ++i) {
        const economy::MissionTask& task = data->missionTasks[i];
        // Rows are borrowed from the pool, and DispawnTaskBox returns them when the scoreboard
        // closes. Skipping that would leave the old rows above the new ones.
        engine::SceneObject& row = pool->Spawn(missionTaskPrefab->Object(), &content);
        // A pooled row may come back with the scale of its last use, so it is set again.
        row.GetTransform().SetLocalScale(engine::Vector3::One());
        if (auto* fill = row.GetComponent<economy::MissionInScoreboard>())
            fill->SetTaskUI(economy::MissionPanelUI::GetTranslatedDescriptionOfTask(task),
                            economy::TaskKindName(task.missionParam),
                            economy::MissionsManager::GetCompleteStatusOfTaskAt(progress, static_cast<int>(i)));
    }
}

void ScoreboardPanel::DispawnTaskBox() {
    if (!missionScrollRect || !missionScrollRect->content) return;
    engine::Pool* pool = engine::FindPool(foundation::Constants::InGamePoolName);
    engine::Transform& content = missionScrollRect->content->GetTransform();
    // Goes backwards because a despawned row may leave the content and shift the children after
    // it.
    for (int i = content.ChildCount() - 1; i >= 0; --i) {
        engine::SceneObject& row = content.GetChild(i).Object();
        // Only rows the pool has given out go back to it; other children of the content are left
        // in place.
        if (pool && pool->IsSpawned(row)) pool->Despawn(row);
    }
}

void ScoreboardPanel::TopBarValues() {
    foundation::DataManager* progress = Progress();
    if (!progress) return;
    foundation::GameData& data = progress->Gamedata();
    const int level = data.Level();
    const std::vector<int>& need = progress->requiredXpForLevelUp;
    // The level is the index into the list, and levels past its end use the last entry: with 10
    // entries, level 12 reads index 9. An empty list gives 0.
    const float required =
        need.empty() ? 0.f : static_cast<float>(need[std::clamp<std::size_t>(level, 0, need.size() - 1)]);
    for (const engine::Ref<engine::Slider>* bar : {&xpSlider, &twoXpSlider, &levelSlider}) {
        if (!*bar) continue;
        (*bar)->maxValue = required;
        (*bar)->SetValueWithoutNotify(static_cast<float>(data.Experience()));
    }
    // The level is part of the sprite path, so level 7 loads "LevelMedals/7".
    if (levelImage) foundation::ShowMenuSprite(*levelImage, "LevelMedals/" + std::to_string(level));
    SetText(levelText, std::to_string(level));
    // The ratio under the bar reads what the bar now shows: after a level-up, the new level's
    // progress and requirement, not the old level's full bar.
    if (xpSlider)
        SetText(expRatioText, engine::NumberText::FormatFloat(xpSlider->Value()) + "/" +
                                  engine::NumberText::FormatFloat(xpSlider->maxValue));
}

// Shows only the first word of the name in capitals: "  red fox" becomes "RED". An empty name, or
// one of spaces alone, gives an empty text.
void ScoreboardPanel::SetTextInUI(const std::string& name) {
    std::size_t start = 0;
    while (start < name.size() && std::isspace(static_cast<unsigned char>(name[start]))) ++start;
    std::size_t end = start;
    while (end < name.size() && !std::isspace(static_cast<unsigned char>(name[end]))) ++end;
    std::string word = name.substr(start, end - start);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetText(playerName, word);
}

void ScoreboardPanel::SetRestartInTimeText(int seconds) {
    if (gameRestartText) foundation::Utility::SetTimeInText(seconds, *gameRestartText, {}, " ");
}

}  // namespace hud
