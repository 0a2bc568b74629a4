/*
 * Runs the in-match panel: bars, notices, round clock, team cards and the way out of a match.
 * Health and armour calls store targets that Update eases toward frame by frame, while timed parts
 * run as coroutines or tweens with a handle to stop them by. Death and round end switch the whole
 * panel object off; spawn, restart and game start switch it on. A separate component polls every
 * frame, hands the round clock and the respawn panel to each new mode behaviour, and shows the
 * panel once a match's controller has started.
 */
#include "game/hud/in_game_play_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/core/clock.h"
#include "engine/core/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/virtual_controls.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/chat_panel.h"
#include "game/hud/damage_hud.h"
#include "game/hud/mini_map.h"
#include "game/hud/option_menu_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/match/game_manager.h"
#include "game/net/network_manager.h"
#include "game/player/camera_commands.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/services/ads.h"
#include "game/services/update_checker.h"

namespace hud {

namespace {

// The managers are looked up anew on each call and may be absent, so callers have to test the
// result for null.
match::GameManager* Controller() { return match::GameManager::Instance.Get().Get(); }
frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }
player::PlayerManager* LocalPlayer() {
    match::GameManager* controller = Controller();
    return controller ? controller->LocalPlayer() : nullptr;
}

// Without a mode manager the mode is None, which this panel treats like any mode other than
// TeamdeathMatch: the dM clock and no team cards.
match::GameMode CurrentMode() {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    return modes ? modes->GetGameMode() : match::GameMode::None;
}

/// Texts are shown and hidden with their objects, so a caption laid under one goes with it.
void Show(engine::Text* text, bool on) {
    if (text) text->Object().SetActive(on);
}
void Show(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color;
    c.a = alpha;
    graphic.color = c;
}

/// The bar's width eases toward `target`: t = frame time x speed, at most 1.
float EaseWidth(float width, float target, float speed) {
    // At speed 5 and a frame of 0.02 s, t is 0.1, so a width of 100 with target 40 goes to 94 and
    // then to 88.6. The cap at 1 makes a long frame land on the target instead of shooting past
    // it.
    const float t = std::clamp(engine::Time::Delta() * speed, 0.f, 1.f);
    return width + (target - width) * t;
}

// Stores the width in the caller's cached size even when the bar is absent. Update reads the
// current width from that cache, so a width set on the bar alone would be lost at the next easing
// step.
void ApplyWidth(engine::RectTransform* bar, engine::Vector2& size, float width) {
    size.x = width;
    if (bar) bar->sizeDelta = size;
}

bool ProPackActive() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (!progress) return false;
    const auto& profile = progress->Gamedata().playerProfile;
    return profile.hasProPackActivated || profile.hasPropackOwned;
}

constexpr const char* kMissionAtlas = "GUI/MissionAtlas";
constexpr float kBannerShownY = 30;
constexpr float kBannerHiddenY = 75;
constexpr float kBannerSlideSeconds = 0.5f;
constexpr int kBlinkFromSeconds = 30;  ///< the clock turns red and white from 00:30 down
// Covers the two fades only, 0.5 s each way. With a hold of 0.1 s after each, a full round takes
// about 1.2 s.
constexpr float kClockBlinkCycle = 1;  ///< seconds of one white-red-white cycle
constexpr float kClockBlinkHold = 0.1f;
constexpr int kLookPadDrawOrder = -10;

/// Seconds of the device's life that the match has not counted: frames longer than the engine's
/// longest step count only that step, and a stopped game counts nothing.
double UncountedSeconds() {
    const engine::Clock& clock = engine::Device::Current().Time();
    return clock.UnscaledTime() - clock.Time();
}

}  // namespace

// --- life ----------------------------------------------------------------------------------------

void InGamePlayUi::Awake() {
    CanvasResolutionsSet();
    if (frontend::MainMenuManager* menu = Menu()) menu->FetchRemoteValues();
    if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get())
        progress->FetchRemoteValues();
    // The sizes are read from the bars once, so that ApplyWidth can change the width alone and
    // keep each bar's own height.
    if (armourFill) tempArmourSizedelta = armourFill->sizeDelta;
    if (healthFill) tempHealthSizedelta = healthFill->sizeDelta;
    if (remoterFireButton) remoterGraphicRaycaster = remoterFireButton->GetComponent<engine::GraphicRaycaster>();
    cameraModeChangerCommand = std::make_shared<player::NextCameraModeComand>();
}

