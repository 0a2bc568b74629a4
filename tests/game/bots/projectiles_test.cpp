// The bot package's bullets, grenades, blasts, barrels and pushed level objects in small scenes:
// damage goes out by message to whatever answers it, bodies are pushed, effects come and go.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/bots/controller_script.h"
#include "game/bots/cover.h"
#include "game/bots/package_projectiles.h"

namespace projectiles_test {

namespace {

using engine::SceneObject;
using engine::Vector3;

/// Notes every damage message its object receives.
class DamageLog : public engine::Behaviour {
public:
    struct Entry {
        std::string message;
        float amount;
    };
    std::vector<Entry> entries;

    // Both messages land in one list, each entry carrying the name it came by, so a test can tell
    // single hit box damage from plain damage and see a message that arrived twice.
    DamageLog() {
        OnMessage("Damage", &DamageLog::Damage);
        OnMessage("SingleHitBoxDamage", &DamageLog::Single);
    }
    void Damage(float amount) { entries.push_back({"Damage", amount}); }
    void Single(float amount) { entries.push_back({"SingleHitBoxDamage", amount}); }
};

class PackageProjectilesTest : public enginetest::DeviceTest {
protected:
    static constexpr float kStep = 1.f / 30;
    static constexpr int kWallLayer = 20;
    static constexpr int kWallMask = 1 << kWallLayer;

    // Whole frames are run, rounding up: 0.1 s is 3 frames, 2.95 s is 89. The small margin keeps
    // rounding errors in the summed time from adding a frame too many.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) Frame(kStep);
    }

    /// A ball of `radius` at `at` that logs the damage it gets, with a body that does not fall.
    struct Receiver {
        SceneObject* object = nullptr;
        DamageLog* log = nullptr;
        engine::Rigidbody* body = nullptr;
    };
    // The pointers do not own anything and dangle once the object is destroyed. Gravity is off so
    // that a velocity seen later comes from a push.
    static Receiver MakeReceiver(Vector3 at, float radius = 0.5f, const char* tag = "Untagged") {
        Receiver r;
        r.object = &SceneObject::Create("Receiver");
        r.object->SetTag(tag);
        r.object->GetTransform().SetPosition(at);
        r.object->AddComponent<engine::SphereCollider>().SetRadius(radius);
        r.body = &r.object->AddComponent<engine::Rigidbody>();
        r.body->SetUseGravity(false);
        r.log = &r.object->AddComponent<DamageLog>();
        return r;
    }

