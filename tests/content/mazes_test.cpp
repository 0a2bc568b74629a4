// Every maze as a player meets it: it builds, players start on floor, every start reaches every
// other and the gate, nobody can leave the level, and what is drawn from a start stays within the
// triangle budget of machines without a GPU.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/mazes/maze_builder.h"
#include "content/mazes/maze_description.h"
#include "content/mazes/mazes.h"
#include "engine/fixture.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/object.h"

namespace mazes_test {

using namespace engine;
using namespace content::mazes;

namespace {

/// Triangles in view of a camera: those of every drawable renderer whose bounds meet its frustum.
int TrianglesInView(const Camera& cam) {
    Frustum view = cam.GetFrustum();
    int total = 0;
    for (auto* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->IsDrawable() || !view.Intersects(r->GetBounds())) continue;
        if (auto* f = r->GetComponent<MeshFilter>(); f && f->sharedMesh) total += f->sharedMesh->TriangleCount();
    }
    return total;
}

std::vector<Transform*> Children(const char* path) {
    std::vector<Transform*> out;
    SceneObject* parent = FindObject(path);
    if (!parent) return out;
    for (std::size_t i = 0;; ++i) {
        Transform* t = parent->GetTransform().Find(std::to_string(i + 1));
        if (!t) break;
        out.push_back(t);
    }
    return out;
}

class Mazes : public enginetest::DeviceTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        RegisterMazes(device_);
        maze_ = LoadMazeDescription(GetParam());
        report_ = BuildMaze(maze_);
        Frame();
    }
    MazeDescription maze_;
    BuildReport report_;
};

TEST_P(Mazes, BuildsWithEightOrMoreStartsEachOnFloor) {
    EXPECT_TRUE(device_.Faults().empty()) << Faults();
    auto starts = Children("Maze");
    ASSERT_GE(starts.size(), 8u);
    EXPECT_EQ(starts.size(), FindObject("Maze")->GetTransform().ChildCount()) << "names run 1..N without gaps";
    for (const char* team : {"TeamManager/TeamOneSpawnPoints", "TeamManager/TeamTwoSpawnPoints"})
        EXPECT_GE(Children(team).size(), 4u) << team;
    for (Transform* s : starts) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(s->Position() + Vector3{0, 1, 0}, Vector3::Down(), hit, 1.5f)) << s->Name();
        EXPECT_TRUE(hit.collider->CompareTag(kFloorTag)) << s->Name() << " stands on " << hit.collider->Name();
        // Room to stand: nothing solid within an avatar's reach of the start.
        for (Collider* c : Physics::OverlapSphere(s->Position() + Vector3{0, 1.8f, 0}, 0.9f))
            ADD_FAILURE() << s->Name() << " is crowded by " << c->Object().GetTransform().Parent()->Name();
    }
    RecordProperty("build_seconds", std::to_string(report_.seconds));
    std::printf("%s: built in %.2f s (bake %.2f s), %d triangles, light map %d\n", GetParam().c_str(), report_.seconds,
                report_.bakeSeconds, report_.triangles, report_.lightmapSize);
}

TEST_P(Mazes, EveryStartReachesEveryOtherAndTheGate) {
    auto starts = Children("Maze");
    for (const char* team : {"TeamManager/TeamOneSpawnPoints", "TeamManager/TeamTwoSpawnPoints"})
        for (Transform* t : Children(team)) starts.push_back(t);
    std::vector<Vector3> goals;
    for (Transform* s : starts) goals.push_back(s->Position());
    if (maze_.gate) {
        SceneObject* trigger = FindObject("Gate/GateTrigger");
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->CompareTag(kGateTag));
        goals.push_back(trigger->GetTransform().Position() - Vector3{0, 1.8f, 0});
    }
    const NavMesh& nav = NavMesh::Active();
    ASSERT_FALSE(nav.Empty());
    Vector3 from = starts[0]->Position();
    for (Vector3 to : goals) {
        NavMeshPath path;
        ASSERT_TRUE(nav.CalculatePath(from, to, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete)
            << "from " << starts[0]->Name() << " to " << to.x << "," << to.z;
    }
    // Reaching is symmetric on a walkable mesh, so every pair follows from the first start.
}

