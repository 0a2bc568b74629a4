#pragma once
// One region of the relay: its peers, lobbies and rooms, and the answer to every message of the
// relay protocol (engine/net/wire/relay_protocol.h). It knows nothing of sockets: the host feeds
// it connections, packets and the time, and it answers through its Outbox. Everything runs on the
// region's own thread.
//
// Who may do what: a peer must say Hello (right protocol and app version, proof of its user id
// when it gives one) before anything else; lobby operations need the lobby, room operations the
// room; calls and streams are stamped with their true sender, and a stream is passed on only
// from the view's owner (the master client for a scene's views). A peer over its message rate has
// its excess streams dropped and its excess reliable messages held, in order, for the next
// windows; one that sends far more than it can be given is closed.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/wire/relay_protocol.h"
#include "server/relay/lobby_filter.h"

namespace server::relay {

using PeerId = std::uint32_t;

struct RegionSettings {
    int region = 0;
    std::string name = "eu";
    /// The client build a peer must run; empty accepts any.
    std::string appVersion;
    /// Checks a proof of a user id; without one, a peer that names a user id is refused.
    std::function<bool(const std::string& userId, const std::string& ticket)> verifyTicket;
    int maxMessagesPerSecond = engine::relay::kMaxMessagesPerSecond;
    /// The peers one IP address may hold at once over all its ports (RegionHost); 0: no limit
    /// of the region's own.
    std::size_t maxPeersPerAddress = 0;
};

class Region {
public:
    class Outbox {
    public:
        virtual ~Outbox() = default;
        virtual void Send(PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) = 0;
        /// Ends the peer's link after what was sent to it.
        virtual void Close(PeerId peer) = 0;
    };

    Region(RegionSettings settings, Outbox& outbox);
    ~Region();

    void OnConnect(PeerId peer);
    void OnDisconnect(PeerId peer);
    void OnReceive(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes, double now);
    /// Periodic work: room lists of the lobbies, held messages, empty rooms. `now` in seconds.
    void Tick(double now);

    std::size_t Peers() const;
    std::size_t Rooms() const;

    struct Peer;
    struct Room;
    struct Lobby;

private:
    /// Counts one message against the peer's window of a second; false when the window is full.
    bool TakeFromWindow(Peer& p, double now);
    /// Handles the held messages that the peers' windows now allow.
    void ReleaseHeld(double now);
    void HandleFirstHeld(Peer& p);
    void Handle(Peer& p, std::span<const std::uint8_t> bytes);

    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace server::relay
