// The weapon controls of the local player: held, pressed and clicked buttons become weapon events,
// the two aimers toggle, death and restarts stop them, and AimHelper hides the HUD's aim and reload
// buttons while its gun is in hand.

#include <memory>

#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "input_fixture.h"

namespace input_trigger_test {

using namespace inputtest;

namespace {

/// Counts its runs.
class CountingCommand : public foundation::ICommand {
public:
    // Stands in for the camera command. A test reads it to tell whether the trigger ran the
    // command, since nothing else here shows it.
    int runs = 0;
    void Execute() override { ++runs; }
};

// Gives a local player whose trigger is reached through its hub, with one listener on each of
// seven trigger events. A test drives keys with KeyDown, KeyUp or Tap, lets frames pass, and reads
// the counters in `raised`. Events are counted rather than flagged, because the difference between
// once per press and once per frame is what the tests are after.
class InputTriggerTest : public InputTest {
protected:
    InputTriggerTest() {
        // The bindings that these controls already have are erased before the test's own key is
        // added. Otherwise a second key left over from elsewhere could also drive the control, and
        // the counts would no longer depend only on the keys a test presses.
        for (const auto& [name, key] : {std::pair{"CnFire", "MouseLeft"},
                                        {"CnRFire", "F1"},
                                        {"CnReload", "R"},
                                        {"CnAim", "MouseRight"},
                                        {"CnThrowGrenade", "G"},
                                        {"CnCycleWeapons", "Q"},
                                        {"CnAim1", "F3"}}) {
            engine::Input::Bindings().erase(
                std::remove_if(engine::Input::Bindings().begin(), engine::Input::Bindings().end(),
                               [&](const engine::KeyBinding& b) { return b.control == name; }),
                engine::Input::Bindings().end());
            Control(name, key);
        }
        player = MakeLocalPlayer();
        trigger = player.hub->inputTrigger.Get();
        trigger->aimWeaponCameraCommand = camera;
        // Makes one listener per event. The inner lambda keeps the bare `const char*`, which is
        // fine for the string literals passed below but would dangle with a temporary string.
        auto count = [this](const char* name) { return [this, name] { ++raised[name]; }; };
        trigger->fireEvent.Add(count("fire"));
        trigger->reloadEvent.Add(count("reload"));
        trigger->aimEvent.Add(count("aim"));
        trigger->throwGrenadeEvent.Add(count("grenade"));
        trigger->cycleWeaponEvent.Add(count("cycle"));
        trigger->aimerStoppedEvent.Add(count("aimerStopped"));
        trigger->remoterFire.Add(count("remoter"));
        // One frame passes with no key down, so a test's first key press comes after the trigger's
        // first frame.
        Frame(kStep);
    }

