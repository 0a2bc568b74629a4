#pragma once
// InGamePlayUi: the in-match HUD (health, armour, kills, notices, round clock, team cards, the
// control set and the consumable buttons, the mission panel). The menu hub holds it, so it lives
// on across match scenes; it is shown when a match starts and hidden while the local player is
// dead, at round end and in the menu. Its body is split by duty: read-outs and round life in
// in_game_play_ui.cpp, controls and consumables in in_game_play_ui_controls.cpp, the mission panel
// in in_game_play_ui_mission.cpp.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/foundation/command.h"
#include "game/hud/match_panels.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/weapon_indicators.h"
#include "game/match/game_mode_manager.h"

namespace engine {
class Button;
class Image;
class LookPad;
class MovementStick;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace foundation {
class Atlas;
}

namespace match {
class GameManager;
}

namespace economy {
class MissionInGameplay;
struct MissionTask;
}  // namespace economy

namespace hud {

class BloodSplatEffectOnScreen;
class OptionMenuPanel;

class InGamePlayUi : public engine::Behaviour {
public:
    // Scene references (set on the panel); the order is the panel's.
    engine::Ref<engine::SceneObject> explosiveMenu;  ///< the sliding panel of the consumable items
    /// The layer of every touch control, switched as a whole (off while climbing, in the menu).
    engine::Ref<engine::Canvas> fullGameplayControls;
    engine::Ref<engine::SceneObject> gunPickupMenu;    ///< the dropped-gun prompt
    engine::Ref<engine::Button> gunPickupButton;       ///< the prompt's take button (E)
    engine::Ref<engine::SceneObject> waitingForOther;  ///< "wait for other players" banner
    engine::Ref<engine::Canvas> teamCardStore;         ///< the team-card strip; team deathmatch only
    /// The aim and reload controls, hidden while a gun that has no use for them is in hand;
    /// shown again when the match is left.
    engine::Ref<engine::SceneObject> aimButton;
    engine::Ref<engine::SceneObject> reloadButton;
    engine::Ref<engine::Button> addHealthButton;  ///< the med kit button
    /// The camera-view button; its parent group is shown or hidden as a whole.
    engine::Ref<engine::Button> cameraChangeButton;
    /// The remote-bomb fire button "CnRFire": its canvas (enabled shows it), the alpha group that
    /// pulses it and that canvas's input receiver (enabled lets it be pressed).
    engine::Ref<engine::Canvas> remoterFireButton;
    engine::Ref<engine::CanvasGroup> remoterFireButtonAlphaGroup;
    engine::Ref<engine::GraphicRaycaster> remoterGraphicRaycaster;
    engine::Ref<engine::Button> chatButton;  ///< opens the in-match chat; relay rooms only
    engine::Ref<engine::Button> standbutton;
    engine::Ref<engine::Button> crouchButton;
    engine::Ref<engine::Image> deadPlayerGunImage;  ///< the dropped gun's picture
    engine::Ref<engine::Image> notActivePropack;    ///< the "pro pack needed" hint of the prompt
    engine::Ref<engine::Image> medkitBlack;         ///< med kit button, usable
    engine::Ref<engine::Image> medkitGreen;         ///< med kit button, in use
    engine::Ref<engine::Image> menuOpen;            ///< the consumable panel's arrows
    engine::Ref<engine::Image> menuClose;
    /// The bars; a bar's width in layout units is the value in per cent (full is 100 wide).
    engine::Ref<engine::RectTransform> healthFill;
    engine::Ref<engine::RectTransform> armourFill;
    /// Consumable counts; each item is the parent object of its count text.
    engine::Ref<engine::Text> fragGranadeText;
    engine::Ref<engine::Text> remoterText;
    engine::Ref<engine::Text> pulsepistolText;
    engine::Ref<engine::Text> notificationText;         ///< the blinking notice line
    engine::Ref<engine::Text> freezeTimeCountDownText;  ///< the freeze-time countdown
    engine::Ref<engine::Text> tMRoundCountDowntext;     ///< the round clock as laid out for team deathmatch
    engine::Ref<engine::Text> dMRoundCountDowntext;     ///< the round clock of every other mode
    engine::Ref<engine::Text> deadPlayerNameText;       ///< the dropped gun's owner
    engine::Ref<engine::Text> chatMessageLog;           ///< the chat line; hidden whenever the HUD is shown
    engine::Ref<engine::Text> killCountText;

