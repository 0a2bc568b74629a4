#pragma once
// Three devices of the real game driven together through their menus into one networked match:
// a LAN game that the first device hosts and the others find by broadcast on loopback, or quick
// play on a relay. The fixture reads every device's own view of the match, so that a test can
// check that the devices agree.
//
//   Squad squad;                       // "main", "b", "c"
//   squad.ToDashboards();
//   squad.HostAndJoinOnLan();          // or squad.QuickPlay() with a relay named in the options
//   squad.Hit("c", "b", 40);           // a shot of b hits c, replayed on every device
//
// The sockets run on wall time and the devices on a virtual clock; Pace keeps the virtual clock
// from running ahead of the wall clock, so that messages delayed on purpose arrive in game time.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "daily_bonus_fixture.h"
#include "drive/driver.h"
#include "engine/core/device.h"
#include "engine/net/reachability.h"
#include "engine/net/relay.h"
#include "engine/storage/preferences.h"
#include "game/bots/bot_brain.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/game_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/network_discovery.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/damage_parameters.h"
#include "programs.h"

namespace play {

using nlohmann::json;

class Squad {
public:
    /// What each device saw of the round: the controller's round callbacks.
    struct Seen {
        int roundEnds = 0, restarts = 0;
        std::vector<bool> wins;
    };

    const std::vector<std::string> names{"main", "b", "c"};

    explicit Squad(drive::Options options = {}) : driver(std::move(options)) {
        for (const std::string& name : names) {
            Use(name);
            // The scenarios play the menu's ordinary roads, past the first-run tour.
            driver.Current().Prefs().SetInt("Tutorial", 1);
            // Loopback is this machine's only network here; the menus want a local one.
            engine::net::Reachability::Of(driver.Current())
                .SetState(engine::net::NetworkReachability::ReachableViaLocalAreaNetwork);
        }
    }

    drive::Driver driver;
    /// Where a joiner connects to reach the host: the host's own port unless a test puts a bad
    /// link in between.
    std::function<std::uint16_t(std::uint16_t hostPort)> lanRoute = [](std::uint16_t port) { return port; };

    void Use(const std::string& device) {
        if (current_ == device) return;
        drive::Reply r = driver.Run("device " + device);
        EXPECT_TRUE(r.ok) << r.json;
        current_ = device;
    }
    /// Runs a command on that device; a failed one (a fault on any device among them) fails the test.
    json On(const std::string& device, const std::string& line) {
        Use(device);
        drive::Reply r = driver.Run(line);
        EXPECT_TRUE(r.ok) << device << ": " << line << ": " << r.json;
        return r.ok ? json::parse(r.json) : json::object();
    }
    /// Runs `seconds` of game time on every device; once `paced`, game time runs at most
    /// kPaceFactor times as fast as the wall clock.
    void Pace(double seconds) {
        const auto start = std::chrono::steady_clock::now();
        for (double done = 0; done < seconds; done += kStep) {
            On(current_, "wait " + std::to_string(kStep));
            if (paced)
                std::this_thread::sleep_until(start + std::chrono::duration<double>((done + kStep) / kPaceFactor));
        }
    }
    /// Game time keeps near wall time: for links that delay on purpose. A delayed message then
    /// takes at most a few frames more of game time than it would on a real network.
    bool paced = false;
    static constexpr double kPaceFactor = 2;
    /// Paces until `done` holds; false after `limit` seconds of game time.
    bool Until(const std::function<bool()>& done, double limit) {
        for (double waited = 0; waited < limit; waited += kStep) {
            if (done()) return true;
            if (::testing::Test::HasFailure()) return false;
            Pace(kStep);
        }
        return done();
    }

