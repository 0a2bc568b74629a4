/*
 * Creates the avatars of a room on its devices and keeps a record of them, then handles the room
 * and player properties of the match. A member sends SpawnOnNetwork to all; each device that
 * accepts it makes the avatar and files it under its owner in parallel lists. On the master client
 * each new avatar also starts a chain: SendInitiliazationMessageToAllClients repeats the known
 * spawns, SendPlayerNames writes the names, and a later run of that leads to the game start
 * message. PhotonPropertiesHelper reads and writes the shared values through the small helpers at
 * the top.
 */
#include "game/match/photon_player_instantiation.h"

#include <algorithm>

#include "game/bots/player_spawner.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/lobby/game_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/prefab_manager.h"
#include "game/match/team_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace match {

engine::Static<engine::Ref<PhotonPlayerInstantiation>> PhotonPlayerInstantiation::Instance;

namespace {

using engine::relay::RelayClient;
using engine::relay::RpcTarget;

RelayClient& Client() { return RelayClient::Of(engine::Device::Current()); }

bool InRoom() { return Client().IsConnected() && Client().InRoom(); }
bool IsMaster() {
    const engine::relay::Player* me = Client().LocalPlayer();
    return me && me->isMasterClient;
}
// Gives 0 when there is no local player, a number SpawnOnNetwork refuses as an owner.
int LocalActor() {
    const engine::relay::Player* me = Client().LocalPlayer();
    return me ? me->actorNumber : 0;
}
bool InRoomNow(int actor) {
    const engine::relay::Room* room = Client().CurrentRoom();
    return room && std::any_of(room->players.begin(), room->players.end(),
                               [&](const engine::relay::Player& p) { return p.actorNumber == actor; });
}

/// The room's properties, with `key` set, sent back whole: only from the connected master client.
void SetRoomValue(const std::string& key, engine::relay::Value value) {
    const engine::relay::Room* room = Client().CurrentRoom();
    if (!Client().IsConnected() || !room || !IsMaster()) return;
    // The table is copied and changed in one key, so the other room values go back as they were.
    // Sending a table with the new key alone would break the rule that it is sent whole.
    engine::relay::Properties table = room->customProperties;
    table[key] = std::move(value);
    Client().SetRoomProperties(table);
}

// Null means not connected, no such key, or a value stored under another type, since std::get_if
// matches the exact type. The pointer leads into the room's own table, so callers read it at once
// and do not keep it.
template <class T>
const T* RoomValue(const std::string& key) {
    const engine::relay::Room* room = Client().CurrentRoom();
    if (!Client().IsConnected() || !room) return nullptr;
    auto it = room->customProperties.find(key);
    return it == room->customProperties.end() ? nullptr : std::get_if<T>(&it->second);
}

// A player who has not set a status, or whose value is not a string, counts as "Not Ready".
std::string StatusOf(const engine::relay::Player& player) {
    auto it = player.customProperties.find("sts");
    const std::string* status = it == player.customProperties.end() ? nullptr : std::get_if<std::string>(&it->second);
    return status ? *status : "Not Ready";
}

void SetStatusOf(int actor, const std::string& status) {
    const engine::relay::Room* room = Client().CurrentRoom();
    if (!room) return;
    for (const engine::relay::Player& p : room->players) {
        if (p.actorNumber != actor) continue;
        // Starts from the player's present properties, so the other keys survive the change. An
        // actor who is not in the room matches nobody and nothing is sent.
        engine::relay::Properties table = p.customProperties;
        table["sts"] = status;
        Client().SetPlayerProperties(actor, table);
    }
}

}  // namespace

// Without a prefab manager both prefabs stay as they were; SpawnOnNetwork makes no avatar while
// the one it needs is missing.
void PhotonPlayerInstantiation::Awake() {
    Instance = this;
    RegisterRelayMethods();
    if (PrefabManager* prefabs = PrefabManager::Instance.Get().Get()) {
        if (player::PlayerManager* p = prefabs->GetOnlinePlayerPrefab()) playerPrefab = &p->GetTransform();
        if (player::PlayerManager* p = prefabs->GetOnlineBotPlayerPrefab()) aiPrefab = &p->GetTransform();
    }
}