void InGamePlayUi::Start() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->chatPanel) menu->chatPanel->MethodRegistration();
    // Nothing here removes a click handler, so binding belongs in a step that runs once; in
    // OnEnable each showing of the panel would add another.
    BindClick(crouchButton.Get(), &InGamePlayUi::OnCrouchButtonClicked);
    BindClick(standbutton.Get(), &InGamePlayUi::OnStandButtonClicked);
}

// Runs whenever the panel is shown again, after a respawn too, so each step here has to bear being
// repeated.
void InGamePlayUi::OnEnable() {
    if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
        missionTaskAtlas = atlases->LoadAtlasAtPath(kMissionAtlas);
    exitFromDidNotClaim = false;
    EnableChatButton();
    Show(chatMessageLog.Get(), false);
    if (remoterFireButton) remoterFireButton->SetEnabled(false);
    if (remoterGraphicRaycaster) remoterGraphicRaycaster->SetEnabled(false);
    if (rotationTouchpad)
        if (engine::SceneObject* layer = rotationTouchpad->Object().Parent())
            if (auto* canvas = layer->GetComponent<engine::Canvas>()) canvas->sortingOrder = kLookPadDrawOrder;
    if (bloodSplatEffect) bloodSplatEffect->LoadTextures();

    ResetJoystickPositions();
    if (_explosive) ExplosiveMenuOpen();
    if (_mission) OnMissionButtonClicked();

    if (match::GameManager* controller = Controller()) {
        OnStandButtonClicked();
        // Sets the width at once, without the easing that ShowHealth starts in Update. One point
        // of health is one unit of width, so 75 health gives a width of 75.
        if (player::PlayerManager* local = controller->LocalPlayer(); local && local->playerHealth)
            ApplyWidth(healthFill.Get(), tempHealthSizedelta, local->playerHealth->Health());
    }

    selectedGameMode = CurrentMode();
    const bool teams = selectedGameMode == match::GameMode::TeamdeathMatch;
    if (teamCardStore) teamCardStore->SetEnabled(teams);
    Show(tMRoundCountDowntext.Get(), teams);
    Show(dMRoundCountDowntext.Get(), !teams);

    SetNonLauncherIconsAndCounts();
    if (medkitGreen) {
        medkitGreen->fillAmount = 1;
        medkitGreen->SetEnabled(false);
    }
    if (medkitBlack) medkitBlack->SetEnabled(true);
    if (fullGameplayControls) fullGameplayControls->SetEnabled(true);
    WeaponPickupCollision(false, {}, {}, nullptr, false);
}

void InGamePlayUi::OnDisable() {
    if (remoterFireButton) remoterFireButton->SetEnabled(false);
    if (remoterGraphicRaycaster) remoterGraphicRaycaster->SetEnabled(false);
    StopRemoterButtonFading();
    if (bloodSplatEffect) {
        bloodSplatEffect->UnloadTextures();
        bloodSplatEffect->Object().SetActive(false);
    }
    if (frontend::MainMenuManager* menu = Menu()) menu->UnloadResourceImage(deadPlayerGunImage.Get());
    // The atlas is given back only if OnEnable obtained it. The pointer is cleared afterwards, so
    // a second disable does not remove it again.
    if (missionTaskAtlas) {
        if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
            atlases->RemoveAtlas(kMissionAtlas);
    }
    missionTaskAtlas = nullptr;
    DispawnTaskBox(true);
}

void InGamePlayUi::Update() {
    if (_healthModified) {
        const float width = EaseWidth(tempHealthSizedelta.x, _targetHealth, healthAnimationSpeed);
        ApplyWidth(healthFill.Get(), tempHealthSizedelta, width);
        // Only a full bar stops: below that the bar keeps easing toward its target.
        if (width >= 100) _healthModified = false;
    }
    // The armour bar has no flag like _healthModified; it eases on each frame for as long as the
    // pack is active.
    if (ProPackActive()) {
        const float width = EaseWidth(tempArmourSizedelta.x, _targetKevlarHealth, healthAnimationSpeed);
        ApplyWidth(armourFill.Get(), tempArmourSizedelta, width);
    }
}

void InGamePlayUi::BindClick(engine::Button* button, void (InGamePlayUi::*click)()) {
    // The buttons are parts of this panel and go with it.
    if (button) button->onClick.Add([this, click] { (this->*click)(); });
}

