// Area damage and the projectiles that cause it: the blast's fall-off and shield rule, rockets and
// grenades that hurt each victim once, arrows, the gas volume and the sea.

#include "game/weapons/projectile_fixture.h"

namespace projectile_area_test {

using namespace projectiletest;

namespace {

// Adds to the projectile fixture a way to set off one blast and a shooter who stands out of its
// reach. The tests place victims, spawn a blast or a projectile from the pool, let time pass and
// compare health. Damage is ten times the health it costs a bot, so a full blast of 150 takes 15
// of its 140.
class ProjectileAreaTest : public ProjectileTest {
protected:
    // Spawns a blast and sets it up before time moves on. Nobody is hurt inside this call; a test
    // has to Run() before it reads health. All three fields are written each time, because a
    // pooled blast may come back with the values of its last use.
    weapons::explosionForce& Blast(engine::Vector3 at, engine::SceneObject* owner, float radius = 5,
                                   float damage = 150) {
        auto& blast =
            *pool->Spawn(*blastTemplate, at, engine::Quaternion::Identity()).GetComponent<weapons::explosionForce>();
        blast.owner = owner;
        blast.radius = radius;
        blast.damage = damage;
        return blast;
    }

    // Counts from a bot's full 140 and so fits bots only. Tests with the local player note the
    // health beforehand instead.
    float Lost(const Avatar& a) const { return kBotMax - a.health->_health; }