    bool Pressable(const std::string& device, const std::string& name) {
        const json ui = On(device, "ui");
        const json widgets = ui.value("widgets", json::array());
        for (const json& w : widgets)
            if (w["name"] == name && w["pressable"].get<bool>()) return true;
        return false;
    }
    bool ShowsEnding(const std::string& device, const std::string& tail) {
        const json ui = On(device, "ui");
        const json widgets = ui.value("widgets", json::array());
        for (const json& w : widgets) {
            const std::string text = w["text"];
            if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
                return true;
        }
        return false;
    }
    /// Taps the widget once it can be pressed.
    void Tap(const std::string& device, const std::string& name, double limit = 10) {
        ASSERT_TRUE(Until([&] { return Pressable(device, name); }, limit)) << device << ": " << name;
        On(device, "tap " + name);
    }

    /// Every device from the game's start-up scene on a new profile to the dashboard.
    void ToDashboards() {
        for (const std::string& d : names) {
            ASSERT_TRUE(Until([&] { return Pressable(d, "OkButton"); }, 15)) << d << ": the language box";
            On(d, "tap English");
            On(d, "tap OkButton");
        }
        for (const std::string& d : names) {
            // A new profile's first day opens the daily-bonus panel over the dashboard.
            ASSERT_TRUE(Until(
                [&] {
                    Use(d);
                    CloseDailyBonus(driver);
                    return Pressable(d, "BattleButton");
                },
                40))
                << d << ": the dashboard";
        }
    }

    // ---- LAN ----

    /// The first device hosts a deathmatch, the others find it by broadcast and join; the host
    /// starts the match once all three are in its waiting room.
    void HostAndJoinOnLan() {
        const std::uint16_t broadcastPort = FreeUdpPort(), gamePort = FreeUdpPort();
        ASSERT_NE(broadcastPort, 0);
        for (const std::string& d : names) {
            Tap(d, "BattleButton");
            Tap(d, "LanButton");
            // The LAN dashboard is up: its lobby manager exists.
            ASSERT_TRUE(Until([&] { return Pressable(d, "HostButton"); }, 10)) << d << ": the LAN dashboard";
            engine::DeviceScope scope(Device(d));
            net::LobbyManager* lobby = net::LobbyManager::s_Singleton.Get().Get();
            ASSERT_TRUE(lobby && lobby->discovery) << d;
            // Loopback only, and a port and key of this process's own.
            lobby->discovery->broadcastAddress = "127.255.255.255";
            lobby->discovery->broadcastPort = broadcastPort;
            lobby->discovery->broadcastKey = 0x5100000 + ::getpid() % 0x100000;
            lobby->serverBindAddress = "127.0.0.1";
            lobby->networkPort = d == names[0] ? gamePort : lanRoute(gamePort);
        }
        // The host: its mode, its settings, create.
        Tap(names[0], "HostButton");
        Tap(names[0], "DeathMatch");
        Tap(names[0], "NextButton");
        Tap(names[0], "CreateButton");
        for (std::size_t i = 1; i < names.size(); ++i) {
            const std::string& d = names[i];
            Tap(d, "JoinButton");  // find a game
            ASSERT_TRUE(Until([&] { return ShowsEnding(d, "'s Host"); }, 10)) << d << " hears the host";
            Tap(d, "JoinButton");  // the host's row
        }
        ASSERT_TRUE(Until([&] { return WaitingRoomRows(names[0]) == 3; }, 15)) << "three in the host's waiting room";
        Tap(names[0], "PlayButton");
        if (::testing::Test::HasFatalFailure()) return;
        InMatch(3);
    }

    // ---- relay ----

    /// Every device presses quick play for a deathmatch, one after the other, each once the one
    /// before is in a room: two presses close together on a slow link would each find no room and
    /// open one of their own, as they would for players anywhere.
    void QuickPlay() {
        for (const std::string& d : names) {
            Tap(d, "BattleButton");
            Tap(d, "QuickPlayButton");
            Tap(d, "DeathMatchButton");
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_TRUE(Until(
                [&] {
                    engine::DeviceScope scope(Device(d));
                    return engine::relay::RelayClient::Of(engine::Device::Current()).InRoom();
                },
                30))
                << d << " in a room";
        }
        // Each device of a quick-play room adds a bot of its own.
        InMatch(6);
    }