// --- read-outs -----------------------------------------------------------------------------------

void InGamePlayUi::ShowHealth(bool showDamage) {
    player::PlayerManager* local = LocalPlayer();
    if (!local || !local->playerHealth) return;
    const float health = local->playerHealth->Health();
    if (showDamage && bloodSplatEffect) {
        bloodSplatEffect->Object().SetActive(true);
        bloodSplatEffect->SetBloodSplatImage(static_cast<int>(std::round(health)));
    }
    // Stores the goal and leaves the movement to Update, so hits in quick succession just move the
    // goal while the bar is still on its way.
    _targetHealth = health;
    _healthModified = true;
}

void InGamePlayUi::ShowKevlarHealth() {
    player::PlayerManager* local = LocalPlayer();
    // Without the pack Update leaves the armour bar alone, so the width has to be set to 0 here
    // directly; no easing would bring it down.
    if (!ProPackActive() || !local || !local->playerHealth) {
        ApplyWidth(armourFill.Get(), tempArmourSizedelta, 0);
        return;
    }
    _targetKevlarHealth = local->playerHealth->KevlarHealth();
}

void InGamePlayUi::ShowKillCount(int kills) {
    if (killCountText) killCountText->text = std::to_string(kills);
}

void InGamePlayUi::ShowNotificationBlink(const std::string& text, float timeForSingleBlink, int noOfBlinks) {
    if (!notificationText) return;
    notificationText->text = text;
    // Two blinks running together would both write the text's alpha, so the earlier one is killed
    // first.
    notificationBlink.Kill();
    notificationBlink =
        engine::Timing::Run(NotificationBlink(timeForSingleBlink, noOfBlinks), engine::Segment::LateUpdate)
            .CancelWith(Object());
}

// One blink is a fade in and a fade out of half the time each: 1 s and 3 blinks give six fades of
// 0.5 s, about 3 s in all. With 0 blinks the loop has no count to reach and goes on until it is
// stopped, as StopNotificationText does.
engine::Sequence InGamePlayUi::NotificationBlink(float timeForSingleBlink, int noOfBlinks) {
    engine::Ref<engine::Text> text = notificationText;
    if (!text) co_return;
    // Made transparent before it is shown, or the text would flash up at the alpha it had last.
    SetAlpha(*text, 0);
    Show(text.Get(), true);
    const float half = timeForSingleBlink / 2;
    for (int done = 0; noOfBlinks == 0 || done < noOfBlinks; ++done) {
        co_await Fade(text, 0, 1, half);
        co_await Fade(text, 1, 0, half);
    }
    if (text) Show(text.Get(), false);
}

engine::Sequence InGamePlayUi::Fade(engine::Ref<engine::Text> text, float from, float to, float seconds) {
    // At least one frame per fade, so a blink of 0 s cannot spin within one frame.
    for (float t = 0;;) {
        if (!text) co_return;
        t += engine::Time::Delta();
        // Capped at 1 so that the last step writes exactly the end value, however long the frame
        // was.
        const float k = seconds > 0 ? std::min(t / seconds, 1.f) : 1.f;
        SetAlpha(*text, from + (to - from) * k);
        if (k >= 1) co_return;
        co_await engine::NextFrame();
    }
}

void InGamePlayUi::StopNotificationText() {
    notificationBlink.Kill();
    Show(notificationText.Get(), false);
}

void InGamePlayUi::WaitingForOtherEnable() {
    if (!waitingForOther) return;
    // A slide the other way may still be running, and both would write the same anchored position.
    waitingBannerMove.Cancel();
    engine::Ref<engine::SceneObject> banner = waitingForOther;
    engine::RectTransform& rect = *banner->GetComponent<engine::RectTransform>();
    // Sets out from where the banner stands, so a change of direction midway goes on from there.
    // The object is switched on as the slide starts, which keeps the whole movement visible.
    waitingBannerMove =
        engine::MoveAnchored(engine::Tweening(), rect, {rect.anchoredPosition.x, kBannerShownY}, kBannerSlideSeconds)
            .SetEase(engine::Ease::OutQuad)
            .OnStart([banner] {
                if (banner) banner->SetActive(true);
            });
}

