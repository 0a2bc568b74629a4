// Breakable props: a crate shatters into one wedge per triangle, stays a while, fades and is gone.

#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/match/level/destructible_object.h"

namespace level_destructible_test {

using namespace engine;
using match::DestructibleObject;

namespace {

// Each test gets a fresh shard template from the constructor and breaks props that MakeCrate wires
// to it. The crate's root carries the collider and the script, while its visible mesh sits on a
// child.
class DestructibleTest : public enginetest::DeviceTest {
protected:
    DestructibleTest() {
        // The shrapnel template: an inactive object with a holder, a see-through material and a collider.
        auto& shard = SceneObject::Create("Shard");
        // An inactive template takes no part in the scene itself; the pieces made from it are
        // expected to be active.
        shard.SetActive(false);
        shard.AddComponent<MeshFilter>();
        shard.AddComponent<MeshRenderer>().SetSharedMaterial(
            std::make_shared<Material>(ShaderKind::Transparent, Color{0.8f, 0.9f, 1, 1}));
        shard.AddComponent<MeshCollider>().SetConvex(true);
        shard_ = &shard;
    }

    /// A box of 12 triangles on a scaled prop with its own collider.
    DestructibleObject& MakeCrate() {
        auto& crate = SceneObject::Create("Crate");
        crate.GetTransform().SetPosition({3, 0.5f, 0});
        // The scale makes the crate twice the size of its mesh, so the test can tell that the
        // explosion leaves the prop's own scale alone and measures wedge depth in mesh units.
        crate.GetTransform().SetLocalScale({2, 2, 2});
        crate.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        auto& look = SceneObject::Create("Look", &crate.GetTransform());
        // The crate holds the same mesh object as the fixture, so any change made in place would
        // show up in shared_.
        look.AddComponent<MeshFilter>().sharedMesh = shared_;
        look.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
        auto& d = crate.AddComponent<DestructibleObject>();
        d.shrapnelPrefab = shard_;
        return d;
    }

    // Six faces of two triangles each give the 12 triangles, and so the 12 pieces, that the tests
    // count.
    std::shared_ptr<Mesh> shared_ = kit::Box({1, 1, 1}, Color::White());
    SceneObject* shard_ = nullptr;
};

}  // namespace

TEST_F(DestructibleTest, ExplodeMakesAClosedWedgePerTriangleAndEmptiesTheSourceMesh) {
    ASSERT_EQ(shared_->TriangleCount(), 12);
    DestructibleObject& crate = MakeCrate();
    EXPECT_TRUE(crate.GetPieces().empty());
    Frame();
    crate.Explode();
    ASSERT_EQ(crate.GetPieces().size(), 12u);
    // The first MeshFilter under the crate is the one on "Look"; it must be fetched after the
    // explosion, as its mesh is compared below.
    auto* holder = crate.GetComponentInChildren<MeshFilter>();
    for (auto& piece : crate.GetPieces()) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->ActiveInHierarchy());
        EXPECT_EQ(piece->GetTransform().Parent(), &holder->GetTransform());
        auto& mesh = *piece->GetComponent<MeshFilter>()->sharedMesh;
        // Three outer corners and three inner ones make 6 vertices. Two caps and three sides of
        // two triangles each make 2 + 3 * 2 = 8 triangles.
        EXPECT_EQ(mesh.vertices.size(), 6u);
        EXPECT_EQ(mesh.TriangleCount(), 8);
        EXPECT_EQ(piece->GetComponent<MeshCollider>()->SharedMesh().get(), &mesh);
        // The inner face lies 0.15 behind the outer one.
        EXPECT_NEAR(Vector3::Distance(mesh.vertices[0], mesh.vertices[3]), 0.15f, 1e-4f);
    }
    // The filter now holds an emptied mesh of its own, not shared_, which must keep its 12
    // triangles.
    EXPECT_EQ(holder->sharedMesh->TriangleCount(), 0);
    EXPECT_TRUE(holder->sharedMesh->vertices.empty());
    EXPECT_EQ(shared_->TriangleCount(), 12) << "props sharing the mesh stay whole";
    EXPECT_EQ(crate.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    // The collider stops blocking at once, but the component itself is removed only by the next
    // frame, so the two checks stand on either side of Frame().
    EXPECT_FALSE(crate.GetComponent<BoxCollider>()->Enabled());
    Frame();
    EXPECT_EQ(crate.GetComponent<BoxCollider>(), nullptr) << "its own collider is gone";
}

TEST_F(DestructibleTest, PiecesStayOpaqueTenSecondsFadeOverHalfASecondAndGoWithTheProp) {
    DestructibleObject& crate = MakeCrate();
    // A Ref turns false once its object is destroyed, which lets the last checks ask about a prop
    // that no longer exists.
    Ref<SceneObject> prop(&crate.Object());
    Frame();
    crate.Explode();
    Ref<SceneObject> piece = crate.GetPieces().front();
    auto alpha = [&] { return piece->GetComponent<MeshRenderer>()->material().color.a; };
    for (int i = 0; i < 100; ++i) Frame(0.1f);  // 10 s
    EXPECT_NEAR(alpha(), 1, 1e-3f);
    // A second Explode neither rebuilds nor restarts the clock.
    crate.Explode();
    // Getting the same first piece back shows that nothing was rebuilt. The clock is shown by the
    // next check: a restarted one would leave alpha at 1.
    EXPECT_EQ(crate.GetPieces().front(), piece);
    // A quarter second into the half-second fade, alpha is 1 - 0.25 / 0.5 = 0.5.
    Frame(0.25f);
    EXPECT_NEAR(alpha(), 0.5f, 0.02f);
    // The total is now 10 + 0.25 + 0.26 = 10.51 s, just past the end of the fade at 10.5 s.
    Frame(0.26f);
    EXPECT_FALSE(prop);
    EXPECT_FALSE(piece);
}

}  // namespace level_destructible_test
