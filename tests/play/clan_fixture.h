#pragma once
// What the clan scenarios share: the real services, devices that play against them, waiting while
// game time and the server's real time move on, and the clan the game holds for the player.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/device.h"
#include "game/clans/clan_manager.h"
#include "match_fixture.h"
#include "online_services.h"
#include "signed_in.h"

namespace play {

class ClanPlay : public ::testing::Test {
protected:
    OnlineServices online;
    MatchRun run{online.Options()};

    /// Game time and the server's real time both move on, in steps of 0.1 s.
    bool Until(const std::function<bool()>& done, double seconds = 20) {
        return UntilOnline(run, done, seconds, 0.1, std::chrono::milliseconds(3));
    }
    /// What the current device's game holds as the player's clan; empty when none.
    std::string ClanId() {
        engine::DeviceScope scope(run.driver.Current());
        clans::ClanManager* clan = clans::ClanManager::Instance.Get().Get();
        return clan ? clan->MyClanId().value_or(std::string()) : std::string();
    }
};

}  // namespace play
