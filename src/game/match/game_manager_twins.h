#pragma once
// The transport twins of the match controller. Each maze scene's controller object carries one of
// them: GameManagerPhoton in a relay room, GameManagerLokar on the LAN. They carry the round's
// control messages between the authority (the room's master client, the LAN host) and every
// device: game start, spawn positions, restart, the remaining round time and the team cards. The
// controller has one copy per device and every copy acts on what it receives, the sender's too.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/relay.h"
#include "game/match/game_manager.h"
#include "game/net/twin.h"

namespace match {

/// The controller's relay twin, beside the controller object's scene view.
class GameManagerPhoton : public net::RelayTwin, public IGameManagerParticipant {
public:
    GameManagerPhoton();

    // Names of the remote calls the sends use; the other three are written where they are sent.
    std::string rpcGameRestartAfterRoundCompleteMethodName;
    std::string sendRemainingTimeMethodName;
    std::string teamCardsReceivedMethodName;

    const std::shared_ptr<GameManagerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<GameManagerMediator> mediator) override { _mediator = std::move(mediator); }

    // --- sends -------------------------------------------------------------------------------
    void ResetAllPlayersPosition() override;
    void RpcRedirectToGameRestart() override;
    void RpcGameRestartAfterRoundComplete() override;
    void LogRoundLimitReachedEvent() override;
    void RpcSetPlayersPosition(int id, int positionIndex) override;
    void RpcRestartGame() override;
    void SendGameStartMessage() override;
    void RpcStartGame() override;
    void SendRemainingTime(int seconds) override;
    void SendTeamCards(int teamId, int remainingCards) override;

    // --- received: forwarded to the mediator ---------------------------------------------------
    void TeamCardsReceived(int teamId, int remainingCards) override;
    void RpcGameRestartAfterRoundCompleteReceived() override;
    void ResetAllPlayersPositionReceived() override;
    void RpcRedirectToGameRestartReceived() override;
    void LogRoundLimitReachedEventReceived() override;
    void RpcSetPlayersPositionReceived(int id, int positionIndex) override;
    void RpcRestartGameReceived() override;
    void SendGameStartMessageReceived() override;
    void RpcStartGameReceived() override;
    void ReceiveRemainingTime(int seconds) override;

    // --- arrivals of the room's calls ----------------------------------------------------------
    /// "RpcStartGameMethod": only from the master client (or the master just replaced).
    void RpcStartGameMethod(const engine::relay::MessageInfo& info);
    /// "RpcSetPlayersPositionMethod": from any member; an index outside the spawn points is ignored.
    void RpcSetPlayersPositionMethod(const engine::relay::MessageInfo& info, int id, int positionIndex);
    /// "RpcRestartGameMethod": from any member.
    void RpcRestartGameMethod(const engine::relay::MessageInfo& info);
    /// "RpcGameRestartAfterRoundCompleteMethod": from any member.
    void RpcGameRestartAfterRoundCompleteMethod(const engine::relay::MessageInfo& info);
    /// "SendRemainingTimeMethod": only from the master client.
    void SendRemainingTimeMethod(const engine::relay::MessageInfo& info, int seconds);
    /// "TeamCardsReceived" as a call: only from the master client.
    void TeamCardsReceived(const engine::relay::MessageInfo& info, int teamId, int remainingCards);

    /// Registers the arrivals above with the relay client's method table, once.
    static bool RegisterRelayMethods();

private:
    /// This device decides for the room: it is the master client.
    bool IsAuthority() const;

    std::shared_ptr<GameManagerMediator> _mediator;
};

/// The controller's LAN twin; its network identity belongs to the server. It keeps no
/// synchronised variables: every message is a client call from the host.
class GameManagerLokar : public net::LanTwin<GameManagerLokar>, public IGameManagerParticipant {
public:
    static constexpr std::string_view kClassName = "GameManagerLokar";
    static constexpr std::uint8_t kChannel = 4;

    const std::shared_ptr<GameManagerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<GameManagerMediator> mediator) override { _mediator = std::move(mediator); }

    // --- sends -------------------------------------------------------------------------------
    void ResetAllPlayersPosition() override;
    void RpcRedirectToGameRestart() override;
    void RpcGameRestartAfterRoundComplete() override;
    void LogRoundLimitReachedEvent() override;
    void RpcSetPlayersPosition(int id, int positionIndex) override;
    void RpcRestartGame() override;
    void SendGameStartMessage() override;
    void RpcStartGame() override;
    void SendRemainingTime(int seconds) override;
    void SendTeamCards(int teamId, int remainingCards) override;

    // --- received: forwarded to the mediator ---------------------------------------------------
    void TeamCardsReceived(int teamId, int remainingCards) override;
    void RpcGameRestartAfterRoundCompleteReceived() override;
    void ResetAllPlayersPositionReceived() override;
    void RpcRedirectToGameRestartReceived() override;
    void LogRoundLimitReachedEventReceived() override;
    void RpcSetPlayersPositionReceived(int id, int positionIndex) override;
    void RpcRestartGameReceived() override;
    void SendGameStartMessageReceived() override;
    void RpcStartGameReceived() override;
    void ReceiveRemainingTime(int seconds) override;

    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    // --- client call bodies: run on every client, the host's own included -----------------------
    void RpcStartGameMethod();
    void RpcSetPlayersPositionMethod(int id, int positionIndex);
    void RpcRestartGameMethod();
    void RpcGameRestartAfterRoundCompleteMethod();
    void RpcSendRemainingTimeMethod(int seconds);
    void RpcSendTeamCards(int teamId, int remainingCards);

    static inline const net::ClientCall<&GameManagerLokar::RpcStartGameMethod> rpcStartGame{"RpcStartGameMethod"};
    static inline const net::ClientCall<&GameManagerLokar::RpcSetPlayersPositionMethod> rpcSetPlayersPosition{
        "RpcSetPlayersPositionMethod"};
    static inline const net::ClientCall<&GameManagerLokar::RpcRestartGameMethod> rpcRestartGame{"RpcRestartGameMethod"};
    static inline const net::ClientCall<&GameManagerLokar::RpcGameRestartAfterRoundCompleteMethod>
        rpcGameRestartAfterRoundComplete{"RpcGameRestartAfterRoundCompleteMethod"};
    static inline const net::ClientCall<&GameManagerLokar::RpcSendRemainingTimeMethod> rpcSendRemainingTime{
        "RpcSendRemainingTimeMethod"};
    static inline const net::ClientCall<&GameManagerLokar::RpcSendTeamCards> rpcSendTeamCards{"RpcSendTeamCards"};

private:
    std::shared_ptr<GameManagerMediator> _mediator;
};

}  // namespace match
