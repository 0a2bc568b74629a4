// The neighbouring subsystems' components stand on a device and answer the match and the player
// with their neutral values until their own work lands.

#include <gtest/gtest.h>

#include <memory>

#include "engine/fixture.h"
#include "game/bots/bot_brain.h"
#include "game/bots/enemy_manager.h"
#include "game/bots/player_spawner.h"
#include "game/bots/tutorial.h"
#include "game/economy/propack_timer.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_events.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/mini_map.h"
#include "game/hud/player_ui_manager.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/profile_pictures.h"
#include "game/lobby/ui_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/network_manager.h"
#include "game/net/transform_sync.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/damage_reduction_effect.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapons_input_trigger.h"

namespace neighbours_compile_test {

using namespace engine;
using enginetest::DeviceTest;

// Puts components of weapons, networking, HUD and bots on one object with no network session, and
// calls each of them. Several calls have no expectation of their own and only show that they get
// through in this bare setting.
TEST_F(DeviceTest, NeighbourComponentsStandOnAPlayerObjectAndAnswerNeutrally) {
    SceneObject& avatar = SceneObject::Create("Guest1");
    auto& weaponManager = avatar.AddComponent<weapons::WeaponManager>();
    auto& transformSync = avatar.AddComponent<::net::TransformSync>();
    auto& launcher = avatar.AddComponent<weapons::BasicLauncherShooter>();
    avatar.AddComponent<hud::PlayerUiManager>();
    avatar.AddComponent<hud::MiniMapItem>().OnPlayerDied();
    avatar.AddComponent<bots::TargetScript>().OnTeamAssigned(1, {2});

    // Offline and not a bot: the local player on the authority.
    EXPECT_TRUE(weaponManager.IsLocalPlayer());
    EXPECT_TRUE(weaponManager.IsServer());
    // The bot mark is kept by the weapon manager alone. It stops counting as the local player,
    // while the transform sync on the same object still answers that it is.
    weaponManager.SetIsAI(true);
    EXPECT_FALSE(weaponManager.IsLocalPlayer());
    EXPECT_TRUE(transformSync.IsLocalPlayer());
    EXPECT_TRUE(launcher.IsServer());

    EXPECT_EQ(weaponManager.GetDeathImpactForceOf(200), 40);
    EXPECT_FALSE(weaponManager.SupportsCameraMode(1, player::CameraMode::TopView)) << "a bot holds no such gun";
    // With no such gun the answer is -1 and not 0, so callers must treat a negative number as no
    // supported mode. The bot mark set above has to come first for this case.
    EXPECT_EQ(weaponManager.NoOfSupportedCameraModes(1), -1);
    int autoFires = 0;
    weaponManager.eventAutomaticFire.Add([&] { ++autoFires; });
    weaponManager.TriggerWeaponFire();
    EXPECT_EQ(autoFires, 1);
    transformSync.StartTransformDataTransmission();
    transformSync.OnPlayerDead();

    auto& laser = avatar.AddComponent<weapons::LaserBeam>();
    int disabled = 0;
    // The listener is added before the beam is switched off, since the event is raised by that
    // change; one switch must give one call.
    laser.scriptDisable.Add([&] { ++disabled; });
    laser.SetEnabled(false);
    EXPECT_EQ(disabled, 1);

    weapons::DamageParameters hit{12.5f, weapons::DamageParameters::kHeadAccessoryNo, 7, &avatar.GetTransform(),
                                  weapons::DamageParameters::DamageType::explosion};
    avatar.GetComponent<hud::PlayerUiManager>()->DamageTaken(hit, 10);
    // The record goes to the HUD with the avatar as its source, and the source is read back to
    // show that handling the hit leaves it in place.
    EXPECT_EQ(hit.originalSource.Get(), &avatar.GetTransform());

    weapons::DamageReductionEffectAfterKill afterKill;
    // The reduction is 25 here as below, but it takes effect only after a kill, so 80 comes back
    // unchanged.
    afterKill.Initialize(nullptr, 25, 5);
    EXPECT_FLOAT_EQ(afterKill.GetAffectedDamage(80), 80);  // no kill yet
    weapons::DamageReductionEffect reduction;
    reduction.Initialize(nullptr, 25, 0);
    // The second argument works as a percentage: 80 less 25 percent is 80 * 0.75 = 60. Here it
    // applies at once, with no kill needed.
    EXPECT_FLOAT_EQ(reduction.GetAffectedDamage(80), 60);

    // The test adds no enemy manager itself, so a result other than null means the accessor
    // provides one on demand.
    EXPECT_NE(bots::EnemyManager::Instance(), nullptr);
    EXPECT_FALSE(bots::PlayerSpawner::GetBotPlayerName().empty());
}

// Builds the lobby UI, the menu and the managers one after another with no frame in between, so
// the shared instances must be reachable as soon as their component has been added.
TEST_F(DeviceTest, MenuSideNeighboursAnswerTheMatch) {
    auto& ui = SceneObject::Create("lobby ui").AddComponent<lobby::UIManager>();
    ui.lan_PlayerListPanel = &SceneObject::Create("lan list").AddComponent<lobby::LANPlayerListPanel>();
    auto& menu = SceneObject::Create("menu").AddComponent<frontend::MainMenuManager>();
    menu.inGamePlayui = &SceneObject::Create("hud").AddComponent<hud::InGamePlayUi>();
    // The menu is given no link to the lobby UI, yet this call must switch off the lobby's LAN
    // player list; the in-game UI is linked first.
    menu.PlayerIsInGamePlayScene();
    EXPECT_FALSE(ui.lan_PlayerListPanel->Object().ActiveSelf());
    menu.inGamePlayui->ShowKillCount(3);

    auto& settings = SceneObject::Create("settings").AddComponent<lobby::GameManager>();
    EXPECT_EQ(lobby::GameManager::Instance.Get().Get(), &settings);
    settings.SetMazename("Bunker");
    EXPECT_EQ(settings.Mazename(), "Bunker");
    EXPECT_EQ(settings.roomtype, lobby::RoomType::Public);

    bool called = false;
    // The flag is captured by reference and read right after the call, which works because the
    // callback runs before GetProfilePicture returns. Callers must be ready for a null picture and
    // for a callback that comes at once.
    lobby::FBProfilePicture::GetProfilePicture("1234", [&](std::shared_ptr<Texture> picture) {
        called = true;
        EXPECT_EQ(picture, nullptr);
    });
    EXPECT_TRUE(called);  // not logged in: none at once

    auto& lobbyManager = SceneObject::Create("lan lobby").AddComponent<::net::LobbyManager>();
    EXPECT_EQ(::net::LobbyManager::s_Singleton.Get().Get(), &lobbyManager);
    auto* events = &SceneObject::Create("banners").AddComponent<hud::InGameEvents>();
    events->SetEventKill(4);
    // The counter is first raised to 4, so that the 0 read afterwards comes from the reset and not
    // from a fresh object's starting value.
    events->ResetAllValues();
    EXPECT_EQ(hud::InGameEvents::Instance.Get()->EventKill(), 0);
}

}  // namespace neighbours_compile_test
