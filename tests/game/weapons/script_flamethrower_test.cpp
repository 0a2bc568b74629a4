// The flamethrower: the aim request lights the flame, the clip drains while it burns, fractional
// counts reload by whole rounds counted when they move, only copies without authority switch the
// damage volume on, the owner's "Aim" puts a remote flame out, and a death or a new drawing of
// the gun leaves no flame lit. The helper hands a burning flame over between the views.

#include <cmath>
#include <type_traits>

#include "engine/audio/audio_player.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/player/player_manager.h"
#include "game/weapons/explosions.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/flamethrower.h"
#include "game/weapons/weapons_input_trigger.h"

namespace scripttest::script_flamethrower_test {
namespace {

using weapons::flamethrower;
using weapons::flamethrowerThirdPerson;

// The lengths drive the timing below: the 0.3 s that Make steps outlasts the 0.2 s ready clip, and
// the reload tests count from the 1 s reload clip.
const std::vector<Clip> kFlameClips = {{"fire", 0.2f}, {"reload", 1.f}, {"ready", 0.2f}, {"hide", 0.2f}};
constexpr float kDt = 1.f / 60;

/// The gun model's flame object: the volume with its trigger and one emitter.
struct Flame {
    weapons::flamedamage* volume = nullptr;
    engine::CapsuleCollider* trigger = nullptr;
    engine::ParticleSystem* emitter = nullptr;

    // Judged by the emission rate alone. The collider is separate, because an owner's flame burns
    // with its volume switched off.
    bool Lit() const { return emitter->rateOverTime > 0; }
};

class FlamethrowerTest : public ScriptTest {
protected:
    /// A flamethrower whose model carries a flame object, ready (its ready clip over).
    template <class Script>
    Gun<Script> Make(Flame& flame, bool authority = true) {
        // MakeGun calls this after filling the reference list and before handing it to the script,
        // so the script wires itself to this flame. refs[0] is the clip player on the model, which
        // makes the flame a child of the model.
        adjustReferences = [&flame](std::vector<Ref<Component>>& refs) {
            SceneObject& object = SceneObject::Create("Flames", &refs[0]->GetTransform());
            flame.volume = &object.AddComponent<weapons::flamedamage>();
            flame.trigger = &object.AddComponent<engine::CapsuleCollider>();
            flame.trigger->SetTrigger(true);
            // The trigger starts off and the emitter starts at rate 0, so any later change of
            // either comes from the script.
            flame.trigger->SetEnabled(false);
            flame.emitter = &object.AddComponent<engine::ParticleSystem>();
            flame.emitter->rateOverTime = 0;
            flame.volume->damageCollider = flame.trigger;
            flame.volume->particleSystems = {flame.emitter};
            // First person: clip player, flame. Third person: clip player, magazine, flame, loose magazine.
            refs[std::is_same_v<Script, flamethrower> ? 1 : 2] = &object.GetTransform();
        };
        // The one extra element gives the third-person list clip player, seated magazine, part0,
        // loose magazine, so index 2 is the placeholder that gets replaced. In first person index
        // 1 is shellPos, and that is overwritten instead.
        auto gun = MakeGun<Script>(kFlameClips, 1);
        // The lambda holds a reference to this caller's flame. Left set, it would run again for
        // the next gun and rewire the same Flame.
        adjustReferences = nullptr;
        // MakeGun grants authority and runs a frame with it, so a remote copy can only be made by
        // taking authority away afterwards.
        gun.script->SetHasAuthorityToUse(authority);
        Run(0.3f);
        return gun;
    }

