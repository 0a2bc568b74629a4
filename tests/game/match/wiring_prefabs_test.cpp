// Preparing the player and bot templates for each kind of play, the offline player's placement,
// the preloaded pools, and the injector's rules, camera commands and pickup link.

#include <memory>
#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/pool.h"
#include "game/bots/bot_brain.h"
#include "game/foundation/constants.h"
#include "game/match/game_mode_manager.h"
#include "game/match/prefab_manager.h"
#include "game/net/lobby_manager.h"
#include "game/player/camera_commands.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_injector.h"
#include "game/player/player_manager.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapons_input_trigger.h"

namespace wiring_prefabs_test {

namespace {

using player::PlayerManager;

/// What a prepared template holds of the parts the preparations add and remove.
struct Held {
    int initializers = 0;
    int agents = 0;
    int bases = 0;
    int brainParts = 0;  ///< aim, gun, animation and sound scripts
    int targets = 0;
    // The comparison covers all five counts, so a single EXPECT_EQ catches both a part left behind
    // and a part added twice.
    bool operator==(const Held&) const = default;
};

// Counts with GetComponents rather than looking up one part, because a single lookup cannot tell
// one component from two; a preparation that doubled a part shows here as 2 instead of 1.
Held HeldBy(const engine::SceneObject& root) {
    Held h;
    h.initializers = static_cast<int>(root.GetComponents<player::PlayerInitializer>().size());
    h.agents = static_cast<int>(root.GetComponents<engine::NavMeshAgent>().size());
    h.bases = static_cast<int>(root.GetComponents<bots::BaseScript>().size());
    // One script of each of the four kinds adds up to 4, the number the bot rows expect.
    h.brainParts = static_cast<int>(
        root.GetComponents<bots::RotateToAimGunScript>().size() + root.GetComponents<bots::GunScript>().size() +
        root.GetComponents<bots::AnimationScript>().size() + root.GetComponents<bots::SoundScript>().size());
    h.targets = static_cast<int>(root.GetComponents<bots::TargetScript>().size());
    return h;
}

// Keeps one manager and two separate templates. The preparations change a template in place and
// hand back its own hub, so the tests look at the template itself after each call.
class PrefabTest : public enginetest::DeviceTest {
protected:
    PrefabTest() {
        foundation::Constants::DefineGameLayers();
        prefabs = &engine::SceneObject::Create("PrefabManager").AddComponent<match::PrefabManager>();
        // The fixture owns both templates and the manager is only pointed at the hubs inside them,
        // so the templates have to live as long as a test asks for preparations.
        playerTemplate = MakeTemplate("Player", false);
        botTemplate = MakeTemplate("Bot", true);
        prefabs->_playerPrefab = playerTemplate->GetComponent<PlayerManager>();
        prefabs->_botPlayerPrefab = botTemplate->GetComponent<PlayerManager>();
    }

    /// A template with the hub, two participants, an eye and a bone collider; the bot's has a
    /// TargetScript.
    static std::unique_ptr<engine::SceneObject> MakeTemplate(const std::string& name, bool bot) {
        // The caller owns the returned root; the hub's links all point to components of this root
        // or to its children, which a copy of the template has to redirect to its own parts.
        auto root = engine::SceneObject::CreateTemplate(name);
        auto& hub = root->AddComponent<PlayerManager>();
        hub.playerId = &root->AddComponent<player::PlayerId>();
        hub.playerHealth = &root->AddComponent<player::PlayerHealth>();
        hub.weaponManager = &root->AddComponent<weapons::WeaponManager>();
        hub.playerBoneColliderManager = &root->AddComponent<player::PlayerBoneColliderManager>();
        // The spine is created before the eye and so becomes child 0 of the root. The bot wiring
        // test compares the aim script's spineBone with GetChild(0), so changing this order breaks
        // it.
        auto& spine = engine::SceneObject::Create("Spine", &root->GetTransform());
        hub.playerBoneColliderManager->boneColliders.push_back(&spine.AddComponent<engine::BoxCollider>());
        hub.eyeTransform = &engine::SceneObject::Create("Eye", &root->GetTransform()).GetTransform();
        // This script belongs to the template itself and is not one of the added brain parts,
        // which is why its count is still 1 after the bot scripts are removed.
        if (bot) root->AddComponent<bots::TargetScript>();
        return root;
    }

    // Reads the bot mark from the hub, the id and the health separately, so one participant left
    // with an old mark is noticed. The root must carry all three components, as they are used
    // without a null check.
    static std::vector<bool> Marks(const engine::SceneObject& root) {
        return {root.GetComponent<PlayerManager>()->IsAI(), root.GetComponent<player::PlayerId>()->IsAI(),
                root.GetComponent<player::PlayerHealth>()->IsAI()};
    }