    // The mission panel.
    engine::Ref<economy::MissionInGameplay> missionInGameplay;  ///< the task box template
    engine::Ref<engine::RectTransform> missionScrollRect;       ///< the content that receives task boxes
    engine::Ref<engine::Text> missionTitleText;
    engine::Ref<engine::RectTransform> missionPanel;           ///< the sliding panel
    engine::Ref<engine::RectTransform> missionTaskComplition;  ///< the task-completed banner
    engine::Ref<engine::Image> completedTask;                  ///< the banner's task icon
    engine::Ref<engine::Image> isCompleted;                    ///< the banner's tick
    engine::Ref<engine::Text> taskDescription;                 ///< the banner's text
    bool _mission = false;                                     ///< the mission panel is open
    float missionOpenValue = 0;                                ///< local x of the open panel (screen class)
    float missionCloseValue = 0;                               ///< local x of the closed panel (screen class)
    /// "GUI/MissionAtlas" while the HUD is shown.
    engine::Ref<foundation::Atlas> missionTaskAtlas;

    /// Whether the round clock shows when a countdown starts (a scene value).
    bool turnOnRoundTimeText = false;
    engine::Ref<OptionMenuPanel> optionMenuPanel;            ///< the pause menu
    engine::Ref<engine::MovementStick> movementJoystick;     ///< re-centred each time the HUD is shown
    engine::Ref<engine::LookPad> rotationTouchpad;           ///< its parent layer draws at order -10
    engine::Ref<GunStatusShower> gunStatus;                  ///< the gun status widget
    engine::Ref<RespawningUIPanel> respawningUiPanel;        ///< the respawn countdown
    engine::Ref<DeadInformationPanel> deadInformationPanel;  ///< the HUD's kill feed
    engine::Ref<BloodSplatEffectOnScreen> bloodSplatEffect;  ///< the damage splat overlay

    /// Cycles the camera mode; made with the HUD.
    std::shared_ptr<foundation::ICommand> cameraModeChangerCommand;
    /// Toggles the top-view navigation pad; never run.
    std::shared_ptr<foundation::ICommand> topViewCameraNavigationUiToggleCommand;

    /// Raised once a second with the remaining round time.
    engine::Event<void(engine::TimeSpan)> OnUpdateRoundTime;
    /// Raised with "PulsePistol", "FragGrenade" or "RemoteC4" when a consumable button is pressed.
    engine::Event<void(const std::string&)> nonLauncherWeaponRequested;
    /// Raised when a med kit is used.
    engine::Event<void()> medKitUsed;

    engine::SequenceHandle roundCountDown;             ///< the running round countdown
    engine::SequenceHandle notificationBlink;          ///< the running notice blink
    engine::SequenceHandle roundTimeTextColorBlinker;  ///< the clock's white-red blink (last 30 s)
    engine::SequenceHandle remoterFireButtonPulse;     ///< the detonation button's fade
    engine::SequenceHandle propackHintPulse;           ///< the prompt's pro-pack hint pulse

    /// Med kits used in this life.
    int medKitUsageCount = 0;
    /// Local x of the consumable panel, open (by hidden items) and closed; the screen class
    /// chooses them when the HUD is created.
    float Explo_openValue = 0;
    float Explo_closeValue = 590;
    bool isRoundTimeTextBlinking = false;
    bool _explosive = false;  ///< the consumable panel is open
    /// Re-positions the consumable panel for the hidden-item count; chosen with the screen class.
    std::function<void()> explosivePanel;
    match::GameMode selectedGameMode = match::GameMode::DeathMatch;  ///< read each time the HUD is shown
    /// Remaining time of the running round countdown; zero after it ends.
    engine::TimeSpan remainingTime;
    bool _healthModified = false;    ///< the health bar is easing
    float _targetHealth = 0;         ///< per cent the health bar moves to
    float _targetKevlarHealth = 0;   ///< per cent the armour bar moves to
    float healthAnimationSpeed = 2;  ///< rate factor of both bars
    /// Current (width, height) of each bar; the height is taken when the HUD is created.
    engine::Vector2 tempHealthSizedelta;
    engine::Vector2 tempArmourSizedelta;
    /// The player left a match while a double-reward claim was pending (advert after the menu loads).
    bool exitFromDidNotClaim = false;
    std::string _gameScene;  ///< the match scene being left
    /// The team rows' point images and card numbers.
    std::vector<engine::Ref<engine::Image>> redTeamPoints;
    std::vector<engine::Ref<engine::Image>> blueTeamPoints;
    engine::Ref<engine::Text> redTeamPoint;
    engine::Ref<engine::Text> blueTeamPoint;

