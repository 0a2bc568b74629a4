/*
 * Connects the events of players, the match, the HUD and grenades to the objects that react to
 * them. The subscription methods take a flag and hold one list of pairs for both directions, so
 * adding and removing stay matched. Managers may appear later than a player does, so some wiring
 * waits in a coroutine for them. The receivers are looked up when the wiring runs, and what is
 * absent at that moment is not connected.
 */
#include "game/match/event_register.h"

#include <string>

#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/match_panels.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/mini_map.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/lobby/profile_pictures.h"
#include "game/match/game_manager.h"
#include "game/match/game_manager_twins.h"
#include "game/match/game_mode_manager.h"
#include "game/match/local_player_event_register.h"
#include "game/match/team_manager.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/player/player_view_manager.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_scripts.h"

namespace match {

namespace {
GameManager* Controller() { return GameManager::Instance.Get().Get(); }
frontend::MainMenuManager* MenuShell() { return frontend::MainMenuManager::Instance.Get().Get(); }
// Null without a menu or while the menu has no in-game HUD.
hud::InGamePlayUi* Hud() {
    frontend::MainMenuManager* menu = MenuShell();
    return menu ? menu->inGamePlayui.Get() : nullptr;
}
}  // namespace

// --- remote copies ---------------------------------------------------------------------------

void WireMinimapIcons(bool on, player::PlayerManager& player) {
    // The icon and the items controller both hear death and respawn, so the two have to be wired
    // and unwired together.
    hud::MiniMapItem* icon = player.miniMapItem.Get();
    hud::MinimapsItemsController* items = player.minimapsItemsController.Get();
    Wire(on, &player.playerDied, icon, &hud::MiniMapItem::OnPlayerDied);
    Wire(on, &player.playerDied, items, &hud::MinimapsItemsController::OnPlayerDied);
    Wire(on, &player.playerRespawned, icon, &hud::MiniMapItem::OnPlayerRespawn);
    Wire(on, &player.playerRespawned, items, &hud::MinimapsItemsController::OnPlayerRespawn);
}

// Only the minimap part is specific to a copy that is not the local player. EventRegister adds
// what every copy shares through CommonSubscriptions.
void ClientPlayerEventRegister::RegisterEvent(EventRegister& eventRegister) {
    if (player::PlayerManager* player = eventRegister.playerManager.Get()) WireMinimapIcons(true, *player);
}

void ClientPlayerEventRegister::UnRegisterEvent(EventRegister& eventRegister) {
    if (player::PlayerManager* player = eventRegister.playerManager.Get()) WireMinimapIcons(false, *player);
}

// --- every player copy ---------------------------------------------------------------------

EventRegister::EventRegister(const EventRegister& other)
    : BehaviourBase(other),
      myTransform(other.myTransform),
      playerManager(other.playerManager),
      transformSync(other.transformSync) {}

// A copy made through the constructor above holds its source's transform until its own Awake runs.
void EventRegister::Awake() { myTransform = &GetTransform(); }

void EventRegister::RegisterEvent(bool isLocalPlayer) {
    // The flag counts only on the first call; later calls reuse the behaviour already chosen. The
    // copy constructor does not carry the behaviour over, so a copied register makes its own
    // choice here.
    if (!eventRegisterBehaviour) {
        if (isLocalPlayer) {
            eventRegisterBehaviour = std::make_shared<LocalPlayerEventRegister>();
        } else {
            eventRegisterBehaviour = std::make_shared<ClientPlayerEventRegister>();
        }
    }
    eventRegisterBehaviour->RegisterEvent(*this);
    CommonSubscriptions(true);
    engine::Ref<EventRegister> self(this);
    // The game manager may not exist yet when a player is registered, so this part runs as a
    // coroutine that waits for it. It is tied to this object so that the wait ends when the object
    // is destroyed.
    foundation::CoroutineHandleExtensions::CancelWithDestroy(RegisterGameManagerEvents(self), Object());
    if (IsTeamDeathMatch())
        foundation::CoroutineHandleExtensions::CancelWithDestroy(RegisterTeamManagerEvents(self), Object());
}

void EventRegister::UnRegisterEvent() {
    // Without a behaviour nothing was ever registered. The behaviour is kept afterwards, so the
    // register can be used again.
    if (!eventRegisterBehaviour) return;
    eventRegisterBehaviour->UnRegisterEvent(*this);
    CommonSubscriptions(false);
    player::PlayerManager* player = playerManager.Get();
    if (!player) return;
    if (Controller()) GameManagerSubscriptions(false, *player);
    if (IsTeamDeathMatch()) TeamManagerSubscriptions(false, *player);
}

// Adds or removes the reactions that local and remote copies share. A new reaction belongs here
// once, as a Wire line with the flag passed through, so that UnRegisterEvent also takes it away.
void EventRegister::CommonSubscriptions(bool on) {
    player::PlayerManager* player = playerManager.Get();
    if (!player) return;
    player::PlayerAnimationController* animation = player->animationController.Get();
    weapons::WeaponManager* weapons = player->weaponManager.Get();
    player::PlayerId* identity = player->playerId.Get();
    player::PlayerHealth* health = player->playerHealth.Get();
    player::playercontroller* movement = player->fpsController.Get();
    player::PlayerBoneColliderManager* bones = player->playerBoneColliderManager.Get();

    auto& died = player->playerDied;
    Wire(on, &died, animation, &player::PlayerAnimationController::OnPlayerDied);
    Wire(on, &died, weapons, &weapons::WeaponManager::OnPlayerDied);
    Wire(on, &died, identity, &player::PlayerId::OnPlayerDied);
    Wire(on, &died, health, &player::PlayerHealth::OnPlayerDied);
    Wire(on, &died, movement, &player::playercontroller::OnPlayerDied);
    Wire(on, &died, bones, &player::PlayerBoneColliderManager::OnPlayerDied);

    auto& respawned = player->playerRespawned;
    Wire(on, &respawned, bones, &player::PlayerBoneColliderManager::OnPlayerRespawned);

    // A death is listed in two places, the panel in the HUD and the one on the respawn screen.
    // Both take the same event, and either may be missing.
    if (frontend::MainMenuManager* menu = MenuShell()) {
        hud::InGamePlayUi* hud = menu->inGamePlayui.Get();
        hud::InGameRespawn* respawnScreen = menu->inGameRespawn.Get();
        Wire(on, &player->onePlayerDied, hud ? hud->deadInformationPanel.Get() : nullptr,
             &hud::DeadInformationPanel::AddDeadEntry);
        Wire(on, &player->onePlayerDied, respawnScreen ? respawnScreen->deadInformationPanelRespawn.Get() : nullptr,
             &hud::DeadInformationPanel::AddDeadEntry);
    }

    if (player::PlayerViewManager* views = player->playerViewManager.Get())
        Wire(on, &views->playerViewChanged, weapons, &weapons::WeaponManager::OnPlayerViewChanged);

    Wire(on, &respawned, movement, &player::playercontroller::OnPlayerRespawn);
    Wire(on, &respawned, animation, &player::PlayerAnimationController::OnPlayerSpawned);
    Wire(on, &respawned, health, &player::PlayerHealth::OnPlayerSpawned);
    Wire(on, &respawned, identity, &player::PlayerId::OnPlayerSpawned);
    Wire(on, &respawned, weapons, &weapons::WeaponManager::OnPlayerSpawned);

    // The picture loader is a free function: a handler bound to this register stands in for it.
    if (identity) {
        if (on) {
            identity->fbIdSet.Add(this, [](const std::string& uid, const lobby::PictureCallback& cb) {
                lobby::FBProfilePicture::GetProfilePicture(uid, cb);
            });
        } else {
            // The lambda has no method to name, so it is removed by its owner. This takes away
            // every handler that this register has added to fbIdSet.
            identity->fbIdSet.RemoveAll(this);
        }
    }
}

void EventRegister::GameManagerSubscriptions(bool on, player::PlayerManager& player) {
    GameManager* controller = Controller();
    if (!controller) return;
    // The end of the rounds reaches both the player and its weapon manager, each through its own
    // subscription.
    Wire(on, &controller->roundLimitReached, &player, &player::PlayerManager::OnRoundLimitReached);
    Wire(on, &controller->roundLimitReached, player.weaponManager.Get(), &weapons::WeaponManager::OnRoundLimitReached);
    Wire(on, &controller->freezeTimeStart, player.playerHighlighter.Get(),
         &player::PlayerHighlighter::AddHighlighterToPlayer);
}

// Here the player raises the event and the team manager listens, the reverse of
// GameManagerSubscriptions.
void EventRegister::TeamManagerSubscriptions(bool on, player::PlayerManager& player) {
    TeamManager* teams = TeamManager::Instance.Get().Get();
    Wire(on, &player.teamPlayerKilled, teams, &TeamManager::TeamPlayerDied);
}

engine::Sequence EventRegister::RegisterGameManagerEvents(engine::Ref<EventRegister> self) {
    // There is no time limit: the wait ends when a controller appears or the coroutine is
    // cancelled.
    co_await engine::Until([] { return Controller() != nullptr; });
    // Frames may have passed since the call, so the register and its player are tested again
    // before they are used.
    if (self && self->playerManager) GameManagerSubscriptions(true, *self->playerManager);
}

engine::Sequence EventRegister::RegisterTeamManagerEvents(engine::Ref<EventRegister> self) {
    co_await engine::Until([] { return TeamManager::Instance.Get().Get() != nullptr; });
    if (self && self->playerManager) TeamManagerSubscriptions(true, *self->playerManager);
}

// Without a mode manager the match counts as not being a team match, and no team wiring is
// started.
bool EventRegister::IsTeamDeathMatch() {
    GameModeManager* modes = GameModeManager::Instance.Get().Get();
    return modes && modes->GetGameMode() == GameMode::TeamdeathMatch;
}

// --- match scene -------------------------------------------------------------------------------

void GameManagerEventRegister::Start() {
    // A match started from the menu plays with the player's own auto-fire switch; a LAN game
    // plays with its host's choice, which came with the match settings.
    GameManager* controller = Controller();
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    // A GameManagerLokar component beside the controller is what marks the LAN case; there the
    // value is left alone.
    if (controller && progress && !controller->GetComponent<GameManagerLokar>())
        controller->SetAutoFireOn(progress->Gamedata().gameSettings.autoFire);
    foundation::CoroutineHandleExtensions::CancelWithDestroy(DelayedRegistration(engine::Ref(this)), Object());
}

// Subscriptions reads the panel and manager pointers just once, so they need time to be set up
// first. The wait is two frame ends and then one second, and a panel that is still missing after
// that stays unwired.
engine::Sequence GameManagerEventRegister::DelayedRegistration(engine::Ref<GameManagerEventRegister> self) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    co_await engine::Seconds(1);
    if (!self) co_return;
    self->RegisterMethods();
    // Set only after the wiring is done, so an object destroyed during the wait has nothing to
    // remove.
    self->_registered = true;
}

