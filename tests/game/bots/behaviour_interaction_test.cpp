// The behaviours that use a thing of the level: a dynamic object the bot walks up to and operates,
// and a parkour link it crosses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour_fixture.h"
#include "game/bots/interaction_behaviours.h"
#include "game/bots/world_objects.h"

namespace behaviour_interaction_test {

using namespace behaviourtest;
using engine::Vector3;

namespace {
/// A door that counts the messages it is sent.
class Door : public engine::Behaviour {
public:
    std::vector<std::string> heard;
    Door() {
        // Registering the handlers under strings lets the door be operated by a name held as data,
        // which is how the behaviour's methodToCall reaches it.
        OnMessage("OpenDoor", &Door::OpenDoor);
        OnMessage("Wave", &Door::Wave);
    }
    void OpenDoor() { heard.push_back("OpenDoor"); }
    void Wave() { heard.push_back("Wave"); }
};

class BehaviourInteractionTest : public BehaviourTest {};
}  // namespace

TEST_F(BehaviourInteractionTest, DynamicObjectWalksUpTakesTheBotsGunAndOperatesTheObjectByName) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    bot.walker->SetSpeed(8);
    // A nonzero stopping distance and a flag already raised make the later checks meaningful: both
    // have to be changed by StartDynamicObject, not merely left at their defaults.
    bot.agent->stoppingDistance = 3;
    auto& doorObject = engine::SceneObject::Create("Door");
    doorObject.GetTransform().SetPosition({8, 0, 0});
    auto& door = doorObject.AddComponent<Door>();
    bot.brain->usingDynamicObject = true;

    auto& use = Add<bots::DynamicObject>(bot);
    // The reference tests false once the component is destroyed, so it can be checked after the
    // behaviour has ended, when `use` would dangle.
    engine::Ref<bots::CustomAIBehaviour> alive(&use);
    use.StartDynamicObject(&doorObject.GetTransform(), "Wave", "OpenDoor", 2);
    EXPECT_EQ(use.dynamicObjectAnimation, "Wave");
    EXPECT_EQ(use.methodToCall, "OpenDoor");
    EXPECT_EQ(use.timeToWait, 2);
    EXPECT_EQ(bot.agent->stoppingDistance, 0);
    EXPECT_FALSE(bot.brain->usingDynamicObject);

    Cycle(bot, use);
    EXPECT_EQ(use.targetVector, doorObject.GetTransform().Position());
    int cycles = 1;
    // The flag, cleared by StartDynamicObject, doubles as the arrival signal. The count starts at
    // 1 for the decision above, and the cap of 50 gives the walk about 10 s (49 runs of 0.2 s), so
    // a bot that never arrives fails the assertion below instead of hanging the test.
    while (!bot.brain->usingDynamicObject && cycles < 50) {
        Run(0.2f);
        Cycle(bot, use);
        ++cycles;
    }
    ASSERT_TRUE(bot.brain->usingDynamicObject);
    EXPECT_GE(cycles, 7) << "arrival counts only after five cycles";
    EXPECT_LT(Flat(bot.Position(), doorObject.GetTransform().Position()), 0.1f);
    EXPECT_EQ(bot.agent->speed, 0);
    EXPECT_FALSE(bot.aim->isEnabled);
    EXPECT_FALSE(bot.gun->canCurrentlyFire);
    const Vector3 held = use.targetVector;
    Cycle(bot, use);
    EXPECT_EQ(use.targetVector, held) << "no new destination while in use";
    // Arrival alone sends nothing; the door hears its message only when AffectDynamicObject is
    // called.
    EXPECT_TRUE(door.heard.empty());

    // What the animation does once the bot faces the object.
    use.AffectDynamicObject();
    // The door also answers to "Wave", so comparing the whole list shows that the animation's name
    // was not sent as a message and that the method was called once.
    EXPECT_EQ(door.heard, (std::vector<std::string>{"OpenDoor"}));
    use.EndDynamicObjectUsage();
    EXPECT_FALSE(bot.brain->usingDynamicObject);
    EXPECT_TRUE(bot.gun->canCurrentlyFire);
    EXPECT_FALSE(use.movementTargetTransform);
    Frame();
    EXPECT_FALSE(alive);
}

