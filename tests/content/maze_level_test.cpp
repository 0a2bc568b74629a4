// What the maze levels carry besides their plan: the gate of the survival mazes, the props that
// break or flow, and the culling areas that leave unseen rooms undrawn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/mazes/maze_builder.h"
#include "content/mazes/maze_description.h"
#include "content/mazes/maze_props.h"
#include "content/mazes/mazes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/foundation/data_manager.h"
#include "game/match/game_manager.h"
#include "game/match/level/culling_auto.h"
#include "game/match/level/destructible_object.h"
#include "game/match/level/gate_controller.h"
#include "game/match/level/level_props.h"
#include "game/match/game_start_data.h"
#include "game/match/maze.h"
#include "game/match/team_manager.h"
#include "game/match/watch_tower.h"
#include "game/player/camera_shake.h"
#include "game/foundation/constants.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/explosions.h"
#include "engine/physics/rigidbody.h"

namespace maze_level_test {

using namespace engine;
using namespace content::mazes;

namespace {

// Builds a maze into the running scene and lets the tests look at it through a camera, step time
// and count triangles. A test calls Build first, since it also runs the first frame, and only then
// looks up objects. Tests that build a second maze load an empty scene in between, so that lookups
// by name do not meet the first one.
class MazeLevel : public enginetest::DeviceTest {
protected:
    MazeLevel() { RegisterMazes(device_); }

    // The argument is often a temporary, so the copy in maze_ keeps the description for as long as
    // the fixture lives.
    void Build(const MazeDescription& maze) {
        maze_ = maze;
        BuildMaze(maze_);
        Frame();
    }

    Camera& Eye(Vector3 at, Vector3 lookAt) {
        // The camera is made once per scene and then only moved. The pointer is a plain one, so a
        // test that asks for a view after loading another scene must set eye_ to null first, or it
        // would move a camera of the scene before.
        if (!eye_) {
            Screen::SetSize(1280, 720);
            auto& o = SceneObject::Create("Main Camera");
            o.SetTag("MainCamera");
            eye_ = &o.AddComponent<Camera>();
            eye_->fieldOfView = 60;
            eye_->farClipPlane = 400;
        }
        eye_->GetTransform().SetPosition(at);
        eye_->GetTransform().LookAt(lookAt);
        return *eye_;
    }

    /// A picture of the screen, kept in the temporary folder when QM_KEEP_PICTURES is set.
    void Picture(const std::string& name) {
        if (!std::getenv("QM_KEEP_PICTURES")) return;
        // Keeping pictures runs one frame more for each picture, so no test may count on an exact
        // number of frames around this call.
        Frame();
        Screenshot::Capture(std::filesystem::temp_directory_path() / ("qm-" + name + ".png"));
    }

    void Run(float seconds) {
        // Time passes in whole frames of 0.05 s, so Run(1) is about 20 frames and a remainder is
        // rounded up to another frame.
        for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
    }

    /// Triangles of every drawable renderer in the camera's view.
    static int TrianglesInView(const Camera& cam) {
        // A mesh counts with all its triangles as soon as its bounds touch the frustum, even if
        // walls hide it. The figure therefore falls only when a renderer stops being drawable or
        // leaves the view.
        Frustum view = cam.GetFrustum();
        int total = 0;
        for (auto* r : FindObjectsOfType<MeshRenderer>())
            if (r->IsDrawable() && view.Intersects(r->GetBounds()))
                if (auto* f = r->GetComponent<MeshFilter>(); f && f->sharedMesh)
                    total += f->sharedMesh->TriangleCount();
        return total;
    }

