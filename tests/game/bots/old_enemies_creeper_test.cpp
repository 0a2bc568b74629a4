// The creeper in a small arena: it wanders round its start, turns from walls, runs at a player it
// sees, stops and attacks when close, groans when hurt and dies into its remains.

#include "engine/physics/rigidbody.h"
#include "game/bots/old_enemies_fixture.h"

namespace old_enemies_creeper_test {

using namespace oldenemies;

namespace {

// Gives each test a floor with a baked mesh, on which the test creates its own creeper. Where a
// player takes part it is created first, so that the creeper can find it on waking. The tests then
// step frames and read the creeper's fields, its agent and its animator parameters directly, and
// they send by hand the messages that an animation or a weapon would send.
class CreeperTest : public OldEnemiesTest {
protected:
    void SetUp() override {
        Floor();
        // The floor has to exist before the bake, or the mesh would not cover it. Walls that a
        // test adds later are colliders only and not part of this bake.
        Bake();
    }
    static engine::Animator& Anim(bots::creeper& c) { return *c.animator; }
};

TEST_F(CreeperTest, WithoutAPlayerItWandersRoundWhereItStarted) {
    bots::creeper& c = MakeCreeper({3, 0, 3});
    Frame();
    EXPECT_EQ(c.player.Get(), nullptr);
    EXPECT_LT(Flat(c.startposition, {3, 0, 3}), 0.05f);
    EXPECT_LE(Flat(c.agent->destination(), {3, 0, 3}), 8.01f) << "the first destination is drawn at once";
    float farthest = 0;
    Vector3 last = c.agent->destination();
    int changes = 0;
    // 300 steps of 1/30 s make 10 s. With the fixture's 2 s wander timer that allows about five
    // draws, so asking for three changes leaves some slack.
    for (int i = 0; i < 300; ++i) {
        Frame(kStep);
        farthest = std::max(farthest, Flat(c.GetTransform().Position(), {3, 0, 3}));
        if (!(c.agent->destination() == last)) ++changes;
        last = c.agent->destination();
    }
    EXPECT_GT(farthest, 1) << "it walks";
    EXPECT_LE(farthest, 8.5f) << "within its wander radius";
    EXPECT_GE(changes, 3) << "a new destination every 2 s";
    EXPECT_FLOAT_EQ(c.agent->speed, c.walkspeed);
}

TEST_F(CreeperTest, ItRunsAtAPlayerInsideItsConeAndRangeAndOnlyThere) {
    struct Case {
        const char* name;
        Vector3 player;
        bool chased;
    };
    // The creeper measures to a point half a unit above the player's position. The offset {0,
    // -0.5, 20} is therefore exactly 20 away, while {0, 0, 20} would be about 20.006 and fall
    // outside. The offset {8, 0, 1} lies about 83 degrees off +z, past the cone's 60 degrees to
    // each side.
    const Case cases[] = {
        {"ahead", {0, 0, 12}, true},
        {"exactly at the view distance", {0, -0.5f, 20}, true},
        {"beyond the view distance", {0, 0, 21}, false},
        {"behind", {0, 0, -8}, false},
        {"beside, outside the 120 degree cone", {8, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& target = SceneObject::Create("Player");
        target.SetTag("Player");
        bots::creeper& monster = MakeCreeper({0, 0, 0});
        // Keeps the agent from turning the creeper towards its wander destination, so that it
        // still faces +z when the cone is tested.
        monster.agent->updateRotation = false;
        // Offsets from where the agent put the creeper on the mesh.
        const Vector3 at = monster.GetTransform().Position() + c.player;
        target.GetTransform().SetPosition(at);
        Frame(kStep);
        EXPECT_EQ(monster.agent->speed, c.chased ? monster.runspeed : monster.walkspeed);
        if (c.chased) {
            EXPECT_LT(Flat(monster.agent->destination(), at), 0.5f);
        }
        // Both go before the next case, and the extra frame lets the removal take effect, so that
        // the next creeper cannot pick up this case's player.
        engine::Destroy(monster.Object());
        engine::Destroy(target);
        Frame(kStep);
    }
}

TEST_F(CreeperTest, CloseToThePlayerItStopsAndAttacksAndTheBiteHurtsThePlayer) {
    Player p = MakePlayer({0, 0, 6});
    // A second receiver of "Damage" on the same object records the raw amount, whatever the
    // player's own health makes of it.
    auto& bites = p.root->AddComponent<BiteCounter>();
    bots::creeper& c = MakeCreeper({0, 0, 0});
    ASSERT_EQ(c.player.Get(), p.root);
    ASSERT_TRUE(RunUntil(5, [&] { return Anim(c).GetBool("attack"); }));
    EXPECT_TRUE(c.agent->isStopped);
    const Vector3 to = p.Position() + Vector3{0, 0.5f, 0} - c.GetTransform().Position();
    EXPECT_LE(to.Magnitude(), c.attackdistance);

    // The attack animation's event.
    const float before = p.health->Health();
    // The fixture's controller has only an "Idle" state and no clip that could raise the event, so
    // the test sends the message itself.
    c.Object().SendMessage("Attack");
    ASSERT_EQ(bites.bites.size(), 1u);
    EXPECT_FLOAT_EQ(bites.bites[0], 50);
    EXPECT_LT(p.health->Health(), before) << "the player's hub takes the bite too";

    p.MoveTo({0, 0, -30});  // away behind it
    Frame(kStep);
    EXPECT_FALSE(Anim(c).GetBool("attack"));
    EXPECT_FALSE(c.agent->isStopped) << "wandering resumes the agent";
}

TEST_F(CreeperTest, APlayerExactlyAtTheAttackDistanceIsAttacked) {
    auto& target = SceneObject::Create("Player");
    target.SetTag("Player");
    bots::creeper& c = MakeCreeper({0, 0, 0});
    // Without the agent the creeper stays put and the distance set below remains exact.
    c.agent->SetEnabled(false);
    // Raised by half a unit, the offset becomes {0, 0, 1.5}, exactly 1.5 long. The comparison with
    // the attack distance must therefore include equality.
    target.GetTransform().SetPosition(c.GetTransform().Position() + Vector3{0, -0.5f, 1.5f});
    Frame(kStep);
    EXPECT_TRUE(Anim(c).GetBool("attack"));
}

TEST_F(CreeperTest, HitsGroanOnceAtATimeNeverTheSameClipTwiceAndFlagOneFrame) {
    bots::creeper& c = MakeCreeper({0, 0, 0});
    Frame(kStep);
    // A copy, because playing a groan reorders the creeper's own list.
    const auto first = c.hurtSounds;
    c.Object().SendMessage("hitvector", engine::MessageArg(Vector3{0, 1, 0.3f}));
    EXPECT_EQ(c.hitreactionVector, (Vector3{0, 1, 0.3f}));
    c.Object().SendMessage("Damage", engine::MessageArg(10.f));
    EXPECT_FLOAT_EQ(c.hitpoints, 90);
    ASSERT_TRUE(c.myaudio->IsPlaying());
    const auto played = c.myaudio->clip;
    EXPECT_NE(played, first[0]) << "slot 0 is never drawn";
    EXPECT_EQ(c.hurtSounds[0], played) << "the clip just played waits in slot 0";
    EXPECT_GE(c.myaudio->pitch, 0.9f);
    EXPECT_LE(c.myaudio->pitch, 1.0f);

    // No frame has run since the first hit, so the 0.5 s groan is still playing. The hit points
    // must drop all the same.
    c.Damage(10);
    EXPECT_FLOAT_EQ(c.hitpoints, 80);
    EXPECT_EQ(c.hurtSounds[0], played) << "silent while the groan plays";

    // The hit is passed to the animator by the next frame and withdrawn by the one after, so each
    // check needs its own step.
    Frame(kStep);
    EXPECT_TRUE(Anim(c).GetBool("gethit"));
    Frame(kStep);
    EXPECT_FALSE(Anim(c).GetBool("gethit")) << "for one frame only";
}

TEST_F(CreeperTest, DamageToExactlyZeroGroansAndTheNextFrameLeavesRemainsAndPushesBodies) {
    auto remains = SceneObject::CreateTemplate("Remains");
    // Left inactive so that the remains are assigned before the creeper wakes.
    bots::creeper& c = MakeCreeper({0, 0, 0}, false);
    c.spawnobject = &remains->GetTransform();
    c.Object().SetActive(true);
    Frame(kStep);

    auto& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({0.5f, 1, 0});
    crate.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    auto& body = crate.AddComponent<engine::Rigidbody>();
    // Without gravity the crate hovers at the height of the hit point {0, 1, 0}, half a unit along
    // +x, so a push away from that point shows up as positive x velocity.
    body.SetUseGravity(false);
    c.hitvector({0, 1, 0});
    c.Damage(100);
    EXPECT_TRUE(c.myaudio->IsPlaying()) << "the sound test comes before the subtraction";
    EXPECT_FLOAT_EQ(c.hitpoints, 0);
    // Turns null once the creeper is destroyed, whereas the plain reference `c` must not be used
    // after the next frame.
    engine::Ref<bots::creeper> alive(&c);
    Frame(kStep);
    EXPECT_FALSE(alive) << "gone at its next frame";
    SceneObject* left = engine::FindObject("Remains(Clone)");
    if (!left) left = engine::FindObject("Remains");
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->GetTransform().Position().z, 0, 0.2f);
    Run(0.2f);
    EXPECT_GT(body.Velocity().x, 0.1f) << "pushed away from the hit point";
}

TEST_F(CreeperTest, WallsAheadTurnItAwayAndTheSideRaysPointAlongWorldX) {
    struct Case {
        const char* name;
        bool rightWall;  ///< a wall on world +x
        float sign;      ///< of the yaw change
    };
    const Case cases[] = {{"a wall ahead only", false, +1}, {"walls ahead and on world +x", true, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto& ahead = Wall(-3, 3, 1.5f, 2);
        engine::BoxCollider* right = k.rightWall ? &Wall(1.2f, 1.6f, -3, 3) : nullptr;
        bots::creeper& c = MakeCreeper({0, 0, 0});
        // With the agent off, a change of yaw can only come from the creeper's own reaction to the
        // walls.
        c.agent->SetEnabled(false);
        Frame(kStep);
        const float before = c.GetTransform().EulerAngles().y;
        Run(0.5f);
        float turned = c.GetTransform().EulerAngles().y - before;
        // Yaw angles wrap at 360: a turn from 0 to -10 may read as 350, and subtracting 360
        // restores -10 and with it the sign that the case checks.
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        EXPECT_GT(turned * k.sign, 5) << "turned by " << turned;
        engine::Destroy(c.Object());
        engine::Destroy(ahead.Object());
        if (right) engine::Destroy(right->Object());
        Frame(kStep);
    }
}

}  // namespace

}  // namespace old_enemies_creeper_test