void InGamePlayUi::WaitingForOtherDisable() {
    if (!waitingForOther) return;
    waitingBannerMove.Cancel();
    engine::Ref<engine::SceneObject> banner = waitingForOther;
    engine::RectTransform& rect = *banner->GetComponent<engine::RectTransform>();
    // The object is switched off only when the slide has ended; switched off at the start, it
    // would vanish without moving. The callback holds a Ref and tests it, because the banner may
    // be destroyed during the slide.
    waitingBannerMove =
        engine::MoveAnchored(engine::Tweening(), rect, {rect.anchoredPosition.x, kBannerHiddenY}, kBannerSlideSeconds)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([banner] {
                if (banner) banner->SetActive(false);
            });
}

void InGamePlayUi::EnableChatButton() {
    if (!chatButton) return;
    net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get();
    // Chat exists only in relay rooms: connected, and inside a room.
    const engine::relay::RelayClient& client = engine::relay::RelayClient::Of(engine::Device::Current());
    // Read once per call: joining or leaving a room later shows on the button only when this
    // method is called again, as OnEnable does.
    const bool inRoom = relay && client.IsConnected() && client.InRoom();
    chatButton->Object().SetActive(inRoom);
}

// --- round clock ---------------------------------------------------------------------------------

void InGamePlayUi::StartRoundTimeCountDown(float seconds, const std::function<void()>& onEnd) {
    // An earlier clock is killed first, which also ends its colour blinking and hides both texts.
    // A killed clock does not reach its end action, so only the new round's action can run.
    StopRoundTimeCountDown();
    // Fractions are dropped: 90.7 s becomes a round of 90 s.
    const float whole = std::trunc(seconds);
    // The clock runs on while the HUD is hidden (a dead player's round goes on).
    roundCountDown = engine::Timing::Run(RoundTimeCountDown(whole, onEnd)).CancelWith(Object());
}

engine::Text* InGamePlayUi::CurrentClockText() const {
    return CurrentMode() == match::GameMode::TeamdeathMatch ? tMRoundCountDowntext.Get() : dMRoundCountDowntext.Get();
}

// The end action is taken by value because the coroutine outlives the call that started it; a
// reference to the caller's function could dangle by the time the round ends.
engine::Sequence InGamePlayUi::RoundTimeCountDown(float seconds, std::function<void()> endAction) {
    // The wall clock, as every device counts its round, less the seconds the match itself did not
    // count: the part of a slow machine's long frame beyond the engine's longest step, and any
    // standstill. On such frames the clock keeps to the freeze, the respawns and the rest of the
    // match instead of running ahead of them.
    const engine::DateTime target = engine::DateTime::Now() + engine::TimeSpan::FromSeconds(seconds);
    // Kept so that time left uncounted before this round began is not added to it.
    const double uncountedAtStart = UncountedSeconds();
    auto left = [&target, uncountedAtStart] {
        // Say a frame takes 2 s and the engine counts 0.25 s of it. The wall clock takes 2 s off,
        // the uncounted seconds grow by 1.75 and give that much back, so the round loses 0.25 s
        // like the rest of the match.
        return target - engine::DateTime::Now() + engine::TimeSpan::FromSeconds(UncountedSeconds() - uncountedAtStart);
    };
    engine::Ref<engine::Text> clock = CurrentClockText();
    if (clock) {
        Show(clock.Get(), turnOnRoundTimeText);
        // Stopping the blinker can leave the text at any shade between white and red, so each
        // round sets white itself.
        clock->color = engine::Color::White();
    }
    // The first read-out comes a frame after the start, so a 300 s round opens on 04:59.
    if (left() > engine::TimeSpan::Zero()) co_await engine::NextFrame();
    // The time left is worked out from the target on each pass, not counted down by 1, so wake-ups
    // that come a little late do not add up over a long round.
    for (engine::TimeSpan now = left(); now > engine::TimeSpan::Zero(); now = left()) {
        remainingTime = now;
        if (clock) {
            // Built from the whole parts, so a fraction is cut and not rounded: 299.98 s left
            // gives 4 x 60 + 59 = 299, shown as 04:59.
            const int total = remainingTime.Hours() * 3600 + remainingTime.Minutes() * 60 + remainingTime.Seconds();
            foundation::Utility::SetTimeInText(total, *clock, [this](int m, int s) { CheckRoundTimer(m, s); });
        }
        OnUpdateRoundTime(remainingTime);
        co_await engine::Seconds(1);
    }
    Show(clock.Get(), false);
    StopRoundTimeTextColorBlinker();
    remainingTime = engine::TimeSpan::Zero();
    // Called last, when the clock is hidden, the blinking has stopped and remainingTime is zero. A
    // round of 0 s or less skips the loop and gets here without a wait.
    if (endAction) endAction();
}