    /// Stands well away: rockets and grenades have no owner test.
    Avatar shooter = [this] {
        // Runs as a member initializer, after the base fixture's constructor, so MakeAvatar can
        // already be used.
        Avatar a = MakeAvatar(Kind::Bot, 1);
        a.root->GetTransform().SetPosition({0, 0, -50});
        return a;
    }();
};

TEST_F(ProjectileAreaTest, ABlastFallsOffWithHorizontalDistanceOnly) {
    struct Case {
        const char* name;
        engine::Vector3 victim;
        float lost;  ///< health
    } const cases[] = {
        {"at the centre", {0, 0, 0}, 15},
        {"3 across and 2 below", {3, -2, 0}, 6},  // 150 * (1 - 3/5) = 60, not the 42 of the straight line
        {"centre outside, capsule inside", {5.3f, 0, 0}, 0},
    };
    // The id also sets the place: the cases lie 100 units apart along Z, at 1000, 1100 and 1200,
    // so a blast of radius 5 can't reach a victim of another case.
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Avatar victim = Victim(id, "V" + std::to_string(id), c.victim + engine::Vector3{0, 0, 100.f * id});
        Blast({0, 0, 100.f * id}, shooter.root);
        Run(0.1f);
        // In the last case the victim's centre is 5.3 away, and 150 * (1 - 5.3/5) would be -9. The
        // loss has to stop at 0, or the blast would heal.
        EXPECT_NEAR(Lost(victim), c.lost, 1e-3);
        ++id;
    }
}

TEST_F(ProjectileAreaTest, APlayerFirstFoundByHisShieldTakesNothing) {
    for (bool shieldFirst : {true, false}) {
        SCOPED_TRACE(shieldFirst ? "shield first" : "arm first");
        // The two rounds are 50 apart, so the second blast doesn't touch the first victim.
        const float z = shieldFirst ? 0 : 50;
        Avatar victim = Victim(shieldFirst ? 20 : 21, shieldFirst ? "Shielded" : "Open", {0, 0, z});
        // With the body and the aim box switched off, only the two boxes made below can be found,
        // and their order of creation decides which comes first.
        victim.body->SetEnabled(false);
        victim.aim->GetComponent<engine::BoxCollider>()->SetEnabled(false);
        auto& first = engine::SceneObject::Create(shieldFirst ? "Shield" : "Arm", &victim.root->GetTransform());
        if (shieldFirst) first.SetTag("Shield");
        first.AddComponent<engine::BoxCollider>();
        auto& second = engine::SceneObject::Create(shieldFirst ? "Arm" : "Shield", &victim.root->GetTransform());
        if (!shieldFirst) second.SetTag("Shield");
        second.AddComponent<engine::BoxCollider>();
        Blast({0, 0, z}, shooter.root);
        Run(0.1f);
        // Both rounds have a shield in reach. Found after the arm it no longer helps, and the
        // victim loses the full 15.
        EXPECT_NEAR(Lost(victim), shieldFirst ? 0 : 15, 1e-3);
    }
}

TEST_F(ProjectileAreaTest, TheBlastOfAShooterWhoLeftIsSeenButHurtsNobody) {
    Avatar victim = Victim(30, "Victim", {0, 0, 0});
    auto& leaver = engine::SceneObject::Create("Leaver");
    weapons::explosionForce& blast = Blast({0, 0, 0}, &leaver);
    // The owner goes after the blast is spawned but before a frame has run, so the blast finds its
    // owner gone when it comes to deal damage.
    engine::DestroyImmediate(leaver);
    Run(0.1f);
    EXPECT_TRUE(blast._particleSystem->isPlaying());
    EXPECT_FLOAT_EQ(victim.health->_health, kBotMax);
    EXPECT_TRUE(device_.Faults().empty()) << Faults();
}

// A rocket whose collision and trigger contacts arrive in one step, or a grenade that touches two
// colliders of one player, must still leave a single blast.
TEST_F(ProjectileAreaTest, RocketsAndGrenadesHurtEachVictimOnce) {
    // Both templates point at the fixture's one blast template, so the pool counts the explosions
    // of either kind under the name "Blast".
    auto rocketTemplate = Projectile<weapons::rocket>("Rocket");
    auto grenadeTemplate = Projectile<weapons::grenade>("Grenade");
    rocketTemplate->GetComponent<weapons::rocket>()->explosion = blastTemplate.get();
    grenadeTemplate->GetComponent<weapons::grenade>()->explosion = blastTemplate.get();
    MakeController();  // the local player becomes local only in a match

    for (bool isRocket : {true, false}) {
        SCOPED_TRACE(isRocket ? "rocket" : "grenade");
        const float x = isRocket ? 0 : 100;
        Avatar victim = Victim(isRocket ? 40 : 41, isRocket ? "RocketVictim" : "GrenadeVictim", {x, 0, 10},
                               isRocket ? Kind::OfflinePlayer : Kind::Bot);
        // A chest trigger in front of the body: the rocket grazes it as it strikes the body.
        auto& chest = engine::SceneObject::Create("Chest", &victim.root->GetTransform());
        // The chest ball has no offset and a radius of 0.8, so a shot coming along +Z meets a
        // trigger and a solid collider of the same player almost together.
        chest.AddComponent<engine::SphereCollider>().SetRadius(0.8f);
        chest.GetComponent<engine::SphereCollider>()->SetTrigger(true);
        if (isRocket) {  // the local player answers "local" once its start-up has run
            Run(10);
            victim.hub->OnFreezeTimePassed();
        }
        // The count and the health are noted per round: the pool still holds the rocket's blast
        // when the grenade's round begins, and the local player isn't measured against a bot's
        // 140.
        const int blastsBefore = pool->CountSpawned("Blast");
        const float healthBefore = victim.health->_health;

        engine::SceneObject& shot =
            pool->Spawn(isRocket ? *rocketTemplate : *grenadeTemplate, {x, 0.3f, 0}, engine::Quaternion::Identity());
        if (isRocket) {
            auto* r = shot.GetComponent<weapons::rocket>();
            r->owner = shooter.root;
            r->radiusOfEffect = 10;
        } else {
            auto* g = shot.GetComponent<weapons::grenade>();
            g->owner = shooter.root;
            // The grenade has no drive of its own here. VelocityChange ignores the mass, so it
            // flies at 40 units a second and covers the 10 units in about a quarter of a second.
            // The rocket gets no push from the test.
            shot.GetComponent<engine::Rigidbody>()->AddForce({0, 0, 40}, engine::ForceMode::VelocityChange);
        }
        Run(1);
        EXPECT_FALSE(shot.ActiveSelf()) << "back in the pool";
        EXPECT_EQ(pool->CountSpawned("Blast") - blastsBefore, 1);
        const float lost = healthBefore - victim.health->_health;
        // More than 10 for one blast makes the upper bound useful: two such blasts would take more
        // than 20 and break the limit of 15.
        EXPECT_GT(lost, 10);
        EXPECT_LE(lost, 15) << "one blast takes 15 at most";
    }
}

TEST_F(ProjectileAreaTest, AnArrowHurtsTheRootItStrikesOncePerFlight) {
    auto arrowTemplate = Projectile<weapons::arrow>("Arrow");
    // Replaces the 0.04 that the projectile template sets.
    arrowTemplate->GetComponent<engine::Rigidbody>()->SetMass(1);
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shield in front" : "open");
        const float x = shielded ? 100 : 0;
        Avatar victim = Victim(shielded ? 51 : 50, shielded ? "Shielded" : "Open", {x, 0, 10});
        if (shielded) {
            auto& shield = engine::SceneObject::Create("Shield", &victim.root->GetTransform());
            shield.SetTag("Shield");
            // The arrow flies along +Z towards the victim, so -1 puts the shield between them. It
            // is 2 high around y = 1 and thus spans 0 to 2, which covers the arrow's height of
            // 0.3.
            shield.GetTransform().SetLocalPosition({0, 1, -1});
            shield.AddComponent<engine::BoxCollider>().SetSize({2, 2, 0.2f});
        }
        engine::SceneObject& shot = pool->Spawn(*arrowTemplate, {x, 0.3f, 0}, engine::Quaternion::Identity());
        auto* a = shot.GetComponent<weapons::arrow>();
        a->owner = shooter.root;
        Run(1);
        // The body and the aim box of one player count as one root.
        EXPECT_NEAR(Lost(victim), shielded ? 0 : 5, 1e-3);
        // The struck root is noted even when the shield saved it, so the list holds one entry in
        // both rounds.
        EXPECT_EQ(a->tempList.size(), 1u);
        EXPECT_TRUE(shot.GetTransform().IsChildOf(victim.root->GetTransform())) << "it sticks";
    }
}