    match::PrefabManager* prefabs = nullptr;
    std::unique_ptr<engine::SceneObject> playerTemplate, botTemplate;
};

TEST_F(PrefabTest, EveryPreparationLeavesExactlyTheComponentsOfItsRow) {
    using Get = PlayerManager* (*)(match::PrefabManager&);
    struct Row {
        const char* name;
        Get get;
        // Picks the template the getter works on. It is not the same as isBot: the tutorial enemy
        // is marked as a bot but is prepared from the player's template.
        bool botTemplate;
        // The numbers follow the field order of Held, so {1, 1, 1, 4, 1} reads as one initializer,
        // one agent, one base script, four brain scripts and one target script.
        Held held;
        bool isBot;
    };
    const Held initializerOnly{1, 0, 0, 0, 0};
    const Held none{};
    // Offline: neither a relay connection nor a LAN lobby, so every bot brain brings an initializer.
    const Row rows[] = {
        {"offline player", [](match::PrefabManager& m) { return m.GetOfflinePlayerPrefab(); }, false, initializerOnly,
         false},
        {"tutorial enemy", [](match::PrefabManager& m) { return m.GetTutorialAIPlayerPrefab(); }, false,
         initializerOnly, true},
        {"LAN player", [](match::PrefabManager& m) { return m.GetLanPlayerPrefab(); }, false, none, false},
        {"relay player", [](match::PrefabManager& m) { return m.GetOnlinePlayerPrefab(); }, false, none, false},
        {"offline bot",
         [](match::PrefabManager& m) { return m.GetOfflineBotPlayerPrefab(); },
         true,
         {1, 1, 1, 4, 1},
         true},
        {"relay bot",
         [](match::PrefabManager& m) { return m.GetOnlineBotPlayerPrefab(); },
         true,
         {1, 1, 1, 4, 1},
         true},
        {"LAN bot", [](match::PrefabManager& m) { return m.GetLanBotPlayerPrefab(); }, true, {1, 1, 1, 4, 1}, true},
    };
    // Each row twice and after every other row: a preparation replaces the last and never doubles.
    for (const Row& previous : rows) {
        // Seven rows against seven give 49 ordered pairs, each row after itself included. For
        // example, the relay player after the offline player must bring the initializers on the
        // shared player template from 1 back to 0.
        for (const Row& row : rows) {
            previous.get(*prefabs);
            PlayerManager* prepared = row.get(*prefabs);
            // The result of this repeated call is the one checked: with the row already prepared,
            // a bot's four brain scripts must still be 4 and not 8.
            prepared = row.get(*prefabs);
            engine::SceneObject& expected = row.botTemplate ? *botTemplate : *playerTemplate;
            // The getter returns the hub of the template itself, not of a copy, so whoever
            // instantiates it must do so before the next preparation changes the same template.
            ASSERT_EQ(prepared, expected.GetComponent<PlayerManager>()) << row.name;
            EXPECT_EQ(prefabs->_player.Get(), prepared) << row.name;
            Held wanted = row.held;
            if (row.botTemplate) wanted.targets = 1;  // the bot template's own, never touched
            EXPECT_EQ(HeldBy(expected), wanted) << row.name << " after " << previous.name;
            // The hub, the id and the health must agree, so the wanted value is the row's one flag
            // repeated three times. This also shows that a mark set by the previous row is cleared
            // again.
            EXPECT_EQ(Marks(expected), std::vector<bool>(3, row.isBot)) << row.name << " after " << previous.name;
        }
    }
}

// Prepares the bot once, checks its links, copies it and only then strips the template. The copy
// has to come before the stripping, since the last check is that an existing instance is not
// touched by it.
TEST_F(PrefabTest, TheBotBrainIsWiredAndItsInstancesCarryIt) {
    PlayerManager* bot = prefabs->GetOfflineBotPlayerPrefab();
    engine::SceneObject& root = bot->Object();
    auto* agent = root.GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->acceleration, 30);
    EXPECT_EQ(agent->angularSpeed, 100000);
    EXPECT_EQ(agent->stoppingDistance, 30);
    auto* base = root.GetComponent<bots::BaseScript>();
    auto* aim = root.GetComponent<bots::RotateToAimGunScript>();
    // The parts refer to one another: the target script to the base script, the base script to the
    // hub and the aim script. A link left empty or pointing elsewhere would not show in the
    // counts, so each is compared by address.
    EXPECT_EQ(root.GetComponent<bots::TargetScript>()->myAIBaseScript.Get(), base);
    EXPECT_EQ(root.GetComponent<bots::TargetScript>()->eyeTransform.Get(), bot->eyeTransform.Get());
    EXPECT_EQ(base->playerManager.Get(), bot);
    EXPECT_EQ(base->headLookScript.Get(), aim);
    EXPECT_EQ(aim->spineBone.Get(), &root.GetTransform().GetChild(0));
    EXPECT_EQ(root.GetComponent<bots::AnimationScript>()->myAIBodyTransform.Get(), &root.GetTransform());
    EXPECT_EQ(root.GetComponent<player::PlayerInitializer>()->player.Get(), bot);

