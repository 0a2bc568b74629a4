// The event registers: what each kind of player copy is subscribed to, in which order the handlers
// of a death run, that unregistration removes exactly what registration made, and the waits for
// managers that come late.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/match/match_scene.h"
#include "game/match/player_object_provider.h"
#include "game/match/wiring_fixture.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_scripts.h"

namespace wiringtest::wiring_events_test {
namespace {

using Owners = std::vector<const engine::Entity*>;

/// Subscriber counts of a list of sources, by name, so that a failure says which one moved.
struct Counts {
    // Each function reads its event when called, so the list can be built once and sampled
    // repeatedly. The events must outlive it: don't call Take after the player or a manager is
    // destroyed.
    std::vector<std::pair<std::string, std::function<std::size_t()>>> sources;
    // Keeps the order of the sources, so two results can be compared index by index or as a whole.
    std::vector<std::pair<std::string, std::size_t>> Take() const {
        std::vector<std::pair<std::string, std::size_t>> out;
        for (auto& [name, count] : sources) out.emplace_back(name, count());
        return out;
    }
};

// Lists the events on both sides of a local player's wiring: its own parts, the match controller,
// the HUD and the menu. The controller is dereferenced at once, so MakeController must have run
// before.
Counts SourcesOf(Player& p, Screens& s, player::CameraManager& cameras) {
    auto* controller = match::GameManager::Instance.Get().Get();
    PlayerManager* hub = p.hub;
    player::PlayerHealth* health = p.health;
    // Captures the event by reference. A copy or an early Count() would freeze the number at the
    // moment the list is built.
    auto count = [](auto& event) { return [&event] { return event.Count(); }; };
    return Counts{{
        {"playerDied", count(hub->playerDied)},
        {"playerRespawned", count(hub->playerRespawned)},
        {"onePlayerDied", count(hub->onePlayerDied)},
        {"climbingAction", count(hub->climbingAction)},
        {"wonRound", count(hub->wonRound)},
        {"notificationCall", count(hub->notificationCall)},
        {"eventAutomaticFire", count(p.weapons->eventAutomaticFire)},
        {"weaponChanged", count(p.weapons->weaponChanged)},
        {"cycleWeaponEvent", count(p.input->cycleWeaponEvent)},
        {"switchWeaponAbilityChanged", count(p.slots->switchWeaponAbilityChanged)},
        {"movementInputDetected", count(hub->fpsController->movementInputDetected)},
        {"playerViewChanged", count(p.views->playerViewChanged)},
        {"healthValueChanged", count(health->healthValueChanged)},
        {"kevlarHealthValueChanged", count(health->kevlarHealthValueChanged)},
        {"deadCameraEffectCompleted", count(p.tpsRig->deadCameraEffectCompleted)},
        {"fbIdSet", count(p.id->fbIdSet)},
        {"landmineVisibilityChanged", count(hub->propackEffector->landmineVisibilityChanged)},
        {"roundLimitReached", count(controller->roundLimitReached)},
        {"freezeTimeStart", count(controller->freezeTimeStart)},
        {"freezeTimePassed", count(controller->freezeTimePassed)},
        {"playerLeft", count(controller->playerLeft)},
        {"nonLauncherWeaponRequested", count(s.hud->nonLauncherWeaponRequested)},
        {"medKitUsed", count(s.hud->medKitUsed)},
        {"weaponAmmoPurchased", count(s.menu->weaponAmmoPurchased)},
        {"cameraManagerRespawnSide",
         [&cameras, hub] {
             // Counts only the camera manager's own entries. playerRespawned has many listeners,
             // so its total could rise even if the camera manager had never subscribed.
             std::size_t n = 0;
             for (const engine::Entity* owner : hub->playerRespawned.Owners()) n += owner == &cameras;
             return n;
         }},
    }};
}

TEST_F(WiringTest, TheLocalPlayersDeathRunsSlotsInputGameModeHudThenTheCommonHandlers) {
    Screens screens = MakeScreens();
    MakeController();
    // All managers exist before registration, so the single Frame below is enough for the waits to
    // finish.
    MakeCameraManager();
    Player me = MakePlayer(Kind::OfflinePlayer, 8);
    // MakePlayer has detached the register from the hub by default, so this call is the only
    // registration and the owner lists hold no duplicates.
    me.events->RegisterEvent(true);
    Frame();

    // Owners come in the order of subscription, which is the order the handlers run in. Moving a
    // subscription in the register changes this list even when the set of listeners stays the
    // same.
    EXPECT_EQ(me.hub->playerDied.Owners(), (Owners{me.slots, me.input, modes, screens.hud, me.animation, me.weapons,
                                                   me.id, me.health, me.hub->fpsController.Get(), me.bones}));
    EXPECT_EQ(me.slots->switchWeaponAbilityChanged.Owners(),
              (Owners{me.views, screens.gunStatus, player::CameraManager::Existing()}))
        << "view manager, HUD gun status, then the camera manager after its wait";
    EXPECT_EQ(me.hub->onePlayerDied.Owners(), (Owners{screens.respawnScreen, screens.hudFeed, screens.respawnFeed}));

    // Confirms that health is enabled before the event, so that the disabled state afterwards must
    // come from the death handler.
    ASSERT_TRUE(me.health->Enabled());
    me.hub->playerDied();
    EXPECT_FALSE(me.health->Enabled()) << "the health's own death handler ran";
}

TEST_F(WiringTest, UnregisteringALocalPlayerRemovesExactlyWhatRegistrationMade) {
    Screens screens = MakeScreens();
    MakeController();
    player::CameraManager& cameras = MakeCameraManager();
    Player me = MakePlayer(Kind::OfflinePlayer, 8);
    // Lets the parts finish their own start-up first. Anything they subscribe by themselves then
    // belongs to the baseline and isn't taken for the register's work.
    Frame();
    Counts sources = SourcesOf(me, screens, cameras);
    const auto before = sources.Take();

    me.events->RegisterEvent(true);
    // The camera manager link is made after a wait, so without this frame its entry would still
    // equal the baseline.
    Frame();
    const auto registered = sources.Take();
    // Every listed source must rise. One that registration never touched would otherwise pass the
    // comparison after unregistration without proving anything.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_GT(registered[i].second, before[i].second) << registered[i].first << " got no subscription";

    me.events->UnRegisterEvent();
    // Compares all names and counts at once: a forgotten removal leaves a number too high, and a
    // removal that takes someone else's handler leaves it too low.
    EXPECT_EQ(sources.Take(), before);
}

TEST_F(WiringTest, ABotGetsItsInternalMinimapAndControllerLinksOnly) {
    // Screens and camera manager are present although a bot uses neither, so the missing links
    // below result from the bot's wiring and not from absent managers.
    Screens screens = MakeScreens();
    auto& controller = MakeController();
    player::CameraManager& cameras = MakeCameraManager();
    Player bot = MakePlayer(Kind::Bot, 3);
    bot.events->RegisterEvent(true);
    Frame();

    EXPECT_EQ(bot.hub->playerDied.Owners(),
              (Owners{bot.slots, bot.input, bot.icon, bot.items, bot.animation, bot.weapons, bot.id, bot.health,
                      bot.hub->fpsController.Get(), bot.bones}))
        << "no game mode, no HUD";
    EXPECT_EQ(controller.freezeTimePassed.Owners(), (Owners{bot.weapons, bot.hub}));
    // The detector subscribes last, so a new playerLeft listener added after it in the wiring
    // would fail here.
    EXPECT_EQ(controller.playerLeft.Owners().back(), bot.detector);
    // Looks for three particular owners instead of a full list, so other respawn handlers may be
    // added without touching this test.
    for (const engine::Entity* owner : bot.hub->playerRespawned.Owners()) {
        EXPECT_NE(owner, &controller) << "no local-player respawn handler of the controller";
        EXPECT_NE(owner, &cameras) << "no camera manager";
        EXPECT_NE(owner, screens.hud) << "no HUD";
    }
    // These three events serve views, HUD and camera for a local player; for a bot they have no
    // listener at all.
    EXPECT_EQ(bot.slots->switchWeaponAbilityChanged.Count(), 0u);
    EXPECT_EQ(bot.hub->climbingAction.Count(), 0u);
    EXPECT_EQ(bot.health->healthValueChanged.Count(), 0u);
}

// The hub destroys a bot's detector at start-up; the wiring then neither subscribes it nor
// removes it, and the controller's other player-left listeners stay.
TEST_F(WiringTest, ABotWithoutItsDetectorLeavesPlayerLeftAlone) {
    auto& controller = MakeController();
    Player bot = MakePlayer(Kind::Bot, 3);
    // Removes the detector at once, before registration, so that the register already meets a
    // reference to a destroyed part.
    engine::DestroyImmediate(*bot.detector);
    // Taken after the detector is gone, so the baseline holds only the listeners that must survive
    // both calls.
    const std::size_t before = controller.playerLeft.Count();
    bot.events->RegisterEvent(true);
    Frame();
    EXPECT_EQ(controller.playerLeft.Count(), before);
    bot.events->UnRegisterEvent();
    EXPECT_EQ(controller.playerLeft.Count(), before);
}

TEST_F(WiringTest, TheHubChoosesTheWiringOnceAndARemoteCopyGetsTheClientWiring) {
    MakeScreens();
    MakeController();
    // With `manual` false the hub keeps its register and makes the first call itself.
    Player remote = MakePlayer(Kind::Remote, 5, /*manual=*/false);
    Run(1);  // the hub registers 0.5 s after it starts
    // Holds a shared pointer to the first choice. The object stays alive, so the later equality
    // check can't be fooled by a new one at a reused address.
    auto behaviour = remote.events->eventRegisterBehaviour;
    ASSERT_NE(std::dynamic_pointer_cast<match::ClientPlayerEventRegister>(behaviour), nullptr);
    EXPECT_EQ(remote.hub->playerDied.Owners().front(), remote.icon) << "the death icon first, then the common ones";
    EXPECT_EQ(remote.hub->playerDied.Owners()[1], remote.items);

    remote.events->RegisterEvent(true);
    EXPECT_EQ(remote.events->eventRegisterBehaviour, behaviour) << "a later call reuses the first choice";
    // The remote copy lets go here, which later allows the controller's count to be checked
    // against exactly 0 when the local player is destroyed.
    remote.events->UnRegisterEvent();
    remote.events->UnRegisterEvent();

    Player me = MakePlayer(Kind::OfflinePlayer, 8, /*manual=*/false);
    Run(1);
    EXPECT_NE(std::dynamic_pointer_cast<match::LocalPlayerEventRegister>(me.events->eventRegisterBehaviour), nullptr);
    // Read before the hub is destroyed. A value above 0 shows that the player really was wired, so
    // the 0 on the controller isn't the result of a registration that never ran.
    const std::size_t died = me.hub->playerDied.Count();
    engine::Destroy(*me.root);
    Frame();
    EXPECT_EQ(match::GameManager::Instance.Get()->freezeTimePassed.Count(), 0u)
        << "the destroyed player's controller subscriptions went with it";
    EXPECT_GT(died, 0u);
}

TEST_F(WiringTest, ManagersThatComeLateAreSubscribedWithinAFrame) {
    // The mode is set before registration, since the team manager is linked only in team
    // deathmatch.
    modes->gameMode = match::GameMode::TeamdeathMatch;
    MakeScreens();
    Player me = MakePlayer(Kind::OfflinePlayer, 8);
    me.events->RegisterEvent(true);
    // Many frames pass without a controller, camera manager or team manager; the waits must
    // survive this and not give up.
    Run(0.5f);
    // The 2 are the view manager and the HUD gun status, which need no wait.
    EXPECT_EQ(me.slots->switchWeaponAbilityChanged.Count(), 2u) << "the camera manager is still awaited";
    EXPECT_EQ(me.hub->teamPlayerKilled.Count(), 0u);

    auto& controller = MakeController();
    player::CameraManager& cameras = MakeCameraManager();
    auto& teamObject = engine::SceneObject::Create("TeamManager");
    // The object stays inactive until both spawn sets are assigned, so the team manager finds them
    // when it is switched on.
    teamObject.SetActive(false);
    auto& teams = teamObject.AddComponent<match::TeamManager>();
    teams.teamOneSpawnPoints = &matchtest::MakeSpawnPoints("TeamOne", 4, {}, &teamObject.GetTransform());
    teams.teamTwoSpawnPoints = &matchtest::MakeSpawnPoints("TeamTwo", 4, {}, &teamObject.GetTransform());
    teamObject.SetActive(true);
    // One frame after the managers appear is the longest the waits may take.
    Frame();
    EXPECT_EQ(controller.freezeTimePassed.Owners(), (Owners{me.weapons, me.hub}));
    EXPECT_EQ(controller.roundLimitReached.Owners().front(), me.hub);
    EXPECT_EQ(me.slots->switchWeaponAbilityChanged.Owners().back(), &cameras);
    EXPECT_EQ(me.hub->teamPlayerKilled.Owners(), (Owners{&teams}));

    // Unregistration must also undo the links that were made late, not just those made during the
    // RegisterEvent call.
    me.events->UnRegisterEvent();
    EXPECT_EQ(me.hub->teamPlayerKilled.Count(), 0u);
    EXPECT_EQ(controller.freezeTimePassed.Count(), 0u);
}

TEST_F(WiringTest, APlayerGoneBeforeItsManagersCameLeavesThemUntouched) {
    MakeScreens();
    Player me = MakePlayer(Kind::OfflinePlayer, 8, /*manual=*/false);
    // The hub registers at 0.5 s, so after 1 s the register has made its choice and its waits are
    // running.
    Run(1);  // registered, the controller and camera manager still awaited
    ASSERT_TRUE(me.events->eventRegisterBehaviour);
    // Destroyed while the waits are pending. One that ran on would subscribe parts that no longer
    // exist as soon as a controller appears.
    engine::Destroy(*me.root);
    Frame();
    auto& controller = MakeController();
    player::CameraManager& cameras = MakeCameraManager();
    // Longer than needed: a live wait subscribes within a frame, so counts still at 0 after 0.2 s
    // mean that the waits have ended.
    Run(0.2f);
    EXPECT_EQ(controller.freezeTimePassed.Count(), 0u) << "the waits ended with the player";
    EXPECT_EQ(controller.playerLeft.Count(), 0u);
    EXPECT_FALSE(cameras.Object().IsDestroying());
}

TEST_F(WiringTest, TheSceneRegisterConnectsControllerAndScreensAfterASecondAndLetsGoWhenDestroyed) {
    Screens screens = MakeScreens();
    auto& controller = MakeController();
    // The minimap is reached through the controller and must be set before the register connects.
    controller.minimap = &engine::SceneObject::Create("MiniMap").AddComponent<hud::MiniMap>();
    auto& loading = engine::SceneObject::Create("StartScreen").AddComponent<frontend::StartScreenUIManager>();
    engine::Event<match::GameManager::GameEvent>& restart = match::GameManager::gameRestart;
    // gameRestart is static and shared by the whole program, so the test compares against a
    // baseline instead of 0.
    const std::size_t restartBefore = restart.Count();
    auto& scene = engine::SceneObject::Create("Register").AddComponent<match::GameManagerEventRegister>();
    // 0.9 s stops just before the one-second delay, and the further 0.3 s goes past it to 1.2 s.
    Run(0.9f);
    EXPECT_FALSE(scene._registered);
    Run(0.3f);
    ASSERT_TRUE(scene._registered);
    EXPECT_EQ(controller.minimap->minimapSwitched.Owners(), (Owners{&loading}));
    EXPECT_EQ(restart.Count(), restartBefore + 2);
    // The respawn panel hears the end of the round before the HUD does.
    EXPECT_EQ(controller.roundLimitReached.Owners(), (Owners{screens.respawnPanel, screens.hud}));
    EXPECT_EQ(controller.winMission.Owners(), (Owners{screens.menu}));
    EXPECT_EQ(screens.hud->OnUpdateRoundTime.Owners(), (Owners{&controller}));
    EXPECT_EQ(controller.freezeTimeStart.Owners(), (Owners{screens.hud}));
    EXPECT_EQ(screens.settings->autoFirePropertyChanged.Owners(), (Owners{&controller}));
    EXPECT_EQ(screens.settings->sfxSettingsChanged.Owners(), (Owners{&controller}));

    // Destroying only the register's object must free all its links, while the controller and
    // screens live on and can still be inspected.
    engine::Destroy(scene.Object());
    Frame();
    EXPECT_EQ(restart.Count(), restartBefore);
    EXPECT_EQ(controller.minimap->minimapSwitched.Count(), 0u);
    EXPECT_EQ(controller.roundLimitReached.Count(), 0u);
    EXPECT_EQ(screens.settings->sfxSettingsChanged.Count(), 0u);
}

TEST_F(WiringTest, AThrowOfEitherThrowerCountsOnceAndKeepsBothThrowersEven) {
    Screens screens = MakeScreens();
    MakeController();  // a match starts from the configured limits
    // Set before the grenades are switched on; the value 3 must reach both the weapon and the
    // thrower in use.
    screens.menu->fragGrenadeApplicableUsageLimit = 3;
    Player me = MakePlayer(Kind::OfflinePlayer, 8);
    for (bool isFps : {true, false}) {
        auto& grenade = engine::SceneObject::Create("FragGrenade", &me.root->GetTransform());
        // Kept inactive until the register knows its throwers, its player and which thrower is in
        // use; activation then wires it with complete fields.
        grenade.SetActive(false);
        auto& weapon = grenade.AddComponent<weapons::WeaponCommonProperties>();
        auto& fps = engine::SceneObject::Create("Fps", &grenade.GetTransform()).AddComponent<weapons::throwgrenade>();
        auto& tps = engine::SceneObject::Create("Tps", &grenade.GetTransform()).AddComponent<weapons::throwgrenade>();
        auto& reg = grenade.AddComponent<match::GrenadeEventRegister>();
        reg.isFps = isFps;
        reg.throwgrenade = &fps;
        reg.throwgrenadeThirdPerson = &tps;
        reg.player = me.hub;
        grenade.SetActive(true);
        // Swaps the roles on the second pass, so both directions of the copy are tested with the
        // same lines.
        weapons::throwgrenade& used = isFps ? fps : tps;
        weapons::throwgrenade& other = isFps ? tps : fps;
        EXPECT_EQ(weapon.usageLimit, 3);
        EXPECT_EQ(used.usageLimit, 3);
        EXPECT_EQ(used.grenadeThrown.Count(), 1u);
        EXPECT_EQ(other.grenadeThrown.Count(), 0u) << "only the thrower in use is heard";
        // The count is set by hand before the event fires. Finding the same 2 on the other thrower
        // shows that the handler brings the value across.
        used.usageCount = 2;
        used.grenadeThrown();
        EXPECT_EQ(other.usageCount, 2) << (isFps ? "first-person" : "third-person") << " throw copied over";
        // Removes this grenade before the next pass, so both registers are checked one at a time
        // and both are gone when the controller's count is read at the end.
        engine::Destroy(grenade);
        Frame();
    }
    EXPECT_EQ(match::GameManager::Instance.Get()->roundLimitReached.Count(), 0u) << "both registers let go";
}

TEST_F(WiringTest, PartsThatOutliveARestartSubscribeTwoSecondsAfterStartAndLetGoWhenDestroyed) {
    MakeController();
    engine::Event<match::GameManager::GameEvent>& restart = match::GameManager::gameRestart;
    const std::size_t before = restart.Count();
    Player me = MakePlayer(Kind::OfflinePlayer, 8, /*manual=*/false);
    // 1.5 s lies between the hub's 0.5 s and the two-second delay of the other parts.
    Run(1.5f);
    const std::size_t early = restart.Count();
    EXPECT_EQ(early, before + 2) << "the weapon slots at their first frame and the hub at 0.5 s";
    Run(1);
    // Health, identity, movement, both camera rigs, the bone colliders and the highlighter join the hub.
    EXPECT_EQ(restart.Count(), early + 7);
    engine::Destroy(*me.root);
    Frame();
    EXPECT_EQ(restart.Count(), before);
}

// Weapons, detectors and the hub find players through a provider of their own, made before the
// match controller may exist.
TEST_F(WiringTest, TheProviderAnswersNoneUntilTheControllerComesThenFindsPlayersByEitherId) {
    // Created while there is no controller, so the first lookup has to cope with none and must not
    // remember that failure.
    match::PlayerObjectProviderFromGameManager provider;
    EXPECT_EQ(provider.GetPlayer(8), nullptr);
    EXPECT_FALSE(provider.gameManagerAvailable) << "it looks again on the next call";

    MakeController();
    Player me = MakePlayer(Kind::OfflinePlayer, 8);
    Name(me, "Me");
    // Gives the hub time to start before it is looked up.
    Run(1);
    // The unique id and the number 8 must lead to the same hub and the same root object.
    EXPECT_EQ(provider.GetPlayer(me.UniqueId()), me.hub);
    EXPECT_TRUE(provider.gameManagerAvailable);
    EXPECT_EQ(provider.GetPlayerObject(me.UniqueId()), me.root);
    EXPECT_EQ(provider.GetPlayer(8), me.hub);
    EXPECT_EQ(provider.GetPlayerObject(8), me.root);
    EXPECT_EQ(provider.GetPlayer(7), nullptr);
    EXPECT_EQ(provider.GetPlayerObject("nobody"), nullptr);

    // The provider has already found a controller by now, so this checks that it notices when the
    // one it knows is destroyed.
    engine::Destroy(match::GameManager::Instance.Get()->Object());
    Frame();
    EXPECT_EQ(provider.GetPlayer(8), nullptr) << "a controller gone with its scene answers none";
}

}  // namespace
}  // namespace wiringtest::wiring_events_test