TEST_F(ProjectileAreaTest, GasBurnsEightyHealthASecondWhateverItsDamageAndKeepsBurningTheSecondWhenTheFirstDies) {
    auto& cloud = engine::SceneObject::Create("Gas").AddComponent<weapons::GasDamage>();
    cloud.playerObjectProvider = provider;
    // Far more than a bot's health: if the burn used this value, both victims would be dead after
    // the first moments.
    cloud.damage = 9999;
    Avatar first = Victim(60, "First", {0, 0, 0});
    Avatar second = Victim(61, "Second", {0, 0, 0});
    first.root->SetTag("Player");
    second.root->SetTag("Player");
    // The contacts are passed in by hand, which fixes the order in the list: the one who dies
    // later comes first.
    cloud.OnTriggerStay(*first.body);
    cloud.OnTriggerStay(*second.body);
    cloud.OnTriggerStay(*second.body);  // already inside: tracked once

    cloud.owner = nullptr;
    Run(0.5f);
    EXPECT_FLOAT_EQ(Lost(second), 0) << "a volume without an owner burns nobody";

    cloud.owner = shooter.root;
    Run(0.5f);
    // 80 a second for 0.5 s is 40. Had the second victim been listed twice, it would have lost 80.
    // The tolerance of 0.5 leaves room for the length of a frame.
    EXPECT_NEAR(Lost(first), 40, 0.5f);
    EXPECT_NEAR(Lost(second), 40, 0.5f);

    first.hub->MakePlayerDead(false);
    // Another quarter of a second adds 20 to the 40. The dead player leaves the list while it is
    // being worked through, and this must not cost the one behind him his turn.
    Run(0.25f);
    EXPECT_EQ(cloud._tempList.size(), 1u);
    EXPECT_NEAR(Lost(second), 60, 0.5f);
}

TEST_F(ProjectileAreaTest, TheSeaDrownsTheLocalPlayerAndBotsButNotRemoteCopies) {
    auto& sea = engine::SceneObject::Create("Sea").AddComponent<weapons::Sea>();
    sea.playerObjectProvider = provider;
    struct Case {
        const char* name;
        Kind kind;
        // Victim tags the remote copy "Player" just like the local player, so the tag alone can't
        // decide who drowns.
        bool drowns;
    } const cases[] = {
        {"bot, tagged Enemy", Kind::Bot, true},
        {"local player, tagged Player", Kind::OfflinePlayer, true},
        {"remote copy", Kind::Remote, false},
    };
    int id = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Avatar a = Victim(id, "Swimmer" + std::to_string(id), {0, 0, 0}, c.kind);
        const float before = a.health->_health;
        sea.OnTriggerEnter(*a.body);
        Run(0.1f);
        EXPECT_EQ(a.health->_health <= 0, c.drowns) << before;
        if (c.drowns) {
            // The cause of death is checked only for those who drown, as the remote copy takes no
            // damage from the sea.
            EXPECT_EQ(a.health->GetDamageParameters().damageType, weapons::DamageParameters::DamageType::khudkushi);
        }
        ++id;
    }
}

}  // namespace

}  // namespace projectile_area_test