    // Equal counts alone do not prove a good copy. Its base script must name the copy's own hub,
    // or the bot made from it would act on the template.
    engine::SceneObject& copy = engine::InstantiateInactive(root);
    EXPECT_EQ(HeldBy(copy), HeldBy(root));
    EXPECT_EQ(copy.GetComponent<bots::BaseScript>()->playerManager.Get(), copy.GetComponent<PlayerManager>())
        << "the links point inside the copy";

    prefabs->RemoveBotScripts(bot);
    // Stripping takes away the agent, the base script and the four brain scripts, so {1, 1, 1, 4,
    // 1} becomes {1, 0, 0, 0, 1}. The initializer and the template's own target script stay.
    EXPECT_EQ(HeldBy(root), (Held{1, 0, 0, 0, 1}));
    EXPECT_EQ(Marks(root), std::vector<bool>(3, false));
    EXPECT_EQ(HeldBy(copy).bases, 1) << "an instance keeps what it was made with";
}

TEST_F(PrefabTest, ABotPreparedBesideALanLobbyGetsNoInitializer) {
    // The lobby manager has to exist before the bot is prepared, because the choice is made during
    // that call. The same getter gives one initializer when no lobby is present.
    engine::SceneObject::Create("Lobby").AddComponent<net::LobbyManager>();
    prefabs->GetOfflineBotPlayerPrefab();
    EXPECT_EQ(HeldBy(*botTemplate).initializers, 0);
    EXPECT_EQ(HeldBy(*botTemplate).bases, 1);
}

TEST_F(PrefabTest, NoTemplateMeansNothingIsPrepared) {
    // Only the player's template is taken from the manager; the object still exists in the
    // fixture, so the test can check afterwards that nothing was added to it.
    prefabs->_playerPrefab = nullptr;
    EXPECT_EQ(prefabs->GetOfflinePlayerPrefab(), nullptr);
    prefabs->GetOnlineBotPrefabReady();
    prefabs->RemoveBotScripts(nullptr);
    EXPECT_EQ(HeldBy(*playerTemplate), Held{});
    int ran = 0;
    // A null player does not stop the action: it runs and receives the null, which brings ran to
    // 1. A null action is passed over, so callers may leave either one out.
    match::PrefabManager::RunAction([&](PlayerManager* p) { ran += p == nullptr; }, nullptr);
    match::PrefabManager::RunAction(nullptr, nullptr);
    EXPECT_EQ(ran, 1);
}

TEST_F(PrefabTest, ASecondManagerGivesWayAndTheFirstOutlivesSceneLoads) {
    auto& second = engine::SceneObject::Create("Second").AddComponent<match::PrefabManager>();
    // The second object is destroyed during the test, so it is watched through a Ref, which reads
    // as false once its object is gone; a plain pointer could not be asked.
    engine::Ref<engine::SceneObject> secondObject(&second.Object());
    // The surplus manager's object is looked at only after a frame has passed, not straight after
    // AddComponent.
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(match::PrefabManager::Instance.Get().Get(), prefabs);
    // Loading another scene must leave the manager alive, and Instance must still give the very
    // same object, since the prepared templates are reached through it.
    device_.Scenes().LoadNow(Register("Other"));
    EXPECT_EQ(match::PrefabManager::Instance.Get().Get(), prefabs);
}

TEST_F(PrefabTest, TheOfflineSetupPlacesThePreparedPlayerWithItsTuning) {
    auto& spawn = engine::SceneObject::Create("Spawn");
    spawn.GetTransform().SetPosition({3, 0, 4});
    auto& setupObject = engine::SceneObject::Create("Setup");
    // The setup stays inactive while its fields are filled in, so that its first run, on
    // activation, already finds the spawn point, the wait times and the tutorial choice.
    setupObject.SetActive(false);
    auto& setup = setupObject.AddComponent<match::OfflinePlayerSetup>();
    setup.spawnPoint = &spawn.GetTransform();
    setup.playerManagerWaitTime = 2.5f;
    setup.weaponManagerWaitTime = 0.25f;
    setup.isTutorial = false;
    setupObject.SetActive(true);
    // Until the first frame, player names the template's hub. The frame replaces it with the
    // placed instance, so a pointer read from this field before that frame is not the player in
    // the scene.
    EXPECT_EQ(setup.player.Get(), playerTemplate->GetComponent<PlayerManager>()) << "prepared when created";
    EXPECT_EQ(HeldBy(*playerTemplate).initializers, 1);
    Frame();
    PlayerManager* made = setup.player.Get();
    ASSERT_NE(made, playerTemplate->GetComponent<PlayerManager>());
    EXPECT_EQ(made->GetTransform().Position(), (engine::Vector3{3, 0, 4}));
    EXPECT_EQ(made->waitTime, 2.5f);
    EXPECT_EQ(made->serverExtraWaitTime, 0);
    // The two wait times land in different places: 2.5 on the player's hub and 0.25 on its weapon
    // manager. Different values make a mix-up visible.
    EXPECT_EQ(made->weaponManager->timeToWaitBeforeWeaponInit, 0.25f);
    EXPECT_TRUE(made->autoFireRequired);
    auto* initializer = made->GetComponent<player::PlayerInitializer>();
    ASSERT_NE(initializer, nullptr);
    EXPECT_TRUE(initializer->initWeaponEarly);
    EXPECT_FALSE(initializer->isTutorialPlayer);
    // The initializer is copied along with the template, but its link has to name the new
    // instance's hub; pointing to the template, it would initialize the wrong object.
    EXPECT_EQ(initializer->player.Get(), made);
    EXPECT_EQ(made->playerId->Id(), 0);

    // The preparation does not depend on the spawn point, only the placing does, so player keeps
    // naming the template's hub even after the frame.
    auto& idle = engine::SceneObject::Create("NoSpawn").AddComponent<match::OfflinePlayerSetup>();
    Frame();
    EXPECT_EQ(idle.player.Get(), playerTemplate->GetComponent<PlayerManager>()) << "no spawn point, no player";
}

TEST_F(PrefabTest, PoolRecordsAddTimeSlicedSubPoolsOnlyWhereNoneExists) {
    auto spark = engine::SceneObject::CreateTemplate("Spark");
    auto shell = engine::SceneObject::CreateTemplate("Shell");
    // Each call makes a fresh controller with the same records, so the test can run the same
    // request once without the pool and once with it.
    auto make = [&] {
        auto& o = engine::SceneObject::Create("Pools");
        auto& c = o.AddComponent<match::PoolSizeController>();
        // The third record is empty and names no prefab; it must be skipped without a fault and
        // without adding a sub-pool.
        c.poolItems = {{&spark->GetTransform(), 2}, {&shell->GetTransform(), 5}, {}};
        return &c;
    };
    make();
    Frame();  // no "Bullet" pool: nothing happens, and nothing fails

    auto& poolObject = engine::SceneObject::Create("Bullet");
    // The pool is named while inactive, so it already carries the name the controller looks for
    // when it is switched on.
    poolObject.SetActive(false);
    auto& bullets = poolObject.AddComponent<engine::Pool>();
    bullets.poolName = "Bullet";
    poolObject.SetActive(true);
    // The shell is registered under a different name and with one instance, so the record asking
    // for five can only be recognised as a duplicate by its prefab.
    bullets.AddItem("OwnShell", *shell, 1);
    Frame();
    // The single child is the pool's own shell. It also shows that the first controller, which
    // found no pool, has not come back to add its records.
    ASSERT_EQ(poolObject.GetTransform().ChildCount(), 1);
    make();
    Frame();  // started: the spark is added, the shell left as it was
    EXPECT_TRUE(bullets.HasItem(*spark));
    EXPECT_TRUE(bullets.HasItem("OwnShell")) << "the existing sub-pool keeps its name";
    // The instances are created over several frames rather than all at once, so the count is read
    // only after these five.
    for (int i = 0; i < 5; ++i) Frame();
    // One shell from the start and two sparks make 3; any of the five requested shells would push
    // the count higher.
    EXPECT_EQ(poolObject.GetTransform().ChildCount(), 3) << "two sparks over four frames, no more shells";
}

// --- the injector ---------------------------------------------------------------------------

class InjectorTest : public enginetest::DeviceTest {
protected:
    InjectorTest() { foundation::Constants::DefineGameLayers(); }
    // Makes a mode manager and one local player with a wired injector, and points injector to the
    // newest one. The mode is set before the player exists, because the injector's choice of rules
    // depends on it.
    PlayerManager& MakeLocalPlayer(match::GameMode mode) {
        auto& modes = engine::SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
        modes.gameMode = mode;
        auto& root = engine::SceneObject::Create("Me");
        // The player is kept inactive until the injector has its hub and its pickup, so that it
        // does not start on half-filled links.
        root.SetActive(false);
        auto& hub = root.AddComponent<PlayerManager>();
        hub.weaponManager = &root.AddComponent<weapons::WeaponManager>();
        hub.inputTrigger = &root.AddComponent<weapons::WeaponsInputTrigger>();
        // The collision response sits on a child object, not on the player's root, which is why it
        // is looked up later with GetComponentInChildren.
        auto& pickup = engine::SceneObject::Create("Pickup", &root.GetTransform());
        injector = &root.AddComponent<player::PlayerInjector>();
        injector->player = &hub;
        injector->playerCollisionResponse = &pickup.AddComponent<player::PlayerCollisionResponse>();
        root.SetActive(true);
        return hub;
    }
    player::PlayerInjector* injector = nullptr;
};

TEST_F(InjectorTest, ModeNoneGetsTheSimpleRulesAndEveryOtherModeTheGameModeRules) {
    for (auto mode : {match::GameMode::None, match::GameMode::DeathMatch, match::GameMode::TeamdeathMatch}) {
        PlayerManager& hub = MakeLocalPlayer(mode);
        Frame();
        // Both casts are checked because a null parameter object fails each of them: with neither
        // rule set injected, simple and rules would both be false and one of the two expectations
        // would fail in any mode.
        const bool simple =
            std::dynamic_pointer_cast<match::SimplePlayerAbilityParameters>(hub.playerAbilityParameters) != nullptr;
        const bool rules =
            std::dynamic_pointer_cast<match::GameModePlayerAbilityParameters>(hub.playerAbilityParameters) != nullptr;
        EXPECT_EQ(simple, mode == match::GameMode::None);
        EXPECT_EQ(rules, mode != match::GameMode::None);
        EXPECT_NE(
            std::dynamic_pointer_cast<player::CameraModeResolverCommand>(hub.weaponManager->cameraModeResolverCommand),
            nullptr);
        // The player and the mode manager both go, and a frame passes, before the next round;
        // otherwise the next mode's manager would be created beside the old one.
        engine::Destroy(hub.Object());
        engine::Destroy(match::GameModeManager::Instance.Get()->Object());
        Frame();
    }
}

TEST_F(InjectorTest, TheLocalPlayersCameraCommandsFollowRespawnAndAimStopAndThePickupHearsTheWeapons) {
    PlayerManager& hub = MakeLocalPlayer(match::GameMode::DeathMatch);
    Frame();
    EXPECT_EQ(hub.weaponManager->onYouPickedUpWeaponOf.Count(), 1u);
    EXPECT_NE(hub.GetComponentInChildren<player::PlayerCollisionResponse>()->collisionResponse, nullptr);
    // The camera commands are not set up by the injector's start itself but by this action, which
    // the player calls later; without it the rest of the test has nothing to run.
    ASSERT_TRUE(hub.actionToPerformFromInjector);
    // Other parts may already listen for the respawn, so the test compares with the count taken
    // before the action rather than with a fixed number.
    const std::size_t respawnBefore = hub.playerRespawned.Count();
    hub.actionToPerformFromInjector();
    EXPECT_NE(std::dynamic_pointer_cast<player::DeadEffectCameraModeCommand>(hub.setDeadEffectCameraCommand), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<player::AimWeaponCameraModeCommand>(hub.inputTrigger->aimWeaponCameraCommand),
              nullptr);
    // Two more listeners, one undo for each of the two camera commands: the dead effect and the
    // weapon aim are both ended by a respawn.
    EXPECT_EQ(hub.playerRespawned.Count(), respawnBefore + 2);
    // Exactly one listener is expected here, owned by the injector: when aiming stops, only the
    // aim command has to be undone.
    EXPECT_EQ(hub.inputTrigger->aimerStoppedEvent.Owners(), (std::vector<const engine::Entity*>{injector}));
    hub.playerRespawned();  // the undo of each command runs quietly without a camera manager
    hub.inputTrigger->OnAimerStoppedEvent();
}

}  // namespace

}  // namespace wiring_prefabs_test
