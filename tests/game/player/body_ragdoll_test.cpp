// The body at death: the ragdoll, the layers of the bone colliders, the blood overlay, and the
// merging of outfit pieces into one skinned mesh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/body_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "game/match/game_manager.h"
#include "game/player/bleed_behavior.h"
#include "game/player/player_manager.h"
#include "game/player/ragdoll_controller.h"
#include "game/player/skinned_mesh_combiner.h"

namespace body_ragdoll_test {

using namespace engine;
using namespace player;

namespace {

class RagdollTest : public bodytest::BodyTest {
protected:
    RagdollTest() {
        SceneObject& body = SceneObject::Create("Body");
        ragdoll = &body.AddComponent<RagdollController>();
        ragdoll->myAnimator = &body.AddComponent<Animator>();
        for (const char* limb : {"Hips", "Chest"}) {
            SceneObject& part = SceneObject::Create(limb, &body.GetTransform());
            ragdoll->ragdollColliders.emplace_back(part.AddComponent<SphereCollider>());
            ragdoll->bodies.emplace_back(part.AddComponent<Rigidbody>());
        }
        ragdoll->DisableRagdoll();
    }
    // True only when all three parts have switched: every collider on, every body moved by physics
    // and the animator off. False may therefore also mean a half-done switch.
    bool PhysicsOn() const {
        for (auto& c : ragdoll->ragdollColliders)
            if (!c->Enabled()) return false;
        for (auto& b : ragdoll->bodies)
            if (b->IsKinematic()) return false;
        return !ragdoll->myAnimator->Enabled();
    }
    RagdollController* ragdoll = nullptr;
};

TEST_F(RagdollTest, DeathSwitchesToPhysicsAndPushesAwayFromTheKiller) {
    EXPECT_FALSE(ragdoll->ragdollColliders[0]->Enabled());
    EXPECT_TRUE(ragdoll->bodies[1]->IsKinematic());
    ragdoll->EnableRagdoll({0, 0, 10}, 40, false);
    EXPECT_TRUE(PhysicsOn());
    // The push shows as a velocity only after a physics step, whereas the switch itself is checked
    // before any frame.
    Frame(0.02f);
    EXPECT_GT(ragdoll->bodies[0]->Velocity().z, 1);
    ragdoll->DisableRagdoll();
    EXPECT_TRUE(ragdoll->myAnimator->Enabled());
    EXPECT_TRUE(ragdoll->bodies[0]->IsKinematic());
}

TEST_F(RagdollTest, TheLocalPlayerFallsAMomentLaterAndASelfKillPushesSomewhere) {
    ragdoll->EnableRagdoll(Vector3::Zero(), 40, true);
    EXPECT_FALSE(PhysicsOn());
    // Six frames are 0.12 s, enough for the short delay that the true flag brings. One more frame
    // then lets the push show as velocity.
    for (int i = 0; i < 6; ++i) Frame(0.02f);
    EXPECT_TRUE(PhysicsOn());
    Frame(0.02f);
    Vector3 v = ragdoll->bodies[0]->Velocity();
    // Only x and z are measured, because gravity alone would give a speed along y. The limit of
    // 0.01 is squared, so it means a speed above 0.1.
    EXPECT_GT(v.x * v.x + v.z * v.z, 0.01f) << "a random direction replaces the zero one";
}

class BodyAfterDeathTest : public bodytest::BodyTest {};

TEST_F(BodyAfterDeathTest, BoneCollidersMoveToTheDeadLayerAndComeBackASecondAfterRespawn) {
    SceneObject::Create("Match").AddComponent<match::GameManager>();
    SceneObject& root = SceneObject::Create("Soldier");
    auto& hub = root.AddComponent<PlayerManager>();
    auto& bones = root.AddComponent<PlayerBoneColliderManager>();
    bones.player = &hub;
    SceneObject& head = SceneObject::Create("Head", &root.GetTransform());
    SceneObject& helmet = SceneObject::Create("Helmet", &head.GetTransform());
    // Only the head is listed. The helmet is a plain child, there to show that the layer is set on
    // the collider's own object and not passed down.
    bones.boneColliders.emplace_back(head.AddComponent<SphereCollider>());

    bones.EnableColliders();
    EXPECT_EQ(head.Layer(), 9) << "a copy that is not the local player's";
    EXPECT_EQ(helmet.Layer(), 0) << "children keep their layer";
    bones.OnPlayerDied();
    EXPECT_EQ(head.Layer(), 10);
    bones.OnPlayerRespawned();
    // 45 frames of 0.02 s are 0.9 s, still on the dead layer; ten more make 1.1 s, just past the
    // one-second wait.
    for (int i = 0; i < 45; ++i) Frame(0.02f);
    EXPECT_EQ(head.Layer(), 10);
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_EQ(head.Layer(), 9);

    for (int i = 0; i < 100; ++i) Frame(0.02f);  // the restart hook is in place 2 s after start
    bones.OnPlayerDied();
    // The match restart must bring the colliders back without a call to OnPlayerRespawned, here
    // within 55 frames or 1.1 s.
    match::GameManager::gameRestart.Get()();
    for (int i = 0; i < 55; ++i) Frame(0.02f);
    EXPECT_EQ(head.Layer(), 9);
}

TEST_F(BodyAfterDeathTest, BloodFadesByItselfAndTellsWhenItIsGone) {
    auto& bleed = SceneObject::Create("Camera").AddComponent<BleedBehavior>();
    bleed.Image = std::make_shared<Texture>(4, 4);
    bleed.InitializeBleeder();
    int zeros = 0;
    BleedBehavior::bloodAmountZero->Add([&] { ++zeros; });
    BleedBehavior::SetBloodAmount(1);
    // After 1 s the amount must lie between 0.4 and 0.5, and the material's blend value may differ
    // from it by 0.1.
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    EXPECT_LT(BleedBehavior::BloodAmount(), 0.5f);
    EXPECT_GT(BleedBehavior::BloodAmount(), 0.4f);
    EXPECT_NEAR(bleed.EffectMaterial()->GetFloat("_BlendAmount"), BleedBehavior::BloodAmount(), 0.1f);
    // Another 20 s must bring the amount to exactly 0. The count of 1 shows that the event fires
    // on arrival and not again in the frames that follow at zero.
    for (int i = 0; i < 50 * 20; ++i) Frame(0.02f);
    EXPECT_EQ(BleedBehavior::BloodAmount(), 0);
    EXPECT_EQ(zeros, 1);
}

// --- mesh combiner -------------------------------------------------------------------------

class CombinerTest : public bodytest::BodyTest {
protected:
    CombinerTest() {
        SceneObject& outfit = SceneObject::Create("Outfit");
        combiner = &outfit.AddComponent<SkinnedMeshCombiner>();
        combiner->material = std::make_shared<Material>(ShaderKind::LitTextured);
    }
    /// A piece of `vertices` vertices on `boneCount` bones, each vertex on the last bone.
    SkinnedMeshRenderer& Piece(const char* name, int vertices, int boneCount, Color colour) {
        // Pass at least three vertices, because the piece's one triangle uses 0, 1 and 2.
        SceneObject& o = SceneObject::Create(name, &combiner->GetTransform());
        auto& r = o.AddComponent<SkinnedMeshRenderer>();
        auto mesh = std::make_shared<Mesh>();
        for (int i = 0; i < vertices; ++i) {
            mesh->vertices.push_back({static_cast<float>(i), 0, 0});
            // Even vertices get u = -0.25 and odd ones 1.25, both outside 0 to 1, so the merge has
            // to fold them into the atlas.
            mesh->uv.push_back({i % 2 ? 1.25f : -0.25f, 0.5f});
            BoneWeight w;
            // Using the last bone and not bone 0 makes the renumbering visible: the helmet's index
            // 1 must become 4 behind the vest's three bones.
            w.index[0] = static_cast<std::uint16_t>(boneCount - 1);
            mesh->boneWeights.push_back(w);
        }
        mesh->normals.assign(vertices, {0, 0, 1});
        mesh->tangents.assign(vertices, {1, 0, 0, 1});
        mesh->submeshes = {{0, 1, 2}};
        for (int b = 0; b < boneCount; ++b) {
            mesh->bindposes.push_back(Matrix4x4::Identity());
            r.bones.emplace_back(SceneObject::Create(std::string(name) + "Bone", &o.GetTransform()).GetTransform());
        }
        r.sharedMesh = mesh;
        auto material = std::make_shared<Material>(ShaderKind::LitTextured);
        // One plain colour per piece tells which part of the atlas a coordinate lands in.
        material->mainTexture = std::make_shared<Texture>(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) material->mainTexture->SetPixel(x, y, colour);
        r.SetSharedMaterial(material);
        return r;
    }
    SkinnedMeshRenderer* Run() {
        SkinnedMeshRenderer* result = nullptr;
        combiner->Combine([&](SkinnedMeshRenderer& r) { result = &r; });
        // The callback may come some frames after Combine, so this waits for at most 60. A null
        // result means that it never came.
        for (int i = 0; i < 60 && !result; ++i) Frame();
        return result;
    }
    SkinnedMeshCombiner* combiner = nullptr;
};

TEST_F(CombinerTest, PiecesBecomeOneMeshWithAllTheirBonesAndTheSourcesGo) {
    SkinnedMeshRenderer& vest = Piece("Vest", 100, 3, Color::Red());
    Piece("Helmet", 50, 2, Color::Green());
    Ref<SceneObject> vestObject(vest.Object());
    SkinnedMeshRenderer* merged = Run();
    ASSERT_NE(merged, nullptr);
    const Mesh& mesh = *merged->sharedMesh;
    EXPECT_EQ(mesh.vertices.size(), 150u);
    EXPECT_EQ(mesh.AllTriangles(), (std::vector<std::uint32_t>{0, 1, 2, 100, 101, 102}));
    EXPECT_EQ(mesh.boneWeights[0].index[0], 2);
    EXPECT_EQ(mesh.boneWeights[100].index[0], 3 + 1) << "the helmet's last bone comes after the vest's three";
    EXPECT_EQ(merged->bones.size(), 5u);
    EXPECT_EQ(mesh.bindposes.size(), 5u);
    Frame();
    EXPECT_FALSE(vestObject) << "the old pieces are destroyed";
    EXPECT_EQ(combiner->GetComponentsInChildren<SkinnedMeshRenderer>(true).size(), 1u);

    // Both textures sit side by side in the atlas; each piece's coordinates point into its own.
    const auto& atlas = merged->sharedMaterial()->mainTexture;
    ASSERT_EQ(atlas->Width(), 512);
    // Vertices 1 and 101 are the second of each piece, with u = 1.25. That keeps a fraction of
    // 0.25 and lands inside the piece's own region, while the even ones at -0.25 would land left
    // of it.
    const Vector2 vestUv = mesh.uv[1], helmetUv = mesh.uv[101];
    EXPECT_EQ(atlas->GetPixel(static_cast<int>(vestUv.x * 512) - 1, static_cast<int>(vestUv.y * 512)), Color::Red());
    EXPECT_EQ(atlas->GetPixel(static_cast<int>(helmetUv.x * 512) - 1, static_cast<int>(helmetUv.y * 512)),
              Color::Green());
}

TEST_F(CombinerTest, AtlasCoordinatesKeepOnlyTheFractionWithItsSign) {
    const Rect rect{0.5f, 0, 0.25f, 0.5f};
    Vector2 a = SkinnedMeshCombiner::AtlasCoordinate({1.25f, 0.5f}, rect);
    // 1.25 keeps 0.25, so x is 0.5 + 0.0625 = 0.5625. For -0.25 the sign stays and x is 0.4375,
    // left of the rect's edge at 0.5.
    EXPECT_FLOAT_EQ(a.x, 0.5f + 0.25f * 0.25f);
    EXPECT_FLOAT_EQ(a.y, 0.25f);
    Vector2 b = SkinnedMeshCombiner::AtlasCoordinate({-0.25f, 0}, rect);
    EXPECT_FLOAT_EQ(b.x, 0.5f - 0.25f * 0.25f) << "a quarter outside the lower edge";
}

TEST_F(CombinerTest, NothingToMergeStillCallsBack) {
    // The callback must come even with an empty mesh, or a caller that waits for it, as Run does,
    // would get no result.
    SkinnedMeshRenderer* merged = Run();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->sharedMesh->vertices.empty());
}

TEST_F(CombinerTest, WithTheFlagsOffTheOldPiecesStayVisible) {
    // With all three switches off, the old renderer stays enabled beside the merged one, hence the
    // count of two.
    combiner->DestroyOldSkinnedMeshRendererObject = false;
    combiner->DestroyOldSkinnedMeshRenderer = false;
    combiner->DisableOldSkinnedMeshRenderer = false;
    SkinnedMeshRenderer& vest = Piece("Vest", 3, 1, Color::Red());
    ASSERT_NE(Run(), nullptr);
    Frame();
    EXPECT_TRUE(vest.Enabled());
    EXPECT_EQ(combiner->GetComponentsInChildren<SkinnedMeshRenderer>(true).size(), 2u);
}

TEST_F(CombinerTest, ARunEndsWithItsObject) {
    Piece("Vest", 3, 1, Color::Red());
    bool called = false;
    combiner->Combine([&](SkinnedMeshRenderer&) { called = true; });
    // One frame lets the run begin, but it must not have finished by then. Destroying the object
    // ends the rest, so no callback comes in the 30 frames after.
    Frame();
    Destroy(combiner->Object());
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(called);
}

}  // namespace

}  // namespace body_ragdoll_test
