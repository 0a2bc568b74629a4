/*
 * Keeps an avatar's identity and moves it between the component, its mediator and the transport
 * twin. A setter stores its value and then sends it through the mediator; an arrival comes back
 * through the mediator's Deliver calls. The arrival of the name drives the rest: it registers the
 * avatar with the match controller and, on the owner copy, starts the initialisation or a delayed
 * resend. The name has to be stored before registration, because the unique id is built from it.
 */
#include "game/player/player_id.h"

#include "game/foundation/behaviour_extension.h"
#include "game/foundation/interface_helper.h"
#include "game/lobby/profile_pictures.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/player/propack_effector.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/weapon_manager.h"

namespace player {

namespace {
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<PlayerId, IPlayerIdParticipant, IPlayerParticipant>(foundation::kLogicOrder);

// At 0.02 seconds the wait looks about 50 times a second.
constexpr float kRegistrationRetry = 0.02f;  ///< seconds between looks for the match controller
constexpr float kSendAgainDelay = 0.5f;      ///< seconds before the owner's state is sent again
constexpr float kRestartSubscriptionDelay = 2;
// The id that stands for a guest. It is not empty, so SetFbId sends it like any other id.
constexpr const char* kGuestFbId = "n";

bool IsTeamDeathMatch() {
    // Without a mode manager the answer is false, so the team id is not sent again.
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    return modes && modes->GetGameMode() == match::GameMode::TeamdeathMatch;
}
}  // namespace

// --- mediator ------------------------------------------------------------------------------

int PlayerIdMediator::Id() const {
    // The twin is looked up on each call, so the answer changes from _id, 0 unless set, to the
    // network id as soon as a twin is there.
    IPlayerIdParticipant* twin = Twin();
    return twin ? twin->Id() : _id;
}
void PlayerIdMediator::SendPlayerNameClientMethod(const std::string& name) {
    // The only send here that names a local fallback: without a twin the name goes straight to
    // PlayerId::SetReceivedPlayerName, so registration and initialisation also happen offline.
    SendOrLoopBack(&IPlayerIdParticipant::SendPlayerNameClientMethod, &PlayerId::SetReceivedPlayerName, name);
}
void PlayerIdMediator::SendPlayerIdClientMethod(int id) { Send(&IPlayerIdParticipant::SendPlayerIdClientMethod, id); }
void PlayerIdMediator::SendPlayerColorClientMethod(const engine::Color& color) {
    Send(&IPlayerIdParticipant::SendPlayerColorClientMethod, color);
}
void PlayerIdMediator::SendPlayerAvatarNameClientMethod(const std::string& avatarName) {
    Send(&IPlayerIdParticipant::SendPlayerAvatarNameClientMethod, avatarName);
}
void PlayerIdMediator::SendPlayerTeamId(int teamId) { Send(&IPlayerIdParticipant::SendPlayerTeamId, teamId); }
void PlayerIdMediator::SendPlayerFbId(const std::string& fbId) { Send(&IPlayerIdParticipant::SendPlayerFbId, fbId); }
void PlayerIdMediator::SetReceivedPlayerName(const std::string& name) {
    Deliver(&PlayerId::SetReceivedPlayerName, name);
}
void PlayerIdMediator::SetReceivedPlayerId(int id) { Deliver(&PlayerId::SetReceivedPlayerId, id); }
void PlayerIdMediator::SetReceivedPlayerTeamId(int teamId) { Deliver(&PlayerId::RpcSetReceivedPlayerTeamId, teamId); }
void PlayerIdMediator::SetReceivedPlayerColor(const engine::Color& color) {
    Deliver(&PlayerId::SetReceivedPlayerColor, color);
}
void PlayerIdMediator::SetReceivedPlayerAvatarName(const std::string& avatarName) {
    Deliver(&PlayerId::SetReceivedPlayerAvatarName, avatarName);
}
void PlayerIdMediator::SetReceivedPlayerFbId(const std::string& fbId) {
    Deliver(&PlayerId::SetReceivedPlayerFbId, fbId);
}

// --- identity ------------------------------------------------------------------------------

void PlayerId::Awake() {
    // A mediator may already exist, because SetReceivedPlayerName makes one when the name comes
    // first; a second would replace it.
    if (!_mediator) PlayerIdMediator::CreateInstance(*this);
}

void PlayerId::Start() {
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { SubscribeToRestart(); }, kRestartSubscriptionDelay);
}