void GameManagerEventRegister::OnDestroy() {
    if (_registered && Controller()) UnregisterMethods();
}

void GameManagerEventRegister::RegisterMethods() { Subscriptions(true); }

void GameManagerEventRegister::UnregisterMethods() { Subscriptions(false); }

// Removal looks the same objects up again through the controller and the menu. Without a
// controller it returns before touching anything.
void GameManagerEventRegister::Subscriptions(bool on) {
    GameManager* controller = Controller();
    if (!controller) return;
    frontend::MainMenuManager* menu = MenuShell();
    // Every pointer from here down may be null, and each is derived from the one above it: no menu
    // means no HUD, no scoreboard and no heading, and no heading means no settings.
    hud::InGamePlayUi* hud = Hud();
    hud::ScoreboardPanel* scoreboard = menu ? menu->scoreboardPanel.Get() : nullptr;
    hud::RespawningUIPanel* respawnPanel = hud ? hud->respawningUiPanel.Get() : nullptr;
    frontend::MainmenuHeading* heading = menu ? menu->mainMenuHeading.Get() : nullptr;
    frontend::SettingScript* settings = heading ? heading->settingsPanel.Get() : nullptr;
    // This event is reached through the class, while the other controller events below belong to
    // the instance.
    engine::Event<GameManager::GameEvent>& restart = GameManager::gameRestart.Get();

    if (hud::MiniMap* map = controller->minimap.Get())
        Wire(on, &map->minimapSwitched, frontend::StartScreenUIManager::Instance.Get().Get(),
             &frontend::StartScreenUIManager::EnableInputForGamePlayUI);
    Wire(on, &restart, scoreboard, &hud::ScoreboardPanel::OnGameRestart);
    Wire(on, &controller->roundLimitReached, respawnPanel,
         &hud::RespawningUIPanel::OnRoundLimitReachedAndRoundCompleted);
    Wire(on, &restart, hud, &hud::InGamePlayUi::OnGameRestart);
    Wire(on, &controller->roundLimitReached, hud, &hud::InGamePlayUi::OnRoundLimitReachedAndRoundCompleted);
    Wire(on, &controller->winMission, menu, &frontend::MainMenuManager::IsWonMission);
    // The direction turns round here: the HUD raises the event and the controller reacts. The two
    // settings events at the end work the same way.
    Wire(on, hud ? &hud->OnUpdateRoundTime : nullptr, controller, &GameManager::RoundTimeUpdated);
    Wire(on, &controller->freezeTimeStart, hud, &hud::InGamePlayUi::OnFreezeTimeStart);
    Wire(on, settings ? &settings->autoFirePropertyChanged : nullptr, controller,
         &GameManager::OnAutoFirePropertyChanged);
    Wire(on, settings ? &settings->sfxSettingsChanged : nullptr, controller, &GameManager::OnSfxChanged);
}