TEST_F(BehaviourInteractionTest, DynamicObjectEndsWhenItsObjectHasGone) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    auto& doorObject = engine::SceneObject::Create("Door");
    auto& use = Add<bots::DynamicObject>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&use);
    use.StartDynamicObject(&doorObject.GetTransform(), "Wave", "OpenDoor", 1);
    // Destroyed at once, not at the end of the frame, so the very next decision already finds the
    // transform gone.
    engine::DestroyImmediate(doorObject);
    Cycle(bot, use);
    Frame();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(bot.brain->usingDynamicObject);
}

TEST_F(BehaviourInteractionTest, ParkourWithoutALinkEndsAndGivesTheAimBack) {
    Arena();
    Bot bot = MakeBot({0, 0, 0});
    // The aim must be on before Add, because Initiate records its state in origRotateToAimGun and
    // then switches it off.
    bot.aim->Activate();
    bot.brain->inParkour = true;
    auto& parkour = Add<bots::Parkour>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&parkour);
    EXPECT_TRUE(parkour.origRotateToAimGun);
    EXPECT_FALSE(bot.aim->isEnabled);
    EXPECT_FALSE(parkour.started);
    parkour.EachFrame();
    Frame();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(bot.brain->inParkour);
    EXPECT_TRUE(bot.aim->isEnabled);
}

TEST_F(BehaviourInteractionTest, ParkourCrossesTheNearestLinkAndLandsWhereTheBodyIs) {
    Arena();
    auto link = [this](Vector3 from, Vector3 to, const char* move) -> bots::ParkourNavLink& {
        auto& l = engine::SceneObject::Create("Link").AddComponent<bots::ParkourNavLink>();
        l.position = from;
        l.destTransform = &Point(to, "LinkEnd");
        l.animString = move;
        controller_->AddParkourLink(l);
        return l;
    };
    // The far link is registered first, about 28 m from the bot against 1 m for the other, so
    // taking the first entry instead of the closest would fail.
    link({20, 0, 20}, {22, 0, 20}, "Leap");
    auto& nearest = link({1, 0, 0}, {1, 0, 4}, "Vault");
    engine::Ref<bots::ParkourNavLink> found;
    ASSERT_TRUE(controller_->GetClosestParkourLink({0, 0, 0}, found)) << "the registry hands out its links";

    Bot bot = MakeBot({0, 0, 0});
    bot.brain->inParkour = true;
    auto& body = Point({1, 0, 4}, "Body");
    // The body is a separate transform already at the link's end while the bot's object stays at
    // the origin. It has to be swapped in before Add, whose Initiate starts the move.
    bot.animation->myAIBodyTransform = &body;
    auto& parkour = Add<bots::Parkour>(bot);
    engine::Ref<bots::CustomAIBehaviour> alive(&parkour);
    EXPECT_TRUE(parkour.started);
    EXPECT_EQ(parkour.linkObj.Get(), &nearest);
    EXPECT_FALSE(parkour.origRotateToAimGun);
    EXPECT_TRUE(bot.animation->onLink) << "the move is under way";
    parkour.EachFrame();
    Frame();
    EXPECT_TRUE(alive);

    // Clearing the flag by hand stands in for the animation finishing; the next EachFrame sees it
    // and ends the behaviour.
    bot.animation->onLink = false;
    parkour.EachFrame();
    Frame();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(bot.brain->inParkour);
    EXPECT_FALSE(bot.aim->isEnabled) << "aiming was off before";
    // Left at the origin, the bot would be about 4.1 m away, so this passes only if it was moved
    // to the body.
    EXPECT_LT(Flat(bot.Position(), {1, 0, 4}), 0.6f);
}

}  // namespace behaviour_interaction_test
