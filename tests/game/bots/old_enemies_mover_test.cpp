// The wandering scene mover: destinations near where it is, glides that slow as they near their
// end, replacement of a glide by a new destination, and the end of the choosing once disabled.

#include "game/bots/wandering_mover.h"
#include "game/bots/old_enemies_fixture.h"

namespace old_enemies_mover_test {

using namespace oldenemies;

namespace {

class WanderingMoverTest : public OldEnemiesTest {
protected:
    bots::AutoMovimientoMedusa& Mover(Vector3 at) {
        auto& o = SceneObject::Create("Jellyfish");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<bots::AutoMovimientoMedusa>();
    }
};

TEST_F(WanderingMoverTest, ItPicksLevelDestinationsNearItselfEveryThreeToSixSeconds) {
    bots::AutoMovimientoMedusa& m = Mover({4, 2, -1});
    Frame(kStep);
    std::vector<float> changes;
    Vector3 target = m.Target();
    Vector3 from = m.GetTransform().Position();
    float t = 0;
    for (int i = 0; i < 30 * 40; ++i) {
        Frame(kStep);
        t += kStep;
        EXPECT_FLOAT_EQ(m.GetTransform().Position().y, 2) << "the height never changes";
        const Vector3 before = from;
        from = m.GetTransform().Position();
        if (m.Target() == target) continue;
        changes.push_back(t);
        // Drawn from where it stood; a frame's glide at most lies between.
        EXPECT_LE(std::fabs(m.Target().x - before.x), 3.2f);
        EXPECT_LE(std::fabs(m.Target().z - before.z), 3.2f);
        EXPECT_FLOAT_EQ(m.Target().y, 2);
        target = m.Target();
        t = 0;
    }
    ASSERT_GE(changes.size(), 6u);
    for (float gap : changes) {
        EXPECT_GE(gap, 3 - kStep);
        EXPECT_LE(gap, 6 + 2 * kStep);
    }
}

TEST_F(WanderingMoverTest, EachFrameClosesItsShareOfTheRemainingWayAndANewTargetTakesOverAtOnce) {
    bots::AutoMovimientoMedusa& m = Mover({0, 0, 0});
    Frame(kStep);
    m.SetTarget({10, 0, 0});
    const float x0 = m.GetTransform().Position().x;
    Frame(kStep);
    const float x1 = m.GetTransform().Position().x;
    EXPECT_NEAR((10 - x1) / (10 - x0), 1 - kStep, 1e-3f) << "about 3.3 percent a frame at 30 fps";
    m.SetTarget({0, 0, -10});
    Run(1);
    EXPECT_LT(m.GetTransform().Position().z, -2) << "heads for the new destination";
    EXPECT_LE(m.GetTransform().Position().x, x1 + 1e-3f) << "the old glide stopped";
}

TEST_F(WanderingMoverTest, DisablingEndsTheChoosingForGoodAndAGlideStopsAtItsEnd) {
    bots::AutoMovimientoMedusa& m = Mover({0, 0, 0});
    m.smoothing = 20;
    Run(1);
    m.SetEnabled(false);
    Run(7);  // the next choice finds it disabled
    m.SetEnabled(true);
    const Vector3 target = m.Target();
    Run(20);
    EXPECT_EQ(m.Target(), target) << "no new destinations after being enabled again";
    EXPECT_LE(Vector3::Distance(m.GetTransform().Position(), target), bots::AutoMovimientoMedusa::kArrivedDistance);
}

}  // namespace

}  // namespace old_enemies_mover_test