    /// What the dropped-gun prompt shows until it is drawn.
    bool pickupPanelShown = false;
    bool pickupProPackHint = false;
    std::string pickupOwnerName, pickupGunName;
    /// The prompt's pickup action (run once by PickupGun).
    std::function<void()> gunPickup;

    /// Picks the panel positions, reads the consumable limits, keeps the bars' heights.
    void Awake() override;
    /// The chat panel's receive handlers and the posture buttons' clicks.
    void Start() override;
    /// Fresh consumables, closed panels, a re-centred stick, the current mode's clock and strip.
    void OnEnable() override;
    /// Stops the detonation pulse, unloads the splat and the mission atlas, returns the task boxes.
    void OnDisable() override;
    /// Eases the health and armour bars.
    void Update() override;

    // Read-outs.
    /// The local player's health; a blood splat when `showDamage`.
    void ShowHealth(bool showDamage);
    /// The armour while the pro pack is on, else an empty bar.
    void ShowKevlarHealth();
    void ShowKillCount(int kills);
    /// Blinks `text` `noOfBlinks` times (0: until stopped), `timeForSingleBlink` seconds each.
    void ShowNotificationBlink(const std::string& text, float timeForSingleBlink, int noOfBlinks);
    /// Stops the blink and hides the notice.
    void StopNotificationText();
    /// The waiting banner slides in (y 30) or out (y 75).
    void WaitingForOtherEnable();
    void WaitingForOtherDisable();
    /// The chat button shows only while connected to the relay and inside a room.
    void EnableChatButton();

    // Round clock.
    /// Counts the round down on the wall clock, less what the match itself did not count (a slow
    /// machine's overlong frames, a stopped game), and runs `onEnd` at zero.
    void StartRoundTimeCountDown(float seconds, const std::function<void()>& onEnd);
    /// Stops and hides the round countdown; its end action does not run.
    void StopRoundTimeCountDown();
    /// The time formatter's report: the blink starts at 00:30 and below.
    void CheckRoundTimer(int minutes, int seconds);
    void StartRoundTimeTextColorBlinker();
    void StopRoundTimeTextColorBlinker();
    /// Shows the freeze countdown from `time` seconds to 0.
    void StartFreezeTimeCountDown(float time);
    void EnableFreezeTimeCountDownText(bool isEnable);

    // Team cards.
    void ResetAllCard(int totalCards);
    /// The red row keeps its first `remaining` points; negative counts are ignored.
    void RemovedRedTeamCard(int remaining);
    /// The blue row keeps its last `remaining` points; negative counts are ignored.
    void RemovedBlueTeamCard(int remaining);

    // Death, respawn and round end.
    /// Shows the respawn screen; its countdown runs `respawn` when `respawnable`.
    void EnableRespawningUI(const std::function<void()>& respawn, bool respawnable);
    /// Hides the HUD and the minimap.
    void OnLocalPlayerDied();
    /// Shows the HUD again; no med kit used in the new life; buttons refreshed.
    void OnLocalPlayerSpawned();
    /// Shows the HUD again, no med kit used in the round, buttons refreshed.
    void OnGameRestart();
    /// Hides the HUD, resets the round's consumable counts and closes the chat.
    void OnRoundLimitReachedAndRoundCompleted();
    /// The scoreboard's countdown ended; nothing to do.
    void OnEventBeforeRestartAfterRoundLimitReached();
    /// Shows or hides the HUD panel and the minimap.
    void EnableUIOnLocalPlayerDied(bool isEnable);
    /// The full control set on or off (off while climbing).
    void EnableFullGamePlayControls(bool enable);
    /// The look pad and the movement stick on or off.
    void EnablePlayerControls(bool isEnable);
    void ResetJoystickPositions();

    // Leaving the match.
    /// The leave road: restore the controls, leave through the menu's back action, save.
    void OnDisconnectButton();
    /// Leaving from the unclaimed-bonus popup: marks the exit for an advert, then leaves.
    void OnDisconnectFromDidNotClaim();
    /// Shows the aim, reload and camera buttons again and closes the chat.
    void OnDisconnected();
    /// Stops the round clock and resets the round's consumable counts.
    void OnPlayerDisconnecting();
    /// After leaving: unloads the match atlases once another scene is active.
    void NewSceneLoaded(engine::Scene& scene);