    // Asks by sound id only, so with two guns in a test it does not tell whose sound is playing.
    static bool Playing(const char* id) { return engine::AudioPlayer::Current().IsPlaying(id); }
};

TEST_F(FlamethrowerTest, TheAimRequestAloneLightsTheFlame) {
    Flame flame;
    auto gun = Make<flamethrower>(flame);
    ASSERT_EQ(flame.volume, gun.script->flameDamage.Get());
    // Half a second of fire requests must change nothing. "Aim" is the trigger string of a flame
    // that is out, "Fire" that of a burning one.
    Run(0.5f, kDt, [&] { gun.hub->OnFireInputTriggered(); });
    EXPECT_EQ(gun.script->triggerString, "Aim");
    EXPECT_FALSE(flame.Lit());
    EXPECT_EQ(gun.script->currentammo, 40);

    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_EQ(gun.script->triggerString, "Fire");
    EXPECT_TRUE(flame.Lit());
    EXPECT_TRUE(Playing("fire"));
    EXPECT_FALSE(flame.trigger->Enabled()) << "the burning player's own copy finds no one in its flame";
    EXPECT_EQ(gun.script->currentammo, 40) << "the frame that lights the flame does not drain";

    // A request lasts one frame. With none made before this one, the flame and its sound stop at
    // once.
    Frame();
    EXPECT_EQ(gun.script->triggerString, "Aim");
    EXPECT_FALSE(flame.Lit());
    EXPECT_FALSE(Playing("fire"));
}

TEST_F(FlamethrowerTest, AHeldFlameDrainsFourASecondAndTheEmptyClipReloadsOnTheNextFrame) {
    Flame flame;
    auto gun = Make<flamethrower>(flame);
    const float start = engine::Time::Now();
    // 300 frames, of which the first only lights the flame: 299 / 60 s at 4 rounds a second takes
    // about 19.93 from 40 and leaves 20.07, inside the 0.1 tolerance.
    Run(5, kDt, [&] { gun.hub->OnAimInputTriggered(); });
    EXPECT_NEAR(gun.script->currentammo, 20, 0.1f);
    EXPECT_TRUE(flame.Lit());
    // The request is repeated before every frame, since a single missed one would put the flame
    // out and stretch the measured time.
    while (gun.script->currentammo > 0 && !gun.script->isreloading) {
        gun.hub->OnAimInputTriggered();
        Frame();
    }
    // 40 rounds at 4 a second last 10 s, and kDt is added for the lighting frame that drains
    // nothing.
    EXPECT_NEAR(engine::Time::Now() - start, 10 + kDt, 0.05f) << "ten seconds of flame empty a full clip";
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_TRUE(gun.script->isreloading);
    EXPECT_FALSE(flame.Lit()) << "the flame is out while reloading";
    // The 1.1 s outlast the 1 s reload by a little. The request stays held, so the flame relights
    // inside this run and has at most about 0.1 s to drain, or 0.4 rounds, which keeps the clip
    // between 39 and 40.
    Run(1.1f, kDt, [&] { gun.hub->OnAimInputTriggered(); });
    EXPECT_FALSE(gun.script->isreloading);
    // Filling the empty clip moves 40 rounds out of the reserve, so 160 left means 200 before.
    EXPECT_EQ(gun.script->ammo, 160);
    EXPECT_TRUE(flame.Lit()) << "the held request lights it again";
    EXPECT_GT(gun.script->currentammo, 39);
    EXPECT_LT(gun.script->currentammo, 40) << "and it drains the new clip";
}

TEST_F(FlamethrowerTest, AReloadCountsTheClipToTheNearestRoundWhenTheRoundsMove) {
    struct Case {
        float clip, reserve;
        float clipAfter, reserveAfter;
        // The count in the slots drops the fraction instead of rounding: 39.6 shows as 39 and 40.5
        // as 40.
        int shown;
    };
    // The rounds to move are 40 less the rounded clip, capped by the reserve, and they are added
    // to the unrounded clip. 12.6 counts as 13, so 27 move and give 39.6. 12.5 counts as 12, so 28
    // move and give 40.5, which is above the clip size.
    const Case cases[] = {
        {12.6f, 100, 39.6f, 73, 39},  // 13 held: 27 move
        {12.5f, 100, 40.5f, 72, 40},  // 12.5 rounds to 12 (halves to even): 28 move
        {0.3f, 10, 10.3f, 0, 10},     // the reserve is all there is
    };
    for (const Case& c : cases) {
        Flame flame;
        auto gun = Make<flamethrowerThirdPerson>(flame);
        // Written straight to the script because the Counts helper takes whole numbers and would
        // lose the fraction.
        gun.script->currentammo = c.clip;
        gun.script->ammo = c.reserve;
        gun.hub->OnReloadInputTriggered();
        Frame();
        ASSERT_TRUE(gun.script->isreloading);
        // The rounds move half-way through the 1 s wait, so at 0.55 s the counts have changed
        // while the reload may still be running. The 0.6 s further down carries it past the end.
        Run(0.55f);  // half the wait of a 1 s clip
        SCOPED_TRACE(c.clip);
        EXPECT_NEAR(gun.script->currentammo, c.clipAfter, 1e-4f);
        EXPECT_NEAR(gun.script->ammo, c.reserveAfter, 1e-4f);
        EXPECT_EQ(slots->CurrentAmmo(), c.shown);
        Run(0.6f);
        EXPECT_FALSE(gun.script->isreloading);
        // MakeGun appends to this list. Without the clear, the destroyed gun's entry would keep
        // slot 0 and the next case's gun would land behind it.
        slots->thirdPersonWeapons.clear();
        engine::Destroy(*gun.object);
        // All cases share one character. Its 1.5 s reload state is longer than the 1.15 s stepped
        // so far at normal speed.
        Run(1);  // the character's chest leaves its reload state
    }
}

TEST_F(FlamethrowerTest, OnlyACopyWithoutAuthoritySwitchesItsVolumeOnAndTheOwnersAimPutsItOut) {
    Flame owned;
    auto mine = Make<flamethrowerThirdPerson>(owned);
    mine.hub->OnAimInputTriggered();
    Frame();
    EXPECT_TRUE(owned.Lit());
    EXPECT_FALSE(owned.trigger->Enabled());

    Flame remote;
    auto theirs = Make<flamethrowerThirdPerson>(remote, false);
    // Received events act inside the call, so the checks that follow need no frame.
    theirs.hub->FireReceived();
    EXPECT_TRUE(remote.Lit());
    EXPECT_TRUE(remote.trigger->Enabled());
    // Switched off by hand so that the second event has something to change. Otherwise the check
    // would pass on what the first event left behind.
    remote.trigger->SetEnabled(false);
    theirs.hub->FireReceived();
    EXPECT_TRUE(remote.trigger->Enabled()) << "every fire event switches the volume on, even while burning";
    Run(0.5f);
    EXPECT_TRUE(remote.Lit()) << "a remote copy burns until it is told otherwise";

    // No frame runs before the checks: the owner's state change alone must put out both the
    // emitter and the volume.
    theirs.hub->StateChangeTriggerReceived("Aim");
    EXPECT_FALSE(remote.Lit());
    EXPECT_FALSE(remote.trigger->Enabled());
    EXPECT_EQ(theirs.script->triggerString, "Aim");
}

TEST_F(FlamethrowerTest, ADeathPutsTheFlameOutOnEveryCopy) {
    // The remote copy can be lit first because it burns without further requests, through the 0.3
    // s that making the second gun takes and the run after it.
    Flame remote;
    auto theirs = Make<flamethrowerThirdPerson>(remote, false);
    theirs.hub->FireReceived();
    Flame owned;
    auto mine = Make<flamethrower>(owned);
    // The owner's flame needs a request each frame, so the lit check comes directly after this
    // run. One more frame without a request would put it out.
    Run(0.2f, kDt, [&] { mine.hub->OnAimInputTriggered(); });
    ASSERT_TRUE(remote.Lit() && remote.trigger->Enabled() && owned.Lit() && Playing("fire"));
    // Forced on so that the check below shows the death clearing a reload too.
    mine.script->isreloading = true;

    // Both calls must do their work at once, as no frame follows before the checks.
    theirs.script->OnPlayerDied();
    mine.script->OnPlayerDied();
    EXPECT_FALSE(remote.Lit());
    EXPECT_FALSE(remote.trigger->Enabled()) << "no Aim follows a death: the volume must not stay on";
    EXPECT_FALSE(owned.Lit());
    EXPECT_FALSE(Playing("fire"));
    EXPECT_EQ(mine.script->triggerString, "Aim");
    EXPECT_FALSE(mine.script->isreloading);
    EXPECT_TRUE(mine.script->canfire);
}

TEST_F(FlamethrowerTest, ARemoteFlameLitWhenTheGunWasPutAwayIsOutWhenItIsDrawnAgain) {
    Flame remote;
    auto theirs = Make<flamethrowerThirdPerson>(remote, false);
    theirs.hub->FireReceived();
    // The gun goes inactive while lit and no "Aim" event is ever received, so only being put away
    // and drawn again can clear the flame.
    theirs.object->SetActive(false);
    Frame();
    theirs.object->SetActive(true);
    Frame();
    EXPECT_FALSE(remote.Lit());
    EXPECT_FALSE(remote.trigger->Enabled());
    EXPECT_EQ(theirs.script->triggerString, "Aim");
}

TEST_F(FlamethrowerTest, TheEmittersFollowTheCurveThroughTheirCycle) {
    // The same keys the emitters are expected to follow. 0.375 is half-way to the second key, so
    // 0.1 + 0.9 * 0.5 = 0.55, and past 0.75 the last value holds.
    weapons::ValueCurve curve{{{0, 0.1f}, {0.75f, 1}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.1f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.375f), 0.55f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.9f), 1);