bool PhotonPlayerInstantiation::RegisterRelayMethods() {
    // A function-local static is initialised once, so the method is added a single time however
    // many spawners awake. Later calls just return the stored result.
    static const bool registered = engine::relay::RelayMethods::AddWithSender<PhotonPlayerInstantiation>(
        "SpawnOnNetwork", &PhotonPlayerInstantiation::SpawnOnNetwork);
    return registered;
}

// ---- PhotonPlayerInstantiation ----

void PhotonPlayerInstantiation::OnEnable() { ResetAllData(); }

void PhotonPlayerInstantiation::Start() {
    // Paired with RemoveCallbackTarget in OnDestroy; without that the client would be left with a
    // target that no longer exists.
    Client().AddCallbackTarget(*this, *this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { SpawnPlayerEverywhere(); }, 2);
}

void PhotonPlayerInstantiation::OnDestroy() { Client().RemoveCallbackTarget(*this); }

// The player's own avatar has to be sent before the bot, because SpawnOnNetwork takes the first
// avatar of the local actor for the human and the next for the bot. The bot is added only if
// _localPlayer is already set when the first Call returns.
void PhotonPlayerInstantiation::SpawnPlayerEverywhere() {
    if (!InRoom()) return;
    const engine::relay::PlayerArg me{LocalActor()};
    const int viewId = Client().AllocateViewId();
    Call("SpawnOnNetwork", RpcTarget::All, engine::Vector3{0, 0, 0}, engine::Quaternion::Identity(), viewId,
         Client().NickName(), me);
    lobby::GameManager* store = lobby::GameManager::Instance.Get().Get();
    // Without a lobby manager the room counts as public, so a bot is added there too.
    const bool isPublic = !store || store->roomtype == lobby::RoomType::Public;
    if (!isPublic || !_localPlayer || _aiPlayer) return;
    // Each device of a public room adds one bot of its own.
    const int botViewId = Client().AllocateViewId();
    TeamManager* teams = TeamManager::Instance.Get().Get();
    const engine::Vector3 position = teams ? teams->GetRandomSpawnPoint() : engine::Vector3{0, 0, 0};
    Call("SpawnOnNetwork", RpcTarget::All, position, engine::Quaternion::Identity(), botViewId,
         bots::PlayerSpawner::GetBotPlayerName(), me);
}

void PhotonPlayerInstantiation::SpawnOnNetwork(const engine::relay::MessageInfo& info, engine::Vector3 position,
                                               engine::Quaternion rotation, int viewId, const std::string& playerName,
                                               engine::relay::PlayerArg owner) {
    // Owners that are not in the room are refused first. The id test further down uses integer
    // division: owner 3 holds the ids from 3 * kViewsPerPlayer up to 4 * kViewsPerPlayer - 1, and
    // an id outside that range is dropped.
    if (owner.actorNumber <= 0 || !InRoomNow(owner.actorNumber)) return;
    // Avatars are made in a member's name only by that member or by the master client.
    if (info.senderActor != owner.actorNumber && !FromMaster(info)) return;
    // The view id must be one the owner allocated.
    if (viewId <= 0 || viewId / engine::relay::kViewsPerPlayer != owner.actorNumber) return;
    const int actor = owner.actorNumber;
    // The three maps and photonPlayers get an owner together and lose it together. Naming a
    // missing key with [] creates its empty list.
    if (!players.count(actor)) {
        players[actor];
        playerNames[actor];
        playerids[actor];
        photonPlayers.push_back(actor);
    }
    std::vector<int>& ids = playerids[actor];
    // An id already recorded means the avatar exists here, so the master's repeated spawns make no
    // second copy. The id is recorded only after the avatar is made, so a message dropped for lack
    // of a prefab can still succeed when repeated.
    if (std::find(ids.begin(), ids.end(), viewId) != ids.end()) return;
    const bool mine = actor == LocalActor();
    // The bot prefab is used only for this device's second avatar. Every avatar of another owner,
    // bots included, is made from the player prefab.
    engine::Transform* prefab = mine && _localPlayer ? aiPrefab.Get() : playerPrefab.Get();
    if (!prefab) return;
    engine::SceneObject& made = engine::Instantiate(prefab->Object(), position, rotation);
    if (auto* view = made.GetComponent<engine::relay::RelayView>()) {
        // Enrol takes no id, so the view must hold its number before the call.
        view->viewId = viewId;
        view->Enrol();
    }
    player::PlayerManager* avatar = made.GetComponent<player::PlayerManager>();
    // Entry k of the three lists describes one avatar, so each list grows by one here. A null
    // avatar is stored as well, to keep the positions in step; StillThere passes over it later.
    players[actor].push_back(avatar);
    ids.push_back(viewId);
    playerNames[actor].push_back(playerName);
    if (mine) {
        if (_localPlayer) {
            _aiPlayer = avatar;
        } else {
            _localPlayer = avatar;
        }
    }
    // Runs on each device for each new avatar, but the sequence ends at once unless this is the
    // master client. It uses `this` after its waits, so it must stop with the object.
    foundation::CoroutineHandleExtensions::CancelWithDestroy(SendInitiliazationMessageToAllClients(), Object());
}

