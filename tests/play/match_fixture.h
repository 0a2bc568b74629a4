#pragma once
// An offline match played through the driver, with the few reaches into the device's scene that
// a scenario needs beyond the driver's commands: keys held together, the local player's hub,
// the match controller and the way into the gate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/match/match_scene.h"
#include "daily_bonus_fixture.h"
#include "drive/driver.h"
#include "engine/core/clock.h"
#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/storage/preferences.h"
#include "engine/scene/object.h"
#include "game/bots/bot_brain.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/match/data_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/level/gate_controller.h"
#include "game/match/maze.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/damage_parameters.h"

namespace play {

using nlohmann::json;

/// Watches what the match hands the HUD: the round clocks it is asked to run (the HUD's own clock
/// tells the controller the seconds left and runs the end action) and the respawn a dead local
/// player is offered, which a test may press at once instead of waiting out the respawn panel's
/// countdown. It also counts the controller's round callbacks.
class HudStandIn : public engine::Behaviour {
public:
    float remaining = -1;  ///< seconds left on the HUD's round clock; negative before a round
    float roundSeconds = 0;
    int roundStarts = 0;
    std::function<void()> endAction;
    std::function<void()> respawn;
    bool respawnAllowed = false;
    int localDeaths = 0;
    int freezeStarts = 0, freezePassed = 0, roundEnds = 0, restarts = 0;
    std::vector<bool> wins;

    void Update() override {
        frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
        if (roundStarts > 0 && menu && menu->inGamePlayui)
            remaining = static_cast<float>(menu->inGamePlayui->remainingTime.TotalSeconds());
    }
};

/// Marks the first-run menu tour done on the driver's current device before its menu wakes, as
/// the `match` short cut does: for scenarios about the menu's ordinary roads.
inline void SkipFirstRunTour(drive::Driver& driver) {
    engine::DeviceScope scope(driver.Current());
    driver.Current().Prefs().SetInt("Tutorial", 1);
}

class MatchRun {
public:
    MatchRun() = default;
    /// A run whose frames are 1/fps seconds long.
    explicit MatchRun(float fps) : driver(drive::Options{.fps = fps}) {}
    /// A run with its own driver options (the seed, say).
    explicit MatchRun(drive::Options options) : driver(std::move(options)) {}

    drive::Driver driver{{}};
    /// Waits close the daily-bonus panel as it shows (daily_bonus_fixture.h); off for a scenario
    /// about the panel itself.
    bool closeDailyBonus = true;

    /// Runs a driver command; a failed one (a fault among them) fails the test.
    json Run(const std::string& line) {
        drive::Reply r = driver.Run(line);
        EXPECT_TRUE(r.ok) << line << ": " << r.json;
        return json::parse(r.json);
    }
    json State() { return Run("state"); }
    /// The widgets a player can see now: name, text, screen rectangle, pressable.
    json Widgets() { return Run("ui")["widgets"]; }
    /// Whether a widget of that name is visible.
    bool Visible(const std::string& name) {
        const json widgets = Widgets();
        return std::any_of(widgets.begin(), widgets.end(), [&](const json& w) { return w["name"] == name; });
    }
    /// Whether a visible widget of that name can be pressed.
    bool Pressable(const std::string& name) {
        const json widgets = Widgets();
        return std::any_of(widgets.begin(), widgets.end(),
                           [&](const json& w) { return w["name"] == name && w["pressable"].get<bool>(); });
    }
    /// Taps the widget once it can be pressed; fails the test when it cannot within `limit` seconds.
    void TapWhenReady(const std::string& name, double limit = 10) {
        ASSERT_TRUE(RunUntil([&] { return Pressable(name); }, limit)) << name << " cannot be pressed";
        Run("tap " + name);
    }
    /// Whether a visible widget shows `text`.
    bool Shows(const std::string& text) {
        const json widgets = Widgets();
        return std::any_of(widgets.begin(), widgets.end(), [&](const json& w) { return w["text"] == text; });
    }