void InGamePlayUi::StopRoundTimeCountDown() {
    roundCountDown.Kill();
    StopRoundTimeTextColorBlinker();
    // Both texts are hidden, since the mode may no longer be the one the clock was started in.
    Show(tMRoundCountDowntext.Get(), false);
    Show(dMRoundCountDowntext.Get(), false);
}

void InGamePlayUi::CheckRoundTimer(int minutes, int seconds) {
    if (minutes == 0 && seconds <= kBlinkFromSeconds) StartRoundTimeTextColorBlinker();
}

void InGamePlayUi::StartRoundTimeTextColorBlinker() {
    // CheckRoundTimer asks again at each read-out from 00:30 down, about once a second; without
    // this flag each request would start another blink over the running one.
    if (isRoundTimeTextBlinking) return;
    isRoundTimeTextBlinking = true;
    engine::Ref<engine::Text> clock = CurrentClockText();
    roundTimeTextColorBlinker = engine::Timing::Run(ClockColourBlink(clock)).CancelWith(Object());
}

// Each pass fades one way over 0.5 s and the flag turns the next pass round. The loop ends only
// when the text is gone or the coroutine is stopped from outside.
engine::Sequence InGamePlayUi::ClockColourBlink(engine::Ref<engine::Text> clock) {
    const engine::Color white = engine::Color::White();
    const engine::Color red{1, 0, 0, 1};
    const float tween = kClockBlinkCycle / 2;
    for (bool toRed = true;; toRed = !toRed) {
        const engine::Color from = toRed ? white : red;
        const engine::Color to = toRed ? red : white;
        for (float t = 0; t < tween;) {
            // The wait comes before the test, because the text may be destroyed while the
            // coroutine is suspended.
            co_await engine::NextFrame();
            if (!clock) co_return;
            t += engine::Time::Delta();
            const float k = std::min(t / tween, 1.f);
            clock->color = engine::Color{from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                                         from.b + (to.b - from.b) * k, 1};
        }
        co_await engine::Seconds(kClockBlinkHold);
    }
}

void InGamePlayUi::StopRoundTimeTextColorBlinker() {
    roundTimeTextColorBlinker.Kill();
    isRoundTimeTextBlinking = false;
}

void InGamePlayUi::StartFreezeTimeCountDown(float time) {
    if (!freezeTimeCountDownText) return;
    Show(freezeTimeCountDownText.Get(), true);
    // An earlier countdown would go on writing its own value into the same text.
    freezeTimeCountDown.Cancel();
    engine::Ref<engine::Text> text = freezeTimeCountDownText;
    // The value runs from the given time to 0 in as many seconds: a call with 5 counts from 5 to 0
    // in 5 s and then hides the text.
    freezeTimeCountDown = engine::Tweening()
                              .Value(text->Object(), time, 0, time,
                                     [text](float value) {
                                         if (text) foundation::Utility::SetTimeInText(value, *text);
                                     })
                              .OnComplete([text] { Show(text.Get(), false); });
}

void InGamePlayUi::EnableFreezeTimeCountDownText(bool isEnable) { Show(freezeTimeCountDownText.Get(), isEnable); }

// --- team cards ----------------------------------------------------------------------------------

void InGamePlayUi::ResetAllCard(int totalCards) {
    // The two removal methods only hide cards, so a new count has to begin here, where cards are
    // switched on again.
    if (redTeamPoint) redTeamPoint->text = std::to_string(totalCards);
    if (blueTeamPoint) blueTeamPoint->text = std::to_string(totalCards);
    for (std::size_t i = 0; i < redTeamPoints.size(); ++i) {
        if (redTeamPoints[i]) redTeamPoints[i]->Object().SetActive(true);
        if (i < blueTeamPoints.size() && blueTeamPoints[i]) blueTeamPoints[i]->Object().SetActive(true);
    }
}

