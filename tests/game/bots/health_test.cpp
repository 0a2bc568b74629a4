// The bot package's own health, hit boxes and dismemberment, on characters built by hand.

#include <functional>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/bots/brain_fixture.h"
#include "game/bots/package_health.h"

namespace health_test {

using namespace braintest;
using bots::HealthScript;
using bots::HitBox;

namespace {

/// Answers "PlayDeathAnimation" by counting it.
class DeathAnimationProbe : public engine::Behaviour {
public:
    int played = 0;
    DeathAnimationProbe() { OnMessage("PlayDeathAnimation", &DeathAnimationProbe::Play); }
    void Play() { ++played; }
};

/// A character: its health on the root, a chest and a head hit box (the head doubles bullet
/// damage), each a kinematic body part.
struct Character {
    // These pointers own nothing: the objects live in the scene, so a Character can be returned
    // and copied freely.
    engine::SceneObject* root = nullptr;
    HealthScript* health = nullptr;
    HitBox* chest = nullptr;
    HitBox* head = nullptr;
};

class HealthTest : public BrainTest {
protected:
    /// `setup` runs before the character wakes.
    Character MakeCharacter(const std::function<void(Character&)>& setup = {}) {
        Character c;
        c.root = &engine::SceneObject::Create("Character");
        // Kept inactive while it is put together, so that nothing wakes before the hit boxes are
        // linked and setup has run. Starting values such as the shields are read on waking and
        // would be missed if set later.
        c.root->SetActive(false);
        c.health = &c.root->AddComponent<HealthScript>();
        c.chest = &Part(c, "Chest", {0, 1.2f, 0}, 1);
        c.head = &Part(c, "Head", {0, 1.8f, 0}, 2);
        // Runs after the parts exist, so a test can reach the chest and the head and add more to
        // them.
        if (setup) setup(c);
        c.root->SetActive(true);
        return c;
    }

    HitBox& Part(Character& c, const char* name, engine::Vector3 at, float multiplier) {
        auto& part = engine::SceneObject::Create(name, &c.root->GetTransform());
        part.GetTransform().SetLocalPosition(at);
        part.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
        part.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& box = part.AddComponent<HitBox>();
        // The hit box passes its damage on to this health, so every part of a character draws on
        // the same pool.
        box.myScript = c.health;
        box.damageMultiplyer = multiplier;
        return box;
    }
};

TEST_F(HealthTest, ShieldsSoakHitsOnlyWhenTheyBlockAndAnOverwhelmingHitCallsTheBotOutOfCover) {
    struct Row {
        bool blocks;
        float damage;
        float health, shields;
        bool firesFromCover;
    };
    // From 100 health and 25 shields: a hit of 30 that is not blocked takes all 30 from health and
    // empties the shields. Blocked, 25 are soaked and 5 get through, leaving 95. A hit of exactly
    // 25 empties the shields without overwhelming them, so the bot goes on firing from cover.
    const Row rows[] = {
        {false, 30, 70, 0, false},
        {false, 10, 90, 15, true},
        {true, 25, 100, 0, true},
        {true, 30, 95, 0, false},
    };
    Bot bot = MakeBot();
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "blocks " << row.blocks << ", damage " << row.damage);
        // One bot serves all rows, and an overwhelming hit in an earlier row has switched this
        // off.
        bot.brain->ShouldFireFromCover(true);
        Character c = MakeCharacter([&](Character& c) {
            c.health->shieldsBlockDamage = row.blocks;
            c.health->myAIBaseScript = bot.brain;
        });
        EXPECT_FLOAT_EQ(c.health->maxShields, 25) << "the starting shields";
        c.health->Damage(row.damage);
        EXPECT_FLOAT_EQ(c.health->health, row.health);
        EXPECT_FLOAT_EQ(c.health->shields, row.shields);
        EXPECT_EQ(bot.brain->shouldFireFromCover, row.firesFromCover);
        EXPECT_TRUE(c.health->Enabled());
    }
}

