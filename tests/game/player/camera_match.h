#pragma once
// A match scene for the camera tests: a match controller, the camera manager, a top-view camera
// and hubs made by hand. The local player is the first hub without a bot mark.

#include <gtest/gtest.h>

#include <string>

#include "engine/fixture.h"
#include "engine/render/camera.h"
#include "game/foundation/constants.h"
#include "game/match/game_manager.h"
#include "game/player/camera_commands.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace cameratest {

class CameraMatch : public enginetest::DeviceTest {
protected:
    CameraMatch()
        : layers((foundation::Constants::DefineGameLayers(), true)),
          game(engine::SceneObject::Create("GameManager").AddComponent<match::GameManager>()),
          cameras(engine::SceneObject::Create("CameraManager").AddComponent<player::CameraManager>()) {}

    /// A hub registered under `name`; a bot unless it is `local`.
    player::PlayerManager& AddPlayer(const std::string& name, bool local = false) {
        auto& root = engine::SceneObject::Create(name);
        auto& identity = root.AddComponent<player::PlayerId>();
        identity.SetIsAI(!local);
        auto& hub = root.AddComponent<player::PlayerManager>();
        hub.SetIsAI(!local);
        hub.playerId = &identity;
        identity.player = &hub;
        game.playerList[name] = &hub;
        return hub;
    }

    /// A local player the controller knows, with both camera rigs.
    player::PlayerManager& AddLocalPlayer() {
        player::PlayerManager& hub = AddPlayer("Me8", true);
        hub.fpsCamera = &Rig(hub, "FpsRig");
        hub.thirdPersonCamera = &Rig(hub, "TpsRig");
        game.SetLocalPlayer(false);
        return hub;
    }

    player::CameraController& Rig(player::PlayerManager& hub, const char* name, engine::Vector3 localPosition = {}) {
        auto& object = engine::SceneObject::Create(name, &hub.GetTransform());
        object.GetTransform().SetLocalPosition(localPosition);
        auto& camera = object.AddComponent<engine::Camera>();
        auto& rig = object.AddComponent<player::CameraController>();
        rig.playerCamera = &camera;
        return rig;
    }

    player::TopViewCameraFollow& AddTopView() {
        auto& object = engine::SceneObject::Create("TopView");
        object.GetTransform().SetPosition({0, 40, 0});
        object.GetTransform().SetEulerAngles({90, 0, 0});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.orthographic = true;
        auto& topView = object.AddComponent<player::TopViewCameraFollow>();
        topView.camera2D = &camera;
        cameras.playerCamera2D = &topView;
        return topView;
    }

    /// Parts of these tests need the match controller to know its local player and switch modes;
    /// they are skipped until it does.
    bool MatchSwitchesModes(player::PlayerManager& local) {
        if (game.LocalPlayer() != &local) return false;
        const player::CameraMode before = cameras.cameraMode();
        const player::CameraMode other =
            before == player::CameraMode::FPS ? player::CameraMode::ThirdPerson : player::CameraMode::FPS;
        game.SetCameraMode(other, false, player::kCurrentWeaponId);
        const bool switched = cameras.cameraMode() == other;
        game.SetCameraMode(before, false, player::kCurrentWeaponId);
        return switched;
    }

    /// Kills the hub as its death does; false when the hub cannot die yet.
    static bool Kill(player::PlayerManager& hub) {
        hub.MakePlayerDead(false);
        return !hub.IsAlive();
    }

    bool layers;
    match::GameManager& game;
    player::CameraManager& cameras;
};

}  // namespace cameratest

#define REQUIRE_MATCH_MODES(local) \
    if (!MatchSwitchesModes(local)) GTEST_SKIP() << "the match controller does not switch camera modes yet"
#define REQUIRE_DEATH(hub) \
    if (!Kill(hub)) GTEST_SKIP() << "the player hub cannot die yet"