    static engine::BoxCollider& Box(Vector3 centre, Vector3 size, int layer = 0) {
        auto& o = SceneObject::Create("Box");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(centre);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// A template that carries only its name, for the effects.
    SceneObject& Effect(const char* name) {
        // The vector holds pointers, so the reference returned stays good when later templates
        // make it grow. The templates live as long as the fixture.
        templates_.push_back(SceneObject::CreateTemplate(name));
        return *templates_.back();
    }
    /// A template of a blast with the code defaults.
    SceneObject& BlastTemplate() {
        templates_.push_back(SceneObject::CreateTemplate("Blast"));
        templates_.back()->AddComponent<bots::ExplosionScript>();
        return *templates_.back();
    }

    /// A blast at `at`, set up by `set` before it goes off.
    template <class F>
    static bots::ExplosionScript& Blast(Vector3 at, F set) {
        // The object is inactive while `set` runs because the blast deals its damage during
        // SetActive(true). Settings made after this returns would come too late for it.
        auto& o = SceneObject::Create("Blast");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto& blast = o.AddComponent<bots::ExplosionScript>();
        set(blast);
        o.SetActive(true);
        return blast;
    }

    // Spawned effects are found by the name of their template. The template itself is not counted:
    // the tests get 0 here while it exists.
    static int Count(const char* name) {
        int n = 0;
        for (SceneObject* o : engine::AllObjects(false))
            if (o->Name() == name) ++n;
        return n;
    }
    static int Blasts() { return static_cast<int>(engine::FindObjectsOfType<bots::ExplosionScript>().size()); }

    std::vector<std::unique_ptr<SceneObject>> templates_;
};

// --- explosion -------------------------------------------------------------------------------------

TEST_F(PackageProjectilesTest, ABlastHurtsFromFullAtItsCentreToNothingAtItsRimAndPushesWhatNoWallShelters) {
    struct Case {
        const char* name;
        bool scaled;
        bool single;
        std::vector<float> expected;  // centre, half way, on the rim, reaching in from beyond
    };
    // Damage falls off in a straight line from 200 over a radius of 5: at 2.5 units it is 200 * (1
    // - 2.5 / 5) = 100. The last ball has its centre at 6 but its radius of 1.5 brings its surface
    // to 4.5, so it is reached; its scaled damage stops at 0 instead of going negative, and the
    // message is still sent.
    const Case cases[] = {
        {"scaled by distance", true, false, {200, 100, 0, 0}},
        {"unscaled", false, false, {200, 200, 200, 200}},
        {"to single hit boxes", true, true, {200, 100, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 centre{0, 1, 0};
        std::vector<Receiver> reached = {MakeReceiver(centre), MakeReceiver(centre + Vector3{2.5f, 0, 0}),
                                         MakeReceiver(centre + Vector3{-5, 0, 0}),
                                         MakeReceiver(centre + Vector3{0, 0, 6}, 1.5f)};
        // At 3 units it would take 200 * (1 - 3 / 5) = 80 without the wall, which crosses its line
        // to the centre at half way. The lines to the other receivers do not touch the wall.
        Receiver sheltered = MakeReceiver(centre + Vector3{0, 0, -3});
        engine::BoxCollider& wall = Box(centre + Vector3{0, 0, -1.5f}, {2, 2, 0.2f}, kWallLayer);
        bots::ExplosionScript& blast = Blast(centre, [&](bots::ExplosionScript& b) {
            b.layerMask = kWallMask;
            b.scaleDamageByDistance = c.scaled;
            b.shouldDoSingleHitboxDamage = c.single;
        });
        // Taken while the blast exists, since the plain reference dangles once the object is gone;
        // the Ref then reads as false.
        const engine::Ref<SceneObject> blastObject = &blast.Object();
        for (std::size_t i = 0; i < reached.size(); ++i) {
            // No frame has run since the blast was activated, so the damage must already be there.
            // The assertion also guards the reads of entries[0] below.
            ASSERT_EQ(reached[i].log->entries.size(), 1u) << i;
            EXPECT_EQ(reached[i].log->entries[0].message, c.single ? "SingleHitBoxDamage" : "Damage");
            EXPECT_NEAR(reached[i].log->entries[0].amount, c.expected[i], 0.01f) << i;
        }
        EXPECT_TRUE(sheltered.log->entries.empty()) << "behind the wall";

        EXPECT_EQ(reached[1].body->Velocity(), Vector3::Zero()) << "the push comes a frame later";
        Run(0.1f);
        // The receiver on the rim gets a much weaker push than the one half way, hence the smaller
        // bound on the next line.
        EXPECT_GT(reached[1].body->Velocity().x, 0.1f) << "thrown away from the blast";
        EXPECT_LT(reached[2].body->Velocity().x, -0.01f);
        EXPECT_LT(std::hypot(sheltered.body->Velocity().x, sheltered.body->Velocity().z), 1e-4f);
        Run(5);
        EXPECT_FALSE(blastObject) << "it removes itself";
        // The cases share one scene and the same positions, so whatever stayed behind would be hit
        // by the next case's blast or stand in its way.
        for (Receiver& r : reached) engine::DestroyImmediate(*r.object);
        engine::DestroyImmediate(*sheltered.object);
        engine::DestroyImmediate(wall.Object());
    }
}

// --- barrel ----------------------------------------------------------------------------------------

TEST_F(PackageProjectilesTest, ABarrelSurvivesItsHealthInDamageAndBlowsUpOnceOnTheNextHitSettingOffItsNeighbour) {
    SceneObject& blast = BlastTemplate();
    // The return type has to be spelled out: a deduced one would drop the reference and return a
    // copy of the component.
    auto barrel = [&](Vector3 at) -> bots::ExplosiveBarrelScript& {
        auto& o = SceneObject::Create("Barrel");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::CapsuleCollider>();
        auto& b = o.AddComponent<bots::ExplosiveBarrelScript>();
        b.explosion = &blast;
        return b;
    };
    bots::ExplosiveBarrelScript& first = barrel({0, 1, 0});
    bots::ExplosiveBarrelScript& second = barrel({2, 1, 0});  // 120 damage from the first one's blast
    const engine::Ref<SceneObject> firstObject = &first.Object(), secondObject = &second.Object();
    // Both messages draw on the same health. 30 + 20 bring it to exactly 0 and the barrel still
    // stands, so it takes a further hit, however small, to set it off.
    first.Object().SendMessage("Damage", 30.f);
    first.Object().SendMessage("SingleHitBoxDamage", 20.f);
    EXPECT_FLOAT_EQ(first.health, 0);
    EXPECT_FALSE(first.exploded);
    EXPECT_EQ(Blasts(), 0);

    // The whole chain runs inside this call: the first blast deals 200 * (1 - 2 / 5) = 120 to the
    // second barrel, which goes off at once, and its blast reaches the first barrel again. That
    // barrel must ignore the hit, or the two would keep setting each other off.
    first.Object().SendMessage("Damage", 1.f);
    EXPECT_TRUE(first.exploded);
    EXPECT_TRUE(second.exploded);
    EXPECT_EQ(Blasts(), 2) << "one each, though each blast reaches both barrels";
    Frame();
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(secondObject);
}

// --- bullet ----------------------------------------------------------------------------------------

class PackageBulletTest : public PackageProjectilesTest {
protected:
    // Fire runs no frame of its own, so the step a bullet takes on activation uses the time of the
    // frame before it. At 33.3 units that step reaches past the receiver 10 units away.
    PackageBulletTest() { Frame(kStep); }  // a frame's time for the first step: 1000 / 30 units

    // The bullet takes its first step inside SetActive(true), so all its fields are set before
    // that. By the time this returns, a fast bullet may already have hit.
    bots::BulletScript& Fire(Vector3 from, Vector3 direction, const std::string& friendlyTag = {}, float speed = 1000) {
        auto& o = SceneObject::Create("Bullet");
        o.SetActive(false);
        o.GetTransform().SetPosition(from);
        o.GetTransform().SetForward(direction);
        auto& bullet = o.AddComponent<bots::BulletScript>();
        bullet.layerMask = engine::Physics::AllLayers;
        bullet.hitEffect = &hitEffect;
        bullet.missEffect = &missEffect;
        bullet.friendlyTag = friendlyTag;
        bullet.speed = speed;
        o.SetActive(true);
        return bullet;
    }

    SceneObject& hitEffect = Effect("HitEffect");
    SceneObject& missEffect = Effect("MissEffect");
};

TEST_F(PackageBulletTest, ABulletHitsWithinItsFirstStepAndSendsItsDamageEffectAndPush) {
    struct Case {
        const char* name;
        const char* tag;
        std::string friendlyTag;
        bool damaged;
        const char* effect;
    };
    // The tag of what was hit picks the effect. A match with friendlyTag holds back the damage
    // alone: the friend still gets the hit effect and the push.
    const Case cases[] = {
        {"a hit box", "HitBox", "", true, "HitEffect"},
        {"a friend's hit box", "HitBox", "HitBox", false, "HitEffect"},
        {"anything else", "Untagged", "", true, "MissEffect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver r = MakeReceiver({0, 1, 10}, 0.5f, c.tag);
        bots::BulletScript& bullet = Fire({0, 1, 0}, {0, 0, 1}, c.friendlyTag);
        const engine::Ref<SceneObject> bulletObject = &bullet.Object();
        ASSERT_EQ(r.log->entries.size(), c.damaged ? 1u : 0u) << "at once, in the frame it was fired";
        if (c.damaged) {
            EXPECT_FLOAT_EQ(r.log->entries[0].amount, 16);
        }
        EXPECT_EQ(Count(c.effect), 1);
        // The ball's near face is at 10 - 0.5 = 9.5. The bullet's object outlives the hit for a
        // while, so the reference can still be read here.
        EXPECT_NEAR(bullet.GetTransform().Position().z, 9.5f, 0.01f) << "it stops at the hit";
        EXPECT_FALSE(bullet.Enabled());
        // Wrapped in a string to compare the text; two plain character pointers would be compared
        // by address.
        if (std::string(c.effect) == "MissEffect") {
            SceneObject* miss = engine::FindObject("MissEffect");
            ASSERT_NE(miss, nullptr);
            EXPECT_NEAR(miss->GetTransform().Position().z, 9.49f, 0.005f) << "just off the surface";
            EXPECT_LT((miss->GetTransform().Forward() - Vector3{0, 0, -1}).Magnitude(), 0.01f) << "facing out of it";
        }
        Frame(kStep);
        EXPECT_EQ(r.body->Velocity(), Vector3::Zero()) << "the push waits a frame";
        Frame(kStep);
        EXPECT_GT(r.body->Velocity().z, 10) << "pushed along the bullet's way";
        // Counted from the hit, this ends at 2 + 15 frames, about 0.57 s, and the next run at 35
        // frames, about 1.17 s, so the two checks lie on either side of the effect's one second.
        Run(0.5f);
        EXPECT_FALSE(bulletObject);
        EXPECT_EQ(Count(c.effect), 1) << "the effect lives a second";
        Run(0.6f);
        EXPECT_EQ(Count(c.effect), 0);
        // The next case fires along the same line and would hit this receiver too.
        engine::DestroyImmediate(*r.object);
    }
}

TEST_F(PackageBulletTest, ABulletFliesItsSpeedAndIsGoneAfterItsLifetime) {
    bots::BulletScript& bullet = Fire({0, 1, 0}, {1, 0, 0}, {}, 10);
    const engine::Ref<SceneObject> bulletObject = &bullet.Object();
    // Fire has already moved the bullet by one step, 10 / 30 of a unit, so the distance is
    // measured from here and not from the muzzle.
    const float first = bullet.GetTransform().Position().x;
    Run(1);
    EXPECT_NEAR(bullet.GetTransform().Position().x - first, 10, 0.05f);
    Run(2.1f);
    EXPECT_FALSE(bulletObject);
    EXPECT_EQ(Count("HitEffect"), 0) << "a plain bullet bursts into nothing";
}

TEST_F(PackageBulletTest, AHomingBulletTurnsToItsTargetAndBurstsNearIt) {
    auto& target = SceneObject::Create("Target");
    target.GetTransform().SetPosition({1.5f, 1, 5});
    bots::BulletScript& bullet = Fire({0, 1, 0}, {0, 0, 1}, {}, 6);
    // The bullet has already taken one step straight ahead. Kept on that course it would pass 1.5
    // units beside the target, too far to burst.
    bullet.SetAsHoming(&target.GetTransform());
    // The burst distance is held squared, 0.25 for half a unit.
    EXPECT_FLOAT_EQ(bullet.minDistToDetonateSqr, 0.25f);
    const engine::Ref<SceneObject> bulletObject = &bullet.Object();
    // The target is about 5.2 units away, some 0.9 s at speed 6, so 2.5 s leaves room for the
    // turn. The Ref ends the loop as soon as the bullet is gone.
    for (float t = 0; t < 2.5f && bulletObject; t += kStep) Frame(kStep);
    EXPECT_FALSE(bulletObject) << "burst well before its lifetime";
    ASSERT_EQ(Count("HitEffect"), 1);
    EXPECT_LT((engine::FindObject("HitEffect")->GetTransform().Position() - Vector3{1.5f, 1, 5}).Magnitude(), 0.6f);
}

// --- grenade ---------------------------------------------------------------------------------------

class PackageGrenadeTest : public PackageProjectilesTest {
protected:
    PackageGrenadeTest() {
        Box({0, -0.5f, 0}, {200, 1, 200});  // the ground, its top at y = 0
        // The registry a landing grenade asks for the bots to warn; none is registered here.
        auto& registry = SceneObject::Create("AIController");
        registry.SetTag("AI Controller");
        // The pointer is static and shared between tests, so each fixture points it at the
        // registry in its own scene.
        bots::ControllerScript::currentController = &registry.AddComponent<bots::ControllerScript>();
    }

    // Created active, unlike the bullets and blasts: the blast template is not needed until the
    // grenade goes off, so it can be set afterwards. With a `hand` the grenade starts as its
    // child, and `at` is still a world position.
    bots::GrenadeScript& Grenade(Vector3 at, float mass, engine::Transform* hand = nullptr) {
        auto& o = SceneObject::Create("Grenade", hand);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        o.AddComponent<engine::Rigidbody>().SetMass(mass);
        auto& g = o.AddComponent<bots::GrenadeScript>();
        g.explosion = &blast;
        return g;
    }

    SceneObject& blast = BlastTemplate();
};

TEST_F(PackageGrenadeTest, AThrownGrenadeFliesA45DegreeArcToItsPointWarnsOnLandingAndGoesOffAfterThreeSeconds) {
    bots::GrenadeScript& grenade = Grenade({0, 1, 0}, 2);
    const engine::Ref<SceneObject> grenadeObject = &grenade.Object();
    Run(0.5f);
    EXPECT_NEAR(grenade.GetTransform().Position().y, 1, 0.001f) << "held up until thrown";

    grenade.SetTarget({0, 1, 20});
    EXPECT_TRUE(grenade.hasTarget);
    float since = 0;  // seconds since the throw
    Frame(kStep);
    since += kStep;
    // 20 units on the level: about 2.02 s in the air and an impulse of 14.0 per unit of mass.
    const Vector3 v = grenade.myRigidBody->Velocity();
    // At 45 degrees the range on the level is speed squared over gravity: 14.0 * 14.0 / 9.81 = 20,
    // split evenly between z and y. The mass of 2 must cancel out. The bound on y is wider because
    // one step of gravity has already taken 9.81 / 30 = 0.33 off it.
    EXPECT_NEAR(v.z, 14.0f / std::sqrt(2.f), 0.1f);
    EXPECT_NEAR(v.y, 14.0f / std::sqrt(2.f), 0.5f);
    EXPECT_NEAR(v.x, 0, 0.01f);

    Run(1);
    since += 1;
    EXPECT_TRUE(grenade.canBeWarnedYet);
    EXPECT_FALSE(grenade.warned) << "still in the air";
    float landedAt = 0;
    // The limit stays short of the three seconds after which the grenade destroys itself, as the
    // loop reads it through a plain reference.
    while (since < 2.9f && !grenade.warned) {
        Frame(kStep);
        since += kStep;
        landedAt = grenade.GetTransform().Position().z;
    }
    EXPECT_TRUE(grenade.warned) << "its first collision after the delay";
    // The point is a unit above the ground, so the grenade passes it and travels almost another
    // unit before it touches down.
    EXPECT_NEAR(landedAt, 20.5f, 1.5f) << "it comes down at the point";
    EXPECT_FLOAT_EQ(grenade.warningRadius, 49) << "the radius is kept squared from then on";
    EXPECT_EQ(Blasts(), 0);

    // Run rounds up to whole frames, so this stops 89 frames after the throw, at 2.97 s, just
    // before the blast. The next 3 frames carry it past 3 s.
    Run(2.95f - since);
    EXPECT_EQ(Blasts(), 0);
    const Vector3 last = grenade.GetTransform().Position();
    Run(0.1f);
    ASSERT_EQ(Blasts(), 1) << "three seconds after the throw";
    EXPECT_LT((engine::FindObjectsOfType<bots::ExplosionScript>()[0]->GetTransform().Position() - last).Magnitude(), 1);
    Frame();
    EXPECT_FALSE(grenadeObject);
}

TEST_F(PackageGrenadeTest, ADroppedGrenadeFallsFromTheHandAndGoesOffWithoutWarningAnybody) {
    auto& hand = SceneObject::Create("Hand");
    bots::GrenadeScript& grenade = Grenade({0, 8, 0}, 1, &hand.GetTransform());
    const engine::Ref<SceneObject> grenadeObject = &grenade.Object();
    grenade.Object().SendMessage("DropGrenade");
    EXPECT_EQ(grenade.GetTransform().Parent(), nullptr);
    // Falling 7.9 units takes about 1.27 s, so it lands when a thrown grenade could already warn.
    // That canBeWarnedYet is still false shows that a drop never starts that delay.
    Run(2);
    EXPECT_LT(grenade.GetTransform().Position().y, 0.2f) << "it fell, landing after the first second";
    EXPECT_FALSE(grenade.canBeWarnedYet);
    EXPECT_FALSE(grenade.warned);
    Run(1.1f);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_FALSE(grenadeObject);
}

TEST_F(PackageGrenadeTest, AGrenadeWithoutABlastJustDisappears) {
    bots::GrenadeScript& grenade = Grenade({0, 0.1f, 0}, 1);
    grenade.explosion = nullptr;
    const engine::Ref<SceneObject> grenadeObject = &grenade.Object();
    grenade.SetTarget({0, 0.1f, 0});  // no arc reaches the point it stands on: no push
    // Long enough for the same three seconds to run out: the grenade is removed on time even with
    // no blast to create.
    Run(3.1f);
    EXPECT_FALSE(grenadeObject);
    EXPECT_EQ(Blasts(), 0);
}

// --- pushed object ---------------------------------------------------------------------------------

TEST_F(PackageProjectilesTest, APushedObjectIsShovedAlongItsOwnAxisAndOpensItsCoverNodeASecondLater) {
    auto& crate = SceneObject::Create("Crate");
    // Inactive until the fields are set, because the push script detaches the cover node on
    // activation, before a frame has run.
    crate.SetActive(false);
    // The turn separates the crate's own forward from the world's: a push along the world's axis
    // would show up in z.
    crate.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // its forward is +x
    crate.AddComponent<engine::BoxCollider>();
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& nodeObject = SceneObject::Create("CoverNode", &crate.GetTransform());
    nodeObject.SetTag("Cover");
    nodeObject.GetTransform().SetLocalPosition({0, 0, -2});
    auto& node = nodeObject.AddComponent<bots::CoverNodeScript>();
    node.isActive = false;
    auto& push = crate.AddComponent<bots::DynamicObjectAddForceScript>();
    push.rigidBodyToAddForceTo = &body;
    push.coverNodeToActivate = &node;
    push.shouldResetKinematic = true;
    crate.SetActive(true);
    EXPECT_EQ(nodeObject.GetTransform().Parent(), nullptr) << "the node stays where the level put it";
    // Noted before the push: the crate leaves at 100 units a second, and a node still attached
    // would be carried along with it.
    const Vector3 nodeAt = nodeObject.GetTransform().Position();

    crate.SendMessage("UseDynamicObject");
    // The body must stop being kinematic before the impulse, since a kinematic body ignores
    // forces.
    EXPECT_FALSE(body.IsKinematic());
    Frame(kStep);
    EXPECT_NEAR(body.Velocity().x, 100, 1) << "100 units of impulse on a body of mass 1";
    EXPECT_NEAR(body.Velocity().z, 0, 0.01f);
    // Counting the frame above, the checks fall at about 0.83, 1.13 and 2.13 s after the push,
    // around the one second for the node and past the two for the body.
    Run(0.8f);
    EXPECT_FALSE(node.isActive);
    Run(0.3f);
    EXPECT_TRUE(node.isActive);
    EXPECT_EQ(nodeObject.GetTransform().Position(), nodeAt);
    Run(1);
    EXPECT_TRUE(body.IsKinematic()) << "two seconds after the push";
}

TEST_F(PackageProjectilesTest, APushedObjectWithoutABodyDoesNothing) {
    auto& lever = SceneObject::Create("Lever");
    lever.AddComponent<bots::DynamicObjectAddForceScript>();
    // The body to push was left unset. There is nothing to compare afterwards: the test passes if
    // the message and the frames after it run without a crash.
    lever.SendMessage("UseDynamicObject");
    Run(0.1f);
}

}  // namespace

}  // namespace projectiles_test
