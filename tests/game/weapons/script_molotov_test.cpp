// The molotov: a throw lights the bottle, releases a cocktail from the pool and readies the next
// bottle from the reserve; the usage limit caps the throws of a round; a bottle lit just before the
// molotov is put away still leaves from the hand, as the player's; the register keeps both views'
// counts equal.

#include <algorithm>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/match/game_manager.h"
#include "game/player/player_manager.h"
#include "game/weapons/gun_models.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/molotov.h"
#include "game/weapons/thrown_projectiles.h"
#include "game/weapons/weapon_manager.h"

namespace scripttest::script_molotov_test {
namespace {

using weapons::molotov;
using weapons::molotovThirdPerson;

// Runs whole throws of both views against the clock and checks the bottle's parts, the counts and
// the released cocktails at set moments. Make readies a gun whose release event adds to the shared
// counter, so a test compares releases with the clip, the reserve and the usage count. The
// first-person moments follow from the clip lengths here, while the third-person view keeps a
// timetable of its own, which several later tests use for their waits.
const std::vector<Clip> kMolotovClips = {{"fire", 0.5f}, {"reload", 0.8f}, {"ready", 0.2f},
                                         {"hide", 0.2f}, {"idle", 100.f},  {"empty", 5.f}};

class MolotovTest : public ScriptTest {
protected:
    MolotovTest() {
        for (const char* id : {"Melee", "switchweapon"}) {
            engine::AudioItem item;
            item.id = id;
            item.clips = {enginetest::Tone(1.f, 300)};
            engine::AudioPlayer::Current().Library().Add(item);
        }
        auto& pools = SceneObject::Create("Pools");
        pool = &pools.AddComponent<engine::Pool>();
        pool->poolName = "Bullet";
        bottle = SceneObject::CreateTemplate("Cocktail");
        // Without gravity a released cocktail doesn't drop, which keeps its position close to the
        // point of release.
        auto& body = bottle->AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        bottle->AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        bottle->AddComponent<weapons::molotovcocktail>();
        slots->nextselect = 0;  // the slots' switch interval is not what these tests look at
    }

    /// A molotov in its first frame, ready (first person: the idle clip runs).
    template <class Script>
    Gun<Script> Make(std::string name = "Molotov") {
        auto gun = MakeGun<Script>(kMolotovClips, 1, std::move(name));
        Script& s = *gun.script;
        s.idleAnim = "idle";
        s.emptyAnim = "empty";
        s.projectile = bottle.get();
        // Counts releases, not requests, so a refused or ignored input leaves the counter alone.
        // Guns made in the same test share it.
        s.molotovFired.Add(&s, [this] { ++released; });
        s.doNormal();
        Run(0.5f);
        return gun;
    }

    /// The cocktails out of the pool.
    static std::vector<weapons::molotovcocktail*> Cocktails() {
        return engine::FindObjectsOfType<weapons::molotovcocktail>();
    }