    /// The state's players by id.
    std::map<int, json> PlayersById() {
        std::map<int, json> out;
        const json state = State();
        for (const auto& p : state["players"]) out[p["id"].get<int>()] = p;
        return out;
    }

    /// Runs game time in steps of `step` until `done` holds; false after `limit` seconds.
    template <class F>
    bool RunUntil(F done, double limit, double step = 0.1) {
        const std::string wait = "wait " + std::to_string(step);
        for (double waited = 0; waited < limit; waited += step) {
            if (done()) return true;
            if (closeDailyBonus) CloseDailyBonus(driver);
            Run(wait);
        }
        return done();
    }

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

    engine::Ref<HudStandIn> hud;

    /// The match's own bots take the ids 1 to 7, the local player the id after them.
    static constexpr int kBots = 7;
    static constexpr int kLocalId = 8;

    /// Starts an offline match and waits until the match controller has its local player, who
    /// comes after the match's seven bots. With `roundMinutes` the match settings' round time is
    /// set first; `bots` of the match's bots, from id 1, must be registered by then.
    bool Start(const std::string& maze, const std::string& mode, int roundMinutes = 0, int bots = 0) {
        if (roundMinutes > 0) {
            engine::DeviceScope scope(driver.Current());
            content::matchscene::EnsureKeptServices();
            match::DataManager::Instance.Get()->gameStartData.SetRoundTime(roundMinutes);
        }
        drive::Reply r = driver.Run("match " + maze + " " + mode);
        EXPECT_TRUE(r.ok) << r.json;
        if (!r.ok || !InstallHud()) return false;
        for (double waited = 0; r.ok && waited < 20; waited += 0.5) {
            if (!Local().is_null()) return HasBots(bots);
            r = driver.Run("wait 0.5");
            EXPECT_TRUE(r.ok) << r.json;
        }
        return false;
    }

    /// Whether the bots 1 to `count` are registered with the match controller.
    bool HasBots(int count) {
        engine::DeviceScope scope(driver.Current());
        for (int id = 1; id <= count; ++id) {
            player::PlayerManager* bot = Hub(id);
            EXPECT_TRUE(bot && bot->IsAI()) << "no bot " << id;
            if (!bot || !bot->IsAI()) return false;
        }
        return true;
    }

    /// Holds bot `id` where it stands and lets it notice nobody: its senses, brain and agent stop.
    /// Unless `armed`, its aim and gun are off too, so it never fires; an armed bot fires at what
    /// the test hands it.
    void Still(int id, bool armed = false) {
        engine::DeviceScope scope(driver.Current());
        player::PlayerManager* bot = Hub(id);
        ASSERT_TRUE(bot) << "no bot " << id;
        if (auto* senses = bot->GetComponent<bots::TargetScript>()) senses->StopTargetSearching();
        auto* brain = bot->GetComponent<bots::BaseScript>();
        ASSERT_TRUE(brain) << "bot " << id << " has no brain";
        if (brain->navI) brain->navI->DisableAgent();
        brain->RemoveMyTarget();
        brain->EndEngage();
        brain->SetEnabled(false);
        if (armed) return;
        if (auto* gun = bot->GetComponent<bots::GunScript>()) gun->SetEnabled(false);
        if (auto* aim = bot->GetComponent<bots::RotateToAimGunScript>()) aim->SetEnabled(false);
    }
    /// Every bot of the match stands still and never fires: for scenarios about something else.
    void StillBots() {
        for (int id = 1; id <= kBots; ++id) Still(id);
    }
    /// Every bot from `from` on is taken out of the scene.
    void RemoveBotsFrom(int from) {
        engine::DeviceScope scope(driver.Current());
        for (int id = from; id <= kBots; ++id)
            if (player::PlayerManager* bot = Hub(id)) bot->Object().SetActive(false);
    }