namespace {

/// One recorded avatar, copied out of the spawner's lists.
struct Announced {
    int owner = 0;
    engine::Ref<player::PlayerManager> avatar;
    // Repeated unchanged in later messages, since SpawnOnNetwork recognises a known avatar by it.
    int viewId = 0;
    std::string name;
};

// Goes by owners in the order they were first recorded, then by avatar. An owner with two avatars
// gives two entries; the shortest list sets the limit, so no index runs past an end.
std::vector<Announced> CopyOf(const PhotonPlayerInstantiation& spawner) {
    std::vector<Announced> list;
    for (int owner : spawner.photonPlayers) {
        auto avatars = spawner.players.find(owner);
        auto ids = spawner.playerids.find(owner);
        auto names = spawner.playerNames.find(owner);
        if (avatars == spawner.players.end() || ids == spawner.playerids.end() || names == spawner.playerNames.end())
            continue;
        for (std::size_t k = 0; k < avatars->second.size() && k < ids->second.size() && k < names->second.size(); ++k)
            list.push_back({owner, avatars->second[k], ids->second[k], names->second[k]});
    }
    return list;
}

/// Whether the spawner still knows the owner and the avatar is still there.
bool StillThere(const PhotonPlayerInstantiation& spawner, const Announced& a) {
    // The room is asked as well as the lists, because SpawnOnNetwork would refuse an owner who has
    // left.
    return a.avatar && spawner.players.count(a.owner) && InRoomNow(a.owner);
}

}  // namespace

engine::Sequence PhotonPlayerInstantiation::SendInitiliazationMessageToAllClients() {
    if (!IsMaster()) co_return;
    // Joins and leaves change the lists during the waits: walk a copy and skip what has gone.
    for (const Announced& a : CopyOf(*this)) {
        if (!StillThere(*this, a)) continue;
        // Position and rotation are read at sending time, so a device that still lacks the avatar
        // makes it where it stands now on the master.
        engine::Transform& t = a.avatar->GetTransform();
        Call("SpawnOnNetwork", RpcTarget::All, t.Position(), t.Rotation(), a.viewId, a.name,
             engine::relay::PlayerArg{a.owner});
        // Spreads the messages out: three avatars take 0.6 seconds before the cards and names
        // follow. Skipped entries cost no wait.
        co_await engine::Seconds(0.2);
    }
    GameModeManager* modes = GameModeManager::Instance.Get().Get();
    if (modes && modes->GetGameMode() == GameMode::TeamdeathMatch)
        if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->SendAllTeamCards();
    foundation::CoroutineHandleExtensions::CancelWithDestroy(SendPlayerNames(), Object());
}

engine::Sequence PhotonPlayerInstantiation::SendPlayerNames() {
    co_await engine::Seconds(2);
    for (const Announced& a : CopyOf(*this)) {
        if (!StillThere(*this, a)) continue;
        if (player::PlayerId* id = a.avatar->playerId.Get()) id->SetPlayerName(a.name);
        co_await engine::Seconds(0.2);
    }
    // While the flag is false, the first run to finish only sets it; the next one schedules the
    // game start. With the master's own player and its bot, each spawn starts a chain, and the
    // second to finish leads to the start.
    if (_isSentOnce)
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this, [this] { SendGameStartMessage(); }, 1);
    _isSentOnce = true;
}

void PhotonPlayerInstantiation::SendGameStartMessage() {
    if (GameManager* controller = GameManager::Instance.Get().Get()) controller->SendGameStartMessage();
}

