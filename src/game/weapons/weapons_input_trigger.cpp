/*
 * Polls the local player's weapon controls each frame and raises the matching events, and lets a
 * gun object hide the HUD buttons it has no use for. Two independent aimers run as sequences that
 * raise aimEvent once a frame until they are stopped. Starting, stopping and the flags
 * IsAimerStarted and IsAimer1Started go together, so the sequences should be changed only through
 * the Start and Stop methods. AimHelper reaches the trigger through its player to stop both aimers
 * when it hides the aim button.
 */
#include "game/weapons/weapons_input_trigger.h"

#include "engine/input/input.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/game_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace weapons {

namespace {
constexpr float kStartUpDelay = 2;  ///< seconds before a copy decides whether it keeps its trigger

namespace Cn = foundation::Constants;

bool Held(std::string_view control) { return engine::Input::GetButton(control); }
bool WentDown(std::string_view control) { return engine::Input::GetButtonDown(control); }
bool Clicked(std::string_view control) { return engine::VirtualInput::GetButtonClicked(control); }

void Show(engine::SceneObject* control, bool show) {
    if (control) control->SetActive(show);
}
}  // namespace

// ---- WeaponsInputTrigger --------------------------------------------------------------------

void WeaponsInputTrigger::Awake() { myTransform = &GetTransform(); }

void WeaponsInputTrigger::Start() {
    // Ends with the component: a remote copy's hub destroys the trigger alone, long before the
    // start-up's wait is over.
    engine::Timing::Run(StartUp()).CancelWith(*this);
}

engine::Sequence WeaponsInputTrigger::StartUp() {
    co_await engine::Seconds(kStartUpDelay);
    // Joined before the role is known and left again below for a remote copy. A restart during the
    // wait does not reach this trigger.
    match::GameManager::gameRestart->Add(this, &WeaponsInputTrigger::OnGameRestart);
    player::PlayerManager* hub = playerManager.Get();
    player::PlayerId* id = hub ? hub->playerId.Get() : nullptr;
    // The PlayerId decides when there is one; the hub's own answer is only the fallback. With no
    // hub at all, the copy counts as neither local nor bot and is switched off.
    const bool local = id ? id->IsLocalPlayer() : hub && hub->IsLocalPlayer();
    const bool bot = hub && hub->IsAI();
    if (!local && !bot) {
        match::GameManager::gameRestart->Remove(this, &WeaponsInputTrigger::OnGameRestart);
        SetEnabled(false);
    }
}

void WeaponsInputTrigger::Update() {
    player::PlayerManager* hub = playerManager.Get();
    // A bot's trigger stays enabled after StartUp, so this test is what keeps the human's controls
    // from firing the bot's gun.
    if (hub && hub->IsLocalPlayer()) ReadControls();
}

void WeaponsInputTrigger::ReadControls() {
    // Fire is polled as held, so it repeats while the control is down. The aim toggles need the
    // press itself, or a held button would start and stop the aimer on alternate frames.
    if (Held(Cn::CnFireInputString)) OnFirePressed();
    if (Clicked(Cn::CnRFireInputString)) OnRemoterFire();
    if (WentDown(Cn::CnReloadInputString)) OnReloadPressed();
    if (WentDown(Cn::CnAimInputString)) {
        if (_isAimerStarted) {
            StopAimer();
            // Raised here and not in StopAimer, so a stop by death, restart or AimHelper is
            // silent. The second aimer has no such event.
            OnAimerStoppedEvent();
        } else {
            StartAimer();
        }
    }
    if (WentDown(Cn::CnThrowGrenadeInputString)) OnThrowGrenadePressed();
    if (WentDown(Cn::CnCycleWeaponInputString)) OnCycleWeaponsPressed();
    if (WentDown(Cn::CnAim1InputString)) {
        if (_isAimer1Started)
            StopAimer1();
        else
            StartAimer1();
    }
}

void WeaponsInputTrigger::OnDestroy() {
    // Also runs for a trigger that never joined or has already left, so Remove has to accept a
    // listener that is not there.
    match::GameManager::gameRestart->Remove(this, &WeaponsInputTrigger::OnGameRestart);
}