    engine::Pool* pool = nullptr;
    // Owns the template; the script is only handed its address, so this has to live as long as the
    // guns that throw it.
    std::unique_ptr<SceneObject> bottle;
    int released = 0;
};

TEST_F(MolotovTest, OneInHandAndFiveInReserveMakeSixThrowsThenTheEmptyPose) {
    auto gun = Make<molotov>();
    ASSERT_TRUE(gun.clips->IsPlaying("idle"));
    int lowest = 1;
    // Each cycle takes 0.5 s of throw and 0.8 s of readying, so the sixth throw is over after
    // about 5 * 1.3 + 0.5 = 7 s. The rest of the 12 s shows that the held button finds no seventh
    // bottle.
    Run(12, 1.f / 60, [&] {
        gun.hub->OnFireInputTriggered();
        // Sampled every frame, because a count that dipped to -1 and recovered would not show in
        // the final values.
        lowest = std::min(lowest, gun.script->currentammo);
    });
    EXPECT_EQ(released, 6);
    EXPECT_EQ(lowest, 0) << "a second bottle left before the next one was readied";
    EXPECT_EQ(gun.script->currentammo, 0);
    EXPECT_EQ(gun.script->ammo, 0);
    EXPECT_FALSE(gun.script->canfire);
    EXPECT_TRUE(gun.clips->IsPlaying("empty"));
    EXPECT_TRUE(engine::AudioPlayer::Current().IsPlaying("dryfire")) << "the button held on an empty molotov";
}

TEST_F(MolotovTest, AFirstPersonThrowLightsReleasesAndReadiesTheNextBottle) {
    auto gun = Make<molotov>();
    // The moments below are fractions of W, the 0.5 s fire clip: the lighter gives way to the
    // burning rag at 0.15 s, the bottle leaves at 0.32 s and the next is readied from 0.5 s. The
    // checks fall shortly after each, at about 0.2, 0.4 and 0.55 s.
    Transform& lighter = gun.references[1]->GetTransform();
    Transform& rag = gun.references[2]->GetTransform();
    Transform& hand = gun.references[3]->GetTransform();
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_TRUE(gun.clips->IsPlaying("fire"));
    EXPECT_TRUE(lighter.Object().ActiveSelf());
    Run(0.2f);  // past 0.3 W
    EXPECT_FALSE(lighter.Object().ActiveSelf());
    EXPECT_TRUE(rag.Object().ActiveSelf());
    EXPECT_EQ(released, 0);
    Run(0.2f);  // past 0.64 W: the bottle left
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(hand.Object().ActiveSelf());
    EXPECT_EQ(gun.script->currentammo, 0);
    ASSERT_EQ(Cocktails().size(), 1u);
    Run(0.15f);  // past W: the next bottle is readied
    EXPECT_TRUE(hand.Object().ActiveSelf());
    EXPECT_FALSE(rag.Object().ActiveSelf());
    EXPECT_TRUE(gun.clips->IsPlaying("reload"));
    EXPECT_TRUE(gun.script->isreloading);
    EXPECT_FALSE(slots->CanSwitch());
    EXPECT_FALSE(movement->canclimb);
    // The bottle moves from reserve to hand at half of the 0.8 s reload clip, about 0.9 s after
    // the request, so the counts change from 0 and 5 to 1 and 4 while isreloading still holds
    // until about 1.3 s.
    Run(0.45f);  // half the reload clip
    EXPECT_EQ(gun.script->currentammo, 1);
    EXPECT_EQ(gun.script->ammo, 4);
    Run(0.45f);
    EXPECT_FALSE(gun.script->isreloading);
    EXPECT_TRUE(slots->CanSwitch());
    EXPECT_TRUE(movement->canclimb);
}

TEST_F(MolotovTest, AThirdPersonThrowKeepsItsTimetable) {
    auto gun = Make<molotovThirdPerson>();
    SceneObject& held = SceneObject::Create("LeftHand");
    gun.script->leftHandMolotov = &held.GetTransform();
    // Readied a second time because Make did so before the left-hand bottle was assigned; only now
    // can the script show it.
    gun.script->doNormal();
    Run(0.5f);
    ASSERT_TRUE(held.ActiveSelf());
    // Short frames keep the rounding of each wait to a few milliseconds, well inside the gaps
    // between the moments of the table.
    constexpr float dt = 1.f / 240;
    gun.hub->OnFireInputTriggered();
    Frame(dt);
    EXPECT_TRUE(ChestIs("ChestLayer.trooperFire"));
    // The rows stand on either side of each change: 0.50 and 0.65 around the release at 0.576 s,
    // 1.40 and 1.55 around the bottle showing at 1.476 s, 1.55 and 1.75 around the start of
    // readying at 1.676 s, 1.90 and 2.05 around the move into the clip at 1.976 s, 2.20 and 2.35
    // around the end at 2.276 s. Changing one duration shifts all the later ones.
    struct Moment {
        float at;  ///< seconds after the request
        int released, clip, reserve;
        bool bottleInLeftHand, readying;
    };
    // Released at 0.27 + 0.306 s; the next bottle shows 0.9 s later, is readied 0.2 s after
    // that, moves in after 0.3 s more and is ready after another 0.3 s: 2.276 s in all.
    const Moment table[] = {
        {0.50f, 0, 1, 5, true, false}, {0.65f, 1, 0, 5, false, false}, {1.40f, 1, 0, 5, false, false},
        {1.55f, 1, 0, 5, true, false}, {1.75f, 1, 0, 5, true, true},   {1.90f, 1, 0, 5, true, true},
        {2.05f, 1, 1, 4, true, true},  {2.20f, 1, 1, 4, true, true},   {2.35f, 1, 1, 4, true, false},
    };
    // The frame above has already used dt. Each row then runs only the difference to the one
    // before, so the second row adds 0.15 s.
    float now = dt;
    for (const Moment& m : table) {
        Run(m.at - now, dt);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(released, m.released);
        EXPECT_EQ(gun.script->currentammo, m.clip);
        EXPECT_EQ(gun.script->ammo, m.reserve);
        EXPECT_EQ(held.ActiveSelf(), m.bottleInLeftHand);
        EXPECT_EQ(gun.script->isreloading, m.readying);
    }
}

TEST_F(MolotovTest, TheUsageLimitRefusesTheThirdThrowOfARoundUntilTheCountIsCleared) {
    auto gun = Make<molotovThirdPerson>();
    molotov& s = *gun.script;
    s.usageLimitApplied = true;
    s.usageLimit = 2;
    // A reserve of 10 makes sure that the refusal of the third throw comes from the limit of 2 and
    // not from a lack of bottles.
    Counts(gun, 1, 10, 1);
    auto throwOnce = [&] {
        gun.hub->OnFireInputTriggered();
        Frame();
        Run(3.5f);  // ready, and the chest out of its reload state
    };
    throwOnce();
    throwOnce();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(s.usageCount, 2);
    throwOnce();
    EXPECT_EQ(released, 2) << "bottles left, but the round's uses are spent";
    EXPECT_FALSE(s.useWeapon);
    EXPECT_EQ(s.currentammo, 1);

    weapons::MolotovEventRegister& r = gun.object->AddComponent<weapons::MolotovEventRegister>();
    // The cast down from molotov is valid because Make created a molotovThirdPerson. The link is
    // set by hand, and the round's end is called directly on the register.
    r._molotovThirdPerson = static_cast<molotovThirdPerson*>(&s);
    r.OnRoundLimitReached();
    EXPECT_EQ(s.usageCount, 0);
    throwOnce();
    EXPECT_EQ(released, 3);
}

TEST_F(MolotovTest, AHeldButtonThrowsOneBottleAtATimeAndSpendsAUseOnlyPerBottle) {
    auto gun = Make<molotovThirdPerson>();
    gun.script->usageLimitApplied = true;
    // Above the six bottles there are, so the limit never refuses a throw here and the count shows
    // only what was spent.
    gun.script->usageLimit = 10;
    int lowest = 1;
    Run(6, 1.f / 60, [&] {
        gun.hub->OnFireInputTriggered();
        lowest = std::min(lowest, gun.script->currentammo);
    });
    EXPECT_GE(lowest, 0);
    EXPECT_GE(released, 2);
    // The reserve drops 1.4 s after a release (0.576 to 1.976 s in the timetable), so this holds
    // only if the 6 s don't end between the two. Keep that in mind when changing the run or a
    // duration.
    EXPECT_EQ(gun.script->ammo, 5 - released);
    EXPECT_EQ(gun.script->usageCount, released) << "requests the chest refused spent no use";
}

TEST_F(MolotovTest, ARequestWhileTheNextBottleIsReadiedIsIgnored) {
    auto gun = Make<molotovThirdPerson>();
    gun.hub->OnFireInputTriggered();
    Frame();
    // Readying lasts from 1.676 to 2.276 s, so the requests made from 1.8 to about 2.1 s all fall
    // inside it.
    Run(1.8f);
    ASSERT_TRUE(gun.script->isreloading);
    Run(0.3f, 1.f / 60, [&] { gun.hub->OnFireInputTriggered(); });
    // Long enough for a remembered request to become a second release, which would show in the
    // counter and the reserve.
    Run(3);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(gun.script->ammo, 4);
}

TEST_F(MolotovTest, AGrenadeHidesTheLeftHandBottleForHalfASecond) {
    auto gun = Make<molotovThirdPerson>();
    SceneObject& held = SceneObject::Create("LeftHand");
    gun.script->leftHandMolotov = &held.GetTransform();
    gun.script->doNormal();
    Run(1.5f);
    gun.hub->OnThrowGrenadeInputTriggered();
    Frame();
    EXPECT_TRUE(gun.script->retract);
    EXPECT_FALSE(held.ActiveSelf());
    // Just short of the half second; the 0.1 s that follows goes past it.
    Run(0.45f);
    EXPECT_FALSE(held.ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(held.ActiveSelf());
    EXPECT_FALSE(gun.script->retract);
}

TEST_F(MolotovTest, ABottleLitBeforeTheMolotovIsPutAwayLeavesFromTheHandAsThePlayers) {
    SceneObject& player = slots->Object();
    // Away from the origin and at double scale, so a wrong place or size would show. The hand ends
    // up at (10, 3, 6), about 12 units from the origin, against the 0.5 allowed at the end.
    player.GetTransform().SetPosition({10, 0, 5});
    player.GetTransform().SetLocalScale({2, 2, 2});
    Transform& hand = SceneObject::Create("Hand", &player.GetTransform()).GetTransform();
    hand.SetLocalPosition({0, 1.5f, 0.5f});

    auto gun = Make<molotovThirdPerson>();
    gun.script->player = &player.GetTransform();
    auto& holder = gun.object->AddComponent<weapons::GunPrefabInstantiator>();
    holder.parent = &hand;
    holder.localPosition = {0.1f, 0, 0};
    holder.localRotation = engine::Quaternion::Identity();
    holder.OnPreEnable();
    Frame();
    // Taken while the gun is still held, since putting it away detaches it and its transform no
    // longer follows the hand.
    const engine::Vector3 inHand = gun.object->GetTransform().Position();

    gun.hub->OnFireInputTriggered();
    Frame();
    // Comes one frame after the request, well before the release at 0.576 s, so the throw has to
    // finish on a gun that is already hidden. The 0.7 s run reaches past that moment.
    holder.OnPreDisable();  // put away: hidden and loose in the world
    ASSERT_EQ(gun.object->GetTransform().Parent(), nullptr);
    Run(0.7f);

    ASSERT_EQ(released, 1);
    auto cocktails = Cocktails();
    ASSERT_EQ(cocktails.size(), 1u);
    weapons::molotovcocktail& cocktail = *cocktails[0];
    EXPECT_EQ(cocktail.owner.Get(), &player) << "a cocktail owned by the gun would burst on its thrower";
    EXPECT_FLOAT_EQ(cocktail.GetTransform().LocalScale().x, 2);
    EXPECT_LT((cocktail.GetTransform().Position() - inHand).Magnitude(), 0.5f)
        << "the bottle left from the hand, not from the world's origin";
}

TEST_F(MolotovTest, TheRegisterJoinsBothViewsOfItsGunAndClearsTheCountWhenTheRoundEnds) {
    auto& controller = SceneObject::Create("Match").AddComponent<match::GameManager>();
    SceneObject& avatar = SceneObject::Create("Avatar");
    auto& hub = avatar.AddComponent<player::PlayerManager>();
    auto& manager = avatar.AddComponent<weapons::WeaponManager>();
    // The hub and the manager point at each other, and both guns are placed under the avatar and
    // entered under their name before the registers' first frame, in which they look up their
    // scripts.
    hub.weaponManager = &manager;
    manager.playerManager = &hub;
    Frame();
    auto first = Make<molotov>();
    auto third = Make<molotovThirdPerson>();
    for (auto* gun : {first.object, third.object}) gun->GetTransform().SetParent(&avatar.GetTransform(), false);
    manager.weapons["Molotov"] = first.hub;
    manager.weaponsThirdPerson["Molotov"] = third.hub;
    // The casts give the list one element type, as the two views have different script classes.
    for (molotov* s : {static_cast<molotov*>(first.script), static_cast<molotov*>(third.script)}) {
        s->usageLimitApplied = true;
        s->usageLimit = 3;
    }
    auto& heard = first.object->AddComponent<weapons::MolotovEventRegister>();
    // Set before the next frame, because the register must know which view it sits on when it
    // finds its gun.
    heard.isFps = true;
    auto& other = third.object->AddComponent<weapons::MolotovEventRegister>();
    Frame();
    EXPECT_EQ(heard._molotov.Get(), first.script);
    EXPECT_EQ(heard._molotovThirdPerson.Get(), third.script);
    EXPECT_EQ(other._molotovThirdPerson.Get(), third.script);

    first.hub->OnFireInputTriggered();
    Frame();
    // Past the first-person release at 0.32 s, so the use has been counted in both views although
    // only one was asked to throw.
    Run(1);
    EXPECT_EQ(first.script->usageCount, 1);
    EXPECT_EQ(third.script->usageCount, 1) << "the other view counts the same throws";

    controller.roundLimitReached();
    EXPECT_EQ(first.script->usageCount, 0);

    engine::Destroy(heard);
    Frame();
    // Both events are raised by hand once the register is gone. The test passes if neither call
    // reaches the destroyed object.
    first.script->molotovFired();  // nothing hears it any more
    controller.roundLimitReached();
}

}  // namespace
}  // namespace scripttest::script_molotov_test