    // ---- the match ----

    /// Each device's scene and the ids of the players it holds, for failure messages.
    std::string Overview() {
        std::string out;
        for (const std::string& d : names) {
            const json state = On(d, "state");
            out += d + ": " + state["scene"].dump() + " [";
            for (const json& p : state["players"]) out += " " + p["id"].dump();
            out += " ] ";
        }
        return out;
    }

    /// Waits until every device is in the match with `players` players, its own among them, and
    /// listens to each device's round callbacks.
    void InMatch(std::size_t players) {
        for (const std::string& d : names) {
            ASSERT_TRUE(Until(
                [&] {
                    StillBots();  // from their first frame, so that the counts are the test's alone
                    const json state = On(d, "state");
                    if (state["players"].size() != players) return false;
                    for (const json& p : state["players"])
                        if (p["local"].get<bool>()) return true;
                    return false;
                },
                60))
                << d << " in the match with " << players << " players: " << Overview();
        }
        for (const std::string& d : names) {
            engine::DeviceScope scope(Device(d));
            match::GameManager* controller = match::GameManager::Instance.Get().Get();
            ASSERT_TRUE(controller) << d;
            auto seen = std::make_shared<Seen>();
            seen_[d] = seen;
            controller->roundLimitReached.Add([seen] { ++seen->roundEnds; });
            controller->winMission.Add([seen](bool won) { seen->wins.push_back(won); });
            match::GameManager::gameRestart->Add([seen] { ++seen->restarts; });
        }
    }
    const Seen& SeenOn(const std::string& device) { return *seen_.at(device); }

    /// The id of the device's own player.
    int LocalId(const std::string& device) {
        const json state = On(device, "state");
        for (const json& p : state["players"])
            if (p["local"].get<bool>()) return p["id"];
        return 0;
    }
    /// The state's players of that device, by id.
    std::map<int, json> Players(const std::string& device) {
        std::map<int, json> out;
        const json state = On(device, "state");
        for (const json& p : state["players"]) out[p["id"].get<int>()] = p;
        return out;
    }
    /// What every device says of player `id`'s `field`; empty when a device has no such player.
    std::vector<json> Everywhere(int id, const std::string& field) {
        std::vector<json> out;
        for (const std::string& d : names) {
            auto players = Players(d);
            if (!players.count(id)) return {};
            out.push_back(players[id][field]);
        }
        return out;
    }
    /// Every device says the same of player `id`'s `field`, and it is `value`.
    bool AllSay(int id, const std::string& field, const json& value) {
        const std::vector<json> seen = Everywhere(id, field);
        return !seen.empty() && std::all_of(seen.begin(), seen.end(), [&](const json& v) { return v == value; });
    }
    /// Every device holds the same players with the same team, kills, deaths and life.
    bool Agree() {
        const auto first = Players(names[0]);
        for (std::size_t i = 1; i < names.size(); ++i) {
            const auto other = Players(names[i]);
            if (other.size() != first.size()) return false;
            for (const auto& [id, p] : first) {
                if (!other.count(id)) return false;
                // Health is not among them: other devices keep the owner's whole percent as it
                // arrives, and read it against their own maximum; only its reaching 0 counts.
                for (const char* field : {"name", "team", "kills", "deaths", "alive"})
                    if (other.at(id)[field] != p[field]) return false;
            }
        }
        return true;
    }

    /// The health that device's copy of player `id` holds: absolute on the owner's copy, the
    /// owner's last whole percent on the others.
    float StoredHealth(const std::string& device, int id) {
        engine::DeviceScope scope(Device(device));
        match::GameManager* controller = match::GameManager::Instance.Get().Get();
        player::PlayerManager* p = controller ? controller->GetPlayerOfId(id) : nullptr;
        return p && p->playerHealth ? p->playerHealth->_health : -1;
    }

