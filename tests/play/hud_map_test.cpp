// The minimap in a match, and a HUD layout edited in the layout editor and kept across a restart.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/hud/match_hud.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/hud_layout.h"
#include "game/hud/mini_map.h"
#include "match_fixture.h"

namespace hud_map_test {

namespace {

using play::MatchRun;

/// The map's icon of a player: the icon under the map root nearest to where that player shows.
engine::RectTransform* IconUnder(engine::RectTransform& root, engine::Vector2 near) {
    // Stays null when the root holds no icons, so callers assert on the result before using it.
    engine::RectTransform* best = nullptr;
    float bestDistance = 1e9f;
    for (auto* icon : root.Object().GetComponentsInChildren<hud::MiniMapIconItem>()) {
        auto* rt = icon->GetComponent<engine::RectTransform>();
        float d = engine::Vector2::Distance(rt->anchoredPosition, near);
        // The comma keeps both assignments under the one `if`. The strict comparison means the
        // first of two equally near icons wins.
        if (d < bestDistance) bestDistance = d, best = rt;
    }
    return best;
}

/// Where a world point shows on the map root.
engine::Vector2 OnMap(hud::MiniMap& map, engine::Vector3 world) {
    // The result depends on where the map's camera is now, so a point must be converted again once
    // the player has moved. Only x and y are kept, to compare with an icon's anchoredPosition.
    engine::Vector3 at =
        hud::MiniMapUtils::CalculateMiniMapPosition(map.MMCamera->WorldToViewportPoint(world), *map.MMUIRoot);
    return {at.x, at.y};
}

}  // namespace

TEST(HudMap, TheMinimapShowsInAMatchAndFollowsThePlayer) {
    MatchRun run;
    ASSERT_TRUE(run.Start("CanyonMaze", "DeathMatch", 0, MatchRun::kBots));
    // The second half of the test relies on the bots keeping their places while the player walks.
    run.StillBots();
    run.Run("wait 2");
    engine::Vector3 before, rigBefore;
    {
        // Engine objects are read inside a scope on the run's current device. The braces end it
        // before the next Run or Hold call.
        engine::DeviceScope scope(run.driver.Current());
        hud::MiniMap* map = run.Controller()->minimap.Get();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->Object().ActiveInHierarchy()) << "the controller hid it; the local player shows it";
        EXPECT_TRUE(map->m_Canvas->Object().ActiveInHierarchy());
        ASSERT_TRUE(map->MapTexture) << "the maze's picture";
        // Equality, not a bit test: the map's camera draws its own layer and nothing else. Were
        // the layer 5, the mask would have to be exactly 32.
        EXPECT_EQ(map->MMCamera->cullingMask, 1u << hud::MiniMap::kMapLayer);
        // The other half of the rule: no other camera may draw the map's layer, or the map's
        // content would show up in the match view.
        for (engine::Camera* camera : engine::Camera::AllCameras())
            if (camera != map->MMCamera.Get()) {
                EXPECT_FALSE(camera->DrawsLayer(hud::MiniMap::kMapLayer));
            }
        before = run.LocalHub()->GetTransform().Position();
        rigBefore = map->GetTransform().Position();
        // Only x and z are compared, so the rig is free to sit at a height of its own.
        EXPECT_NEAR(rigBefore.x, before.x, 0.05f);
        EXPECT_NEAR(rigBefore.z, before.z, 0.05f);
        // Every bot is on the map where it stands.
        for (int id = 1; id <= MatchRun::kBots; ++id) {
            engine::Vector2 at = OnMap(*map, run.Hub(id)->GetTransform().Position());
            engine::RectTransform* icon = IconUnder(*map->MMUIRoot, at);
            ASSERT_NE(icon, nullptr);
            // IconUnder returns the nearest icon however far off it is, so this limit is what ties
            // it to the bot: an icon 3 units away would be found, then fail here.
            EXPECT_LT(engine::Vector2::Distance(icon->anchoredPosition, at), 1.f) << "bot " << id;
        }
    }
    run.Hold({"W"}, 1.5f);
    run.Run("wait 0.5");
    {
        engine::DeviceScope scope(run.driver.Current());
        hud::MiniMap* map = run.Controller()->minimap.Get();
        engine::Vector3 after = run.LocalHub()->GetTransform().Position();
        // Without a real walk, the checks below would also pass for a map that never follows the
        // player.
        ASSERT_GT(engine::Vector3::Distance(before, after), 1.f) << "the player walked";
        engine::Vector3 rig = map->GetTransform().Position();
        EXPECT_NEAR(rig.x, after.x, 0.1f);
        EXPECT_NEAR(rig.z, after.z, 0.1f);
        // The magnitude is the offset in any direction: (1, 1) gives about 1.41 and passes, (2, 0)
        // fails.
        EXPECT_LT(map->PlayerIcon->Rect().anchoredPosition.Magnitude(), 2.f) << "the arrow stays in the middle";
        // The bots stood still, so their icons moved across the map by the player's walk.
        engine::Vector2 bot = OnMap(*map, run.Hub(1)->GetTransform().Position());
        engine::RectTransform* icon = IconUnder(*map->MMUIRoot, bot);
        ASSERT_NE(icon, nullptr);
        EXPECT_LT(engine::Vector2::Distance(icon->anchoredPosition, bot), 1.f);
    }
}

