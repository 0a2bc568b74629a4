#pragma once
// What the clan scenarios share: the real services, devices that play against them through the
// screens (screen_play.h), and the clan the game holds for the player.

#include <string>

#include "engine/core/device.h"
#include "game/clans/clan_manager.h"
#include "match_fixture.h"
#include "online_services.h"
#include "screen_play.h"

namespace play {

class ClanPlay : public ScreenPlay {
protected:
    OnlineServices online;
    MatchRun run{online.Options()};

    MatchRun& Play() override { return run; }
    /// What the current device's game holds as the player's clan; empty when none.
    std::string ClanId() {
        engine::DeviceScope scope(Device());
        clans::ClanManager* clan = clans::ClanManager::Instance.Get().Get();
        return clan ? clan->MyClanId().value_or(std::string()) : std::string();
    }
};

}  // namespace play