void PlayerId::SubscribeToRestart() {
    // Records that the delayed subscription really happened. An avatar destroyed within the first
    // two seconds never subscribed, and OnDestroy then has nothing to remove.
    _restartSubscribed = true;
    match::GameManager::gameRestart->Add(this, &PlayerId::OnGameRestart);
}

void PlayerId::OnDestroy() {
    if (_restartSubscribed) match::GameManager::gameRestart->Remove(this, &PlayerId::OnGameRestart);
}

// Without a mediator the id is 0, so a name "Ann" gives the unique id "Ann0" until the real id,
// say 7, makes it "Ann7".
int PlayerId::Id() const { return _mediator ? _mediator->Id() : 0; }

bool PlayerId::IsLocalPlayer() const { return _mediator && _mediator->IsLocalPlayer(); }

void PlayerId::SetPlayerName(const std::string& name) {
    _playerName = name;
    SendPlayerNameClientMethod(name);
}

void PlayerId::SetTeamId(int teamId) {
    _teamId = teamId;
    SendPlayerTeamId(teamId);
}

void PlayerId::SetPlayerColor(const engine::Color& color) {
    _color = color;
    SendPlayerColorClientMethod(color);
}

void PlayerId::SetPlayerAvatarName(const std::string& avatarName) {
    _playerAvatarName = avatarName;
    SendPlayerAvatarNameClientMethod(avatarName);
}

void PlayerId::SetFbId(const std::string& fbId) {
    _fbId = fbId;
    // An empty id is stored but not sent, and the picture stays as it was.
    if (fbId.empty()) return;
    // Arrivals come through here as well, by way of SetReceivedPlayerFbId, so a receiving copy
    // also asks to send; the twin's own test decides whether anything travels.
    SendPlayerFbId(fbId);
    if (IsLocalPlayer()) {
        _profilePic =
            fbId == kGuestFbId ? lobby::UserProfileInfo::GuestPicture() : lobby::UserProfileInfo::ProfilePicture();
    } else if (fbId == kGuestFbId) {
        _profilePic = lobby::UserProfileInfo::GuestPicture();
    }
}

void PlayerId::SendPlayerNameClientMethod(const std::string& name) {
    if (_mediator) _mediator->SendPlayerNameClientMethod(name);
}
void PlayerId::SendPlayerIdClientMethod(int id) {
    if (_mediator) _mediator->SendPlayerIdClientMethod(id);
}
void PlayerId::SendPlayerColorClientMethod(const engine::Color& color) {
    if (_mediator) _mediator->SendPlayerColorClientMethod(color);
}
void PlayerId::SendPlayerAvatarNameClientMethod(const std::string& avatarName) {
    if (_mediator) _mediator->SendPlayerAvatarNameClientMethod(avatarName);
}
void PlayerId::SendPlayerFbId(const std::string& fbId) {
    if (_mediator) _mediator->SendPlayerFbId(fbId);
}
void PlayerId::SendPlayerTeamId(int teamId) {
    if (_mediator) _mediator->SendPlayerTeamId(teamId);
}

void PlayerId::SetReceivedPlayerName(const std::string& name) {
    // The name can arrive before the component has been woken.
    if (!_mediator) PlayerIdMediator::CreateInstance(*this);
    // Stored before the registration, which reads it through UniqueId.
    _playerName = name;
    RegisterToGameManager();
    playerNameReceived();
    if (IsOwnerCopy()) {
        // The first name on the owner copy initialises at once. Each later one waits half a second
        // and then repeats the state.
        if (!_isInitializedOnce) {
            InitializeOnce();
        } else {
            foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
                *this, [this] { SendStateAgain(); }, kSendAgainDelay);
        }
    }
    // Tests IsLocalPlayer rather than IsOwnerCopy, so being an AI does not by itself keep an
    // avatar from getting its name on the arrow.
    if (!IsLocalPlayer()) {
        if (PlayerManager* hub = player.Get())
            if (PlayerIndicatorArrow* arrow = hub->playerIndicatorArrow.Get()) arrow->SetName(name);
    }
    if (IsTeamDeathMatch())
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this, [this] { SendTeamIdAgain(); }, kSendAgainDelay);
}