void WeaponsInputTrigger::StartAimer() {
    // Ends a running loop first; a second start would otherwise leave two loops raising aimEvent.
    _aimer.Kill();
    _aimer = engine::Timing::Run(Aimer()).CancelWith(Object());
    if (aimWeaponCameraCommand) aimWeaponCameraCommand->Execute();
    _isAimerStarted = true;
}

void WeaponsInputTrigger::StartAimer1() {
    _aimer1.Kill();
    _aimer1 = engine::Timing::Run(Aimer()).CancelWith(Object());
    _isAimer1Started = true;
}

void WeaponsInputTrigger::StopAimer() {
    // The flag is cleared along with the loop, or the next press of the aim control would stop
    // instead of start.
    _aimer.Kill();
    _isAimerStarted = false;
}

void WeaponsInputTrigger::StopAimer1() {
    _aimer1.Kill();
    _isAimer1Started = false;
}

// Has no end of its own: it stops by Kill or with the scene object. The first aimEvent comes
// before the first wait. With both aimers running, aimEvent is raised twice a frame.
engine::Sequence WeaponsInputTrigger::Aimer() {
    for (;;) {
        OnAimPressed();
        co_await engine::NextFrame();
    }
}

void WeaponsInputTrigger::OnPlayerDied() {
    player::PlayerManager* hub = playerManager.Get();
    // ResetAll clears the virtual controls for the whole device, so a bot's death must not get
    // that far and release the human's buttons.
    if (hub && hub->IsAI()) return;
    StopAimer();
    StopAimer1();
    engine::VirtualInput::ResetAll();
}

void WeaponsInputTrigger::OnGameRestart() {
    StopAimer();
    StopAimer1();
}

// ---- AimHelper ------------------------------------------------------------------------------

namespace {
bool IsLocal(const player::PlayerManager* player) { return player && player->IsLocalPlayer(); }
hud::InGamePlayUi* Hud() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    return menu ? menu->inGamePlayui.Get() : nullptr;
}
bool MenuShellExists() { return frontend::MainMenuManager::Instance.Get().Get() != nullptr; }
}  // namespace

void AimHelper::Start() {
    // Only the local player's gun listens, since the HUD buttons belong to that player.
    if (player::PlayerManager* owner = player.Get(); IsLocal(owner))
        owner->prePlayerDiedEvent.Add(this, &AimHelper::OnPlayerDead);
}

void AimHelper::OnDestroy() {
    if (player::PlayerManager* owner = player.Get()) owner->prePlayerDiedEvent.Remove(this, &AimHelper::OnPlayerDead);
}

void AimHelper::MaroVaroAvyo(bool mandAvyo) {
    if (mandAvyo)
        MandMandAvyoHaaash();
    else
        HaveBijanoVaro();
}

void AimHelper::MandMandAvyoHaaash() {
    player::PlayerManager* owner = player.Get();
    if (!IsLocal(owner) || !MenuShellExists()) return;
    WeaponsInputTrigger* input = owner->inputTrigger.Get();
    if (!input) return;
    hud::InGamePlayUi* hud = Hud();
    if (disableReloadButton && hud) Show(hud->reloadButton.Get(), false);
    if (disableAimButton) {
        if (hud) Show(hud->aimButton.Get(), false);
        // With the button hidden the player could no longer switch a running aimer off, so both
        // are stopped here, even when there is no HUD.
        input->StopAimer();
        input->StopAimer1();
    }
}

// Shows only the buttons whose flags let this gun hide them. Also runs through prePlayerDiedEvent,
// so a death with the gun in hand does not leave them hidden. Stopped aimers are not restarted.
void AimHelper::HaveBijanoVaro() {
    if (!IsLocal(player.Get())) return;
    hud::InGamePlayUi* hud = Hud();
    if (disableAimButton && hud) Show(hud->aimButton.Get(), true);
    if (disableReloadButton && hud) Show(hud->reloadButton.Get(), true);
}

}  // namespace weapons