TEST_F(HealthTest, ShieldsRegrowFiveSecondsAfterTheLastHitAndFullShieldsLetTheBotFireFromCoverAgain) {
    Bot bot = MakeBot();
    Character c = MakeCharacter([&](Character& c) { c.health->myAIBaseScript = bot.brain; });
    c.health->Damage(30);
    ASSERT_FALSE(bot.brain->shouldFireFromCover);
    Run(4.9f);
    EXPECT_FLOAT_EQ(c.health->shields, 0);
    // Six seconds after the hit the shields have been growing for about one, so they are above
    // zero but not yet full. The brain's switch waits for full shields.
    Run(1.1f);
    EXPECT_GT(c.health->shields, 0);
    EXPECT_LT(c.health->shields, 25);
    EXPECT_FALSE(bot.brain->shouldFireFromCover);
    Run(2.5f);
    EXPECT_FLOAT_EQ(c.health->shields, 25);
    EXPECT_TRUE(bot.brain->shouldFireFromCover);
    EXPECT_FLOAT_EQ(c.health->health, 70) << "health does not regrow";

    // Set before waking, where shields below zero are raised to 0.1. The maximum is taken from the
    // raised value, so it cannot be negative either.
    Character negative = MakeCharacter([](Character& c) { c.health->shields = -3; });
    EXPECT_FLOAT_EQ(negative.health->shields, 0.1f);
    EXPECT_FLOAT_EQ(negative.health->maxShields, 0.1f);
}

TEST_F(HealthTest, AHitThatLeavesNoHealthKillsRagdollsAndSwitchesTheBotOff) {
    Bot bot = MakeBot();
    bot.brain->StartAiBehavior();
    engine::Rigidbody* limb = nullptr;
    engine::Collider* ragdollCollider = nullptr;
    engine::Animator* animator = nullptr;
    Character c = MakeCharacter([&](Character& c) {
        limb = c.chest->Object().GetComponent<engine::Rigidbody>();
        ragdollCollider =
            &engine::SceneObject::Create("Limb", &c.root->GetTransform()).AddComponent<engine::SphereCollider>();
        // Off as long as the character lives; death switches on the colliders listed for it.
        ragdollCollider->SetEnabled(false);
        animator = &c.root->AddComponent<engine::Animator>();
        c.health->rigidbodies = {limb};
        c.health->collidersToEnable = {ragdollCollider};
        c.health->animator = animator;
        c.health->myAIBaseScript = bot.brain;
        c.health->rotateToAimGunScript = bot.aim;
        c.health->gunScript = bot.gun;
    });
    c.health->Damage(60);
    ASSERT_TRUE(c.health->Enabled());
    // Takes the remaining 40 exactly. Health of zero already counts as dead, not only less than
    // zero.
    c.health->Damage(40);
    EXPECT_FLOAT_EQ(c.health->health, 0);
    EXPECT_FALSE(c.health->Enabled());
    EXPECT_FALSE(limb->IsKinematic());
    EXPECT_TRUE(ragdollCollider->Enabled());
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(bot.aim->Enabled());
    EXPECT_FALSE(bot.gun->Enabled());
    EXPECT_FALSE(bot.agent->Enabled()) << "the brain's agent is off";

    // Later hits switch the bot off again but do not repeat the death.
    limb->SetIsKinematic(true);
    // The limb and the agent are put back as they were in life, so the next hit shows which steps
    // run again: the agent goes off once more, the limb is not released a second time.
    bot.agent->SetEnabled(true);
    c.health->Damage(5);
    EXPECT_FLOAT_EQ(c.health->health, -5);
    EXPECT_FALSE(bot.agent->Enabled());
    EXPECT_TRUE(limb->IsKinematic());
}

TEST_F(HealthTest, WithItsDeathAnimationTheCharacterIsAskedToPlayItAndKeepsItsAnimator) {
    DeathAnimationProbe* probe = nullptr;
    engine::Animator* animator = nullptr;
    Character c = MakeCharacter([&](Character& c) {
        // The probe sits on the root, beside the health, where the request to play the animation
        // arrives.
        probe = &c.root->AddComponent<DeathAnimationProbe>();
        animator = &c.root->AddComponent<engine::Animator>();
        c.health->animator = animator;
        c.health->useDeathAnimation = true;
    });
    c.health->Damage(150);
    EXPECT_EQ(probe->played, 1);
    // Unlike a ragdoll death, which switches the animator off, this one still needs it to play the
    // animation.
    EXPECT_TRUE(animator->Enabled());
    c.health->Damage(10);
    EXPECT_EQ(probe->played, 1) << "dies once";
}