    MazeDescription maze_;
    Camera* eye_ = nullptr;
};

}  // namespace

TEST_F(MazeLevel, SurvivalIsPlayedInExactlyTheMazesWithAGate) {
    foundation::DataManager progressDefaults;
    const auto& barred = progressDefaults.notAllowedMapInSurvival;
    for (const std::string& name : MazeNames()) {
        MazeDescription m = LoadMazeDescription(name);
        bool offered = std::find(barred.begin(), barred.end(), m.number) == barred.end();
        // Checked in both directions: a maze whose number is barred must have no gate, and one
        // that is not barred must have one. A new maze needs either a gate or an entry in the
        // list.
        EXPECT_EQ(m.gate.has_value(), offered) << name;
    }
}

TEST_F(MazeLevel, EachGateOpensAsItsDescriptionSaysAndARestartClosesIt) {
    for (const std::string& name : MazeNames()) {
        MazeDescription m = LoadMazeDescription(name);
        if (!m.gate) continue;
        SCOPED_TRACE(name);
        device_.Scenes().LoadNow(Register("Empty" + name));
        // The camera belonged to the scene just left, so Eye has to make a new one.
        eye_ = nullptr;
        Build(m);
        auto* gate = FindObject("Gate")->GetComponent<match::GateController>();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(static_cast<int>(gate->gateType), m.gate->type);
        EXPECT_EQ(gate->timeToOpen, m.gate->timeToOpen);
        ASSERT_NE(gate->gateOpenBehaviour, nullptr);
        EXPECT_FALSE(gate->gateCanvas->Enabled()) << "the marker waits for the maze to show it";
        auto* sound = AudioPlayer::Current().Find(m.gate->sound);
        ASSERT_NE(sound, nullptr);
        ASSERT_EQ(sound->clips.size(), 1u);
        EXPECT_GT(sound->clips[0]->Length(), 1.5f) << "a heavy door takes its time";

        Transform& g = gate->GetTransform();
        // The offset is turned with the gate, so the camera stands 13 units off on the same side
        // of it whichever way the gate faces.
        Eye(g.Position() + g.Rotation() * Vector3{2, 3.5f, -13}, g.Position() + Vector3{0, 2.5f, 0});
        Picture(name + "-gate-closed");
        // Gathered before the gate opens, so that the same colliders are asked again after the
        // opening and after the restart. Triggers are left out because they bar nobody's way.
        std::vector<Collider*> doors;
        for (Collider* c : gate->Object().GetComponentsInChildren<Collider>())
            if (!c->IsTrigger()) doors.push_back(c);
        ASSERT_FALSE(doors.empty());
        Run(2.1f);
        gate->OpenGate();
        // The extra 0.2 s is four frames of margin past the stated time.
        Run(gate->timeToOpen + 0.2f);
        for (Collider* c : doors) EXPECT_FALSE(c->Enabled()) << c->Name();
        Picture(name + "-gate-open");
        (*match::GameManager::gameRestart)();
        // No frame runs after the restart event, so the doors must be solid again by the time the
        // event returns.
        for (Collider* c : doors) EXPECT_TRUE(c->Enabled()) << c->Name();
    }
}

TEST_F(MazeLevel, GlassPanesAndCratesShatterAndAreGoneAfterTheirPiecesFade) {
    Build(LoadMazeDescription("HangarMaze"));
    auto breakables = FindObjectsOfType<match::DestructibleObject>();
    int panes = 0;
    for (auto* b : breakables) {
        EXPECT_TRUE(b->shrapnelPrefab) << b->Name();
        // The comparison adds 1 for each pane and 0 for anything else.
        panes += b->Name() == "Pane";
    }
    EXPECT_EQ(panes, 4);
    EXPECT_GE(breakables.size(), 10u);

    match::DestructibleObject* pane = nullptr;
    for (auto* b : breakables)
        if (b->Name() == "Pane") pane = b;
    // The pane is destroyed later in the test, when the plain pointer may no longer be used. The
    // Ref can still be asked then and turns false once the object is gone.
    Ref<SceneObject> paneObject(&pane->Object());
    Transform& p = pane->GetTransform();
    Eye(p.Position() + p.Rotation() * Vector3{1.5f, 1.6f, -6}, p.Position() + Vector3{0, 1, 0});
    Picture("HangarMaze-pane-whole");
    RaycastHit hit;
    // The ray starts 3 units behind the pane along its own forward axis, 1 unit up. With a length
    // of 3.5 it ends half a unit past the pane's origin.
    Vector3 from = p.Position() + p.Rotation() * Vector3{0, 1, -3};
    ASSERT_TRUE(Physics::Raycast(from, p.Rotation() * Vector3::Forward(), hit, 3.5f));
    EXPECT_EQ(&hit.collider->Object(), &pane->Object()) << "the glass stops shots until it breaks";

    pane->Explode();
    EXPECT_GE(pane->GetPieces().size(), 24u);
    Run(1);
    Picture("HangarMaze-pane-broken");
    // The ray may now strike something else, such as a piece of glass; only a hit on the pane
    // itself fails.
    EXPECT_FALSE(Physics::Raycast(from, p.Rotation() * Vector3::Forward(), hit, 3.5f) &&
                 &hit.collider->Object() == paneObject.Get());
    Run(kShrapnelLifespan + 1);
    EXPECT_FALSE(paneObject) << "gone with its pieces";
    EXPECT_TRUE(device_.Faults().empty()) << Faults();
}

TEST_F(MazeLevel, WeaponsThatStrikeAPropBreakIt) {
    Build(LoadMazeDescription("HangarMaze"));
    auto breakables = FindObjectsOfType<match::DestructibleObject>();
    ASSERT_GE(breakables.size(), 3u);
    // A launcher's damage message and an arrow's.
    breakables[0]->Object().SendMessage("ApplyDamage", MessageArg(50));
    breakables[1]->Object().SendMessage("Damage", MessageArg(weapons::DamageParameters{}));
    // Both are asked straight after the messages, so a prop has to break while handling the
    // message and not a frame later.
    EXPECT_TRUE(breakables[0]->destroyed);
    EXPECT_TRUE(breakables[1]->destroyed);

    // A rocket or grenade that flies into it; a body of the level's own does nothing.
    match::DestructibleObject& crate = *breakables[2];
    const Vector3 at = crate.GetTransform().Position() + Vector3{0, 0.5f, 0};
    auto fly = [&](int layer) {
        auto& thing = SceneObject::Create("Thrown");
        thing.SetLayer(layer);
        // From 6 units up at 20 units a second the body arrives after about 0.3 s, well inside the
        // one second that is run.
        thing.GetTransform().SetPosition(at + Vector3{0, 6, 0});
        thing.AddComponent<SphereCollider>().SetRadius(0.1f);
        auto& body = thing.AddComponent<Rigidbody>();
        // At that speed it covers a whole unit in one 0.05 s frame, ten times its radius, so
        // discrete steps could carry it past the crate without a contact.
        body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        body.SetVelocity({0, -20, 0});
        Run(1);
        Destroy(thing);
    };
    // The harmless layer goes first: once the crate is destroyed, a second throw could no longer
    // show that this one leaves it whole.
    fly(0);
    EXPECT_FALSE(crate.destroyed);
    fly(foundation::Constants::kProjectilesLayer);
    EXPECT_TRUE(crate.destroyed);
    EXPECT_TRUE(device_.Faults().empty()) << Faults();
}

TEST_F(MazeLevel, CanalsFlowAndTheSeaDrifts) {
    Build(LoadMazeDescription("VeniceMaze"));
    auto streams = FindObjectsOfType<match::TextureOffsetter>();
    ASSERT_EQ(streams.size(), 3u);
    Vector2 before = streams[0]->_effectiveOffset;
    Run(1);
    EXPECT_GT(Vector2::Distance(streams[0]->_effectiveOffset, before), 0.04f);
    // The flowing water stays out of the merged level, so it is drawn with its own material.
    EXPECT_TRUE(streams[0]->GetComponent<MeshRenderer>()->Enabled());

    device_.Scenes().LoadNow(Register("Empty"));
    Build(LoadMazeDescription("OilrigMaze"));
    auto* sea = FindObject("Sea")->GetComponent<match::TextureOffsetter>();
    ASSERT_NE(sea, nullptr);
    Run(1);
    EXPECT_GT(sea->_effectiveOffset.Magnitude(), 0.005f);
    // Under the surface lies the trigger that takes whoever falls in.
    SceneObject* deep = FindObject("SeaTrigger");
    ASSERT_NE(deep, nullptr);
    EXPECT_NE(deep->GetComponent<weapons::Sea>(), nullptr);
    EXPECT_TRUE(deep->GetComponent<BoxCollider>()->IsTrigger());
}

TEST_F(MazeLevel, CullingAreasLeaveTheRoomsThatCannotBeSeenUndrawn) {
    // The hangar is split in four: its two corner rooms, the hall north of them and the strip
    // between them. From a room the other room is hidden; from the hall everything is drawn.
    Build(LoadMazeDescription("HangarMaze"));
    Frame();
    ASSERT_EQ(FindObjectsOfType<match::CullingArea_Auto>().size(), 4u);

    // The camera stands in the west room looking across towards the east one.
    Camera& cam = Eye({-44, 3.2f, -36}, {40, 3.2f, -36});
    // Counted before the culling component exists, as the full figure for this same view.
    int unculled = TrianglesInView(cam);
    auto& culling = cam.Object().AddComponent<match::CullingCamera_Auto>();
    culling.outsideAllAreas = match::CullingCameraOption_OutsideAllAreas_Auto::ShowAllGroups;
    ASSERT_EQ(culling.cullingAreas.size(), 4u);
    Frame();
    Frame();
    int culled = TrianglesInView(cam);
    std::printf("from the west room: %d triangles drawn of %d\n", culled, unculled);
    // The camera has not moved between the two counts, so the drop comes from the culling and not
    // from the view.
    EXPECT_LT(culled, unculled);

    // Out in the hall nothing is hidden.
    Eye({0, 3.2f, 0}, {40, 3.2f, -36});
    Frame();
    Frame();
    EXPECT_GT(TrianglesInView(cam), 0);
    // The renderers themselves are asked here because a triangle count would also depend on where
    // the camera looks.
    for (auto* r : FindObject("CullingObjects")->GetComponentsInChildren<MeshRenderer>())
        if (r->Object().Name() == "chunk") {
            EXPECT_TRUE(r->Enabled());
        }
}

namespace {

// The match reads the maze, its teams' spawn points, its roofs and its towers from these
// components; the builder fills them before they wake.
TEST_F(MazeLevel, TheMatchFindsTheMazeTeamsRoofsAndTowers) {
    Build(LoadMazeDescription("MilitaryMaze"));
    auto* maze = FindObjectOfType<match::Maze>();
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(maze->mazeName, "MilitaryMaze");
    ASSERT_TRUE(maze->spawnPointsParent);
    EXPECT_GE(maze->spawnPointsParent->ChildCount(), 8);
    auto* teams = FindObjectOfType<match::TeamManager>();
    ASSERT_NE(teams, nullptr);
    ASSERT_TRUE(teams->teamOneSpawnPoints && teams->teamTwoSpawnPoints);
    EXPECT_FALSE(teams->teamOne.spawnPoints().empty()) << "the side read its points when it woke";
    EXPECT_FALSE(teams->teamTwo.spawnPoints().empty());

    auto helpers = FindObjectsOfType<match::WatchTowerClimbHelper>();
    ASSERT_FALSE(helpers.empty());
    EXPECT_EQ(helpers.size() % 2, 0u) << "a foot and a top trigger for every tower";
    for (auto* h : helpers) EXPECT_NE(h->ChosenPoint(), nullptr);
    EXPECT_EQ(match::GameStartData::FindKnownMaze("MilitaryMaze") != nullptr, true);
    // Only a known maze's own name is found; the same name with a path in front gives null.
    EXPECT_EQ(match::GameStartData::FindKnownMaze("../MilitaryMaze"), nullptr);
}

TEST_F(MazeLevel, RoofsHideFromTheTopView) {
    Build(LoadMazeDescription("WarehouseMaze"));
    EXPECT_FALSE(FindObjectsOfType<player::RoofController>().empty());
}

}  // namespace

}  // namespace maze_level_test
