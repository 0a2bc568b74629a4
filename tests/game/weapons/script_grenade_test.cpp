// The grenade thrower: when and from where a grenade leaves, in which direction, what the acting
// copy tells the other devices, what a remote copy does with what it was told, how the hands and
// the gun in hand come back, and overlapping throws that keep the thrower in the hand.

#include <map>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/player/player_manager.h"
#include "game/weapons/core_fixture.h"
#include "game/weapons/gun_models.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/throwgrenade.h"
#include "game/weapons/thrown_projectiles.h"
#include "game/weapons/weapon_manager.h"

namespace scripttest::script_grenade_test {
namespace {

using engine::Vector3;
using weapons::throwgrenade;

/// The weapon manager's twin, also keeping the pose of every grenade throw it was asked to send.
class ThrowTwin : public coretest::WeaponTwin {
public:
    std::vector<std::pair<Vector3, Vector3>> throws;
    void SendThrowGrenadeEvent(Vector3 origin, Vector3 direction) override { throws.emplace_back(origin, direction); }
};

// The kinds differ by what Thrower sets: Local has the twin's ownership and authority, Bot has
// authority and the AI flag but no ownership, and Remote has none of them.
enum class Copy { Local, Bot, Remote };

class GrenadeTest : public ScriptTest {
protected:
    GrenadeTest() {
        auto& pools = SceneObject::Create("Bullet");
        pool = &pools.AddComponent<engine::Pool>();
        pool->poolName = "Bullet";
        grenadeTemplate = SceneObject::CreateTemplate("Grenade");
        // Without gravity the velocity keeps the direction of the release, so it can still be
        // compared some frames later.
        grenadeTemplate->AddComponent<engine::Rigidbody>().SetUseGravity(false);
        grenadeTemplate->AddComponent<weapons::grenade>();
    }

    /// A player at (10, 0, 0) facing +x, holding a rifle turned a quarter up from +z, with its
    /// grenade thrower in the hand; the thrower's gun model follows the hand as a loader makes it.
    throwgrenade& Thrower(Copy copy, bool thirdPerson = false) {
        SceneObject& root = slots->Object();
        root.GetTransform().SetPosition({10, 0, 0});
        owner = &SceneObject::Create("Owner");
        owner->SetActive(false);  // the player hub holds references only
        // Turned 90 degrees about y, the body faces +x while the player's root keeps its default
        // rotation. A throw that took the wrong object's forward would show.
        owner->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        auto& hub = owner->AddComponent<player::PlayerManager>();

        SceneObject& managerObject = SceneObject::Create("Weapons");
        // Kept inactive while the twin, ownership and AI flag are set, so they are in place when
        // the manager first becomes active.
        managerObject.SetActive(false);
        twin = &managerObject.AddComponent<ThrowTwin>();
        twin->ownedHere = copy == Copy::Local;
        manager = &managerObject.AddComponent<weapons::WeaponManager>();
        manager->SetIsAI(copy == Copy::Bot);
        managerObject.SetActive(true);
        Frame();
        manager->weaponselector = slots;
        manager->playerManager = &hub;
        hub.weaponManager = manager;

        hand = &SceneObject::Create("Hand", &root.GetTransform()).GetTransform();
        hand->SetLocalPosition({0, 1.5f, 0});
        rifle = &SceneObject::Create("M4", hand);
        // Turned about x only, so the rifle's forward stays in the yz plane and cannot be mistaken
        // for the body's +x. Its right axis stays +x, which matters for Tilted.
        rifle->GetTransform().SetRotation(engine::Quaternion::Euler(-30, 0, 0));
        auto& rifleHub = rifle->AddComponent<weapons::WeaponCommonProperties>();
        rifleHub.weaponName = "M4";
        manager->currentWeapon = &rifleHub;
        manager->weaponsThirdPerson["M4"] = &rifleHub;

        SceneObject& gun = SceneObject::Create("FragGrenade", hand);
        // Inactive until the loader and the thrower have their references, and activated only
        // after the last of them is set.
        gun.SetActive(false);
        grenadeHub = &gun.AddComponent<weapons::WeaponCommonProperties>();
        grenadeHub->weaponName = "FragGrenade";
        auto& loader = gun.AddComponent<weapons::GunPrefabInstantiator>();
        loader.parent = hand;
        loader.weaponCommonProperties = grenadeHub;
        // Must be registered before InitializeWeapon is called below, or the loader would miss the
        // event.
        grenadeHub->initializationEvent.Add(&loader, &weapons::GunPrefabInstantiator::GunInitializationCallback);
        auto& thrower = gun.AddComponent<throwgrenade>();
        thrower.player = &hub;
        thrower.projectile = grenadeTemplate.get();
        if (thirdPerson) {
            left = &SceneObject::Create("LeftHand", &root.GetTransform()).GetTransform();
            thrower.leftHandWeapons = left;
            thrower.rightHandWeapons = hand;
        }
        gun.SetActive(true);
        grenadeHub->InitializeWeapon();  // the gun leaves the hand until it is shown
        // Added after the initialisation, so the model's first departure from the hand is not
        // counted and putAway holds only what the throws cause.
        grenadeHub->preDisableEvent.Add(grenadeHub, [this] { ++putAway; });
        thrower.SetHasAuthorityToUse(copy != Copy::Remote);
        grenadeHub->weaponId = 101;  // after the catalogue's
        grenadeHub->SetDamage(80);
        return thrower;
    }

