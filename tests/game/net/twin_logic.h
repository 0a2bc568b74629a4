#pragma once
// Logic components for the twins' tests: the real match controller and player hub, with the
// received operations they would act on replaced by a record of what arrived.

#include <string>
#include <vector>

#include "game/match/game_manager.h"
#include "game/player/player_manager.h"

namespace nettest {

/// The match controller, recording the start and the restart instead of playing them.
class RecordingController : public match::GameManager {
public:
    std::vector<std::string> got;

    void Start() override {}
    void RpcStartGameReceived() override { got.push_back("start"); }
    void RpcRestartGameReceived() override { got.push_back("restart"); }
    void RpcGameRestartAfterRoundCompleteReceived() override { got.push_back("restart after round"); }
    void TeamCardsReceived(int teamId, int remainingCards) override {
        got.push_back("cards " + std::to_string(teamId) + " " + std::to_string(remainingCards));
    }
};

/// The player hub without its start-up, recording what reaches it from the wire.
class RecordingHub : public player::PlayerManager {
public:
    std::vector<std::string> got;

    void Start() override {}
    void ReceiveKillCount(int n) override { got.push_back("kills " + std::to_string(n)); }
    void ReceiveDeathCount(int n) override { got.push_back("deaths " + std::to_string(n)); }
    void ReceiveHeadShotCount(int n) override { got.push_back("headshots " + std::to_string(n)); }
    void ReceivedAvailabilityMessage() override { got.push_back("available"); }
    void CrouchingReceived(bool start) override { got.push_back(start ? "crouch on" : "crouch off"); }
    void JumpReceived() override { got.push_back("jump"); }
    void ClimbingReceived(bool start) override { got.push_back(start ? "climb on" : "climb off"); }
    /// A respawn is recorded; the copy stays as it was.
    void RespawnPlayer() override { got.push_back("respawn"); }
};

}  // namespace nettest
