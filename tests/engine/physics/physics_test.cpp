/*
 * Builds small scenes of colliders, bodies, characters and particles, and compares what the
 * physics does with figures worked out by hand. The common pattern is to create objects, run Frame
 * or Advance so the world steps, and then read transforms, velocities, logged hooks or ray hits.
 * Several tests leave the step out on purpose, to show that a query already sees a change made
 * just before it. Box and Floor supply most of the geometry, and the log components record hooks
 * in the order they arrive. Gravity is switched off where a speed or path has to be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/fixture.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/physics/layers.h"
#include "engine/physics/particle_collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"

namespace physics_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {

// `pos` is the centre and `size` the full edge lengths, so a box at z = 10 with depth 1 has its
// near face at 9.5. The distances expected throughout the tests rest on this.
SceneObject& Box(const char* name, Vector3 pos, Vector3 size, int layer = 0) {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(pos);
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

// The centre lies half a thickness down, so the top surface is at y = 0 and resting heights can be
// read directly.
SceneObject& Floor() { return Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }

/// Counts trigger hooks as "Enter", "Stay" and "Exit".
class TriggerLog : public Behaviour {
public:
    // Has to be set before the first trigger hook, since the hooks write through it without a
    // test.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider&) override { log->push_back("Enter"); }
    void OnTriggerStay(Collider&) override { log->push_back("Stay"); }
    void OnTriggerExit(Collider&) override { log->push_back("Exit"); }
};

class CollisionLog : public Behaviour {
public:
    // Keeps copies, so the details can be read after the hook has returned.
    std::vector<Collision> seen;
    void OnCollisionEnter(const Collision& c) override { seen.push_back(c); }
};

/// A wall in front of the origin, of one shape or another, with the distance at which a ray along
/// `kRayDirection` from `kRayOrigin` meets it.
struct WallCase {
    const char* shape;
    // Has to name its object "wall", and a parent of it "piece", because the test finds them by
    // those names to remove them before the next shape.
    std::function<void()> build;
    float distance;
};

const Vector3 kRayOrigin{0.3f, 1.2f, 0};
// Slightly slanted, so a hit distance differs from the plain z distance. The length before
// normalising is about 1.0288, so the plane z = 4.1 is met at about 4.218 and the side plane x = 7
// at about 28.72.
const Vector3 kRayDirection = Vector3{0.24f, 0.03f, 1}.Normalized();

/// The ray meets the plane z = `z` at this distance.
float ToPlane(float z) { return (z - kRayOrigin.z) / kRayDirection.z; }
/// And the plane x = `x`, which it runs along, nearly.
float ToSidePlane(float x) { return (x - kRayOrigin.x) / kRayDirection.x; }

/// Two triangles a side of a quad, merged with others in one mesh as the mazes' pieces are.
std::shared_ptr<Mesh> WallsMesh(float z) {
    auto mesh = std::make_shared<Mesh>();
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        // The index of this quad's first corner in the merged list. Without it, each quad after
        // the first would point at the first one's corners.
        auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {a, b, c, d});
        // Splits the corners a, b, c, d into the triangles a-b-c and a-c-d, which share the
        // diagonal from a to c.
        mesh->submeshes[0].insert(mesh->submeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad({-10, 0, z}, {-10, 3, z}, {10, 3, z}, {10, 0, z});                              // the wall ahead
    // Its corners run the opposite way round to those of the wall ahead, so this quad faces the
    // other way.
    quad({-10, 0, z + 0.4f}, {10, 0, z + 0.4f}, {10, 3, z + 0.4f}, {-10, 3, z + 0.4f});  // its back
    quad({-30, 0, 60}, {-30, 3, 60}, {30, 3, 60}, {30, 0, 60});                          // a far wall of the same piece
    quad({20, 0, -20}, {20, 3, -20}, {20, 3, 20}, {20, 0, 20});                          // and one off to the side
    quad({7, 0, -10}, {7, 3, -10}, {7, 3, 50}, {7, 0, 50});                              // and one the ray runs along
    // Called after the lists have been edited directly, before the mesh is given to a collider.
    mesh->Changed();
    return mesh;
}

/// A ray from `origin` along `direction` (of unit length) meets the nearest collider at
/// `distance` whenever it is longer than that, as a ray or as a line, and nothing when shorter.
void ExpectMetWhateverTheLength(Vector3 origin, Vector3 direction, float distance) {
    // The lengths are chosen to fall close on both sides of the distances in use: 4.2 just misses
    // a wall at 4.218 and 31 just misses one at about 31.07, while 5.6 just reaches the ball at
    // 5.5.
    for (float length :
         {3.f, 4.2f, 5.6f, 8.5f, 10.f, 13.5f, 19.f, 20.f, 27.7f, 30.f, 31.f, 50.f, 99.f, 150.f, 1000.f, INFINITY}) {
        SCOPED_TRACE("length " + std::to_string(length));
        RaycastHit hit;
        const bool got = Physics::Raycast(origin, direction, hit, length);
        // An expected distance of INFINITY stands for a miss, because no length is greater than
        // it, not even the infinite one.
        EXPECT_EQ(got, length > distance);
        if (got) {
            EXPECT_NEAR(hit.distance, distance, 1e-3f);
        }
        // An infinite ray has no end point to give to Linecast: multiplying by infinity would
        // yield infinite or undefined coordinates.
        if (std::isfinite(length)) {
            EXPECT_EQ(Physics::Linecast(origin, origin + direction * length), got) << "as a line";
        }
    }
}

}  // namespace

TEST_F(DeviceTest, RaysHitWhatTheyShould) {
    // Three boxes in a row along +Z, with near faces at 9.5 for the wall, 4.5 for the trigger and
    // 2.5 for the one on layer 9. The mask and the trigger setting decide which of them counts as
    // nearest.
    Box("wall", {0, 0, 10}, {4, 4, 1});
    Box("trigger", {0, 0, 5}, {4, 4, 1}).GetComponent<BoxCollider>()->SetTrigger(true);
    Box("masked", {0, 0, 3}, {4, 4, 1}, 9);
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float reach;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expect;  // name of the struck object, or null for a miss
        float distance;
    };
    // All layers except 9: the single bit is set and then the whole mask inverted.
    const int noMasked = ~(1 << 9);
    // The first direction has length 7 and the distance is still 9.5, so distance and reach are in
    // world units and not in multiples of the direction. A reach of 9 stops short of the face at
    // 9.5. A collider that holds the origin is not hit, so a ray from inside the trigger goes on
    // to the wall, 9.5 - 5 = 4.5 away.
    const Case cases[] = {
        {"nearest, unnormalised", {0, 0, 0}, {0, 0, 7}, 100, noMasked, QueryTriggerInteraction::Ignore, "wall", 9.5f},
        {"trigger hit by default",
         {0, 0, 0},
         {0, 0, 1},
         100,
         noMasked,
         QueryTriggerInteraction::UseGlobal,
         "trigger",
         4.5f},
        {"mask takes layer 9",
         {0, 0, 0},
         {0, 0, 1},
         100,
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         "masked",
         2.5f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 9, noMasked, QueryTriggerInteraction::Ignore, nullptr, 0},
        {"wrong way", {0, 0, 0}, {0, 0, -1}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide, nullptr, 0},
        {"passes beside", {3, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide, nullptr, 0},
        {"origin inside the wall",
         {0, 0, 10},
         {0, 0, 1},
         100,
         Physics::AllLayers,
         QueryTriggerInteraction::Collide,
         nullptr,
         0},
        {"origin inside the trigger",
         {0, 0, 5},
         {0, 0, 1},
         100,
         noMasked,
         QueryTriggerInteraction::Collide,
         "wall",
         4.5f},
    };
    for (auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, hit, c.reach, c.mask, c.triggers);
        ASSERT_EQ(got, c.expect != nullptr) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.collider->Name(), c.expect) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // The struck faces look back along the ray, so the normal points to -Z even when the ray's
        // direction is not of unit length.
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.what;
        // A copied hit must still lead to the transform of the same collider.
        RaycastHit copy = hit;
        EXPECT_EQ(copy.GetTransform(), &hit.collider->GetTransform()) << c.what;
    }
    // All three are returned, nearest first, and the trigger is among them because no trigger
    // setting is given.
    auto all = Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, 100, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->Name(), "masked");
    EXPECT_EQ(all[2].collider->Name(), "wall");

    // Two faces at one distance: the collider made first is the hit, whichever the search
    // meets first, and the farther one behind never is.
    Box("first", {20, 0, 10}, {2, 2, 2});
    Box("second", {20, 0, 10}, {2, 2, 2});
    Box("behind", {20, 0, 14}, {2, 2, 2});
    // The boxes reach 1 unit to each side, so origins shifted by half a unit still strike both of
    // the coinciding faces, at 10 - 1 = 9.
    for (Vector3 origin : {Vector3{20, 0, 0}, Vector3{20.5f, 0.5f, 0}, Vector3{19.5f, -0.5f, 0}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, {0, 0, 1}, hit, 100));
        EXPECT_EQ(hit.collider->Name(), "first");
        EXPECT_NEAR(hit.distance, 9, 1e-3f);
    }
}

TEST_F(DeviceTest, ARayMeetsTheFirstWallWhateverItsLength) {
    // Each entry gives a shape and the distance worked out from its geometry, with the same ray
    // for all. Long boxes, large triangles and shallow angles are included because those are where
    // a ray's length could wrongly change the result.
    const WallCase walls[] = {
        {"thin box",
         [] {
             Box("wall", {0, 1.5f, 4.3f}, {20, 3, 0.4f});
         },
         ToPlane(4.1f)},
        {"long box seen from afar",
         [] {
             Box("wall", {0, 1.5f, 30.4f}, {60, 3, 0.4f});
         },
         ToPlane(30.2f)},
        {"long box the ray runs along",
         [] {
             // The near side is at 7.25 - 0.25 = 7, and the box runs from z = -10 to z = 50. The
             // ray reaches that side near z = 27.9, well between the ends.
             Box("wall", {7.25f, 1.5f, 20}, {0.5f, 3, 60});
         },
         ToSidePlane(7)},
        {"merged mesh the ray runs along",
         [] { SceneObject::Create("wall").AddComponent<MeshCollider>().SetSharedMesh(WallsMesh(80)); }, ToSidePlane(7)},
        {"turned box",
         [] {
             // Turned a quarter round, its 0.4 side faces the ray.
             Box("wall", {0, 1.5f, 4.3f}, {0.4f, 3, 20}).GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
         },
         ToPlane(4.1f)},
        {"box under a scaled parent",
         [] {
             auto& piece = SceneObject::Create("piece");
             // The scale acts on both the child's position and its size. Along z the centre lands
             // at 8.6 * 0.5 = 4.3 and the depth becomes 0.8 * 0.5 = 0.4, which puts the face at
             // 4.1, as for the thin box.
             piece.GetTransform().SetLocalScale({2, 1, 0.5f});
             auto& wall = SceneObject::Create("wall", &piece.GetTransform());
             wall.GetTransform().SetLocalPosition({0, 1.5f, 8.6f});
             wall.AddComponent<BoxCollider>().SetSize({5, 3, 0.8f});
         },
         ToPlane(4.1f)},
        {"merged mesh", [] { SceneObject::Create("wall").AddComponent<MeshCollider>().SetSharedMesh(WallsMesh(4.1f)); },
         ToPlane(4.1f)},
        {"ball",
         [] {
             auto& o = SceneObject::Create("wall");
             // The centre sits on the ray, 6 units out, so the surface is met one radius earlier,
             // at 5.5.
             o.GetTransform().SetPosition(kRayOrigin + kRayDirection * 6);
             o.AddComponent<SphereCollider>().SetRadius(0.5f);
         },
         5.5f},
        {"upright capsule",
         [] {
             auto& o = SceneObject::Create("wall");
             // Raised by 0.3 so that the ray crosses below the centre. The straight part reaches 2
             // / 2 - 0.4 = 0.6 either way from the centre, so the rounded ends are not involved.
             o.GetTransform().SetPosition(kRayOrigin + kRayDirection * 8 + Vector3{0, 0.3f, 0});
             auto& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.4f);
             c.SetHeight(2);
         },
         // The ray crosses the capsule's straight part: it is met 0.4 from the axis, sideways.
         8 - 0.4f / std::sqrt(1 - kRayDirection.y * kRayDirection.y)},
    };
    for (const WallCase& wall : walls) {
        SCOPED_TRACE(wall.shape);
        wall.build();
        Frame(0.02f);
        ExpectMetWhateverTheLength(kRayOrigin, kRayDirection, wall.distance);
        // Just one shape has a "piece", so a name that is not found is passed over.
        for (const char* name : {"wall", "piece"})
            if (SceneObject* o = FindObject(name)) Destroy(*o);
        // Lets the removal take effect before the next shape is built, or the old wall could still
        // answer the rays.
        Frame(0.02f);
    }

    // Rays that pass just inside or just outside an edge of a wall, upright or turned: the ray
    // meets the wall, or passes, as the wall is and not as the ray is long.
    struct Edge {
        const char* what;
        Vector3 onFace;  ///< where the ray crosses the plane of the wall's face, in the wall's frame
        bool hits;
    };
    // The wall is 4 wide, 3 high and 0.4 deep, so its edges lie at 2 and 1.5 from the centre and
    // its near face at z = -0.2. A point at height 1.48 is therefore on the face and one at 1.52
    // is above it.
    const Edge edges[] = {
        {"under the top", {0.3f, 1.48f, -0.2f}, true},    {"over the top", {0.3f, 1.52f, -0.2f}, false},
        {"inside the side", {-1.97f, 0.2f, -0.2f}, true}, {"beside the side", {-2.03f, 0.2f, -0.2f}, false},
        {"by the corner", {1.98f, 1.47f, -0.2f}, true},   {"past the corner", {2.02f, 1.53f, -0.2f}, false},
        {"over the bottom", {-1.f, -1.47f, -0.2f}, true}, {"under the bottom", {-1.f, -1.53f, -0.2f}, false},
    };
    const Vector3 origin{0.3f, 1.5f, 0}, centre{0.8f, 1.5f, 20};
    for (float turn : {0.f, 35.f}) {
        const Quaternion rotation = Quaternion::Euler(0, turn, 0);
        SceneObject& wall = Box("wall", centre, {4, 3, 0.4f});
        wall.GetTransform().SetRotation(rotation);
        Frame(0.02f);
        for (const Edge& e : edges) {
            SCOPED_TRACE(std::string(e.what) + ", turned " + std::to_string(turn));
            // Turns the point from the wall's frame into the world and takes the way to it from
            // the origin. The direction passed on is normalised, so the length of this vector is
            // the expected distance: about 19.87 for the first edge with no turn, between the
            // tested lengths 19 and 20.
            const Vector3 toFace = centre + rotation * e.onFace - origin;
            ExpectMetWhateverTheLength(origin, toFace.Normalized(), e.hits ? toFace.Magnitude() : INFINITY);
        }
        // The loop builds a wall of the same name and place for the next angle, so this one has to
        // be gone first.
        Destroy(wall);
        Frame(0.02f);
    }
}

TEST_F(DeviceTest, LayerNamesMasksAndChangesActAtOnce) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    // An unknown name gives -1, which must not be used as a shift count for a mask.
    EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
    LayerMask::SetLayerName(10, "MiniMap");
    EXPECT_EQ(LayerMask::LayerToName(10), "MiniMap");
    // A name that is not known adds no bit, so the result is bit 0 and bit 10, or 1025.
    EXPECT_EQ(LayerMask::GetMask("Default", "MiniMap", "nothing"), 1 | (1 << 10));

    auto& wall = Box("wall", {0, 0, 5}, {4, 4, 1});
    int mask = LayerMask::GetMask("Default");
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask));
    // No frame is run in the rest of this test: each ray must see the layer, the enabled state,
    // the position or the active state as it was set the line before.
    wall.SetLayer(10);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask));
    wall.SetLayer(0);
    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask));
    wall.GetComponent<BoxCollider>()->SetEnabled(true);
    wall.GetTransform().SetPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, mask));
    // The box was moved to z = 8, and half its depth of 1 brings the face to 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask));
}

TEST_F(DeviceTest, OverlapSphereIsStableAndTakesTriggers) {
    Box("a", {1, 0, 0}, {1, 1, 1});
    Box("b", {-1, 0, 0}, {1, 1, 1}).GetComponent<BoxCollider>()->SetTrigger(true);
    Box("far", {10, 0, 0}, {1, 1, 1});
    // Asked twice to show that the order of the results stays the same from one query to the next.
    for (int i = 0; i < 2; ++i) {
        auto found = Physics::OverlapSphere({0, 0, 0}, 1);
        // Both near boxes begin 0.5 from the centre, inside the radius of 1, and the trigger is
        // included by default.
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0]->Name(), "a");
        EXPECT_EQ(found[1]->Name(), "b");
    }
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 1u);
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.6f));
    // The sphere spans 4 to 6 along x, between the box that ends at 1.5 and the one that begins at
    // 9.5.
    EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 1));
}

namespace {
/// Drops a 1-unit box from 3 units onto the floor for two seconds at `fps`; returns its height.
float DropBox(Device& device, float fps) {
    // Made here and not in the test because the second drop happens on another device, whose world
    // has no floor yet.
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    auto& box = Box("box", {0, 3, 0}, {1, 1, 1});
    box.AddComponent<Rigidbody>();
    device.Advance(2.f, fps);
    // At rest the centre of the 1-unit box is half a unit over the floor, so about 0.5 is
    // expected.
    return box.GetTransform().Position().y;
}
}  // namespace

TEST_F(DeviceTest, BoxComesToRestOnTheFloorAtAnyFrameRate) {
    float at30 = DropBox(device_, 30);
    EXPECT_NEAR(at30, 0.5f, 0.02f);
    Device other;
    // Box takes no device, so new objects go to the one that is current. The scope makes that
    // `other` for the rest of the test, and a scene has to be loaded there before objects are
    // created.
    DeviceScope scope(other);
    other.Scenes().Register("Arena", [](Scene&) {});
    other.Scenes().LoadNow("Arena");
    float at144 = DropBox(other, 144);
    EXPECT_NEAR(at144, at30, 1e-3f) << "physics steps at a fixed rate whatever the frame rate";
}

TEST_F(DeviceTest, ForcesActForOneStepAndMayBeQueuedEarly) {
    // Without gravity the velocities come from the applied forces alone.
    Physics::SetGravity({0, 0, 0});
    auto& o = SceneObject::Create("body");
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(2);
    o.AddComponent<SphereCollider>();
    rb.AddForce({10, 0, 0});  // before the body exists in the world
    Frame(0.02f);
    // A plain force works for one step and is divided by the mass: 10 * 0.02 / 2 = 0.1.
    EXPECT_NEAR(rb.Velocity().x, 10 * 0.02f / 2, 1e-4f);
    // An impulse is divided by the mass but not scaled by the step, 4 / 2 = 2. A velocity change
    // ignores the mass as well, so 3 stays 3. On x the earlier 0.1 remains, because the first
    // force is not applied again.
    rb.AddForce({0, 4, 0}, ForceMode::Impulse);
    rb.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    Frame(0.02f);
    EXPECT_NEAR(rb.Velocity().x, 0.1f, 1e-4f) << "a force does not last";
    EXPECT_NEAR(rb.Velocity().y, 2, 1e-4f);
    EXPECT_NEAR(rb.Velocity().z, 3, 1e-4f);
}

TEST_F(DeviceTest, ExplosionPushesBodiesAwayAndUp) {
    Physics::SetGravity({0, 0, 0});
    std::vector<Rigidbody*> bodies;
    // Three crates stand 2 units from the blast, inside its radius of 10, and the fourth stands 20
    // away. That one must keep exactly zero velocity.
    for (Vector3 p : {Vector3{2, 0, 0}, Vector3{-2, 0, 0}, Vector3{0, 0, 2}, Vector3{20, 0, 0}}) {
        auto& o = Box("crate", p, {1, 1, 1});
        bodies.push_back(&o.AddComponent<Rigidbody>());
    }
    for (auto* b : bodies) b->AddExplosionForce(500, {0, 0, 0}, 10, 1, ForceMode::Impulse);
    Frame(0.02f);
    for (int i = 0; i < 3; ++i) {
        Vector3 v = bodies[i]->Velocity();
        Vector3 out = bodies[i]->Position().Normalized();
        // The dot product with the direction away from the centre is the outward speed, so one
        // check fits crates on different sides.
        EXPECT_GT(Vector3::Dot(v, out), 1) << i;
        EXPECT_GT(v.y, 0.1f) << i << ": the upward modifier lifts";
    }
    EXPECT_EQ(bodies[3]->Velocity(), Vector3::Zero()) << "out of the radius";
}

TEST_F(DeviceTest, TriggersEnterStayExitOnceAndNotAfterDeactivation) {
    std::vector<std::string> log;
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    zone.AddComponent<TriggerLog>().log = &log;
    auto& mover = Box("mover", {0, 0, -5}, {0.5f, 0.5f, 0.5f});
    auto& rb = mover.AddComponent<Rigidbody>();
    // A kinematic body goes where its transform is written, so the test decides in which step the
    // boxes meet.
    rb.SetIsKinematic(true);

    // The first frame runs with the boxes apart. The next brings them together for "Enter", the
    // one after gives "Stay", and the first one apart gives "Exit". The last frame adds nothing,
    // so the exit is not repeated.
    Frame(0.02f);
    mover.GetTransform().SetPosition({0, 0, 0});
    Frame(0.02f);
    Frame(0.02f);
    mover.GetTransform().SetPosition({0, 0, 5});
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Enter", "Stay", "Exit"}));

    // Back in, then out of the pool in the same step: nothing more, and no exit.
    log.clear();
    mover.GetTransform().SetPosition({0, 0, 0});
    Frame(0.02f);
    ASSERT_EQ(log, (std::vector<std::string>{"Enter"}));
    // Deactivated while inside the zone. The world forgets the pair without raising an exit, which
    // is also why switching the object back on counts as a fresh entry.
    mover.SetActive(false);
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Enter"}));
    mover.SetActive(true);
    Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Enter", "Enter"})) << "a returning object enters again";
}

TEST_F(DeviceTest, CollisionEnterReportsBothSides) {
    Floor();
    auto& floorLog = FindObject("floor")->AddComponent<CollisionLog>();
    auto& ball = SceneObject::Create("ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    auto& ballLog = ball.AddComponent<CollisionLog>();
    device_.Advance(1.5f, 50);
    // Exactly one entry on each side: the ball lands once and then stays in contact, which raises
    // no second "enter".
    ASSERT_EQ(ballLog.seen.size(), 1u);
    ASSERT_EQ(floorLog.seen.size(), 1u);
    // The ball's own view of the hit. It names the other object, with the normal and the relative
    // velocity as seen from the ball, while the floor's record names the ball's body.
    const Collision& c = ballLog.seen[0];
    EXPECT_EQ(c.gameObject.Get(), FindObject("floor"));
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(c.contacts[0].normal.y, 0.9f) << "points into the ball";
    EXPECT_LT(c.relativeVelocity.y, -3) << "the ball was falling";
    EXPECT_EQ(floorLog.seen[0].rigidbody.Get(), ball.GetComponent<Rigidbody>());
}

TEST_F(DeviceTest, CapsuleWalksUpARampStopsAtAWallAndStaysGrounded) {
    Floor();
    // A 20-degree ramp leaving the floor at z = 5.7 and rising along +Z, and a wall across it at z = 9.5,
    // where the ramp's surface is 1.2 units high.
    auto& ramp = Box("ramp", {0, 0, 6}, {4, 0.2f, 8});
    // The negative angle about X raises the +Z end, so the character climbs as it walks forward.
    ramp.GetTransform().SetRotation(Quaternion::Euler(-20, 0, 0));
    Box("wall", {0, 2, 10}, {10, 8, 1});
    auto& avatar = SceneObject::Create("avatar");
    avatar.GetTransform().SetPosition({0, 1.1f, 0});
    auto& cc = avatar.AddComponent<CharacterController>();

    float dt = 1.f / 60;
    float fall = 0;
    for (int i = 0; i < 600; ++i) {
        // On the ground a small constant push downward keeps the capsule in touch with the ramp.
        // In the air the fall speed grows by gravity times the frame time instead.
        fall = cc.IsGrounded() ? 1 : fall + 9.81f * dt;
        // Ten seconds at 3 units a second would cover 30 units, so ending in front of the wall
        // shows that it was stopped and did not merely run out of time.
        cc.Move(Vector3{0, 0, 3} * dt + Vector3{0, -fall, 0} * dt);
        Frame(dt);
    }
    Vector3 p = avatar.GetTransform().Position();
    EXPECT_TRUE(cc.IsGrounded());
    // The wall's face is at 9.5, and the capsule's radius of 0.5 keeps its centre short of 9.
    EXPECT_LT(p.z, 9.5f - 0.5f) << "stopped by the wall";
    EXPECT_GT(p.z, 8.8f) << "climbed the ramp up to the wall";
    // The height adds up from the ramp's surface near the wall, half the capsule's height, and the
    // skin that keeps it off the ground.
    EXPECT_NEAR(p.y, 1.2f + 1 + cc.SkinWidth(), 0.1f) << "stands on the ramp, not in it";
    // Move returns what was touched during this very move, so a further push into the wall has to
    // report the sides.
    EXPECT_TRUE(cc.Move({0, 0, 0.1f}) & CollisionFlags::Sides);

    // A written position is where the next move starts (a spawn).
    avatar.GetTransform().SetPosition({5, 1.2f, -5});
    // At x = 5 the character is beside the ramp, so the floor is what stops it, a skin's width
    // under the capsule. Had the written position been ignored, the move would have started back
    // at the wall.
    cc.Move({0, -0.1f, 0});
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(avatar.GetTransform().Position().x, 5, 1e-4f);
    EXPECT_NEAR(avatar.GetTransform().Position().y, 1 + cc.SkinWidth(), 0.05f);
}

TEST_F(DeviceTest, ACharactersOwnPartsNeverBlockIt) {
    Floor();
    auto& avatar = SceneObject::Create("avatar");
    // Half the height plus a skin of 0.08 places the character on the floor, as if it had already
    // settled.
    avatar.GetTransform().SetPosition({0, 1 + 0.08f, 0});
    auto& cc = avatar.AddComponent<CharacterController>();
    // A hit collider on a bone of its own figure, just above and in front of the capsule.
    auto& bone = SceneObject::Create("head", &avatar.GetTransform());
    // In the world this box spans about 2.18 to 2.58 in height, with the capsule's top at 2.08. A
    // rise of 1 would be stopped almost at once if the character's own parts counted.
    bone.GetTransform().SetLocalPosition({0, 1.3f, 0.3f});
    bone.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    bone.AddComponent<Rigidbody>().SetIsKinematic(true);
    Frame(0.02f);
    cc.Move({0, 1, 0});
    EXPECT_NEAR(avatar.GetTransform().Position().y, 2.08f, 1e-3f) << "rises through its own head";
    cc.Move({0, 0, 1});
    EXPECT_NEAR(avatar.GetTransform().Position().z, 1, 1e-3f);
    // Another figure's part still blocks.
    Box("other", {0, 2, 2.5f}, {2, 2, 1});
    // Lets the world take in the new box before the character walks into it.
    Frame(0.02f);
    cc.Move({0, 0, 2});
    // Free movement would have ended at z = 3. The other box begins at z = 2 and has to stop the
    // character before its middle.
    EXPECT_LT(avatar.GetTransform().Position().z, 2.5f);
}

TEST_F(DeviceTest, CharacterControllerRaisesTriggersOnBothSides) {
    std::vector<std::string> zoneLog, avatarLog;
    auto& zone = Box("zone", {0, 1, 3}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    zone.AddComponent<TriggerLog>().log = &zoneLog;
    auto& avatar = SceneObject::Create("avatar");
    avatar.GetTransform().SetPosition({0, 1, 0});
    auto& cc = avatar.AddComponent<CharacterController>();
    avatar.AddComponent<TriggerLog>().log = &avatarLog;
    // A frame with the two still apart, so the entry can come only from the move that follows.
    Frame(0.02f);
    // One move takes the character from z = 0 to the zone's centre at 3, past the near face at 2.
    // The hooks are raised on both objects by the frame after it.
    cc.Move({0, 0, 3});
    Frame(0.02f);
    EXPECT_EQ(zoneLog, (std::vector<std::string>{"Enter"}));
    EXPECT_EQ(avatarLog, (std::vector<std::string>{"Enter"}));
}

TEST_F(DeviceTest, BoneColliderIsHitWhereItsTransformMoved) {
    auto& root = SceneObject::Create("skeleton");
    auto& bone = SceneObject::Create("hand", &root.GetTransform());
    bone.AddComponent<SphereCollider>().SetRadius(0.2f);
    bone.AddComponent<Rigidbody>().SetIsKinematic(true);
    Frame(0.02f);
    // The animation moves the bone, and then the whole figure is teleported.
    bone.GetTransform().SetLocalPosition({0, 1.5f, 0});
    // No frame runs between these writes and the ray, so the query itself has to notice that the
    // bone and its parent have moved.
    root.GetTransform().SetPosition({4, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 1.5f, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "hand");
    // The ray starts 5 units before the bone's centre and the radius is 0.2, which leaves 4.8.
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
    EXPECT_EQ(hit.GetRigidbody(), bone.GetComponent<Rigidbody>());
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1})) << "nothing left at the old place";
    Frame(0.02f);
    EXPECT_NEAR(bone.GetTransform().Position().x, 4, 1e-5f) << "a kinematic bone is not moved by the world";
}

TEST_F(DeviceTest, StaticColliderIsHitWhereItsParentMoved) {
    auto& cart = SceneObject::Create("cart");
    auto& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    crate.GetTransform().SetParent(&cart.GetTransform());
    Frame(0.02f);
    // Sends a ray along +Z at the given x and accepts just the crate, so one call tells whether
    // the crate is where it is expected.
    auto hitsAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 0, -5}, {0, 0, 1}, hit) && hit.collider->Name() == "crate";
    };
    ASSERT_TRUE(hitsAt(0));
    // Just the parent is written. The crate has no body, and its collider still has to follow.
    cart.GetTransform().SetPosition({3, 0, 0});
    EXPECT_TRUE(hitsAt(3)) << "the next ray sees the move, with no step between";
    EXPECT_FALSE(hitsAt(0));
    // Moved while it sat out, and back before the world rebuilt.
    crate.SetActive(false);
    // While the crate is inactive it must not be hit, not even at its last place.
    EXPECT_FALSE(hitsAt(3));
    cart.GetTransform().SetPosition({6, 0, 0});
    crate.SetActive(true);
    EXPECT_TRUE(hitsAt(6));
    // Moved while out over a step, so that the world let it go and takes it again.
    crate.SetActive(false);
    Frame(0.02f);
    cart.GetTransform().SetPosition({-3, 0, 0});
    crate.SetActive(true);
    Frame(0.02f);
    EXPECT_TRUE(hitsAt(-3));
    EXPECT_FALSE(hitsAt(6));
    // The cart has no collider of its own: switching it off and on over steps still takes the
    // crate out and back.
    cart.SetActive(false);
    Frame(0.02f);
    EXPECT_FALSE(hitsAt(-3));
    cart.SetActive(true);
    Frame(0.02f);
    EXPECT_TRUE(hitsAt(-3));
}

TEST_F(DeviceTest, DestroyingABodyLeavesItsColliderStatic) {
    Floor();
    auto& o = Box("crate", {0, 3, 0}, {1, 1, 1});
    auto& body = o.AddComponent<Rigidbody>();
    // Gives the body a step in the world, so the test removes one that is really simulated.
    Frame(0.02f);
    Destroy(body);
    Frame(0.02f);
    // Read after the body is gone, because the crate may already have dropped a little before
    // that. It serves as the reference for the frames that follow.
    const float y = o.GetTransform().Position().y;
    // Twenty frames are 0.4 seconds, in which a free body would fall nearly 0.8 units, so a body
    // left behind would show clearly.
    for (int i = 0; i < 20; ++i) Frame(0.02f);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, y) << "no body is left to fall";
    EXPECT_TRUE(Physics::Raycast({0, y, -5}, {0, 0, 1}));
}

TEST_F(DeviceTest, RagdollFallsWhenSwitchedToDynamic) {
    Floor();
    auto& torso = Box("torso", {0, 2, 0}, {0.4f, 0.6f, 0.3f});
    auto& leg = Box("leg", {0, 1.2f, 0}, {0.2f, 0.8f, 0.2f});
    auto& torsoBody = torso.AddComponent<Rigidbody>();
    auto& legBody = leg.AddComponent<Rigidbody>();
    torsoBody.SetIsKinematic(true);
    legBody.SetIsKinematic(true);
    auto& hip = leg.AddComponent<CharacterJoint>();
    hip.connectedBody = torsoBody;
    // The joint's point in the leg's own space, at 1.2 + 0.4 = 1.6 in the world. On the torso,
    // centred at 2, the same point is at -0.4, the figure used when the two are compared at the
    // end.
    hip.anchor = {0, 0.4f, 0};
    device_.Advance(0.5f, 50);
    // Half a second under gravity leaves the torso in place, so the later fall comes from the
    // switch to dynamic and not from the setup.
    EXPECT_NEAR(torso.GetTransform().Position().y, 2, 1e-5f) << "kinematic limbs hold their pose";

    torsoBody.SetIsKinematic(false);
    legBody.SetIsKinematic(false);
    // Pushes at a point 0.2 above the torso's centre, so the hit turns it as well as driving it
    // along +Z.
    torsoBody.AddForceAtPosition({0, 0, 20}, {0, 2.2f, 0}, ForceMode::Impulse);
    device_.Advance(2, 50);
    Vector3 t = torso.GetTransform().Position(), l = leg.GetTransform().Position();
    EXPECT_LT(t.y, 1) << "the figure dropped";
    EXPECT_GT(t.z, 0.2f) << "the hit pushed it";
    // The joint keeps the hip together: the leg's top stays at the torso's bottom.
    Vector3 hipOnLeg = leg.GetTransform().TransformPoint({0, 0.4f, 0});
    Vector3 hipOnTorso = torso.GetTransform().TransformPoint({0, -0.4f, 0});
    EXPECT_LT(Vector3::Distance(hipOnLeg, hipOnTorso), 0.1f) << t.ToString() << " " << l.ToString();
}

TEST_F(DeviceTest, BodiesUnderBodiesKeepTheirOwnPoses) {
    // A ragdoll's limb bodies hang under each other's transforms. Many chains, so that whatever
    // order the world keeps its bodies in, some child comes before its parent.
    std::vector<std::pair<SceneObject*, SceneObject*>> chains;
    for (int i = 0; i < 24; ++i) {
        auto& parent = Box("upper", {i * 2.f, 5, 0}, {0.3f, 0.3f, 0.3f}, 9);
        auto& child = Box("lower", {}, {0.3f, 0.3f, 0.3f}, 9);
        // With false the local pose is kept as it is, and the next line then sets it to one unit
        // below the parent.
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        child.GetTransform().SetLocalPosition({0, -1, 0});
        // The child gets its body before its parent does, the opposite of the order in which the
        // objects were made.
        child.AddComponent<Rigidbody>();
        parent.AddComponent<Rigidbody>();
        chains.emplace_back(&parent, &child);
    }
    // All the boxes are on layer 9, so this keeps them from pushing each other and disturbing the
    // gaps.
    Physics::IgnoreLayerCollision(9, 9, true);
    // Falling freely side by side, each pair keeps its gap, whichever is written first.
    device_.Advance(0.5f, 50);
    for (auto [parent, child] : chains) {
        // Writing a parent's pose carries its child along. A child written first and not corrected
        // would therefore take the fall twice, and the gap would no longer be -1.
        Vector3 gap = child->GetTransform().Position() - parent->GetTransform().Position();
        EXPECT_NEAR(gap.y, -1, 1e-3f) << gap.ToString();
        // Half a second of free fall is about 1.2 units, from 5 to roughly 3.8, so this confirms
        // that the bodies really moved.
        EXPECT_LT(parent->GetTransform().Position().y, 4.f);
    }
}

TEST_F(DeviceTest, ContinuousBodyDoesNotPassThroughAThinWall) {
    Physics::SetGravity({0, 0, 0});
    Box("wall", {0, 0, 10}, {4, 4, 0.1f});
    auto& shot = SceneObject::Create("rocket");
    shot.AddComponent<SphereCollider>().SetRadius(0.1f);
    auto& rb = shot.AddComponent<Rigidbody>();
    rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    // At this speed the body covers 3 units in a step of 0.02 seconds, while the wall is 0.1
    // thick. Testing just the end position of each step could miss the wall entirely.
    rb.SetVelocity({0, 0, 150});
    // Copied after the mode and the velocity were set, so the copy has to carry both over. At x =
    // 1 it still flies at the wall, which reaches 2 to each side.
    auto& copy = Instantiate(shot);
    copy.GetTransform().SetPosition({1, 0, 0});
    // Unhindered, the bodies would be 30 units out after this time, far behind the wall.
    device_.Advance(0.2f, 50);
    EXPECT_LT(shot.GetTransform().Position().z, 10);
    EXPECT_LT(copy.GetTransform().Position().z, 10) << "the copy is a body of its own, just as fast";
    EXPECT_NEAR(copy.GetTransform().Position().x, 1, 0.05f);
}

TEST_F(DeviceTest, ParticlesStopOnTheLevelAndPassThroughTriggers) {
    Floor();
    // A ledge under the left stream, a trigger zone over the right one, a wall ledge on layer 5.
    Box("ledge", {-2, 1, 0}, {2, 0.5f, 2});
    Box("zone", {2, 2, 0}, {2, 1, 2}).GetComponent<BoxCollider>()->SetTrigger(true);
    Box("hidden", {6, 1, 0}, {2, 0.5f, 2}, 5);
    struct Case {
        float x;
        int mask;
        float landsAt;  ///< height of the surface that stops the particles
    };
    // The ledges are centred at 1 and half a unit thick, so their tops are at 1.25. The stream
    // under the trigger zone falls through to the floor at 0, and so does the one at x = 6 when
    // its mask leaves out layer 5. With the default mask that ledge stops it.
    for (Case c : {Case{-2, Physics::DefaultRaycastLayers, 1.25f}, Case{2, Physics::DefaultRaycastLayers, 0},
                   Case{6, ~(1 << 5), 0}, Case{6, Physics::DefaultRaycastLayers, 1.25f}}) {
        auto& ps = SceneObject::Create("blood").AddComponent<ParticleSystem>();
        ps.GetTransform().SetPosition({c.x, 4, 0});
        ps.simulationSpace = SimulationSpace::World;
        // Keeps the system from starting by itself, so the two particles emitted below are the
        // ones counted.
        ps.playOnAwake = false;
        // With no start speed and, further down, a shape radius of 0, the particles drop straight
        // down at `c.x` and cannot miss the ledge.
        ps.startSpeed = 0;
        // Far longer than the 1.2 seconds simulated, so particles missing at the end were removed
        // by their collision and not by age.
        ps.startLifetime = 10;
        ps.gravityModifier = 1;
        ps.shapeRadius = 0;
        CollideWithLevel(ps, c.mask);
        std::vector<ParticleCollisionEvent> seen;
        ps.onParticleCollision.Add(&ps, [&](const ParticleCollisionEvent& e) { seen.push_back(e); });
        ps.Play();
        ps.Emit(2);
        // Stops further emission, while the two particles already out keep falling.
        ps.Stop();
        // In 1.2 seconds a free fall covers about 7 units, more than the 4 down to the floor, so
        // every case has time to land.
        for (int i = 0; i < 60; ++i) Frame(0.02f);
        // One event for each particle: neither reports a second contact after it has landed.
        ASSERT_EQ(seen.size(), 2u) << c.x;
        for (auto& e : seen) {
            EXPECT_NEAR(e.point.y, c.landsAt, 1e-3f) << c.x;
            EXPECT_NEAR(e.normal.y, 1, 1e-4f) << c.x;
        }
        EXPECT_EQ(ps.particleCount(), 0);
        // Removes the system before the next case, which may use the same x again.
        Destroy(ps.Object());
    }
}

}  // namespace physics_test
