#pragma once
// PhotonPlayerInstantiation: the relay room's spawner, in every online maze scene. Each device
// announces its own avatar (and its bot) to the room 2 s after the scene starts; every device makes
// the announced avatars with the announced view ids; the master client re-announces every avatar
// for newcomers and hands out the names.

#include <map>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "game/net/network_manager.h"
#include "game/net/twin.h"

namespace engine {
class Transform;
}
namespace player {
class PlayerManager;
}

namespace match {

class PhotonPlayerInstantiation : public net::RelayTwin, public engine::relay::RelayCallbacks {
public:
    /// The last spawner created.
    static engine::Static<engine::Ref<PhotonPlayerInstantiation>> Instance;

    /// The relay player and bot templates.
    engine::Ref<engine::Transform> playerPrefab;
    engine::Ref<engine::Transform> aiPrefab;

    /// Every owner seen in an announcement (by actor number), in order of first sight.
    std::vector<int> photonPlayers;
    /// Per owner, index-aligned: the avatars made, their view ids and their announced names.
    std::map<int, std::vector<engine::Ref<player::PlayerManager>>> players;
    std::map<int, std::vector<int>> playerids;
    std::map<int, std::vector<std::string>> playerNames;

    /// Takes Instance.
    void Awake() override;
    /// Forgets every owner and avatar.
    void OnEnable() override;
    /// Registers for the relay client's events and announces this device's avatars 2 s later.
    void Start() override;
    void OnDestroy() override;

    /// The announcement of this device's avatars.
    void SpawnPlayerEverywhere();
    /// "SpawnOnNetwork": makes the announced avatar on this device. Accepted only when the sender is
    /// the owner it names or the master client.
    void SpawnOnNetwork(const engine::relay::MessageInfo& info, engine::Vector3 position, engine::Quaternion rotation,
                        int viewId, const std::string& playerName, engine::relay::PlayerArg owner);
    /// The master's re-announcement of every avatar, 0.2 s apart, over a copy of the lists that
    /// skips owners and avatars that are gone.
    engine::Sequence SendInitiliazationMessageToAllClients();
    /// The master's names pass, one avatar every 0.2 s, over a copy of the lists.
    engine::Sequence SendPlayerNames();
    /// Asks the match controller to send the game-start message.
    void SendGameStartMessage();
    /// The relay reported a new master client.
    void MasterClientBadlayo();
    /// This device left the room: destroys the spawner's object.
    void LeftRoom();
    void ResetAllData();

    void OnPlayerLeftRoom(const engine::relay::Player& player) override;

    static bool RegisterRelayMethods();

private:
    engine::Ref<player::PlayerManager> _localPlayer;
    engine::Ref<player::PlayerManager> _aiPlayer;
    bool _isSentOnce = false;
};

/// The room and player properties of a relay match: game running ("IGS"), rounds played ("RP"),
/// remaining round time ("RT") and a player's ready status ("sts"). The room's writers act only
/// on the master client and send the whole property table back.
class PhotonPropertiesHelper {
public:
    PhotonPropertiesHelper() = delete;

    static void SetGameStartProperty(bool started);
    static bool GetGameStartProperty();
    static void SetNoOfRoundsPlayedProperty(int noOfRoundsPlayed);
    static int GetNoOfRoundsPlayedProperty();
    static void SetRoundTimeProperty(int seconds);
    static int GetRemainingTimePropety();
    /// While no game runs in the room: marks it running (master) or asks to become the master.
    static void MakeMeMasterClientIfNeeded();
    static void ChangeMyReadyStatus(const std::string& status);
    /// "Not Ready" when absent.
    static std::string GetMyReadyStatus();
    /// "Not Ready" when absent.
    static std::string GetReadyStatusOf(const engine::relay::Player& player);
    static void SetReadyStatusOf(const engine::relay::Player& player, const std::string& status);
};

}  // namespace match