    /// A shot of `shooter`'s player hits `target`'s player for `raw` weapon damage: as the shot
    /// is replayed on every device, each device's copy of the target is hit; only its owner's
    /// copy takes the damage.
    void Hit(const std::string& target, const std::string& shooter, float raw) {
        const int victimId = LocalId(target), shooterId = LocalId(shooter);
        for (const std::string& d : names) {
            engine::DeviceScope scope(Device(d));
            match::GameManager* controller = match::GameManager::Instance.Get().Get();
            ASSERT_TRUE(controller) << d;
            player::PlayerManager* victim = controller->GetPlayerOfId(victimId);
            player::PlayerManager* from = controller->GetPlayerOfId(shooterId);
            ASSERT_TRUE(victim && from) << d << " lacks player " << victimId << " or " << shooterId;
            weapons::DamageParameters hit;
            hit.damage = raw;
            hit.detectedAccessoryNo = 1;
            hit.damageType = weapons::DamageParameters::DamageType::bullet;
            hit.originalSource = &from->GetTransform();
            victim->Damage(hit);
        }
        Pace(kStep);
    }
    /// Hits until the target's own device sees it dead, then waits until every device does.
    bool Kill(const std::string& target, const std::string& shooter) {
        const int id = LocalId(target);
        // The owner's copy decides; the hits stop once it is dead.
        for (int i = 0; i < 40 && Players(target)[id]["alive"].get<bool>(); ++i) {
            Hit(target, shooter, 200);
            Pace(0.2);
        }
        if (Players(target)[id]["alive"].get<bool>()) return false;
        // Over a lossy link the death is a reliable message that can wait out several resends.
        return Until([&] { return AllSay(id, "alive", false); }, 30);
    }

    /// The bots of the match stand still and never fire on any device, and no player's gun fires
    /// on its own at whoever crosses its sight, so that the counts are the test's alone.
    void StillBots() {
        for (const std::string& d : names) {
            engine::DeviceScope scope(Device(d));
            match::GameManager* controller = match::GameManager::Instance.Get().Get();
            if (!controller) continue;
            controller->SetAutoFireOn(false);
            for (const auto& [uniqueId, ref] : controller->playerList) {
                player::PlayerManager* bot = ref.Get();
                if (!bot || !bot->IsAI()) continue;
                if (auto* senses = bot->GetComponent<bots::TargetScript>()) senses->StopTargetSearching();
                if (auto* brain = bot->GetComponent<bots::BaseScript>()) {
                    if (brain->navI) brain->navI->DisableAgent();
                    brain->RemoveMyTarget();
                    brain->EndEngage();
                    brain->SetEnabled(false);
                }
                if (auto* gun = bot->GetComponent<bots::GunScript>()) gun->SetEnabled(false);
                if (auto* aim = bot->GetComponent<bots::RotateToAimGunScript>()) aim->SetEnabled(false);
            }
        }
    }

    /// Moves every device's calendar, and with it the round clocks, on to `seconds` before the
    /// end of the first device's round; the clocks then run their last seconds as in play.
    void SkipToRoundEnd(double seconds) {
        double remaining = 0;
        {
            engine::DeviceScope scope(Device(names[0]));
            frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
            ASSERT_TRUE(menu && menu->inGamePlayui) << "no HUD";
            remaining = menu->inGamePlayui->remainingTime.TotalSeconds();
        }
        ASSERT_GT(remaining, seconds) << "the round is nearly over already";
        On(names[0], "skip " + std::to_string((remaining - seconds) / 3600));
    }

    engine::Device& Device(const std::string& device) {
        Use(device);
        return driver.Current();
    }

private:
    static constexpr double kStep = 0.05;  ///< seconds of game time between looks

    int WaitingRoomRows(const std::string& device) {
        int rows = 0;
        const json widgets = On(device, "ui").value("widgets", json::array());
        for (const json& w : widgets) rows += w["name"] == "LobbyPlayer";
        return rows;
    }

    std::string current_ = "main";
    std::map<std::string, std::shared_ptr<Seen>> seen_;
};

}  // namespace play