// --- frag grenade ------------------------------------------------------------------------------

void GrenadeEventRegister::Initialize() {
    // Runs once, since a second pass would subscribe the same handlers again. The flag is set
    // before ownership is tested, so player has to be assigned before the first call.
    if (_isInitialized) return;
    _isInitialized = true;
    frontend::MainMenuManager* menu = MenuShell();
    // The weapon's limit is set on every copy, before the ownership test. The thrower's own limit
    // below is set only for grenades owned here.
    if (menu)
        if (auto* weapon = GetComponent<weapons::WeaponCommonProperties>())
            weapon->usageLimit = menu->fragGrenadeApplicableUsageLimit;
    if (!OwnedHere()) return;
    Subscriptions(true);
    if (menu)
        if (weapons::throwgrenade* thrower = ThrowerInUse())
            thrower->usageLimit = menu->fragGrenadeApplicableUsageLimit;
}

void GrenadeEventRegister::OnDestroy() {
    if (OwnedHere()) Subscriptions(false);
}

// True for the local player's grenade and for a bot's. A remote human's grenade fails the test and
// gets no subscriptions; so does one without a player or weapon manager.
bool GrenadeEventRegister::OwnedHere() const {
    const player::PlayerManager* owner = player.Get();
    const weapons::WeaponManager* weapons = owner ? owner->weaponManager.Get() : nullptr;
    return weapons && (weapons->IsLocalPlayer() || weapons->IsAI());
}