void PlayerId::InitializeOnce() {
    // Set before the calls below, so a name that arrives while they run takes the resend path and
    // does not start a second initialisation.
    _isInitializedOnce = true;
    PlayerManager* hub = player.Get();
    if (!hub) return;
    hub->Initialization();
    if (weapons::WeaponManager* weapons = hub->weaponManager.Get()) weapons->Initialization();
    if (PlayerBoneColliderManager* bones = hub->playerBoneColliderManager.Get()) bones->EnableColliders(true);
    if (PropackEffector* propack = hub->propackEffector.Get()) propack->Initialization();
}

void PlayerId::SendStateAgain() {
    PlayerManager* hub = player.Get();
    if (!hub) return;
    hub->InitializeAgain();
    if (weapons::WeaponManager* weapons = hub->weaponManager.Get()) weapons->SendCurrentWeaponName();
    if (PropackEffector* propack = hub->propackEffector.Get()) propack->SendPropackStatusAgain();
    if (IsTeamDeathMatch()) SendTeamIdAgain();
}

void PlayerId::SendTeamIdAgain() {
    // 0 is the starting value and is not repeated. The twin still decides whether this device may
    // send a team.
    if (_teamId != 0) SendPlayerTeamId(_teamId);
}

void PlayerId::RpcSetReceivedPlayerTeamId(int teamId) {
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    // Hands the team to the controller and leaves _teamId alone; without a controller or a hub the
    // arrival has no effect.
    if (controller && player) controller->OnPlayerJoinedTeam(teamId, *player);
}

void PlayerId::RegisterToGameManager() {
    Object().Root().SetName(UniqueId());
    // Ties the wait to the object's life, so that it does not go on using a destroyed component.
    foundation::CoroutineHandleExtensions::CancelWithDestroy(RegistrationSequence(), Object());
}

engine::Sequence PlayerId::RegistrationSequence() {
    // One wait at a time. If "Ann" becomes "Bob" while the first is waiting, the second sequence
    // ends here and the first registers "Bob7", because it builds the key only when the controller
    // is found.
    if (_isRegistering) co_return;
    _isRegistering = true;
    for (;;) {
        match::GameManager* controller = match::GameManager::Instance.Get().Get();
        if (controller) {
            if (player) controller->RegisterPlayer(UniqueId(), *player);
            // Cleared so that the next arrival of the name can register again.
            _isRegistering = false;
            co_return;
        }
        co_await engine::Seconds(kRegistrationRetry);
    }
}

void PlayerId::UnRegisterFromGameManager() {
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get())
        controller->UnRegisterPlayer(UniqueId());
}

// Death only disables the component. The restart subscription lasts until OnDestroy, so
// OnGameRestart can enable it again, as a spawn does.
void PlayerId::OnPlayerDied() { SetEnabled(false); }
void PlayerId::OnGameRestart() { SetEnabled(true); }
void PlayerId::OnPlayerSpawned() { SetEnabled(true); }

void PlayerId::OnFbIdSet(const std::string& fbId,
                         const std::function<void(std::shared_ptr<engine::Texture>)>& received) {
    fbIdSet(fbId, received);
}
void PlayerId::OnStartInitialization() { startInitialization(); }
// Raises the event alone, without the registration and initialisation that SetReceivedPlayerName
// performs.
void PlayerId::OnPlayerNamerReceived() { playerNameReceived(); }
void PlayerId::OnInitializeAgain() { initializeAgain(); }

}  // namespace player
