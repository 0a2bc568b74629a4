// The package's grenade and level objects among bots: the warning a landing grenade gives the bots
// near it, and the object that calls a bot over to use it, from its offer to its push.

#include <gtest/gtest.h>

#include <cstdint>

#include "behaviour_fixture.h"
#include "engine/core/device.h"
#include "engine/physics/rigidbody.h"
#include "game/bots/interaction_behaviours.h"
#include "game/bots/package_projectiles.h"
#include "game/bots/reaction_behaviours.h"

namespace projectiles_bots_test {

using namespace behaviourtest;
using engine::Vector3;

namespace {
class PackageObjectsAmongBotsTest : public BehaviourTest {
protected:
    static constexpr int kScreenLayer = 20;

    /// A bot of team 1 registered with the scene's registry.
    Bot Member(Vector3 at) {
        Bot b = MakeBot(at);
        b.senses->OnTeamAssigned(1, {2});
        return b;
    }
};
}  // namespace

TEST_F(PackageObjectsAmongBotsTest, AGrenadeWarnsTheBotsInCoverNearItOnceAtItsFirstCollisionAfterTheDelay) {
    Arena();
    controller_->Object().SetTag("AI Controller");
    auto& screen = engine::SceneObject::Create("Screen");
    screen.SetLayer(kScreenLayer);
    screen.GetTransform().SetPosition({0, 1, -1.5f});
    screen.AddComponent<engine::BoxCollider>().SetSize({3, 2, 0.2f});

    Bot near = Member({3, 0, 0});
    Bot hidden = Member({0, 0, -3});
    Bot far = Member({7.5f, 0, 0});
    Bot exposed = Member({-3, 0, 0});
    for (Bot* b : {&near, &hidden, &far}) b->brain->inCover = true;

    auto& o = engine::SceneObject::Create("Grenade");
    o.SetActive(false);
    o.GetTransform().SetPosition({0, 0.5f, 0});
    o.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);  // it stays where it lands
    auto& grenade = o.AddComponent<bots::GrenadeScript>();
    grenade.layerMask = 1 << kScreenLayer;
    o.SetActive(true);
    grenade.SetTarget({0, 0.5f, 20});

    auto runningFrom = [](const Bot& b) { return b.object->GetComponent<bots::RunAwayFromGrenade>() != nullptr; };
    Run(0.5f);
    grenade.OnCollisionEnter({});
    EXPECT_FALSE(grenade.warned) << "a bounce within the first second warns nobody";
    EXPECT_FALSE(runningFrom(near));

    Run(0.6f);
    grenade.OnCollisionEnter({});
    EXPECT_TRUE(grenade.warned);
    ASSERT_TRUE(runningFrom(near));
    EXPECT_EQ(near.brain->transformToRunFrom.Get(), &o.GetTransform());
    EXPECT_FLOAT_EQ(near.brain->distToRunFromGrenades, 52) << "the squared radius plus the buffer";
    EXPECT_FALSE(runningFrom(hidden)) << "behind the screen";
    EXPECT_FALSE(runningFrom(far)) << "beyond seven units";
    EXPECT_FALSE(runningFrom(exposed)) << "only a bot in cover takes the warning";

    grenade.OnCollisionEnter({});
    EXPECT_FLOAT_EQ(grenade.warningRadius, 49) << "squared once: the warning is given once";
}

TEST_F(PackageObjectsAmongBotsTest, AnObjectOffersItselfToABotNearItWhoWalksOverWithItsAnimationAndPushesIt) {
    Arena();
    Bot other = Member({2, 0, 0});
    other.senses->SetNewTeam(3);  // not on the object's teams, though nearer and willing
    other.senses->canAcceptDynamicObjectRequests = true;
    Bot bot = Member({4, 0, 0});
    bot.senses->canAcceptDynamicObjectRequests = true;

    auto& crate = engine::SceneObject::Create("Crate");
    crate.SetActive(false);
    crate.GetTransform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<engine::BoxCollider>();
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& push = crate.AddComponent<bots::DynamicObjectAddForceScript>();
    push.rigidBodyToAddForceTo = &body;
    auto& offer = crate.AddComponent<bots::DynamicObjectScript>();
    offer.teamsToAlert = {1};
    offer.dynamicObjectTransform = &crate.GetTransform();
    offer.requireEngaging = false;
    offer.oddsToLookEachCycle = 1;
    crate.SetActive(true);
    // The offer's chance draw is the top of the stream: a draw that can reach 1 would miss.
    engine::Device::Current().Rng().Seed(8280086);

    Run(0.9f);
    EXPECT_TRUE(offer.currentlyEnabled) << "the first look comes after a second";
    Run(0.2f);
    EXPECT_FALSE(offer.currentlyEnabled) << "taken, so no longer on offer";
    EXPECT_EQ(other.object->GetComponent<bots::DynamicObject>(), nullptr);
    auto* use = bot.object->GetComponent<bots::DynamicObject>();
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(bot.brain->currentBehaviour.Get(), use);
    EXPECT_EQ(use->movementTargetTransform.Get(), &crate.GetTransform());
    EXPECT_EQ(use->dynamicObjectAnimation, "DynamicObject") << "the object's animation key";
    EXPECT_EQ(use->methodToCall, "UseDynamicObject") << "the object's message";

    use->AffectDynamicObject();  // what the animation does once the bot faces the object
    EXPECT_FALSE(body.IsKinematic());
    Run(0.1f);
    EXPECT_GT(body.Velocity().z, 50) << "pushed along the crate's forward";
}

}  // namespace projectiles_bots_test
