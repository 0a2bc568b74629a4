#pragma once
// FireBaseHandler: the game's end of the push messages. Once a run it registers for messages and
// for the device's push token, subscribes to the "android" topic on the first run and starts the
// remote-configuration fetch; then it turns each message's data into game actions: a room
// invitation for the invitation list, a clan event, an answer to a friend's online-status
// question, or a reward granted by the server.
//
// What the messages leave pending, the token and the registration belong to the run (to the
// device), not to one object: a menu scene loaded again finds them as they were, and its new
// handler object takes Instance. Each reward is captured with its own message and kept in the
// preferences until it has been paid, so a restart between its arrival and the popup pays it once.
//
// Hooks: Awake takes Instance when it is empty or destroyed; Start waits two ends of frame and
// registers, unless this run has registered already.

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/online/push_messaging.h"
#include "engine/scene/object.h"

namespace services {

/// The values of push data keys kept from one message to the next until their action takes them.
struct PushPending {
    // room invitation
    std::string data, roomname, region, playmode, username;
    // clan events
    std::string _requestType, _clanId, _uId, _roomName, _clanTimer, _kickme;
    // a friend's status question
    std::string usertoken, handshakeValue;
    // a status answer: stored; the clan-war screen marks the member who answered online
    std::string uid, handshakenumber, isopen, photonRoomName, playersCount, mapName;
    // server reward: captured at the end of each message
    std::string gold, cash, diamond, title, subtitle;
};

/// One server reward; an amount of -1 gives none of that currency.
struct ServerReward {
    std::string title, subtitle;
    int cash = -1, gold = -1, diamond = -1;
};

class FireBaseHandler : public engine::Behaviour {
public:
    /// Whether the push, analytics and remote-configuration services can run.
    enum class DependencyStatus { Available, UnavailableOther };

    /// Preference key of the rewards received and not yet paid (a JSON array).
    static constexpr const char* kPendingRewardsKey = "pendingServerRewards";

    static engine::Static<engine::Ref<FireBaseHandler>> Instance;
    /// Set once this run has registered; a handler made later registers nothing.
    static engine::Static<bool> _isStartedOnce;

    /// The last dependency check; until the first one, unavailable for another cause.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    std::string androidtopic = "android";
    std::string iostopic = "ios";  ///< held beside it; nothing uses it
    /// Cleared at the start of every message; nothing else reads it.
    bool _isDataChanged = false;

    /// The latest push token of this run; empty before the first one arrives.
    static const std::string& Token();
    /// What the messages of this run left pending.
    static PushPending& Pending();

    void Awake() override;
    void Start() override;

    /// Registers the message and token handlers, subscribes to the topic on the first run and
    /// starts the remote-configuration fetch.
    void InitializeFirebase();

    /// Handles one message's data, in its order (see the checks in the source).
    static void OnMessageReceived(const engine::PushData& data);
    /// Keeps the token for the run and gives it to the backend posts as this device's address.
    static void OnTokenReceived(const std::string& token);

    /// Waits for the main menu, then credits and shows `reward` once.
    static engine::Sequence RewardGiver(ServerReward reward, int pendingId);
    /// Starts RewardGiver for every reward kept in the preferences that no sequence is paying.
    static void PayPendingRewards();

private:
    static engine::Sequence StartUp(engine::Ref<FireBaseHandler> self);
    static engine::Static<std::string> m_Token;
};

}  // namespace services