    // Controls.
    /// Wide screens get their own panel positions.
    void CanvasResolutionsSet();
    void OnCrouchButtonClicked();
    void OnStandButtonClicked();
    /// Runs cameraModeChangerCommand while more than 6 s of the round remain.
    void OnChangeCameraViewButtonClicked();
    /// Shows or hides the camera-view button's group.
    void EnableCameraChangeButton(bool show);
    /// The camera button and the gun status wait out the spawn shield.
    void ManageButtonsOnEnable();
    /// Refreshes the HUD buttons as a round's freeze time starts.
    void OnFreezeTimeStart();

    // Consumables.
    /// Hidden pulse pistol and remote items; writing re-positions the panel.
    int AmmoExplosiveCounter() const { return ammoExplosiveCounter; }
    void SetAmmoExplosiveCounter(int count);
    /// Toggles the consumable panel.
    void ExplosiveMenuOpen();
    void CloseExplosiveMenu();
    void NonLauncherWeaponButtonClicked(const std::string& weaponName);
    /// The frag item's button: a grenade from the gun in hand, counted as the other items are.
    void ThrowGrenadeButtonClicked();
    void OnNonLauncherWeaponRequested(const std::string& weaponName);
    void OnMedkitUsed();
    /// The three items, their counts, the panel position and the med kit button for a new life.
    void SetNonLauncherIconsAndCounts();
    void CheckExplosiveCount();
    void SetGrenadeAndRemoterC4CountsInUI();
    /// Uses a med kit below the health threshold, within the per-life limit.
    void OnMedKitButtonClicked();

    /// Opens (`show`) or closes the dropped-gun prompt; `action`, when given, is what its button runs.
    void WeaponPickupCollision(bool show, const std::string& gunOwnerName, const std::string& gunName,
                               std::function<void()> action, bool propack);
    /// The prompt's button: runs the stored action once, forgets it and closes the prompt.
    void PickupGun();
    /// Someone stands at one of the player's laid charges: the detonation button pulses.
    void StartRemoterFireButtonFading();
    void StopRemoterButtonFading();

    // Mission panel.
    /// Toggles the mission panel.
    void OnMissionButtonClicked();
    void CloseMissionMenu();
    /// Builds the task boxes of the mission in play.
    void FillMissionScrollRect();
    /// Returns the task boxes to the pool "inGame", detached when `isParentNull`.
    void DispawnTaskBox(bool isParentNull);
    /// The task-completed banner, while the HUD is shown.
    void MissionTaskCompleted(const economy::MissionTask& task);
    void MissionTaskCompleteEnable(const std::string& taskName, const std::string& description);
    void MissionTaskCompleteDisable();

private:
    engine::Sequence RoundTimeCountDown(float seconds, std::function<void()> endAction);
    engine::Sequence MedKitButtonAnimation();
    engine::Sequence NotificationBlink(float timeForSingleBlink, int noOfBlinks);
    /// The text's alpha from `from` to `to` over `seconds`, one step a frame.
    static engine::Sequence Fade(engine::Ref<engine::Text> text, float from, float to, float seconds);
    static engine::Sequence ClockColourBlink(engine::Ref<engine::Text> clock);
    /// The round clock text of the current mode.
    engine::Text* CurrentClockText() const;
    /// The round's consumable counts back to 0 and the items refreshed.
    void ResetRoundConsumables();
    void BindClick(engine::Button* button, void (InGamePlayUi::*click)());
    /// The pickup prompt's pro-pack hint grows and shrinks until stopped.
    static engine::Sequence ProPackHintPulse(engine::Ref<engine::Image> hint);
    /// The detonation button fades out and in until stopped.
    static engine::Sequence RemoterFireButtonFade(engine::Ref<engine::CanvasGroup> group);

    int ammoExplosiveCounter = 0;
    engine::TweenHandle freezeTimeCountDown;  ///< the freeze-time value tween
    engine::TweenHandle waitingBannerMove;    ///< the waiting banner's slide
};

/// Connects the HUD to every match: when the game mode's rules are set it hands them the round
/// clock and the respawn screen, and when a match controller's game has started it shows the HUD.
/// It stands on the menu hub's object, so it outlives the match scenes as the HUD does.
class InGamePlayUiEventRegister : public engine::Behaviour {
public:
    void Start() override;

private:
    static engine::Sequence FollowMatches(engine::Ref<InGamePlayUiEventRegister> self);
    void OnGameModeInitialized();
    void OnGameStart();
    InGamePlayUi* Hud() const;

    std::weak_ptr<match::IGameMode> _registeredWith;  ///< the rules last handed the HUD
    engine::Ref<match::GameManager> _controller;      ///< the controller whose game has started
};

}  // namespace hud