TEST_F(HealthTest, AnExplosionHurtsACharacterOnceAFrameAndBulletsOnEveryPartWithItsMultiplier) {
    Character c = MakeCharacter();
    c.chest->Object().SendMessage("SingleHitBoxDamage", 10.f);
    c.head->Object().SendMessage("SingleHitBoxDamage", 10.f);
    EXPECT_FLOAT_EQ(c.health->health, 90) << "one explosion reaching two parts";
    EXPECT_FLOAT_EQ(c.head->damageTakenThisFrame, 0) << "explosions are not held";
    // A new frame lets the character be hurt by an explosion again.
    Frame(kStep);
    c.head->Object().SendMessage("SingleHitBoxDamage", 10.f);
    EXPECT_FLOAT_EQ(c.health->health, 80) << "the next frame's explosion, not doubled by the head";

    c.chest->Object().SendMessage("Damage", 10.f);
    c.head->Object().SendMessage("Damage", 10.f);
    // Bullets are not limited to one a frame: 10 on the chest and 10 doubled on the head take 30
    // from the 80 left.
    EXPECT_FLOAT_EQ(c.health->health, 50);
    // The held amount already includes the multiplier. Dismemberment depends on which part was hit
    // hard, so each part keeps its own.
    EXPECT_FLOAT_EQ(c.head->damageTakenThisFrame, 20);
    Frame(kStep);
    Frame(kStep);
    EXPECT_FLOAT_EQ(c.head->damageTakenThisFrame, 0);

    c.chest->canDoSingleHealthBoxDamage = false;
    c.chest->SingleHitBoxDamage(5);
    c.chest->SingleHitBoxDamage(5);
    EXPECT_FLOAT_EQ(c.health->health, 40) << "without the once-a-frame route every hit counts";
}

TEST_F(HealthTest, AHitWithForcePushesItsBodyPartAFrameLater) {
    Character c = MakeCharacter();
    auto* body = c.head->Object().GetComponent<engine::Rigidbody>();
    // A kinematic body does not react to forces, and without gravity any speed the part gains
    // comes from the hit.
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    // The damage of 5 is doubled by the head and applied at once, leaving 90. The push along +x
    // comes later, so the velocity is still zero right after the call.
    c.head->ApplyDamage(5, 4, {1, 0, 0});
    EXPECT_FLOAT_EQ(c.health->health, 90);
    EXPECT_EQ(body->Velocity(), engine::Vector3::Zero());
    Run(0.2f);
    EXPECT_GT(body->Velocity().x, 1);
}

TEST_F(HealthTest, OnlyAQualifyingHitStaggersTheBotAndNotTwiceWithinASecond) {
    struct Row {
        bool canStagger;
        float damage;
        bool staggers;
    };
    // With odds of 1 below, chance plays no part: only the permission and the size of the hit
    // decide, and a damage of 1 is too little where 5 is enough.
    const Row rows[] = {{false, 5, false}, {true, 1, false}, {true, 5, true}};
    Bot bot = MakeBot();
    // Whether this hit made the brain stagger the bot (a new stagger behaviour on it).
    auto staggers = [&](HealthScript& h, float damage) {
        // Cleared so that a stagger still under way does not hide a new one. The bot is shared by
        // all rows and may carry earlier stagger behaviours, so the count before and after tells,
        // not their mere presence.
        bot.brain->isStaggered = false;
        const auto before = bot.root->GetComponents<bots::Stagger>().size();
        h.ReduceHealthAndShields(damage);
        return bot.root->GetComponents<bots::Stagger>().size() > before;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "can " << row.canStagger << ", damage " << row.damage);
        Character c = MakeCharacter([&](Character& c) {
            c.health->myAIBaseScript = bot.brain;
            c.health->canStagger = row.canStagger;
            c.health->staggerOdds = 1;
        });
        Run(1.1f);  // the first stagger waits a second
        EXPECT_EQ(staggers(*c.health, row.damage), row.staggers);
        if (!row.staggers) continue;
        // The same hit straight after a stagger does nothing, and after another 1.1 s it works
        // again, so the pause counts from the last stagger.
        EXPECT_FALSE(staggers(*c.health, row.damage)) << "a second later at the earliest";
        Run(1.1f);
        EXPECT_TRUE(staggers(*c.health, row.damage));
    }
}