TEST(HudMap, ALayoutEditedAndSavedIsThereAfterARestart) {
    MatchRun run;
    ASSERT_TRUE(run.Start("CanyonMaze", "DeathMatch"));
    run.StillBots();
    // The camera-view button's group stands for a movable control of the HUD.
    auto movable = [&run]() -> engine::RectTransform* {
        engine::DeviceScope scope(run.driver.Current());
        auto* menu = frontend::MainMenuManager::Instance.Get().Get();
        // Any missing link on the way makes the lambda return null, so the test stops at its
        // assertion and not on a bad pointer.
        engine::Button* view = menu && menu->inGamePlayui ? menu->inGamePlayui->cameraChangeButton.Get() : nullptr;
        engine::SceneObject* group = view ? view->Object().Parent() : nullptr;
        return group ? group->GetComponent<engine::RectTransform>() : nullptr;
    };
    engine::Ref<engine::RectTransform> control = movable();
    ASSERT_TRUE(control);
    engine::Vector2 scenePlace;
    {
        engine::DeviceScope scope(run.driver.Current());
        // Read before the editor opens, to compare with where the editor's copy starts.
        scenePlace = control->Position();
        // A match of its own has no menu, so no settings screen to come in by: the editor opens
        // directly (the menu's way in is played in the settings scenario).
        auto* menu = frontend::MainMenuManager::Instance.Get().Get();
        ASSERT_TRUE(menu->customHudPanel);
        menu->customHudPanel->Object().SetActive(true);
    }
    run.Run("wait 0.1");
    {
        engine::DeviceScope scope(run.driver.Current());
        hud::CustomHUDObjectController* copy = nullptr;
        for (auto* c : engine::FindObjectsOfType<hud::CustomHUDObjectController>())
            if (c->elementName == "Camera") copy = c;
        ASSERT_NE(copy, nullptr) << "the editor has a copy of the camera button";
        auto& rt = *copy->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(rt.Position().x, scenePlace.x, 0.5f) << "the copy starts where the control is";
        // At a scale of 0 the control would have no size left to see or press.
        EXPECT_GT(copy->scaleSlider->minValue, 0);
        // Press and drag share one event at (300, 300), so the control is expected at that very
        // point and not at an offset from its old place.
        engine::PointerEventData drag;
        drag.position = {300, 300};
        copy->OnPointerDown(drag);
        copy->OnDrag(drag);
        copy->scaleSlider->SetValue(1.25f);
    }
    run.Run("tap Done");
    run.Run("wait 1");
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_NEAR(control->Position().x, 300, 0.5f) << "the real control took the edit";
        EXPECT_FLOAT_EQ(control->GetTransform().LocalScale().x, 1.25f);
    }

    run.Run("restart");
    ASSERT_TRUE(run.Start("CanyonMaze", "DeathMatch"));
    // The new match brings its own HUD objects, so the control is looked up again; an edit seen on
    // it can only have come from what was stored.
    control = movable();
    ASSERT_TRUE(control);
    run.Run("wait 0.1");
    engine::DeviceScope scope(run.driver.Current());
    EXPECT_NEAR(control->Position().x, 300, 0.5f);
    EXPECT_NEAR(control->Position().y, 300, 0.5f);
    EXPECT_FLOAT_EQ(control->GetTransform().LocalScale().x, 1.25f);
}

// Makes pictures for a person to look at; the only thing asserted is that each match starts.
TEST(HudMap, Pictures) {
    const char* folder = std::getenv("QM_HUD_SHOTS");
    // GTEST_SKIP returns from the test, so `folder` is not null wherever a path is built from it
    // below.
    if (!folder) GTEST_SKIP() << "set QM_HUD_SHOTS to a folder for the HUD's pictures";
    // Three screen shapes: 4:3, 16:9 and 20:9. The size is set when the run is built, so each
    // shape gets its own match.
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}}) {
        MatchRun run(drive::Options{.width = w, .height = h});
        ASSERT_TRUE(run.Start("CanyonMaze", "DeathMatch"));
        run.StillBots();
        run.Run("wait 2");
        run.Hold({"W"}, 1);
        // Part of each file name, as in map_1024x768.png, so the shapes do not overwrite each
        // other's pictures.
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        run.Run("shot " + std::string(folder) + "/map_" + size + ".png");
        {
            engine::DeviceScope scope(run.driver.Current());
            frontend::MainMenuManager::Instance.Get()->customHudPanel->Object().SetActive(true);
        }
        run.Run("wait 0.1");
        {
            engine::DeviceScope scope(run.driver.Current());
            engine::PointerEventData press;
            // Presses whichever copy is found first, with no drag after it, so the picture shows
            // the editor with a control pressed but not moved.
            engine::FindObjectOfType<hud::CustomHUDObjectController>()->OnPointerDown(press);
        }
        run.Run("wait 0.1");
        run.Run("shot " + std::string(folder) + "/editor_" + size + ".png");
        run.Run("tap Done");
        {
            engine::DeviceScope scope(run.driver.Current());
            // Done has been tapped by now, so the last picture is of the match with the map's size
            // toggled, not of the editor.
            run.Controller()->minimap->ToggleSize();
        }
        run.Run("wait 2.5");
        run.Run("shot " + std::string(folder) + "/world_" + size + ".png");
    }
}

}  // namespace hud_map_test
