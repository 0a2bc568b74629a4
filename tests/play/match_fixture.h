#pragma once
// An offline match played through the driver, with the few reaches into the device's scene that
// a scenario needs beyond the driver's commands: keys held together, the local player's hub and
// the match controller.

#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "drive/driver.h"
#include "engine/core/device.h"
#include "engine/input/input.h"
#include "game/match/game_manager.h"
#include "game/player/player_manager.h"

namespace play {

using nlohmann::json;

class MatchRun {
public:
    drive::Driver driver{{}};

    /// Runs a driver command; a failed one (a fault among them) fails the test.
    json Run(const std::string& line) {
        drive::Reply r = driver.Run(line);
        EXPECT_TRUE(r.ok) << line << ": " << r.json;
        return json::parse(r.json);
    }
    json State() { return Run("state"); }

    /// The state's entry of the player with that name and id, or null.
    json Player(const std::string& name, int id) {
        const json state = State();
        for (const auto& p : state["players"])
            if (p["name"] == name && p["id"] == id) return p;
        return nullptr;
    }
    json Local() {
        const json state = State();
        for (const auto& p : state["players"])
            if (p["local"].get<bool>()) return p;
        return nullptr;
    }

    /// Starts an offline match and waits until the match controller has its local player.
    bool Start(const std::string& maze, const std::string& mode) {
        drive::Reply r = driver.Run("match " + maze + " " + mode);
        EXPECT_TRUE(r.ok) << r.json;
        for (double waited = 0; r.ok && waited < 20; waited += 0.5) {
            if (!Local().is_null()) return true;
            r = driver.Run("wait 0.5");
            EXPECT_TRUE(r.ok) << r.json;
        }
        return false;
    }

    /// Holds every key of `keys` together for `seconds`, then lets them go.
    void Hold(std::initializer_list<const char*> keys, float seconds) {
        Push(keys, true);
        Run("wait " + std::to_string(seconds));
        Push(keys, false);
        Run("wait " + std::to_string(1.f / 60));
    }

    match::GameManager* Controller() { return match::GameManager::Instance.Get().Get(); }
    player::PlayerManager* LocalHub() {
        match::GameManager* c = Controller();
        return c ? c->LocalPlayer() : nullptr;
    }

private:
    void Push(std::initializer_list<const char*> keys, bool down) {
        engine::DeviceScope scope(driver.Current());
        for (const char* key : keys) {
            engine::InputEvent e;
            e.kind = down ? engine::InputEvent::KeyDown : engine::InputEvent::KeyUp;
            e.key = key;
            engine::Input::Push(e);
        }
    }
};

inline double Flat(const json& a, const json& b) {
    const double dx = a[0].get<double>() - b[0].get<double>(), dz = a[2].get<double>() - b[2].get<double>();
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace play