// Raises the flag first, so the next SendPlayerNames run already schedules the game start. The
// device's own avatars are then announced again with their recorded ids and names; devices that
// have them ignore the message.
void PhotonPlayerInstantiation::MasterClientBadlayo() {
    _isSentOnce = true;
    const engine::relay::PlayerArg me{LocalActor()};
    auto announce = [&](player::PlayerManager* avatar) {
        if (!avatar) return;
        for (const Announced& a : CopyOf(*this)) {
            if (a.avatar.Get() != avatar) continue;
            engine::Transform& t = avatar->GetTransform();
            Call("SpawnOnNetwork", RpcTarget::All, t.Position(), t.Rotation(), a.viewId, a.name, me);
        }
    };
    announce(_localPlayer.Get());
    announce(_aiPlayer.Get());
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    // With the fallback of 2, the names and the start go on after 0 or 1 rounds played, but not
    // after 2. A room without the property counts as 0 rounds.
    const int limit = progress ? progress->continousRoundsInQuickPlay : 2;
    if (InRoom() && IsMaster() && PhotonPropertiesHelper::GetNoOfRoundsPlayedProperty() < limit)
        foundation::CoroutineHandleExtensions::CancelWithDestroy(SendPlayerNames(), Object());
}

// Destroying the object also ends its waiting sequences and, through OnDestroy, takes it off the
// client's callbacks.
void PhotonPlayerInstantiation::LeftRoom() { engine::Destroy(Object()); }

// All four containers are emptied together, since they share their owners. The avatar objects
// themselves are not destroyed here.
void PhotonPlayerInstantiation::ResetAllData() {
    players.clear();
    playerNames.clear();
    playerids.clear();
    photonPlayers.clear();
}

// May run while a sequence is waiting. The sequence walks its own copy, so erasing here does not
// disturb it, and StillThere then skips the owner's entries.
void PhotonPlayerInstantiation::OnPlayerLeftRoom(const engine::relay::Player& player) {
    const int actor = player.actorNumber;
    auto it = std::find(photonPlayers.begin(), photonPlayers.end(), actor);
    if (it == photonPlayers.end()) return;
    photonPlayers.erase(it);
    players.erase(actor);
    playerids.erase(actor);
    playerNames.erase(actor);
}

// ---- PhotonPropertiesHelper ----

void PhotonPropertiesHelper::SetGameStartProperty(bool started) {
    // Sends nothing when the value is unchanged. A missing key does not count as false here, so a
    // first false is still written.
    if (const bool* now = RoomValue<bool>("IGS"); now && *now == started) return;
    SetRoomValue("IGS", started);
}

bool PhotonPropertiesHelper::GetGameStartProperty() {
    const bool* value = RoomValue<bool>("IGS");
    return value && *value;
}

void PhotonPropertiesHelper::SetNoOfRoundsPlayedProperty(int noOfRoundsPlayed) { SetRoomValue("RP", noOfRoundsPlayed); }

int PhotonPropertiesHelper::GetNoOfRoundsPlayedProperty() {
    // The type asked for must match the one stored; a value of another type would read as 0.
    const std::int32_t* value = RoomValue<std::int32_t>("RP");
    return value ? *value : 0;
}

void PhotonPropertiesHelper::SetRoundTimeProperty(int seconds) { SetRoomValue("RT", seconds); }

// Returns the number last stored under the key; no time is subtracted here.
int PhotonPropertiesHelper::GetRemainingTimePropety() {
    const std::int32_t* value = RoomValue<std::int32_t>("RT");
    return value ? *value : 0;
}

void PhotonPropertiesHelper::MakeMeMasterClientIfNeeded() {
    if (!InRoom() || GetGameStartProperty()) return;
    SetGameStartProperty(true);
    net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get();
    // Kept as it was: while no game runs, any device may take the master's place.
    if (relay && !IsMaster()) relay->MakeMeMasterClient();
}

void PhotonPropertiesHelper::ChangeMyReadyStatus(const std::string& status) { SetStatusOf(LocalActor(), status); }

std::string PhotonPropertiesHelper::GetMyReadyStatus() {
    const engine::relay::Player* me = Client().LocalPlayer();
    return me ? StatusOf(*me) : "Not Ready";
}

std::string PhotonPropertiesHelper::GetReadyStatusOf(const engine::relay::Player& player) { return StatusOf(player); }

// Only the actor number of `player` is used. The properties are taken from the room's own entry,
// so an older copy passed in cannot bring back outdated values.
void PhotonPropertiesHelper::SetReadyStatusOf(const engine::relay::Player& player, const std::string& status) {
    SetStatusOf(player.actorNumber, status);
}

}  // namespace match