    std::vector<SceneObject*> Grenades() const {
        std::vector<SceneObject*> out;
        for (weapons::grenade* g : engine::FindObjectsOfType<weapons::grenade>()) out.push_back(&g->Object());
        return out;
    }

    /// Steps `seconds` of frames, noting each grenade where it was released.
    void Watch(float seconds) {
        // The look happens before each frame, so a grenade is noted where the previous frame left
        // it, before it flies on. Only its first position is kept. One released in the very last
        // frame is noted by the next call.
        Run(seconds, 1.f / 60, [&] {
            for (SceneObject* g : Grenades())
                if (!releasedAt.count(g)) releasedAt[g] = g->GetTransform().Position();
        });
    }

    /// The next player: the last one's objects and grenades go.
    void Reset() {
        for (SceneObject* g : Grenades()) pool->Despawn(*g);
        for (SceneObject* o : {&slots->Object(), owner, &manager->Object()}) engine::Destroy(*o);
        Frame();
        // The old selector went with its root object, so the fixture needs a new one with the same
        // stock of 3 that its constructor gives.
        slots = &SceneObject::Create("Player").AddComponent<weapons::weaponselector>();
        slots->grenade = 3;
        // The pool may hand out the same objects again. A leftover entry would make Watch take a
        // new release for one already seen.
        releasedAt.clear();
        putAway = 0;
    }

    /// The direction a throw along `forward` takes once tilted about the rifle's right axis.
    Vector3 Tilted(Vector3 forward) const {
        // The rifle's right axis is +x here. A throw along +z is tilted by 10 degrees, while a
        // bot's throw along +x lies on the axis and comes out unchanged.
        return (engine::Quaternion::AngleAxis(-10, rifle->GetTransform().Right()) * forward).Normalized();
    }

    static void ExpectNear(Vector3 a, Vector3 b, float within = 1e-3f) {
        EXPECT_LT((a - b).Magnitude(), within)
            << "(" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", " << b.y << ", " << b.z << ")";
    }