void InGamePlayUi::RemovedRedTeamCard(int remaining) {
    // Below 0 the loop would reach index -1, so such a count is dropped and both the figure and
    // the cards stay as they are.
    if (remaining < 0) return;
    // Red cards go from the back of the list: with 5 cards and 3 remaining, indexes 4 and 3 are
    // hidden. Working from the number left, not one card per call, means a repeated call changes
    // nothing.
    for (int i = static_cast<int>(redTeamPoints.size()) - 1; i >= remaining; --i)
        if (redTeamPoints[i]) redTeamPoints[i]->Object().SetActive(false);
    if (redTeamPoint) redTeamPoint->text = std::to_string(remaining);
}

void InGamePlayUi::RemovedBlueTeamCard(int remaining) {
    if (remaining < 0) return;
    // Blue cards go from the front: 5 cards and 3 remaining give 2, so indexes 0 and 1 are hidden.
    // With more remaining than there are cards the result is negative and the loop does nothing.
    const int hide = static_cast<int>(blueTeamPoints.size()) - remaining;
    for (int i = 0; i < hide; ++i)
        if (blueTeamPoints[i]) blueTeamPoints[i]->Object().SetActive(false);
    if (blueTeamPoint) blueTeamPoint->text = std::to_string(remaining);
}

// --- death, respawn and round end ----------------------------------------------------------------

void InGamePlayUi::EnableRespawningUI(const std::function<void()>& respawn, bool respawnable) {
    if (respawningUiPanel) respawningUiPanel->EnableInUi(true, respawnable, respawn);
}

void InGamePlayUi::OnLocalPlayerDied() { EnableUIOnLocalPlayerDied(false); }

void InGamePlayUi::OnLocalPlayerSpawned() {
    EnableUIOnLocalPlayerDied(true);
    medKitUsageCount = 0;
    ManageButtonsOnEnable();
}

void InGamePlayUi::OnGameRestart() {
    EnableUIOnLocalPlayerDied(true);
    medKitUsageCount = 0;
    ManageButtonsOnEnable();
}

void InGamePlayUi::OnRoundLimitReachedAndRoundCompleted() {
    EnableUIOnLocalPlayerDied(false);
    ResetRoundConsumables();
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->chatPanel) menu->chatPanel->CloseChat(false);
}

void InGamePlayUi::OnEventBeforeRestartAfterRoundLimitReached() {}

// The flag says whether the panel is on, so death passes false and spawning passes true. The
// minimap is switched along with it, as it hangs on the match controller and not on this panel.
void InGamePlayUi::EnableUIOnLocalPlayerDied(bool isEnable) {
    Object().SetActive(isEnable);
    if (match::GameManager* controller = Controller())
        if (MiniMap* map = controller->minimap.Get()) map->EnableMinimap(isEnable);
}

void InGamePlayUi::EnableFullGamePlayControls(bool enable) {
    if (fullGameplayControls) fullGameplayControls->SetEnabled(enable);
}

void InGamePlayUi::EnablePlayerControls(bool isEnable) {
    if (rotationTouchpad) rotationTouchpad->Object().SetActive(isEnable);
    if (movementJoystick) movementJoystick->Object().SetActive(isEnable);
}

void InGamePlayUi::ResetJoystickPositions() {
    // The knob is put back to its anchor, or a stick held over when the panel was hidden would
    // still be drawn off centre.
    if (movementJoystick && movementJoystick->knob) movementJoystick->knob->anchoredPosition = {};
}

// --- leaving the match ---------------------------------------------------------------------------

void InGamePlayUi::OnDisconnectButton() {
    OnDisconnected();
    if (respawningUiPanel) respawningUiPanel->OnDisconnectButton();
    OnPlayerDisconnecting();
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    // Taken before the menu is told to go back, because NewSceneLoaded compares the next scene
    // with the one being left.
    _gameScene = scenes.ActiveName();
    // Removed before it is added, so pressing the button twice leaves one subscription and not
    // two.
    scenes.sceneLoaded.Remove(this, &InGamePlayUi::NewSceneLoaded);
    scenes.sceneLoaded.Add(this, &InGamePlayUi::NewSceneLoaded);
    frontend::MainMenuManager* menu = Menu();
    if (menu) menu->BackButtonPressed(false, true);
    if (menu && menu->scoreboardPanel) menu->scoreboardPanel->StopRestartCountDown();
    if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get())
        progress->SaveDataProcess(true);
}

void InGamePlayUi::OnDisconnectFromDidNotClaim() {
    // Set before the common way out runs, as it has to be in place when the next scene loads.
    // OnEnable clears it, so it does not carry over into a panel that is shown again.
    exitFromDidNotClaim = true;
    OnDisconnectButton();
}