TEST_P(Mazes, NobodyLeavesTheLevel) {
    NavMeshTriangulation surface = NavMesh::Active().CalculateTriangulation();
    ASSERT_FALSE(surface.vertices.empty());
    for (Vector3 v : surface.vertices) {
        ASSERT_LE(std::abs(v.x), maze_.size.x / 2 + 0.01f);
        ASSERT_LE(std::abs(v.z), maze_.size.y / 2 + 0.01f);
    }
    // Rays outward along the ground and upward at a jump's height all end on something solid.
    for (Transform* s : Children("Maze"))
        for (int a = 0; a < 360; a += 15) {
            Vector3 dir = Quaternion::Euler(0, static_cast<float>(a), 0) * Vector3::Forward();
            for (float h : {0.5f, 3.2f})
                EXPECT_TRUE(Physics::Raycast(s->Position() + Vector3{0, h, 0}, dir, 500))
                    << s->Name() << " looks out at " << a << " degrees";
        }
}

TEST_P(Mazes, WhatAStartSeesStaysWithinTheTriangleBudget) {
    auto& eye = SceneObject::Create("Eye");
    auto& cam = eye.AddComponent<Camera>();
    cam.fieldOfView = 60;
    Screen::SetSize(1280, 720);
    for (Transform* s : Children("Maze"))
        for (int a = 0; a < 360; a += 45) {
            eye.GetTransform().SetPositionAndRotation(s->Position() + Vector3{0, 3.2f, 0}, Quaternion::Euler(5, a, 0));
            EXPECT_LE(TrianglesInView(cam), 25000) << s->Name() << " facing " << a;
        }
}

TEST_P(Mazes, PicturesFromAStartAndFromAbove) {
    Screen::SetSize(1280, 720);
    auto& eye = SceneObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    auto& cam = eye.AddComponent<Camera>();
    cam.fieldOfView = 60;
    cam.farClipPlane = 400;
    // The start with the longest open view ahead.
    Transform* start = nullptr;
    float farthest = -1;
    for (Transform* s : Children("Maze")) {
        RaycastHit hit;
        float d = Physics::Raycast(s->Position() + Vector3{0, 3.2f, 0}, s->Forward(), hit, 500) ? hit.distance : 500;
        if (d > farthest) farthest = d, start = s;
    }
    eye.GetTransform().SetPositionAndRotation(start->Position() + Vector3{0, 3.2f, 0},
                                              start->Rotation() * Quaternion::Euler(6, 0, 0));
    auto keep = [](const std::string& name) {
        auto picture = std::filesystem::temp_directory_path() / name;
        if (!Screenshot::Capture(picture)) return;
        EXPECT_GT(std::filesystem::file_size(picture), 10000u);
        if (!std::getenv("QM_KEEP_PICTURES")) std::filesystem::remove(picture);
    };
    keep("qm-" + GetParam() + "-start.png");
    // From above, where fog would hide the plan.
    RenderSettings::Current().fog = false;
    eye.GetTransform().SetPositionAndRotation({0, 75, -62}, Quaternion::Euler(50, 0, 0));
    keep("qm-" + GetParam() + "-above.png");

    // The minimap picture, drawn from above by a camera now that the device can draw.
    auto minimap = device_.Assets().Load<Texture>(GetParam());
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(minimap->Width(), 512);
    if (std::getenv("QM_KEEP_PICTURES"))
        Screenshot::WritePng(*minimap, std::filesystem::temp_directory_path() / ("qm-" + GetParam() + "-minimap.png"));
}

INSTANTIATE_TEST_SUITE_P(All, Mazes, ::testing::ValuesIn(MazeNames()), [](const auto& info) { return info.param; });

}  // namespace

}  // namespace mazes_test