    engine::Pool* pool = nullptr;
    std::unique_ptr<SceneObject> grenadeTemplate;
    SceneObject* owner = nullptr;
    ThrowTwin* twin = nullptr;
    weapons::WeaponManager* manager = nullptr;
    engine::Transform* hand = nullptr;
    engine::Transform* left = nullptr;
    SceneObject* rifle = nullptr;
    weapons::WeaponCommonProperties* grenadeHub = nullptr;
    int putAway = 0;
    std::map<SceneObject*, Vector3> releasedAt;
};

TEST_F(GrenadeTest, AnActingCopyThrowsAlongItsGunOrABotAlongItsBodyOneSecondLaterFromAStepAhead) {
    for (Copy copy : {Copy::Local, Copy::Bot}) {
        SCOPED_TRACE(copy == Copy::Local ? "local player" : "bot");
        throwgrenade& thrower = Thrower(copy);
        int thrown = 0;
        thrower.grenadeThrown.Add(&thrower, [&] { ++thrown; });
        thrower.throwstuff();
        EXPECT_FALSE(rifle->ActiveSelf()) << "the gun in hand is put away for the throw";
        // Read after throwstuff because that call brings the model back to the hand, at (10, 0, 0)
        // + (0, 1.5, 0).
        const Vector3 hold = thrower.GetTransform().Position();
        ExpectNear(hold, {10, 1.5f, 0});
        const Vector3 along = copy == Copy::Bot ? Vector3{1, 0, 0} : rifle->GetTransform().Forward();
        ASSERT_EQ(twin->throws.size(), 1u) << "the other devices hear where it leaves at once";
        // The step ahead follows the body, also for the local player whose throw direction follows
        // the rifle: (10, 1.5, 0) + (1, 0, 0) = (11, 1.5, 0).
        ExpectNear(twin->throws[0].first, hold + Vector3{1, 0, 0});
        ExpectNear(twin->throws[0].second, along);

        // 0.95 s and then 0.1 s more bracket the one-second delay: nothing has left by the first
        // mark, and exactly one grenade by the second.
        Watch(0.95f);
        EXPECT_TRUE(releasedAt.empty());
        Watch(0.1f);
        ASSERT_EQ(releasedAt.size(), 1u);
        EXPECT_EQ(thrown, 1);
        auto& [grenade, at] = *releasedAt.begin();
        ExpectNear(at, hold + Vector3{1, 0, 0});
        auto& frag = *grenade->GetComponent<weapons::grenade>();
        EXPECT_EQ(frag.owner.Get(), &slots->Object()) << "the player's root";
        EXPECT_EQ(frag.damage, 80);
        EXPECT_EQ(frag.sourceWeaponId, 101);
        const Vector3 flight = grenade->GetComponent<engine::Rigidbody>()->Velocity();
        // Stops the test before the normalisation below if the grenade hardly moves, since such a
        // velocity has no useful direction.
        ASSERT_GT(flight.Magnitude(), 1.f);
        ExpectNear(flight.Normalized(), Tilted(along));

        Run(0.6f);
        EXPECT_TRUE(rifle->ActiveSelf()) << "the gun comes back";
        EXPECT_EQ(putAway, 1);
        Reset();
    }
}

TEST_F(GrenadeTest, ARemoteCopyThrowsWhatItWasToldEvenWithoutStockAndTellsNobody) {
    throwgrenade& thrower = Thrower(Copy::Remote);
    // An empty stock stops an acting copy but must not stop this one, which only repeats a throw
    // made elsewhere.
    slots->grenade = 0;
    int thrown = 0;
    thrower.grenadeThrown.Add(&thrower, [&] { ++thrown; });
    // The received pose has to be in place before throwstuff. It differs from the hand and from
    // both forwards, so a release at (3, 2, 1) can only come from it.
    thrower.origin = {3, 2, 1};
    thrower.lookDirection = {0, 0, 1};
    thrower.throwstuff();
    Watch(1.1f);
    ASSERT_EQ(releasedAt.size(), 1u);
    auto& [grenade, at] = *releasedAt.begin();
    ExpectNear(at, {3, 2, 1});
    ExpectNear(grenade->GetComponent<engine::Rigidbody>()->Velocity().Normalized(), Tilted({0, 0, 1}));
    // Neither the network message nor the grenadeThrown event belongs to a remote copy, although
    // its grenade does fly.
    EXPECT_TRUE(twin->throws.empty());
    EXPECT_EQ(thrown, 0);
}

TEST_F(GrenadeTest, AnActingCopyWithoutGrenadesThrowsNothing) {
    throwgrenade& thrower = Thrower(Copy::Local);
    slots->grenade = 0;
    int shown = 0;
    // Added after Thrower has finished, so only the showing caused by this throw is counted.
    grenadeHub->preEnableEvent.Add(grenadeHub, [&] { ++shown; });
    thrower.throwstuff();
    // Twice the release delay, so a late throw would be seen and the rifle has had time to return.
    Run(2);
    EXPECT_TRUE(Grenades().empty());
    EXPECT_TRUE(twin->throws.empty());
    EXPECT_TRUE(rifle->ActiveSelf());
    EXPECT_EQ(shown, 1) << "the model is still brought to the hand";
}

TEST_F(GrenadeTest, TheHandsComeBackSoonAfterTheReleaseInThirdPersonAndLaterInFirstPerson) {
    for (bool thirdPerson : {true, false}) {
        SCOPED_TRACE(thirdPerson ? "third person" : "first person");
        throwgrenade& thrower = Thrower(Copy::Local, thirdPerson);
        thrower.throwstuff();
        if (thirdPerson) {
            EXPECT_FALSE(left->Object().ActiveSelf());
            EXPECT_FALSE(hand->Object().ActiveSelf());
        }
        // 61 frames: the grenade left at about 1 s and has been noted, but the 0.04 s wait for the
        // hands is not over yet.
        Watch(1.02f);
        ASSERT_EQ(releasedAt.size(), 1u);
        EXPECT_FALSE(rifle->ActiveSelf());
        // Three more frames reach about 1.07 s, past the third-person restore at 1.04 s and still
        // before the first-person one.
        Run(0.05f);
        EXPECT_EQ(rifle->ActiveSelf(), thirdPerson) << "restored 0.04 s after the release in third person";
        if (thirdPerson) {
            EXPECT_TRUE(left->Object().ActiveSelf());
            EXPECT_TRUE(hand->Object().ActiveSelf());
        }
        Run(0.5f);
        EXPECT_TRUE(rifle->ActiveSelf());
        Reset();
    }
}

TEST_F(GrenadeTest, AnOverlappingThrowStillLeavesFromTheHandBecauseTheModelRestsOnlyAfterTheLast) {
    throwgrenade& thrower = Thrower(Copy::Local);
    thrower.throwstuff();
    // Timeline: the first throw starts at 0 and the second at 0.8 s, so their grenades leave at
    // about 1.0 and 1.8 s. The watches below stop at 1.6 s, between the two, and at 1.9 s, after
    // both.
    Watch(0.8f);
    thrower.throwstuff();  // within the first one's delay
    EXPECT_EQ(thrower.RunningThrows(), 2);
    Watch(0.8f);  // the first grenade left and its throw was restored
    EXPECT_EQ(putAway, 0) << "the second throw still needs the model in the hand";
    // The second grenade takes its start and its owner from where the model hangs, so the parent
    // must still be the hand after the first throw has been restored.
    EXPECT_EQ(thrower.GetTransform().Parent(), hand);
    Watch(0.3f);  // the second grenade leaves
    ASSERT_EQ(releasedAt.size(), 2u);
    // Both grenades must start from the same point, (11, 1.5, 0). A model put away after the first
    // throw would have no parent, and the second would start elsewhere with the wrong root as its
    // owner.
    for (auto& [grenade, at] : releasedAt) {
        ExpectNear(at, {11, 1.5f, 0});
        EXPECT_EQ(grenade->GetComponent<weapons::grenade>()->owner.Get(), &slots->Object())
            << "the player, never the thrower left behind in the world";
    }
    Run(0.6f);
    // Two throws but a single put-away, which happens when the count of running throws falls to
    // zero.
    EXPECT_EQ(putAway, 1);
    EXPECT_EQ(thrower.RunningThrows(), 0);
    EXPECT_EQ(thrower.GetTransform().Parent(), nullptr) << "put away once the last throw ended";
}

}  // namespace
}  // namespace scripttest::script_grenade_test