void GrenadeEventRegister::Subscriptions(bool on) {
    player::PlayerManager* owner = player.Get();
    if (!owner) return;
    Wire(on, &owner->playerDied, this, &GrenadeEventRegister::OnPlayerDied);
    if (GameManager* controller = Controller())
        Wire(on, &controller->roundLimitReached, this, &GrenadeEventRegister::OnRoundLimitReached);
    // Only one of the two throwers is wired, the one that isFps selects at the time of the call.
    if (weapons::throwgrenade* thrower = ThrowerInUse())
        Wire(on, &thrower->grenadeThrown, this, &GrenadeEventRegister::OnGrenadeThrown);
}

// A first-person grenade without its own thrower falls back to the third-person one. The result is
// null when that one is unset too.
weapons::throwgrenade* GrenadeEventRegister::ThrowerInUse() const {
    if (isFps && throwgrenade) return throwgrenade.Get();
    return throwgrenadeThirdPerson.Get();
}

// There is no fallback here, so the answer is the opposite of ThrowerInUse only when both throwers
// are assigned. OnGrenadeThrown checks for that before it calls this.
weapons::throwgrenade* GrenadeEventRegister::OtherThrower() const {
    return isFps ? throwgrenadeThirdPerson.Get() : throwgrenade.Get();
}

void GrenadeEventRegister::OnGrenadeThrown() {
    const player::PlayerManager* owner = player.Get();
    // Bots pass OwnedHere and reach this handler too, so they are filtered out here; only the
    // local human's throw is reported to the menu.
    const bool localHuman = owner && !owner->IsAI() && owner->playerId && owner->playerId->IsLocalPlayer();
    if (localHuman)
        if (frontend::MainMenuManager* menu = MenuShell()) menu->OnNonLauncherWeaponFired(Name());
    // Keeps both views on one count. If the first-person thrower has reached 2, the third-person
    // one is set to 2 as well, so changing the view does not give grenades back.
    if (throwgrenade && throwgrenadeThirdPerson) OtherThrower()->usageCount = ThrowerInUse()->usageCount;
}

void GrenadeEventRegister::OnRoundLimitReached() {
    // The end of a round is handled like a respawn, and only by the thrower in use. With just one
    // thrower assigned, nothing happens.
    if (throwgrenade && throwgrenadeThirdPerson) ThrowerInUse()->OnPlayerRespawned();
}

void GrenadeEventRegister::OnPlayerRespawned() { OnRoundLimitReached(); }

}  // namespace match