    /// Holds every key of `keys` together for `seconds`, then lets them go.
    void Hold(std::initializer_list<const char*> keys, float seconds) {
        Push(keys, true);
        Run("wait " + std::to_string(seconds));
        Push(keys, false);
        Run("wait " + std::to_string(1.f / 60));
    }

    player::PlayerManager* Hub(int id) {
        match::GameManager* c = Controller();
        return c ? c->GetPlayerOfId(id) : nullptr;
    }

    /// One hit of `raw` weapon damage on player `target` from player `shooter` (-1: nobody).
    void Hit(int target, int shooter, float raw, bool head = false,
             weapons::DamageParameters::DamageType type = weapons::DamageParameters::DamageType::bullet) {
        {
            engine::DeviceScope scope(driver.Current());
            player::PlayerManager* victim = Hub(target);
            ASSERT_TRUE(victim) << "no player " << target;
            weapons::DamageParameters hit;
            hit.damage = raw;
            hit.detectedAccessoryNo = head ? weapons::DamageParameters::kHeadAccessoryNo : 1;
            hit.damageType = type;
            if (player::PlayerManager* from = shooter >= 0 ? Hub(shooter) : nullptr)
                hit.originalSource = &from->GetTransform();
            victim->Damage(hit);
        }
        Run("wait 0.05");
    }

    /// Hits until the target is dead; false when 100 hits did not kill it.
    bool Kill(int target, int shooter, bool head = false) {
        for (int i = 0; i < 100; ++i) {
            if (!Alive(target)) return true;
            Hit(target, shooter, 200, head);
        }
        return !Alive(target);
    }

    bool Alive(int id) {
        engine::DeviceScope scope(driver.Current());
        player::PlayerManager* p = Hub(id);
        return p && p->IsAlive();
    }
    float Health(int id) {
        engine::DeviceScope scope(driver.Current());
        player::PlayerManager* p = Hub(id);
        return p && p->playerHealth ? p->playerHealth->Health() : -1;
    }

    match::GameManager* Controller() { return match::GameManager::Instance.Get().Get(); }
    player::PlayerManager* LocalHub() {
        match::GameManager* c = Controller();
        return c ? c->LocalPlayer() : nullptr;
    }

    /// The view's own camera: the enabled one of the local player that draws the world.
    engine::Camera* ViewCamera() {
        player::PlayerManager* me = LocalHub();
        if (!me) return nullptr;
        for (engine::Camera* c : me->Object().GetComponentsInChildren<engine::Camera>())
            if (c->Enabled() && c->Object().Name() != "WeaponCamera") return c;
        return nullptr;
    }

    /// Player `id` stands under the cross-hair, `distance` ahead of the player on its floor (and
    /// `side` to its right), facing the player.
    void PlaceInFront(int id, float distance, float side = 0) {
        engine::DeviceScope scope(driver.Current());
        player::PlayerManager* me = LocalHub();
        player::PlayerManager* bot = Hub(id);
        engine::Camera* eye = ViewCamera();
        ASSERT_TRUE(me && bot && eye);
        engine::Transform& t = me->GetTransform();
        const engine::Ray aim = eye->ViewportPointToRay({0.5f, 0.5f, 0});
        // Along the ray until the point is `distance` from the player across the floor.
        engine::Vector3 flat = aim.direction;
        flat.y = 0;
        engine::Vector3 behind = t.Position() - aim.origin;
        behind.y = 0;
        const float along = engine::Vector3::Dot(behind, flat.Normalized()) + distance;
        engine::Vector3 at = aim.origin + aim.direction * (along / flat.Magnitude()) + t.Right() * side;
        at.y = t.Position().y;
        bot->GetTransform().SetPositionAndRotation(at, engine::Quaternion::LookRotation(-t.Forward()));
    }