TEST_F(HealthTest, CertainStaggerOddsStaggerEvenOnTheHighestDraw) {
    Bot bot = MakeBot();
    Character c = MakeCharacter([&](Character& c) {
        c.health->myAIBaseScript = bot.brain;
        c.health->canStagger = true;
        c.health->staggerOdds = 1;
    });
    Run(1.1f);
    // The next draw is the top of the stream, which a draw that can reach 1 would give as 1.
    engine::Device::Current().Rng().Seed(8280086);
    c.health->ReduceHealthAndShields(5);
    EXPECT_EQ(bot.root->GetComponents<bots::Stagger>().size(), 1u);
}

TEST_F(HealthTest, ABulletMakesTheBotTryToDodgeAndAnExplosionDoesNot) {
    Bot bot = MakeBot();
    Frame(kStep);
    bot.brain->SetMyTarget(&Enemy({10, 1, 0}), nullptr);
    Character c = MakeCharacter([&](Character& c) { c.health->myAIBaseScript = bot.brain; });
    // The explosion comes first, because a dodge behaviour added by the bullet would make its
    // absence impossible to check afterwards.
    c.chest->SingleHitBoxDamage(10);
    EXPECT_EQ(bot.root->GetComponent<bots::Dodge>(), nullptr);
    c.chest->Damage(10);
    EXPECT_NE(bot.root->GetComponent<bots::Dodge>(), nullptr);
    EXPECT_TRUE(bot.brain->hasOverrideBehaviour());
}

TEST_F(HealthTest, ABodyPartKilledByAHardHitIsTornAndTheOthersKeepTheirLook) {
    auto torn = std::make_shared<engine::Material>();
    auto plain = std::make_shared<engine::Material>();
    // The script gets only a raw pointer to this template, so it has to stay alive here as long as
    // a death can still spawn the effect.
    std::unique_ptr<engine::SceneObject> blood = engine::SceneObject::CreateTemplate("Blood");
    struct Torn {
        engine::SkinnedMeshRenderer* renderer = nullptr;
        engine::Transform* spawn = nullptr;
    };
    // Fills the caller's Torn while the character is being built, so that the renderer and the
    // spawn point can be checked after the hit.
    auto make = [&](Torn& t) {
        return MakeCharacter([&](Character& c) {
            auto& limb = c.head->Object();
            t.renderer = &limb.AddComponent<engine::SkinnedMeshRenderer>();
            t.renderer->sharedMaterials = {plain};
            t.spawn = &engine::SceneObject::Create("Spawn", &limb.GetTransform()).GetTransform();
            auto& dismember = limb.AddComponent<bots::DismembermentScript>();
            dismember.myHitBox = c.head;
            dismember.materialSet = {torn};
            dismember.effect = blood.get();
            dismember.myRenderer = t.renderer;
            dismember.effectSpawn = t.spawn;
            // The spawned effect becomes a child of the spawn point, so the test can find it there
            // and count it.
            dismember.shouldParentEffectToSpawn = true;
        });
    };
    Torn a, b;
    Character hitInTheHead = make(a);
    // Doubled to 120, this kills in one blow, and the head itself holds the damage when the death
    // is handled.
    hitInTheHead.head->Damage(60);
    EXPECT_FALSE(hitInTheHead.health->Enabled());
    ASSERT_EQ(a.renderer->sharedMaterials.size(), 1u);
    EXPECT_EQ(a.renderer->sharedMaterials[0], torn);
    ASSERT_EQ(a.spawn->ChildCount(), 1);
    EXPECT_EQ(a.spawn->GetChild(0).Object().Name(), "Blood");

    Character hitInTheChest = make(b);
    // The head is hurt for 20 but survives. Two frames later its held damage is back to zero, so
    // when the chest takes the fatal hit the head keeps its plain material and no effect appears.
    hitInTheChest.head->Damage(10);
    Frame(kStep);
    Frame(kStep);
    hitInTheChest.chest->Damage(100);
    EXPECT_FALSE(hitInTheChest.health->Enabled());
    EXPECT_EQ(b.renderer->sharedMaterials[0], plain);
    EXPECT_EQ(b.spawn->ChildCount(), 0);
}

}  // namespace

}  // namespace health_test