void InGamePlayUi::OnDisconnected() {
    Show(reloadButton.Get(), true);
    Show(aimButton.Get(), true);
    if (cameraChangeButton) Show(cameraChangeButton->Object().Parent(), true);
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->chatPanel) menu->chatPanel->CloseChat(true);
}

void InGamePlayUi::OnPlayerDisconnecting() {
    StopRoundTimeCountDown();
    ResetRoundConsumables();
}

void InGamePlayUi::ResetRoundConsumables() {
    if (frontend::MainMenuManager* menu = Menu()) menu->ResetUsageLimits();
    SetNonLauncherIconsAndCounts();
}

void InGamePlayUi::NewSceneLoaded(engine::Scene& scene) {
    // One load is looked at per disconnect. A scene with the same name ends the listening too, but
    // then no atlases are unloaded and no ad is asked for.
    engine::Device::Current().Scenes().sceneLoaded.Remove(this, &InGamePlayUi::NewSceneLoaded);
    if (scene.Name() == _gameScene) return;
    if (frontend::MainMenuManager* menu = Menu()) menu->UnloadGamePlayAtlases();
    // Only a leave through OnDisconnectFromDidNotClaim sets this flag. It is cleared whether or
    // not the ad was asked for, so one such leave asks at most once.
    if (exitFromDidNotClaim) {
        services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
        services::HeyzapAdManager* ads = services::HeyzapAdManager::Instance.Get().Get();
        if (remote && remote->AdOnRoundSet() && ads) ads->ViewInterstitialAd({}, {}, false, "2xNotClaimed");
        exitFromDidNotClaim = false;
    }
}

// --- the HUD's wiring to each match --------------------------------------------------------------

void InGamePlayUiEventRegister::Start() { StartCoroutine(FollowMatches(engine::Ref<InGamePlayUiEventRegister>(this))); }

// Holds a Ref to its own component and tests it after each wait, since the component may be
// destroyed while the coroutine is suspended.
engine::Sequence InGamePlayUiEventRegister::FollowMatches(engine::Ref<InGamePlayUiEventRegister> self) {
    // Looked at once a frame: the rules are set anew for each match scene, and each scene brings
    // its own controller, whose game start shows the HUD.
    for (;;) {
        co_await engine::NextFrame();
        if (!self) co_return;
        self->OnGameModeInitialized();
        match::GameManager* controller = match::GameManager::Instance.Get().Get();
        // A controller is taken up once, and only after its game has started; until then it is
        // looked at again on the next frame. It is recorded in the tutorial as well, so the same
        // one does not pass this test again.
        if (controller && controller != self->_controller.Get() && controller->IsGameStartedOnce()) {
            self->_controller = controller;
            // The tutorial match brings its own controls and shows them lesson by lesson.
            if (!controller->isInTutorialScene) self->OnGameStart();
        }
    }
}

void InGamePlayUiEventRegister::OnGameModeInitialized() {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    if (!modes) return;
    const std::shared_ptr<match::IGameMode>& behaviour = modes->gameModeBehaviourContext->gameModeBehaviour;
    // A behaviour that is set again keeps the HUD it was handed once.
    if (!behaviour || _registeredWith.lock() == behaviour) return;
    // Held weakly, so this component does not keep a finished mode alive. Once the old behaviour
    // is freed the lock gives null, and a new behaviour counts as new even if it lands at the same
    // address.
    _registeredWith = behaviour;
    // Looked up once per behaviour and captured as a Ref, so a call that comes after the HUD is
    // destroyed does nothing.
    engine::Ref<InGamePlayUi> hud = Hud();
    modes->RegisterMethods(
        [hud](float seconds, const std::function<void()>& end) {
            if (hud) hud->StartRoundTimeCountDown(seconds, end);
        },
        [hud](const std::function<void()>& respawn, bool respawnable) {
            if (hud) hud->EnableRespawningUI(respawn, respawnable);
        });
}

void InGamePlayUiEventRegister::OnGameStart() {
    if (InGamePlayUi* hud = Hud()) hud->EnableUIOnLocalPlayerDied(true);
}

InGamePlayUi* InGamePlayUiEventRegister::Hud() const {
    frontend::MainMenuManager* menu = Menu();
    return menu ? menu->inGamePlayui.Get() : nullptr;
}

}  // namespace hud
