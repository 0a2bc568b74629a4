#pragma once
// The players of the LAN lobby. LobbyPlayer is one connected device's object in the lobby, copied
// on every device and shown as its row in the player list; it carries the player's name, the host's
// start call and the match settings. LobbyPlayerList lays the rows out with the count lights;
// PlayerLobbyHook, on the lobby manager's object, hands the names over to the avatars once every
// player has loaded the maze.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/net/lan_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/net/twin.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
namespace foundation {
class Atlas;
}
namespace player {
class PlayerId;
}

namespace net {

class LobbyManager;

class LobbyPlayer : public engine::lan::LanLobbyPlayer {
public:
    static constexpr std::string_view kClassName = "LobbyPlayer";
    static constexpr std::uint8_t kChannel = 4;
    static constexpr std::uint32_t kPlayerNameBit = 1;

    LobbyPlayer();

    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> playerNumber;
    engine::Ref<engine::Image> playerAvatarImage;
    engine::Ref<engine::Button> waitingPlayerButton;
    engine::Ref<engine::Button> removePlayerButton;

    /// The synchronised name.
    const std::string& playerName() const { return _playerName; }
    bool IsLocalPlayer() const { return _isLocalPlayer; }

    /// Declares the class's channel; the first row reads it.
    static bool Declared() {
        static const bool declared = RegisterClassChannel(kClassName, kChannel);
        return declared;
    }

    void OnClientEnterLobby() override;
    void OnClientExitLobby() override;
    void OnClientReady(bool ready) override;
    void OnStartLocalPlayer() override;
    /// Leaves the player list.
    void OnDestroy() override;
    /// The lobby state, then the name: alone for a new copy, else after the dirty mask.
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    void CallCmdNameChanged(const std::string& nameToSend);
    void CallRpcUpdateCountdown();
    void CallRpcUpdateGameStartData(const std::string& gameStartData);
    /// The command body on the server: writes the name.
    void CmdNameChanged(const std::string& nameToSend);
    /// The client call body: acts once on the start call.
    void RpcUpdateCountdown();
    /// The client call body: hands the settings to the lobby manager. A maze name that is not one of
    /// the twelve is not taken.
    void RpcUpdateGameStartData(const std::string& gameStartData);
    /// The change hook of the name.
    void OnMyName(const std::string& newName);
    /// For a name input of the row: the local copy sends the text.
    void OnNameChanged(const std::string& text);
    /// Tells the LAN layer that this lobby player is ready to begin.
    void OnReadyClicked();
    void SetNumber(int number);
    /// Started when the player enters the lobby: readiness and the name after short waits.
    engine::Sequence UpdatePlayerName();

    static inline const net::Command<&LobbyPlayer::CmdNameChanged> cmdNameChanged{"CmdNameChanged"};
    static inline const net::ClientCall<&LobbyPlayer::RpcUpdateCountdown> rpcUpdateCountdown{"RpcUpdateCountdown"};
    static inline const net::ClientCall<&LobbyPlayer::RpcUpdateGameStartData> rpcUpdateGameStartData{
        "RpcUpdateGameStartData"};

private:
    /// The server's write of the synchronised name.
    void SetPlayerNameOnServer(const std::string& name);

    std::string _playerName;
    bool _isLocalPlayer = false;
    bool _isCalledOnce = false;
};

/// The player list of the LAN waiting room: rows and the count lights.
class LobbyPlayerList : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> playerList;
    engine::Ref<engine::SceneObject> colorLight;
    std::vector<engine::Ref<engine::Image>> lightImage;
    /// "GUI/MultiPlayer/PlayerList" while the list is enabled.
    engine::Ref<foundation::Atlas> gameDataLoad;

    /// Loads the atlas "GUI/MultiPlayer/PlayerList".
    void OnEnable() override;
    /// Releases the atlas.
    void OnDisable() override;

    void AddPlayer(engine::SceneObject& row, bool local, bool count);
    void RemovePlayer(engine::SceneObject& row);
    void ClearList();
    /// Lights n lamps.
    void LightCircleImage(int n);
    void CircleSprite(int n, const std::string& colourSprite, const std::string& offSprite);
    /// Whether the list holds the fewest players a LAN game starts with.
    bool EnoughPlayersToStart() const;

private:
    /// Numbers the rows from 1 in order and lights as many lamps.
    void Renumber();
    static float MinPlayersToJoin();

    std::vector<engine::Ref<engine::SceneObject>> _players;
};

/// A lobby row variant with a ready button.
class LobbyPlayerInGame : public engine::Behaviour {
public:
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> playerNo;
    engine::Ref<engine::Button> readyButton;
    std::string readySprite;
    std::string notReadySprite;

    LobbyPlayerInGame();
    /// Not ready, no number.
    void OnEnable() override;
    /// The ready button is only a display.
    void Start() override;
    /// Leaves the player list.
    void OnDestroy() override;
    void OnReadyClicked(bool ready);
    void SetNumber(int number);
};

/// The base of lobby hooks: what happens when a lobby player becomes a game player.
class LobbyHook : public engine::Behaviour {
public:
    /// The ready lobby players counted when the match starts.
    int totalReadyplayer = 0;
    virtual void OnLobbyServerSceneLoadedForPlayer(LobbyManager& manager, engine::SceneObject& lobbyPlayer,
                                                   engine::SceneObject& gamePlayer) {}
};

/// Hands every player's name to its avatar on the server once all have loaded the maze (or the
/// time-out passed).
class PlayerLobbyHook : public LobbyHook {
public:
    std::vector<engine::Ref<player::PlayerId>> players;
    std::vector<std::string> playerNames;
    int count = 0;

    /// Subscribes the scene-loaded handler.
    void Awake() override;
    void OnDestroy() override;
    void OnLobbyServerSceneLoadedForPlayer(LobbyManager& manager, engine::SceneObject& lobbyPlayer,
                                           engine::SceneObject& gamePlayer) override;
    /// 2 s later, writes each collected player's name, one per frame; skips players gone meanwhile.
    engine::Sequence CallInitialization();
    /// Starts the name hand-over when not every player arrived in time.
    engine::Sequence InitializationTimeout();
    /// Resets the hook whenever the lobby scene loads.
    void OnSceneLoaded(engine::Scene& scene);

private:
    bool _initializationCalled = false;
    /// Seconds of the time-out, from the lobby manager.
    int timeOutSeconds = 10;
    engine::SequenceHandle _timeout;
};

/// Connects the local lobby player's ready handler to the LAN waiting room's Play button.
class LobbyPlayerEventRegister : public engine::Behaviour {
public:
    bool _registered = false;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace net
