// The bot's animation bookkeeping: a parkour move ends once the bot faces the link within its
// kind's tolerance and its gun is quiet, and the use of an object holds the turning flag off for
// its pause. The component starts disabled, as it does on every game bot, and works all the same.

#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "game/bots/animation_script.h"
#include "game/bots/gun_script.h"
#include "game/bots/interaction_behaviours.h"
#include "game/bots/rotate_to_aim_gun_script.h"

namespace animation_test {

namespace {

using engine::Quaternion;
using engine::Vector3;

class BotAnimation : public enginetest::DeviceTest {
protected:
    BotAnimation() {
        engine::SceneObject& bot = engine::SceneObject::Create("Bot");
        body = &bot.GetTransform();
        aim = &bot.AddComponent<bots::RotateToAimGunScript>();
        gun = &bot.AddComponent<bots::GunScript>();
        animation = &bot.AddComponent<bots::AnimationScript>();
        animation->myAIBodyTransform = body;
        animation->gunScript = gun;
        animation->rotateGunScript = aim;
        Frame();
    }

    /// The bot's forward turned by `degrees` about the vertical, tilted up a little (the waits
    /// compare level directions).
    Vector3 Turned(float degrees) const {
        return Quaternion::Euler(0, degrees, 0) * body->Forward() + Vector3{0, 0.3f, 0};
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) Frame();
    }

    engine::Transform* body = nullptr;
    bots::RotateToAimGunScript* aim = nullptr;
    bots::GunScript* gun = nullptr;
    bots::AnimationScript* animation = nullptr;
};

TEST_F(BotAnimation, WithoutAnAnimatorItStartsDisabled) {
    EXPECT_FALSE(animation->Enabled());
    EXPECT_FALSE(animation->isSprinting()) << "the brain never sprints by default";
}

// A "Vault" needs the body within 10 degrees of the link, a "Leap" or any other move within 15.
TEST_F(BotAnimation, AParkourMoveEndsOnceTheBotFacesTheLinkWithinItsKindsTolerance) {
    struct Case {
        const char* move;
        float off;  ///< degrees between the body and the link
        bool ends;
    };
    const Case cases[] = {
        {"Vault", 8, true},  {"Vault", 12, false}, {"Leap", 14, true},
        {"Leap", 17, false}, {"Climb", 14, true},  {"Climb", 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.move) + " " + std::to_string(c.off));
        aim->Activate();
        animation->Parkour(Turned(c.off), c.move, Vector3{});
        EXPECT_TRUE(animation->onLink);
        EXPECT_FALSE(aim->isEnabled) << "the aim rests during the move";
        Run(0.5f);
        EXPECT_EQ(animation->onLink, !c.ends);
        EXPECT_FALSE(animation->isVLerping);
        if (!c.ends) {
            // Turned onto the link, the bot finishes the move.
            body->SetRotation(Quaternion::LookRotation(Turned(c.off) - Vector3{0, 0.3f, 0}));
            Run(0.1f);
            EXPECT_FALSE(animation->onLink);
        }
        EXPECT_TRUE(animation->currentlyRotating);
    }
}

TEST_F(BotAnimation, AParkourMoveWaitsForTheGunsPassToEnd) {
    gun->isFiring = true;
    animation->Parkour(Turned(0), "Leap", Vector3{});
    Run(0.5f);
    EXPECT_TRUE(animation->onLink);
    gun->isFiring = false;
    Run(0.05f);
    EXPECT_FALSE(animation->onLink);
}

// The use ends by ending its behaviour, once the bot has faced the object and paused.
TEST_F(BotAnimation, UsingAnObjectHoldsTheTurningFlagOffForItsPauseOnceTheBotFacesIt) {
    // Already facing it: straight to the pause.
    engine::Ref<bots::DynamicObject> use = &body->Object().AddComponent<bots::DynamicObject>();
    animation->StartCoroutine(animation->DynamicObjectAnimation("", Turned(5), use, 0));
    EXPECT_FALSE(animation->currentlyRotating);
    Run(0.2f);
    EXPECT_FALSE(animation->currentlyRotating);
    EXPECT_TRUE(use);
    Run(0.1f);
    EXPECT_TRUE(animation->currentlyRotating);
    EXPECT_FALSE(use) << "the use ended";

    // Facing away, it waits for the body to turn.
    use = &body->Object().AddComponent<bots::DynamicObject>();
    animation->StartCoroutine(animation->DynamicObjectAnimation("", Turned(90), use, 0));
    Run(0.5f);
    EXPECT_TRUE(animation->currentlyRotating);
    EXPECT_TRUE(use);
    body->SetRotation(Quaternion::LookRotation(Turned(90) - Vector3{0, 0.3f, 0}));
    Run(0.05f);
    EXPECT_FALSE(animation->currentlyRotating);
    Run(0.3f);
    EXPECT_TRUE(animation->currentlyRotating);
    EXPECT_FALSE(use);
}

}  // namespace

}  // namespace animation_test
