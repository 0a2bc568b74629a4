// The pulse pistol: every shot spawns a pulse and sends the muzzle pose; the helpers report the
// local player's shots to the menu hub (never a bot's or a remote player's) and keep the two
// copies' usage counts equal; an empty third-person clip reloads instead of firing; the
// third-person reload shows the loose magazine for its whole length.

#include <string>
#include <vector>

#include "game/player/player_manager.h"
#include "game/weapons/core_fixture.h"
#include "game/weapons/script_projectile_fixture.h"
#include "game/weapons/scripts/pulse_pistol.h"
#include "game/weapons/weapon_manager.h"

namespace scripttest::script_pulse_test {
namespace {

using weapons::pulser;
using weapons::pulserThirdPerson;

// The lengths set the waits below: 0.3 s outlasts "ready", one "fire" of 0.2 s separates two
// shots, and the reload test checks its steps against the 1 s of "reload".
const std::vector<Clip> kPulseClips = {{"fire", 0.2f}, {"reload", 1.f}, {"ready", 0.2f}, {"hide", 0.2f}};

/// Records what it would hand the menu hub.
class RecordingPulsePistolHelper : public weapons::PulsePistolHelper {
public:
    std::vector<std::string> reported;

protected:
    void ReportShot(const std::string& weaponName) override { reported.push_back(weaponName); }
};

// Whose gun the helper believes it serves. Carrier() turns it into manager state: Bot sets the AI
// flag, Remote puts a WeaponTwin beside the manager, Local does neither.
enum class Copy { Local, Bot, Remote };

// A test makes a gun with Make(), a carrier that says whose it is, and a helper tied to both, then
// runs a frame before it fires. The helper only records its reports, so no menu hub is needed.
class PulsePistolTest : public ProjectileScriptTest {
protected:
    template <class Script>
    Gun<Script> Make(int clip, int reserve) {
        // The pulse borrows the rocket's template, which is why the tests count pulses with
        // Flying<weapons::rocket>().
        auto gun = MakeLauncher<Script>(kPulseClips, *rocketTemplate);
        Run(0.3f);
        // Set after the gun has come out, so nothing it does on the way can change the counts a
        // test starts from.
        Counts(gun, clip, reserve);
        return gun;
    }
    /// The avatar the helpers ask: its weapon manager says whose copy it is.
    player::PlayerManager& Carrier(Copy copy) {
        SceneObject& managerObject = SceneObject::Create("Carrier");
        // The manager stays inactive until the twin and the AI flag are in place, so it wakes
        // knowing whose copy it is. The avatar is never switched on: it serves only as a holder of
        // the manager's reference.
        managerObject.SetActive(false);
        if (copy == Copy::Remote) managerObject.AddComponent<coretest::WeaponTwin>();
        auto& manager = managerObject.AddComponent<weapons::WeaponManager>();
        manager.SetIsAI(copy == Copy::Bot);
        SceneObject& avatar = SceneObject::Create("Avatar");
        avatar.SetActive(false);
        auto& carrier = avatar.AddComponent<player::PlayerManager>();
        carrier.weaponManager = &manager;
        managerObject.SetActive(true);
        return carrier;
    }
    // Either script pointer may be null: the bot and remote cases have no first-person copy. The
    // fields are filled after the component is added, so a test must run Frame() before it fires.
    RecordingPulsePistolHelper& Helper(player::PlayerManager& carrier, bool isFps, pulser* first,
                                       pulserThirdPerson* third) {
        auto& helper = SceneObject::Create("PulsePistol").AddComponent<RecordingPulsePistolHelper>();
        helper.isFps = isFps;
        helper.player = &carrier;
        helper.pulser = first;
        helper.pulserThirdPerson = third;
        return helper;
    }
};

TEST_F(PulsePistolTest, TheLocalPlayersShotsAreReportedOnceEachAndTheOtherCopyKeepsTheCount) {
    auto first = Make<pulser>(20, 40);
    auto third = Make<pulserThirdPerson>(20, 40);
    player::PlayerManager& carrier = Carrier(Copy::Local);
    auto& fpsHelper = Helper(carrier, true, first.script, third.script);
    auto& thirdHelper = Helper(carrier, false, first.script, third.script);
    Frame();
    // A value set by hand: the other copy can show 3 after the shot only if the count was carried
    // across.
    first.script->usageCount = 3;
    first.hub->OnFireInputTriggered();
    Frame();
    ASSERT_EQ(first.script->currentammo, 19);
    EXPECT_EQ(fpsHelper.reported, std::vector<std::string>{"PulsePistol"});
    EXPECT_TRUE(thirdHelper.reported.empty());
    EXPECT_EQ(third.script->usageCount, 3);
    EXPECT_EQ(Flying<weapons::rocket>().size(), 1u);
    EXPECT_EQ(twin->poses.size(), 1u);
    // The trigger is pressed again on every step of 0.25 s, far more often than the 0.2 s fire
    // clip lets the gun shoot. One more shot fits, so the total is two reports, not one for each
    // press.
    Run(0.25f, 1.f / 60, [&] { first.hub->OnFireInputTriggered(); });
    EXPECT_EQ(fpsHelper.reported.size(), 2u) << "one report for each shot";

    // The reset is checked on a gun under a usage limit, so the flag has to be set before the
    // call.
    first.script->usageLimitApplied = true;
    fpsHelper.OnRoundLimitReached();
    EXPECT_EQ(first.script->usageCount, 0);
}

TEST_F(PulsePistolTest, ABotsShotsAndARemotePlayersReplaysAreNotChargedToThePlayer) {
    for (Copy copy : {Copy::Bot, Copy::Remote}) {
        SCOPED_TRACE(copy == Copy::Bot ? "a bot" : "a remote player");
        auto gun = Make<pulserThirdPerson>(20, 40);
        auto& helper = Helper(Carrier(copy), false, nullptr, gun.script);
        Frame();
        // Pulses of the first pass may still be flying in the second, so the check is for one more
        // than before, not for exactly one.
        const std::size_t before = Flying<weapons::rocket>().size();
        if (copy == Copy::Bot) {
            gun.hub->OnFireInputTriggered();
            Frame();
        } else {
            // A remote player's gun has no authority here and shoots only when told to.
            // FireReceived() spawns the pulse within the call, so this branch needs no frame,
            // while the bot goes through the ordinary trigger.
            gun.script->SetPlayerAuthorityStatus(false);
            gun.hub->FireReceived({1, 2, 3}, engine::Quaternion::Identity());
        }
        EXPECT_EQ(gun.script->currentammo, 19);
        EXPECT_EQ(Flying<weapons::rocket>().size(), before + 1) << "the pulse is there all the same";
        EXPECT_TRUE(helper.reported.empty());
        gun.object->SetActive(false);
    }
}

TEST_F(PulsePistolTest, AnEmptyThirdPersonClipReloadsInsteadOfFiring) {
    auto gun = Make<pulserThirdPerson>(0, 40);
    // Called on the script itself and checked with no time passing: the reload has begun, but the
    // clip still holds 0.
    gun.script->fire();
    EXPECT_TRUE(gun.script->isreloading);
    EXPECT_TRUE(Flying<weapons::rocket>().empty());
    EXPECT_TRUE(twin->poses.empty());
    EXPECT_EQ(gun.script->currentammo, 0);
}

TEST_F(PulsePistolTest, TheLooseMagazineReplacesTheSeatedOneForTheWholeThirdPersonReload) {
    auto gun = Make<pulserThirdPerson>(5, 40);
    // The checks sit 0.1 s after each move: set at 0.2 s and read at 0.3 s, reset at 0.8 s and
    // read at 0.9 s.
    gun.script->gunClipPositionSetTimeAfterReload = 0.2f;
    gun.script->gunClipPositionResetTimeAfterReload = 0.8f;
    gun.script->reloadLocalPositionOfGunClip = {0, -1, 0};
    gun.script->reloadAnimationStateSpeed = 0.5f;
    const engine::Vector3 rest = gun.loose->LocalPosition();
    gun.script->reload();
    ASSERT_TRUE(gun.script->isreloading);
    EXPECT_FLOAT_EQ(gun.clips->GetState("reload")->speed, 0.5f);
    EXPECT_TRUE(gun.loose->Object().ActiveSelf());
    EXPECT_FALSE(gun.seated->Object().ActiveSelf());
    Run(0.3f);
    EXPECT_EQ(gun.loose->LocalPosition(), engine::Vector3(0, -1, 0));
    // Now 0.45 s in, with the clip unchanged; 0.1 s later it holds 20. At half speed the 1 s
    // animation would last 2 s, yet the reload is over by 1.1 s, so the playback speed must not
    // enter the wait.
    Run(0.15f);
    EXPECT_EQ(gun.script->currentammo, 5) << "the wait is the clip's own length, whatever its speed";
    Run(0.1f);
    EXPECT_EQ(gun.script->currentammo, 20);
    Run(0.35f);
    EXPECT_EQ(gun.loose->LocalPosition(), rest);
    EXPECT_TRUE(gun.loose->Object().ActiveSelf()) << "moved back, still in the hand";
    Run(0.2f);
    EXPECT_FALSE(gun.script->isreloading);
    EXPECT_FALSE(gun.loose->Object().ActiveSelf());
    EXPECT_TRUE(gun.seated->Object().ActiveSelf());
}

}  // namespace
}  // namespace scripttest::script_pulse_test
