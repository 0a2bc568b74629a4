#pragma once
// match::DataManager: the holder of the current match settings, reached through Instance from the
// menu and from the maze scene. Settings that arrive from a relay room or the LAN host are copied
// into the one record every reader holds.

#include <string>
#include <string_view>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/match/game_start_data.h"
#include "game/net/network_manager.h"

namespace match {

class DataManager : public engine::Behaviour {
public:
    /// The first holder created; later ones keep their own record but are never read.
    static engine::Static<engine::Ref<DataManager>> Instance;

    GameStartData gameStartData;
    net::BroadcastData broadcastData;

    void Awake() override;

    /// The settings text of a relay room ("GSD") or of the LAN host. Text that cannot be read as
    /// settings leaves the current record as it is.
    void OnGameStartDataReceived(const std::string& text);
    /// Copies a received record into the current one. A maze name that is not one of the known
    /// mazes leaves the current maze; every other value is taken.
    void AssignGameStartData(const GameStartData& received);
};

}  // namespace match