    Avatar player;
    weapons::WeaponsInputTrigger* trigger = nullptr;
    std::shared_ptr<CountingCommand> camera = std::make_shared<CountingCommand>();
    // Keyed by the names given to `count`. Reading with [] creates a missing entry as 0, so an
    // event that was never raised compares equal to 0 without a special case. A misspelt name also
    // reads as 0, so take care with the checks that expect 0.
    std::map<std::string, int> raised;
};

TEST_F(InputTriggerTest, HeldFireFiresEveryFrameAndOtherButtonsOncePerPress) {
    KeyDown("MouseLeft");
    KeyDown("R");
    KeyDown("G");
    KeyDown("Q");
    // All four keys stay down through three frames: fire is raised 3 times, the other three once
    // each, on the frame that sees the press.
    for (int i = 0; i < 3; ++i) Frame(kStep);
    EXPECT_EQ(raised["fire"], 3);
    EXPECT_EQ(raised["reload"], 1) << "held, it went down once";
    EXPECT_EQ(raised["grenade"], 1);
    EXPECT_EQ(raised["cycle"], 1);
    EXPECT_EQ(raised["remoter"], 0);

    KeyDown("F1");
    Frame(kStep);
    EXPECT_EQ(raised["remoter"], 0) << "the remote bomb goes off when the button is let go";
    KeyUp("F1");
    Frame(kStep);
    EXPECT_EQ(raised["remoter"], 1);
}

TEST_F(InputTriggerTest, TheFirstAimerRunsTheCameraCommandAndAimsEveryFrameUntilPressedAgain) {
    Tap("MouseRight");
    EXPECT_TRUE(trigger->IsAimerStarted());
    EXPECT_EQ(camera->runs, 1);
    for (int i = 0; i < 4; ++i) Frame(kStep);
    // Four frames here and at least one within Tap make 5. It is a lower bound because Tap may let
    // more than one frame pass.
    EXPECT_GE(raised["aim"], 5) << "every frame while it runs";

    Tap("MouseRight");
    EXPECT_FALSE(trigger->IsAimerStarted());
    EXPECT_EQ(raised["aimerStopped"], 1);
    EXPECT_EQ(camera->runs, 1) << "stopping runs no camera command";
    // The total so far depends on how many frames Tap took, so it is noted after the stop and only
    // has to stay unchanged over the next three frames.
    const int aimed = raised["aim"];
    for (int i = 0; i < 3; ++i) Frame(kStep);
    EXPECT_EQ(raised["aim"], aimed);
}

TEST_F(InputTriggerTest, TheSecondAimerTogglesWithoutCameraOrStopNotice) {
    Tap("F3");
    EXPECT_TRUE(trigger->IsAimer1Started());
    Frame(kStep);
    // One aim event at least from within Tap and one from the frame above. The second aimer raises
    // the same aim event as the first, so the counter doesn't tell them apart.
    EXPECT_GE(raised["aim"], 2);
    Tap("F3");
    EXPECT_FALSE(trigger->IsAimer1Started());
    EXPECT_EQ(camera->runs, 0);
    EXPECT_EQ(raised["aimerStopped"], 0);
}

TEST_F(InputTriggerTest, DeathRestartsAndWeaponChangesStopTheAimers) {
    // The test makes this link itself, so that OnWeaponChanged reaches StopAimer through the event
    // and not by a direct call.
    player.hub->weaponManager->weaponChanged.Add(trigger, &weapons::WeaponsInputTrigger::StopAimer);
    Tap("MouseRight");
    player.hub->weaponManager->OnWeaponChanged();
    EXPECT_FALSE(trigger->IsAimerStarted()) << "a weapon change stops the first aimer";

    // Both aimers run and the fire key is held, so that death has all three to end at once.
    Tap("MouseRight");
    Tap("F3");
    KeyDown("MouseLeft");
    Frame(kStep);
    trigger->OnPlayerDied();
    EXPECT_FALSE(trigger->IsAimerStarted());
    EXPECT_FALSE(trigger->IsAimer1Started());
    // No KeyUp came before this: the key is still down, so the button can only read false because
    // the death handling released the control.
    EXPECT_FALSE(engine::Input::GetButton("CnFire")) << "the on-screen controls let go";

    // The aimers are started directly, not by Tap, because the fire key from above is still down
    // and the keys play no part in the restart.
    trigger->StartAimer();
    trigger->StartAimer1();
    Run(2.1f);  // the trigger joins the round restarts 2 s after it starts
    (*match::GameManager::gameRestart)();
    EXPECT_FALSE(trigger->IsAimerStarted());
    EXPECT_FALSE(trigger->IsAimer1Started());
}

TEST_F(InputTriggerTest, OnlyTheLocalPlayerReadsTheControlsAndARemoteCopyLetsGoOfItsTrigger) {
    // The remote copy and the bot get their triggers by hand, each tied to its own hub through
    // `playerManager`, which is what tells a trigger whose player it serves.
    Avatar remote = MakeAvatar(Kind::Remote, 3);
    auto& remoteTrigger = remote.root->AddComponent<weapons::WeaponsInputTrigger>();
    remoteTrigger.playerManager = remote.hub;
    Avatar bot = MakeAvatar(Kind::Bot, 4);
    auto& botTrigger = bot.root->AddComponent<weapons::WeaponsInputTrigger>();
    botTrigger.playerManager = bot.hub;
    int botShots = 0;
    botTrigger.fireEvent.Add([&botShots] { ++botShots; });
    // The key belongs to the device, so all three triggers live through the same press. Only the
    // counter on the bot's trigger shows whether it listened.
    KeyDown("MouseLeft");
    Frame(kStep);
    EXPECT_EQ(botShots, 0) << "a bot fires only when told";
    botTrigger.OnFirePressed();
    EXPECT_EQ(botShots, 1);

    // Past the 2 s start-up, after which the remote copy's trigger has switched itself off. The
    // bot's stays enabled, since it must still answer direct calls such as OnFirePressed.
    Run(2.1f);
    EXPECT_FALSE(remoteTrigger.Enabled());
    EXPECT_TRUE(botTrigger.Enabled());
    EXPECT_TRUE(trigger->Enabled());
}

TEST_F(InputTriggerTest, ATriggerTakenFromARemoteCopyTakesItsStartUpWithIt) {
    Avatar remote = MakeAvatar(Kind::Remote, 3);
    auto& remoteTrigger = remote.root->AddComponent<weapons::WeaponsInputTrigger>();
    remoteTrigger.playerManager = remote.hub;
    // Stops a quarter of the way into the 2 s start-up, so its sequence is still waiting when the
    // trigger is destroyed.
    Run(0.5f);
    const int running = device_.Sequences().Count();
    // What the hub does to another player's copy, long before the trigger's own start-up ends.
    engine::Destroy(remoteTrigger);
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(device_.Sequences().Count(), running - 1) << "the start-up would resume on a freed trigger";
    // Carries the clock to about 2.5 s, past the moment at which the start-up would have resumed.
    // Only the component was destroyed, so the object that held it must still be alive.
    Run(2);
    EXPECT_TRUE(remote.root->Alive());
}

TEST_F(InputTriggerTest, AimHelperHidesTheAimAndReloadButtonsWhileItsGunIsOut) {
    auto& menu = engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
    auto& hud = engine::SceneObject::Create("Hud").AddComponent<hud::InGamePlayUi>();
    menu.inGamePlayui = &hud;
    hud.aimButton = &engine::SceneObject::Create("AimButton");
    hud.reloadButton = &engine::SceneObject::Create("ReloadButton");
    auto& helper = player.weapon->Object().AddComponent<weapons::AimHelper>();
    helper.player = player.hub;
    Frame(kStep);
    // The aimer runs beforehand, so that taking the gun in hand has something to stop besides
    // hiding the buttons.
    trigger->StartAimer();

    helper.MaroVaroAvyo(true);
    EXPECT_FALSE(hud.aimButton->ActiveSelf());
    EXPECT_FALSE(hud.reloadButton->ActiveSelf());
    EXPECT_FALSE(trigger->IsAimerStarted());
    helper.MaroVaroAvyo(false);
    EXPECT_TRUE(hud.aimButton->ActiveSelf());
    EXPECT_TRUE(hud.reloadButton->ActiveSelf());

    // Both buttons are visible again at this point, so the aim button's return below is due to the
    // death event, and the reload button stays visible only because of this flag.
    helper.disableReloadButton = false;
    helper.MaroVaroAvyo(true);
    EXPECT_TRUE(hud.reloadButton->ActiveSelf()) << "a gun that reloads keeps its button";
    player.hub->prePlayerDiedEvent();
    EXPECT_TRUE(hud.aimButton->ActiveSelf()) << "dying shows the buttons again";

    // The same helper is handed to a bot's hub. The aim button is visible from the step before, so
    // a helper that ignored whose gun it is would hide it here.
    Avatar bot = MakeAvatar(Kind::Bot, 4);
    helper.player = bot.hub;
    helper.MaroVaroAvyo(true);
    EXPECT_TRUE(hud.aimButton->ActiveSelf()) << "only the local player's gun touches the HUD";
}

}  // namespace

}  // namespace input_trigger_test