    Flame flame;
    auto gun = Make<flamethrower>(flame);
    // Fixes the cycle at one second, so that playback time over duration runs from 0 to 1 in a
    // known time.
    flame.emitter->duration = 1;
    gun.hub->OnAimInputTriggered();
    Frame();
    const float early = flame.emitter->rateOverTime;
    Run(0.5f, kDt, [&] { gun.hub->OnAimInputTriggered(); });
    const float t = flame.emitter->PlaybackTime() / flame.emitter->duration;
    // The peak rate is 50. At t = 0.5 the curve gives 0.7, hence a rate of 35. While it climbs,
    // the rate gains about one per frame, so 2.5 allows a lag of roughly two frames.
    EXPECT_NEAR(flame.emitter->rateOverTime, 50 * curve.Evaluate(t), 2.5f);
    EXPECT_GT(flame.emitter->rateOverTime, early);
}

TEST_F(FlamethrowerTest, ADryFirstPersonCopyBurnsAgainOnceAmmunitionArrives) {
    Flame flame;
    auto gun = Make<flamethrower>(flame);
    // Half a round burns for 0.125 s. With no reserve to reload from, the rest of the half second
    // finds the gun dry, which clears canfire and plays the dry sound.
    gun.script->currentammo = 0.5f;
    gun.script->ammo = 0;
    Run(0.5f, kDt, [&] { gun.hub->OnAimInputTriggered(); });
    EXPECT_FALSE(gun.script->canfire);
    EXPECT_FALSE(flame.Lit());
    EXPECT_TRUE(Playing("dryfire"));

    gun.script->pickAmmo(100);
    // No request is held here, so the reload has to begin by itself once the reserve is filled.
    Run(1.2f);  // the empty clip reloads
    ASSERT_NEAR(gun.script->currentammo, 40, 0.5f);
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_TRUE(flame.Lit());
}

TEST_F(FlamethrowerTest, AGrenadeRequestWithoutGrenadesStillRetractsForHalfASecond) {
    Flame flame;
    auto gun = Make<flamethrower>(flame);
    Run(1);  // a throw comes at most once a second since the level loaded
    slots->grenade = 0;
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_TRUE(gun.script->retract);
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_FALSE(flame.Lit()) << "no flame while retracted";
    // Together with the aim frame before it, this passes the half second of retraction, after
    // which the gun must be usable again although nothing was thrown.
    Run(0.5f);
    EXPECT_FALSE(gun.script->retract);
    EXPECT_TRUE(gun.script->canfire);
}

TEST_F(FlamethrowerTest, AThirdPersonReloadRequestEndsTheFrameAndTheOtherRequestsWait) {
    Flame flame;
    auto gun = Make<flamethrowerThirdPerson>(flame);
    // Half of the 40-round clip, so that there is room for a reload.
    gun.script->currentammo = 20;
    gun.hub->OnReloadInputTriggered();
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_TRUE(gun.script->isreloading);
    EXPECT_FALSE(flame.Lit());
    EXPECT_TRUE(gun.script->AimInput()) << "kept for the next frame";
    EXPECT_FALSE(gun.script->ReloadInput());
}

TEST_F(FlamethrowerTest, TheHelperHandsABurningFlameOverToTheViewThatComesOut) {
    auto& menu = SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
    auto& hud = SceneObject::Create("Hud").AddComponent<hud::InGamePlayUi>();
    menu.inGamePlayui = &hud;
    hud.aimButton = &SceneObject::Create("AimButton");
    SceneObject& avatar = SceneObject::Create("Avatar");
    auto& hub = avatar.AddComponent<player::PlayerManager>();
    auto& input = avatar.AddComponent<weapons::WeaponsInputTrigger>();
    input.playerManager = &hub;
    hub.inputTrigger = &input;
    Run(0.15f);
    hub.SetLocalStatus(true, false);

    Flame firstFlame, thirdFlame;
    auto first = Make<flamethrower>(firstFlame);
    auto third = Make<flamethrowerThirdPerson>(thirdFlame);
    weapons::FlameThrowerHelper* helpers[2];
    // Each gun gets its own helper, and both helpers know both scripts; only isFps tells which
    // view a helper sits on. The scripts are pointed back at them after the loop.
    for (int i = 0; i < 2; ++i) {
        SceneObject& gun = i == 0 ? *first.object : *third.object;
        auto& h = gun.AddComponent<weapons::FlameThrowerHelper>();
        h.player = &hub;
        h.flamethrower = first.script;
        h.flamethrowerThirdPerson = static_cast<flamethrowerThirdPerson*>(third.script);
        h.isFps = i == 0;
        helpers[i] = &h;
    }
    first.script->flameThrowerHelper = helpers[0];
    third.script->flameThrowerHelper = helpers[1];
    Frame();

    third.hub->OnAimInputTriggered();
    Frame();
    ASSERT_EQ(third.script->triggerString, "Fire");
    input.StartAimer();
    // Drawing the first-person copy while the third-person one burns is the handover. The first
    // aimer's request passes to the second, the aim button is hidden, and the empty trigger string
    // is neither "Aim" nor "Fire".
    first.script->doNormal();
    EXPECT_EQ(first.script->triggerString, "");
    EXPECT_TRUE(input.IsAimer1Started()) << "the second aimer holds the aim request for the copy that comes out";
    EXPECT_FALSE(input.IsAimerStarted());
    EXPECT_FALSE(hud.aimButton->ActiveSelf());

    // Putting the copy away undoes the handover: the second aimer stops and the button returns.
    first.script->doRetract();
    EXPECT_FALSE(input.IsAimer1Started());
    EXPECT_TRUE(hud.aimButton->ActiveSelf());

    first.script->doNormal();
    // Hidden explicitly, so that the next check can only pass if the pre-death event shows it
    // again.
    hud.aimButton->SetActive(false);
    hub.prePlayerDiedEvent();
    EXPECT_TRUE(hud.aimButton->ActiveSelf()) << "the button is back before the death is handled";
    // No frame has run since the one that lit the third-person flame, so its request cannot have
    // run out. The death is what puts it out.
    hub.playerDied();
    EXPECT_FALSE(input.IsAimer1Started());
    EXPECT_FALSE(thirdFlame.Lit());
    EXPECT_EQ(third.script->triggerString, "Aim");
}

}  // namespace
}  // namespace scripttest::script_flamethrower_test
