#pragma once
// PlayerId: the identity of an avatar: display name, numeric id, team, avatar name, colour and
// social-network id with the profile picture taken from it.
//
// The name is the trigger of the avatar's life. Every arrival of the name registers the avatar
// with the match controller under its unique id (the name directly followed by the id in
// decimal, which also becomes the root object's name); the first arrival on the owner copy starts
// the initialisation of the hub, the weapons, the bone colliders and the pro pack, and a later
// one makes the owner copy send its state again for players who joined since. Offline, writing
// the name loops straight back as its arrival.

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "game/foundation/behaviour_base.h"
#include "game/foundation/participant_mediator.h"
#include "game/player/player_participant.h"

namespace player {

class PlayerManager;
class PlayerId;
class PlayerIdMediator;

class IPlayerIdParticipant : public IPlayerParticipant {
public:
    virtual void SendPlayerNameClientMethod(const std::string& name) = 0;
    virtual void SendPlayerIdClientMethod(int id) = 0;
    virtual void SendPlayerColorClientMethod(const engine::Color& color) = 0;
    virtual void SendPlayerAvatarNameClientMethod(const std::string& avatarName) = 0;
    virtual void SendPlayerFbId(const std::string& fbId) = 0;
    virtual void SendPlayerTeamId(int teamId) = 0;
    virtual void SetReceivedPlayerName(const std::string& name) = 0;
    virtual void SetReceivedPlayerId(int id) = 0;
    virtual void RpcSetReceivedPlayerTeamId(int teamId) = 0;
    virtual void SetReceivedPlayerColor(const engine::Color& color) = 0;
    virtual void SetReceivedPlayerAvatarName(const std::string& avatarName) = 0;
    virtual void SetReceivedPlayerFbId(const std::string& fbId) = 0;
    virtual int Id() const = 0;
    virtual const std::shared_ptr<PlayerIdMediator>& Mediator() const = 0;
    virtual void SetMediator(std::shared_ptr<PlayerIdMediator> mediator) = 0;
};

/// Sends go to the twin; without one the name loops straight back and the rest is dropped.
class PlayerIdMediator : public foundation::ParticipantMediator<PlayerIdMediator, PlayerId, IPlayerIdParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    /// The twin's id, or the one set here when there is no twin.
    int Id() const;
    void SetId(int id) { _id = id; }

    void SendPlayerNameClientMethod(const std::string& name);
    void SendPlayerIdClientMethod(int id);
    void SendPlayerColorClientMethod(const engine::Color& color);
    void SendPlayerAvatarNameClientMethod(const std::string& avatarName);
    void SendPlayerTeamId(int teamId);
    void SendPlayerFbId(const std::string& fbId);
    void SetReceivedPlayerName(const std::string& name);
    void SetReceivedPlayerId(int id);
    void SetReceivedPlayerTeamId(int teamId);
    void SetReceivedPlayerColor(const engine::Color& color);
    void SetReceivedPlayerAvatarName(const std::string& avatarName);
    void SetReceivedPlayerFbId(const std::string& fbId);

private:
    int _id = 0;
};

class PlayerId : public foundation::BehaviourBase, public IPlayerIdParticipant {
public:
    engine::Ref<PlayerManager> player;

    /// Raised with the social-network id and a receiver of the loaded picture; nothing raises it.
    engine::Event<void(const std::string&, const std::function<void(std::shared_ptr<engine::Texture>)>&)> fbIdSet;
    engine::Event<void()> startInitialization;
    /// Raised by every arrival of the name.
    engine::Event<void()> playerNameReceived;
    engine::Event<void()> initializeAgain;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- properties ----------------------------------------------------------------------
    const std::string& PlayerName() const { return _playerName; }
    /// Stores the name and sends it (offline it arrives back at once).
    void SetPlayerName(const std::string& name);
    int Id() const override;
    /// The name directly followed by the id: the registry key and the root object's name.
    std::string UniqueId() const { return _playerName + std::to_string(Id()); }
    int TeamId() const { return _teamId; }
    /// Stores the team and sends it.
    void SetTeamId(int teamId);
    const engine::Color& PlayerColor() const { return _color; }
    void SetPlayerColor(const engine::Color& color);
    const std::string& PlayerAvatarName() const { return _playerAvatarName; }
    void SetPlayerAvatarName(const std::string& avatarName);
    const std::string& FbId() const { return _fbId; }
    /// Stores a non-empty id, sends it and picks the profile picture.
    void SetFbId(const std::string& fbId);
    const std::shared_ptr<engine::Texture>& ProfilePic() const { return _profilePic; }
    void SetProfilePic(std::shared_ptr<engine::Texture> picture) { _profilePic = std::move(picture); }

    // --- IPlayerIdParticipant ----------------------------------------------------------------
    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override;
    void SendPlayerNameClientMethod(const std::string& name) override;
    void SendPlayerIdClientMethod(int id) override;
    void SendPlayerColorClientMethod(const engine::Color& color) override;
    void SendPlayerAvatarNameClientMethod(const std::string& avatarName) override;
    void SendPlayerFbId(const std::string& fbId) override;
    void SendPlayerTeamId(int teamId) override;
    /// The arrival of the name: registration, and on the owner copy the initialisation.
    void SetReceivedPlayerName(const std::string& name) override;
    /// Nothing: the id is read from the twin.
    void SetReceivedPlayerId(int id) override {}
    void RpcSetReceivedPlayerTeamId(int teamId) override;
    void SetReceivedPlayerColor(const engine::Color& color) override { _color = color; }
    void SetReceivedPlayerAvatarName(const std::string& avatarName) override { _playerAvatarName = avatarName; }
    void SetReceivedPlayerFbId(const std::string& fbId) override { SetFbId(fbId); }
    const std::shared_ptr<PlayerIdMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerIdMediator> mediator) override { _mediator = std::move(mediator); }

    // --- registration and life -------------------------------------------------------------
    /// Renames the root object to the unique id and registers it once the controller exists.
    void RegisterToGameManager();
    void UnRegisterFromGameManager();
    void OnPlayerDied();
    void OnGameRestart();
    void OnPlayerSpawned();

    void OnFbIdSet(const std::string& fbId, const std::function<void(std::shared_ptr<engine::Texture>)>& received);
    void OnStartInitialization();
    void OnPlayerNamerReceived();
    void OnInitializeAgain();

private:
    engine::Sequence RegistrationSequence();
    void SubscribeToRestart();
    bool IsOwnerCopy() const { return IsLocalPlayer() || IsAI(); }
    void InitializeOnce();
    void SendStateAgain();
    void SendTeamIdAgain();

    std::shared_ptr<PlayerIdMediator> _mediator;
    std::string _playerName;
    engine::Color _color{0, 0, 0, 0};
    std::string _playerAvatarName;
    std::string _fbId;
    std::shared_ptr<engine::Texture> _profilePic;
    bool _isAi = false;
    int _teamId = 0;
    bool _isInitializedOnce = false;
    bool _isRegistering = false;
    bool _restartSubscribed = false;
};

}  // namespace player