    /// Puts the local player into the maze's gate trigger.
    void WalkIntoTheGate() {
        engine::DeviceScope scope(driver.Current());
        auto gates = engine::FindObjectsOfType<match::GateController>();
        ASSERT_EQ(gates.size(), 1u);
        engine::Transform& gate = gates[0]->GetTransform();
        engine::Transform* trigger = gate.Parent() ? gate.Root().Find("GateTrigger") : gate.Find("GateTrigger");
        if (!trigger)
            for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>())
                if (c->CompareTag("Gate")) trigger = &c->GetTransform();
        ASSERT_TRUE(trigger);
        engine::Vector3 at = trigger->Position();
        at.y -= 1.7f;
        LocalHub()->GetTransform().SetPosition(at);
    }

    /// Runs the round clock out now: the HUD's clock starts again at zero with the round's end.
    void RunOutTheClock() {
        engine::DeviceScope scope(driver.Current());
        frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
        ASSERT_TRUE(menu && menu->inGamePlayui && hud && hud->endAction) << "no round clock runs";
        menu->inGamePlayui->StartRoundTimeCountDown(0, hud->endAction);
    }

private:
    /// Waits for the controller and the mode's rules, then puts the HUD stand-in in the scene.
    bool InstallHud() {
        for (int frames = 0; frames < 60; ++frames) {
            {
                engine::DeviceScope scope(driver.Current());
                match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
                match::GameManager* controller = Controller();
                if (controller && modes && modes->gameModeBehaviourContext->gameModeBehaviour) {
                    HudStandIn& stand = engine::SceneObject::Create("HudStandIn").AddComponent<HudStandIn>();
                    hud = &stand;
                    engine::Ref<HudStandIn> ref(stand);
                    modes->RegisterMethods(
                        [ref](float seconds, const std::function<void()>& end) {
                            if (!ref) return;
                            ref->remaining = ref->roundSeconds = seconds;
                            ref->endAction = end;
                            ++ref->roundStarts;
                        },
                        [ref](const std::function<void()>& respawn, bool allowed) {
                            if (!ref) return;
                            // Pressed by the test: the respawn panel closes as after its countdown.
                            ref->respawn = [respawn] {
                                frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
                                if (menu && menu->inGamePlayui && menu->inGamePlayui->respawningUiPanel)
                                    menu->inGamePlayui->respawningUiPanel->DisableInUi();
                                if (respawn) respawn();
                            };
                            ref->respawnAllowed = allowed;
                            ++ref->localDeaths;
                        });
                    controller->freezeTimeStart.Add([ref] {
                        if (ref) ++ref->freezeStarts;
                    });
                    controller->freezeTimePassed.Add([ref] {
                        if (ref) ++ref->freezePassed;
                    });
                    controller->roundLimitReached.Add([ref] {
                        if (ref) ++ref->roundEnds;
                    });
                    controller->winMission.Add([ref](bool won) {
                        if (ref) ref->wins.push_back(won);
                    });
                    match::GameManager::gameRestart->Add([ref] {
                        if (ref) ++ref->restarts;
                    });
                    return true;
                }
            }
            driver.Advance(1.f / 60);
        }
        ADD_FAILURE() << "no match controller or game mode rules";
        return false;
    }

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

/// From the logo to quick play's deathmatch on the current phone: the language, the dashboard, the
/// battle screen, quick play and its mode.
inline void QuickPlayDeathMatch(MatchRun& run) {
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("OkButton"); }, 15)) << "the language box";
    run.Run("tap English");
    run.Run("tap OkButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 40)) << "the dashboard";
    run.Run("wait 2");
    run.Run("tap BattleButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("QuickPlayButton"); }, 5));
    run.Run("tap QuickPlayButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("DeathMatchButton"); }, 5));
    run.Run("tap DeathMatchButton");
}

inline double Flat(const json& a, const json& b) {
    const double dx = a[0].get<double>() - b[0].get<double>(), dz = a[2].get<double>() - b[2].get<double>();
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace play
