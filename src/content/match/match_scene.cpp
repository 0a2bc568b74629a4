#include "content/match/match_scene.h"
#include "content/match/relay_match.h"

#include <algorithm>

#include "content/mazes/mazes.h"
#include "content/player/avatar_templates.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/net/lan.h"
#include "engine/net/relay.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/scene.h"
#include "game/bots/player_spawner.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/runtime_textures.h"
#include "game/foundation/utility.h"
#include "content/hud/match_hud.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "content/install.h"
#include "game/hud/mini_map.h"
#include "game/match/data_manager.h"
#include "game/match/event_register.h"
#include "game/match/game_manager.h"
#include "game/match/game_manager_twins.h"
#include "game/match/game_mode_injector.h"
#include "game/match/maze.h"
#include "game/match/prefab_manager.h"
#include "game/player/camera_manager.h"
#include "game/player/player_manager.h"
#include "game/player/top_view_camera_follow.h"
#include "game/services/aws_manager.h"
#include "game/weapons/gun_pickups.h"

namespace content::matchscene {

using engine::SceneObject;

namespace {

/// The loading set of the offline road.
constexpr int kMatchLoadingSet = 8;
/// The match controller's scene id in a LAN match scene ("<Maze>Lan"), the same on every device.
constexpr std::uint32_t kControllerSceneId = 1;

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

/// A kept object with one component, made when no instance exists yet.
template <class T>
T& Kept(engine::Static<engine::Ref<T>>& instance, const char* name) {
    if (T* held = instance.Get().Get()) return *held;
    auto& object = SceneObject::Create(name);
    engine::DontDestroyOnLoad(object);
    return object.AddComponent<T>();
}

/// The camera above the maze; inactive until the top view is chosen.
player::TopViewCameraFollow& TopViewCamera() {
    auto& object = SceneObject::Create("TopViewCamera");
    object.SetActive(false);
    object.GetTransform().SetPositionAndRotation({0, 60, 0}, engine::Quaternion::Euler(90, 0, 0));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 18;
    camera.farClipPlane = 200;
    auto& follow = object.AddComponent<player::TopViewCameraFollow>();
    follow.camera2D = &camera;
    return follow;
}

/// The spawner of offline matches (seven bots, then the player) and the bots' name table. A relay
/// room's scene holds one for the names alone.
void Spawner() { SceneObject::Create("PlayerSpawner").AddComponent<bots::PlayerSpawner>(); }

/// The templates of every avatar, handed to the prefab manager that prepares them.
void Templates() {
    match::PrefabManager* prefabs = match::PrefabManager::Instance.Get().Get();
    if (!prefabs) {
        auto& object = SceneObject::Create("PrefabManager");
        object.SetActive(false);
        prefabs = &object.AddComponent<match::PrefabManager>();
        auto& assets = engine::Device::Current().Assets();
        if (SceneObject* player = assets.LoadTemplate(avatar::kPlayerTemplate))
            prefabs->_playerPrefab = player->GetComponent<player::PlayerManager>();
        if (SceneObject* bot = assets.LoadTemplate(avatar::kBotTemplate))
            prefabs->_botPlayerPrefab = bot->GetComponent<player::PlayerManager>();
        prefabs->playerPrefabLoaded = true;
        object.SetActive(true);
    }
}

}  // namespace

void EnsureKeptServices(bool matchHud) {
    foundation::Constants::DefineGameLayers();
    // The start-up scene's own progress owner goes first, as on its road to the menu, so that the
    // kept one takes over before anything holds on to the one that goes with the scene.
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    foundation::DataManager* startUpProgress = foundation::DataManager::Instance.Get().Get();
    if (startUpProgress && scenes.ActiveOrNull() && scenes.ActiveName() == content::kStartScene &&
        startUpProgress->Object().GetScene() != &scenes.Kept())
        engine::DestroyImmediate(startUpProgress->Object());
    Kept(foundation::AudioManager::Instance, "AudioManager");
    // The cloud hub comes before the progress owner, which listens to it from its creation.
    if (!services::AWSManager::Instance.Get().Get()) {
        auto& cloud = SceneObject::Create("AWSManager");
        cloud.AddComponent<services::AWSCognitoDatabaseManager>();
        cloud.AddComponent<services::AWSManager>();
    }
    Kept(foundation::DataManager::Instance, "DataManager");
    Kept(foundation::PlayerTextureManager::Instance, "PlayerTextureManager");
    Kept(match::DataManager::Instance, "GameStartData");
    Kept(match::GameModeManager::Instance, "GameModeManager");
    Kept(weapons::GunPrefabManager::Instance, "GunPrefabManager");
    if (matchHud) content::matchhud::EnsureMatchHud();
    Templates();
}

void BuildMatchObjects(const std::string& sceneName) {
    EnsureKeptServices();
    // The maze comes up behind the loading screen; the controller takes it away once the local
    // player is in.
    if (frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get();
        loading && loading->loadingPanel && !loading->loadingPanel->Object().ActiveInHierarchy())
        loading->EnableLoadingScreen(true, nullptr, 0, 0, nullptr, kMatchLoadingSet, "");
    const bool lan = EndsWith(sceneName, "Lan");
    auto* maze = engine::FindObjectOfType<match::Maze>();

    auto& mazes = SceneObject::Create("MazeManager").AddComponent<match::MazeManager>();
    mazes.SetCurrentMaze(maze);
    mazes.currentMazeName = maze ? maze->mazeName : std::string();

    auto& cameras = SceneObject::Create("CameraManager").AddComponent<player::CameraManager>();
    cameras.playerCamera2D = &TopViewCamera();

    SceneObject::Create("GunPickupManager").AddComponent<weapons::GunPickupManager>();
    // Every transient weapon object (projectiles, effects, shells, dropped guns) comes from here.
    SceneObject::Create("Bullet").AddComponent<engine::Pool>().poolName =
        std::string(foundation::Constants::BulletPoolName);

    // The controller reads the maze's spawn points on its first frame and hides the minimap's
    // parent when it wakes.
    auto& minimap = content::matchhud::BuildMinimap(maze ? maze->mazeName : std::string());
    auto& controllerObject = SceneObject::Create("GameManager");
    controllerObject.SetActive(false);
    // The controller's twin belongs to the scene, so that its mediator finds it on waking: a view
    // of the room's own, or an object that the LAN host owns. An offline match has none.
    const bool online = EndsWith(sceneName, "Online");
    if (online) {
        controllerObject.AddComponent<engine::relay::RelayView>().viewId = kControllerViewId;
        controllerObject.AddComponent<match::GameManagerPhoton>();
    } else if (lan) {
        controllerObject.AddComponent<engine::lan::NetIdentity>().sceneId = kControllerSceneId;
        controllerObject.AddComponent<match::GameManagerLokar>();
    }
    auto& controller = controllerObject.AddComponent<match::GameManager>();
    controller.minimap = &minimap;
    controller.maze = maze;
    controller.defaultCameraMode = player::CameraMode::FPS;
    controllerObject.SetActive(true);

    SceneObject::Create("GameModeInjector").AddComponent<match::GameModeInjector>();
    // Connects the controller's round to the HUD, the scoreboard and the respawn panel.
    SceneObject::Create("GameManagerEventRegister").AddComponent<match::GameManagerEventRegister>();

    // A room's players announce themselves; only an offline match has the bot spawner.
    if (online) {
        BuildRelayMatchObjects();
    } else if (!lan) {
        Spawner();
    }
}

bool StartOfflineMatch(const std::string& mazeName, match::GameMode mode) {
    const auto& names = mazes::MazeNames();
    if (std::find(names.begin(), names.end(), mazeName) == names.end()) return false;
    if (mode == match::GameMode::None || mode == match::GameMode::FlagMode || mode == match::GameMode::BombMode)
        return false;
    EnsureKeptServices();
    match::GameModeManager::Instance.Get()->SetGameMode(mode);
    match::GameModeManager::Instance.Get()->UsingNetwork(false);
    match::DataManager::Instance.Get()->gameStartData.SetMazeName(mazeName);
    frontend::MainMenuManager& hub = content::matchhud::EnsureMatchHud();
    if (hub.mainmenuPanels.empty()) {
        foundation::Utility::LoadScene(mazeName, false);
        return true;
    }
    // From the menu: the offline road's scene change, with its way out.
    engine::Ref<frontend::MainMenuManager> menu(hub);
    hub.LoadSceneForGamePlay(
        mazeName,
        [menu] {
            if (menu) menu->EnterOfflineMatch();
        },
        kMatchLoadingSet);
    hub.SetBackButtonPressEvent(
        [menu] {
            if (menu) menu->LeaveOfflineMatch();
        },
        true);
    return true;
}

}  // namespace content::matchscene
