// The tutorial scene as the lessons need it: its zones, its enemies' places, its player set-up,
// the values its pointer markers cannot do without, and the overlays' buttons where the end of
// the match looks for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "content/mazes/maze_description.h"
#include "content/tutorial/tutorial_scene.h"
#include "engine/fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/canvas.h"
#include "game/bots/tutorial.h"
#include "game/bots/tutorial_markers.h"
#include "game/hud/mini_map.h"
#include "game/match/game_manager.h"
#include "game/match/prefab_manager.h"

namespace tutorial_scene_test {

namespace {

// Loads the real tutorial scene for each test. Registration comes before the load, which asks for
// the scene by name, and one frame runs before the tests look at anything. The search may come
// back null, so each test asserts `tutorial` first.
class TutorialScene : public enginetest::DeviceTest {
protected:
    TutorialScene() {
        content::tutorial::RegisterTutorialScene(device_);
        device_.Scenes().LoadNow(content::tutorial::kTutorialScene);
        Frame();
        tutorial = engine::FindObjectOfType<bots::TutorialGamePlay>();
    }

    bots::TutorialGamePlay* tutorial = nullptr;
};

// Distance over the ground, with height left out: from (0, 5, 0) to (3, 0, 4) it is 5.
float Ground(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(TutorialScene, ZonesLieInWalkingOrderAndLetShotsThrough) {
    ASSERT_TRUE(tutorial);
    auto* setup = engine::FindObjectOfType<match::OfflinePlayerSetup>();
    ASSERT_TRUE(setup && setup->spawnPoint);
    EXPECT_TRUE(setup->isTutorial);
    const engine::Vector3 start = setup->spawnPoint->Position();

    std::vector<bots::TutorialColliders*> zones = engine::FindObjectsOfType<bots::TutorialColliders>(true);
    // The search promises no walking order, so the zones are put in the order of their numbers
    // before distances are compared.
    std::sort(zones.begin(), zones.end(), [](auto* a, auto* b) { return a->numbers < b->numbers; });
    std::vector<int> numbers;
    // Starting from zero means that even the first zone must lie away from the player's start.
    float last = 0;
    for (bots::TutorialColliders* zone : zones) {
        SCOPED_TRACE(zone->numbers);
        numbers.push_back(zone->numbers);
        auto* box = zone->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_EQ(zone->Object().Layer(), engine::LayerMask::NameToLayer("Ignore Raycast")) << "shots pass";
        const float distance = Ground(zone->GetTransform().Position(), start);
        EXPECT_GT(distance, last) << "each zone lies farther along the walk";
        last = distance;
        // Tested one unit above the spawn point, inside the player's body and not at the feet,
        // where a box set slightly off the ground could be missed.
        EXPECT_FALSE(box->ContainsPoint(start + engine::Vector3{0, 1, 0})) << "the player starts outside";
        for (const auto& point : tutorial->enemySpawnPoint)
            EXPECT_GT(Ground(point->Position(), zone->GetTransform().Position()), 2.5f) << "no enemy stands in it";
    }
    // Comparing the whole list catches a missing, doubled or extra zone; 8 is not among the
    // numbers.
    EXPECT_EQ(numbers, (std::vector<int>{6, 7, 9, 10, 11}));

    // Fatal on a mismatch, because the lines below index up to 3. Enemies are named from one, so
    // enemy 2 is index 1.
    ASSERT_EQ(tutorial->enemySpawnPoint.size(), 4u);
    EXPECT_EQ(tutorial->tutorialSteps.size(), 11u);
    EXPECT_LT(Ground(tutorial->enemySpawnPoint[1]->Position(), start), 17.f) << "enemy 2 within a grenade's throw";
    // Points from enemy 4 to enemy 3, to be held against the way enemy 4 faces.
    const engine::Vector3 toThird = tutorial->enemySpawnPoint[2]->Position() - tutorial->enemySpawnPoint[3]->Position();
    EXPECT_LT(engine::Vector3::Angle(tutorial->enemySpawnPoint[3]->Forward(), toThird), 5.f) << "4 faces 3";
}

TEST_F(TutorialScene, MarkersHaveTheirSpeedsAndOverlaysTheirButtons) {
    ASSERT_TRUE(tutorial);
    const engine::SceneObject& root = tutorial->Object();
    // Counts the markers of all three kinds. The loops pass when they find nothing, so the total
    // is what proves there was something to check.
    int markers = 0;
    for (auto* arrow : root.GetComponentsInChildren<bots::TutorialArrowAnimation>(true)) {
        ++markers;
        EXPECT_TRUE(arrow->image);
        EXPECT_GT(arrow->animationSpeed, 0);
        EXPECT_NE(arrow->startingPosition, arrow->destinationPosition);
    }
    for (auto* circle : root.GetComponentsInChildren<bots::TutorialCircleAnimation>(true)) {
        ++markers;
        EXPECT_TRUE(circle->image);
        EXPECT_GT(circle->animationSpeed, 0);
        EXPECT_GT(circle->alphaSpeed, 0);
        // At a scale of 1 or less the circle would have no larger size to grow to.
        EXPECT_GT(circle->scale, 1);
    }
    for (auto* dots : root.GetComponentsInChildren<bots::TutorialDotArrowAnimation>(true)) {
        ++markers;
        for (const auto& image : dots->image) EXPECT_TRUE(image);
        EXPECT_GT(dots->animationSpeed, 0);
        EXPECT_GT(dots->scale, 1);
    }
    EXPECT_GE(markers, 3) << "the target arrow and the two edge arrows at least";

    for (const auto& overlay : {tutorial->tutorial2xButtonScreen, tutorial->tutorialNextButtonScreen}) {
        ASSERT_TRUE(overlay);
        const engine::Transform& t = overlay->GetTransform();
        ASSERT_GT(t.ChildCount(), 0);
        ASSERT_GT(t.GetChild(0).ChildCount(), 0);
        // The button has to sit on the first child of the overlay's first child, so a new object
        // put ahead of it or a wrapper around it breaks this.
        EXPECT_TRUE(t.GetChild(0).GetChild(0).Object().GetComponent<engine::Button>()) << overlay->Name();
    }
}

/// The count on a lesson panel's banner, "n / total".
std::pair<int, int> CountOn(const engine::CanvasGroup& panel) {
    // Accepts a text that is itself named "Count" or one lying directly under an object of that
    // name. If none of them reads as two numbers the result is 0 / 0, which fails the callers that
    // expect the count to start at 1.
    for (const engine::Text* text : panel.GetComponentsInChildren<engine::Text>(true))
        if (text->Object().Name() == "Count" ||
            (text->Object().Parent() && text->Object().Parent()->Name() == "Count")) {
            int n = 0, total = 0;
            if (std::sscanf(text->text.c_str(), "%d / %d", &n, &total) == 2) return {n, total};
        }
    return {0, 0};
}

// The eight panels in `always` must read 1 to 8 in turn, and the last must equal its own total.
// Were an outrun panel given a number of its own, a quick player would see the count jump.
TEST_F(TutorialScene, TheLessonCountRunsWithoutAGapWhateverPanelsThePlayerOutruns) {
    ASSERT_TRUE(tutorial);
    ASSERT_EQ(tutorial->tutorialSteps.size(), 11u);
    // Panels that every player meets: aim, next enemy, walk, pick up, three waypoints, last enemy.
    // The auto-fire, grenade and first-circle panels go by unseen when the player is quicker.
    const std::vector<std::size_t> always{0, 2, 4, 6, 7, 8, 9, 10}, outrun{1, 3, 5};
    int last = 0, total = 0;
    for (std::size_t i : always) {
        const auto [n, of] = CountOn(*tutorial->tutorialSteps[i]);
        EXPECT_EQ(n, last + 1) << "panel " << i;
        last = n;
        total = of;
    }
    EXPECT_EQ(last, total) << "the last lesson ends the count";
    // Each outrun panel follows one from `always`, so panels 1, 3 and 5 must repeat the counts of
    // 0, 2 and 4, which are 1, 2 and 3.
    for (std::size_t i : outrun)
        EXPECT_EQ(CountOn(*tutorial->tutorialSteps[i]).first, CountOn(*tutorial->tutorialSteps[i - 1]).first)
            << "panel " << i << " goes on the lesson before it";
}

TEST_F(TutorialScene, TheMinimapShowsSandAndNotAVoidBeyondTheYard) {
    ASSERT_TRUE(tutorial);
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    ASSERT_TRUE(controller && controller->minimap);
    const hud::MiniMap& map = *controller->minimap;
    ASSERT_TRUE(map.MMCamera && map.WorldSpace);
    auto* setup = engine::FindObjectOfType<match::OfflinePlayerSetup>();
    ASSERT_TRUE(setup && setup->spawnPoint);
    // The lower edge of a picture centred on the origin: a height of 60 puts it at -30.
    const float pictureEdge = -map.WorldSpace->sizeDelta.y / 2;
    // Shows that the backdrop colour matters: if the view never passed the picture's edge, the
    // checks below would be about something the player does not see.
    EXPECT_LT(setup->spawnPoint->Position().z - map.height, pictureEdge)
        << "from the start the map looks past the yard's picture";

    auto brightness = [](engine::Color c) { return (c.r + c.g + c.b) / 3; };
    const engine::Color sand = content::mazes::LoadMazeDescription(content::tutorial::kTutorialMaze).palette.ground;
    const engine::Color outside = map.MMCamera->backgroundColor;
    // Both bounds are relative to the maze's own ground colour, so they follow a change of
    // palette. For a sand of brightness 0.5 the backdrop must lie between 0.3 and 0.5.
    EXPECT_GT(brightness(outside), 0.6f * brightness(sand)) << "not the dark of a void";
    EXPECT_LT(brightness(outside), brightness(sand)) << "darker than the yard, so that its edge reads";
    // Brightness alone would let a plain grey through; more red than blue keeps the tint warm.
    EXPECT_GT(outside.r, outside.b) << "a sand colour";
}

}  // namespace

}  // namespace tutorial_scene_test
