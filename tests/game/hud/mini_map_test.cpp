/*
 * Checks how the map turns world positions into places on a canvas, and how its zoom, its layout
 * and its icons behave over time. The fixture wires a camera rig, two map roots and a player by
 * hand, then switches the rig on. From there a test moves the player or an item, runs frames and
 * reads back the rig or the icon. The switch to the world map is a flag of the class, not of one
 * map, so tests that set it put it back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fixture.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/mini_map.h"

namespace mini_map_test {

using namespace engine;
using hud::MiniMap;
using hud::MiniMapItem;
using hud::MiniMapUtils;

namespace {

/// A match's map: a rig over the origin whose camera looks down on 40 x 40 units, and a canvas
/// with the map's two roots (200 x 200) and the player's arrow.
class MiniMapTest : public enginetest::DeviceTest {
protected:
    // Objects that read their fields on being enabled are created inactive, wired, and switched on
    // last. The order matters for the rig and for the remote items further down.
    MiniMapTest() {
        Screen::SetSize(1280, 720);
        auto& canvasObject = SceneObject::Create("MapCanvas");
        canvasObject.AddComponent<Canvas>();
        // The reference resolution equals the screen size, so the canvas is not scaled and the
        // expected positions can be given in plain canvas units.
        canvasObject.AddComponent<CanvasScaler>().referenceResolution = {1280, 720};
        mapRoot = &Root(canvasObject, "MapUIRoot");
        itemRoot = &Root(canvasObject, "MapUIItemRoot");
        auto& arrow = SceneObject::Create("PlayerIcon", &mapRoot->GetTransform());
        RectOf(arrow).sizeDelta = {20, 20};
        auto& arrowImage = arrow.AddComponent<Image>();

        player = &SceneObject::Create("Player");
        auto& rigObject = SceneObject::Create("MiniMap");
        rigObject.SetActive(false);
        auto& eye = SceneObject::Create("MapCamera", &rigObject.GetTransform());
        // Pitched by 90 degrees, the camera looks straight down, and with the rig unturned the
        // world's z axis points up on the map.
        eye.GetTransform().SetLocalEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<Camera>();
        camera->orthographic = true;
        camera->targetTexture = std::make_shared<RenderTexture>(64, 64);  // square, as the map's picture
        map = &rigObject.AddComponent<MiniMap>();
        map->MMCamera = camera;
        map->MMUIRoot = mapRoot;
        map->MItemUIRoot = itemRoot;
        map->PlayerIcon = &arrowImage;
        map->height = 20;  // overridden by a saved height
        rigObject.SetActive(true);
        // The target is handed over after the rig is enabled, together with the flag that tells
        // the map it has a player to follow.
        map->m_Target = &player->GetTransform();
        map->targetPlayerAvailable = true;
    }

    // Both roots get the same size, so a point falls on the same place in either of them.
    static RectTransform& Root(SceneObject& canvas, const char* name) {
        auto& o = SceneObject::Create(name, &canvas.GetTransform());
        auto& rt = RectOf(o);
        rt.sizeDelta = {200, 200};
        return rt;
    }

    /// An icon template as the content makes it.
    SceneObject& IconTemplate() {
        auto& o = SceneObject::Create("IconTemplate");
        // The template stays inactive, so that it does not act as an icon itself.
        o.SetActive(false);
        RectOf(o).sizeDelta = {20, 20};
        auto& image = o.AddComponent<Image>();
        o.AddComponent<hud::MiniMapIconItem>().TargetGrapihc = &image;
        return o;
    }

    /// A remote player carrying a map item with a normal and a death sprite.
    MiniMapItem& Remote(Vector3 at) {
        auto& o = SceneObject::Create("Remote");
        o.GetTransform().SetPosition(at);
        // Adding the item to an inactive object leaves time to set the template, sprites and size
        // before it is enabled.
        o.SetActive(false);
        auto& item = o.AddComponent<MiniMapItem>();
        item.GraphicPrefab = &IconTemplate();
        item.Icon = std::make_shared<Sprite>();
        item.DeathIcon = std::make_shared<Sprite>();
        item.Size = 14;
        o.SetActive(true);
        return item;
    }

    // Gives the first child of the map's root that carries an icon component, whichever item it
    // belongs to. Tests using it therefore keep a single item on the map. Null means that no icon
    // is there.
    static RectTransform* IconOf(MiniMapItem& item) {
        for (int i = 0; i < MiniMap::MapUIRoot.Get()->GetTransform().ChildCount(); ++i) {
            SceneObject& child = MiniMap::MapUIRoot.Get()->GetTransform().GetChild(i).Object();
            if (child.GetComponent<hud::MiniMapIconItem>()) return child.GetComponent<RectTransform>();
        }
        return nullptr;
    }

    RectTransform* mapRoot = nullptr;
    RectTransform* itemRoot = nullptr;
    SceneObject* player = nullptr;
    Camera* camera = nullptr;
    MiniMap* map = nullptr;
};

}  // namespace

// Each axis is the viewport value less one half, times the size of the rectangle. For 0.25 and
// 0.75 on 200 x 100 this gives -0.25 x 200 = -50 and 0.25 x 100 = 25. The depth of 10 is dropped,
// and values outside 0 to 1 are not clamped.
TEST_F(MiniMapTest, AViewportPointLandsOnTheRectangleAroundItsCentre) {
    auto& o = SceneObject::Create("Root");
    auto& rect = RectOf(o);
    rect.sizeDelta = {200, 100};
    struct Case {
        Vector3 viewport;
        Vector2 expected;
    } cases[] = {
        {{0.5f, 0.5f, 10}, {0, 0}},        // the camera's centre is the rectangle's centre
        {{0, 0, 10}, {-100, -50}},         // lower-left corner
        {{1, 1, 10}, {100, 50}},           // upper-right corner
        {{0.25f, 0.75f, 10}, {-50, 25}},   // inside
        {{1.5f, -0.5f, 10}, {200, -100}},  // outside the view: outside the rectangle, for the mask to cut
    };
    for (const Case& c : cases) {
        Vector3 at = MiniMapUtils::CalculateMiniMapPosition(c.viewport, rect);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.viewport.x << "," << c.viewport.y;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.viewport.x << "," << c.viewport.y;
        EXPECT_FLOAT_EQ(at.z, 0);
    }
}

// One step is 3 units, and true raises the height. From 75 it goes to 78, then 81 is cut to 80,
// and the third step stays there. Downwards 6 would become 3 and is cut to 5.
TEST_F(MiniMapTest, ZoomStepsAreClampedSavedAndReachTheCamera) {
    map->height = 75;
    float expected[] = {78, 80, 80};
    for (float h : expected) {
        map->ChangeHeight(true);
        EXPECT_FLOAT_EQ(map->height, h);
        // The clamped value is what gets saved, not the raw sum.
        EXPECT_FLOAT_EQ(device_.Prefs().GetFloat("MinimapCameraHeight"), h);
    }
    map->height = 6;
    map->ChangeHeight(false);
    EXPECT_FLOAT_EQ(map->height, 5) << "never below the lowest height";
    // The camera takes over the height during a frame, not inside ChangeHeight.
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5) << "the zoom height is what the camera takes in";
}

// The current height of 40 and the saved 25 differ on purpose: coming back must read the saved
// one, not remember what was in use before the switch.
TEST_F(MiniMapTest, TheWorldMapAndBackRestoreTheSavedHeight) {
    map->height = 40;  // never saved
    device_.Prefs().SetFloat("MinimapCameraHeight", 25);
    bool shown = true;
    // Listeners get true for the small map and false for the world map.
    map->minimapSwitched.Add(map, [&shown](bool minimap) { shown = minimap; });
    map->ToggleSize();
    EXPECT_TRUE(MiniMap::isFullScreen.Get());
    EXPECT_FLOAT_EQ(map->height, map->maxHeight);
    EXPECT_FALSE(shown) << "the aim laser hides its crosshair under the world map";
    map->ToggleSize();
    EXPECT_FALSE(MiniMap::isFullScreen.Get());
    EXPECT_FLOAT_EQ(map->height, 25);
    EXPECT_TRUE(shown);
}

TEST_F(MiniMapTest, TheRigFollowsThePlayerAndJumpsAcrossNorth) {
    player->GetTransform().SetPosition({12, 1, -7});
    // The rig closes in on the player over many frames, so the position is read once it has
    // settled.
    for (int i = 0; i < 120; ++i) Frame();
    Vector3 rig = map->GetTransform().Position();
    EXPECT_NEAR(rig.x, 12, 0.01f);
    EXPECT_NEAR(rig.z, -7, 0.01f);
    // With the player at a height of 1 the sum is 80 + 2.5 + 2 = 84.5.
    EXPECT_NEAR(rig.y, 80 + 2.5f + 2, 0.01f) << "the highest height, half the lowest and twice the player's";
    EXPECT_NEAR(map->PlayerIcon->Rect().anchoredPosition.x, 0, 0.5f) << "the arrow sits at the map's centre";

    // From 350 to 10 degrees the rig jumps instead of turning back through 340.
    map->GetTransform().SetEulerAngles({0, 350, 0});
    player->GetTransform().SetEulerAngles({0, 10, 0});
    Frame();
    EXPECT_NEAR(map->GetTransform().EulerAngles().y, 10, 0.01f);
    // From 10 to 20 it blends.
    player->GetTransform().SetEulerAngles({0, 20, 0});
    Frame();
    float y = map->GetTransform().EulerAngles().y;
    // The bounds shut out both a rig that stood still at 10 and one that jumped straight to 20.
    EXPECT_GT(y, 10.5f);
    EXPECT_LT(y, 19.5f);

    // With the world map shown the rig stays where it was.
    MiniMap::isFullScreen = true;
    player->GetTransform().SetPosition({30, 1, 30});
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(map->GetTransform().Position().x, 12, 0.01f);
    MiniMap::isFullScreen = false;
}

TEST_F(MiniMapTest, LayoutBlendingStopsAfterItsTime) {
    map->FullMapSize = {600, 600};
    map->ToggleSize();
    // Long frames carry the blend past its end in a few steps; the size reached has to be above
    // the starting 200.
    for (int i = 0; i < 6; ++i) Frame(0.5f);
    float reached = mapRoot->sizeDelta.x;
    EXPECT_GT(reached, 200);
    // A size set by hand in the middle of nowhere: a blend still running would pull it away from
    // 300 in the next frame.
    mapRoot->sizeDelta = {300, 300};
    Frame();
    EXPECT_FLOAT_EQ(mapRoot->sizeDelta.x, 300) << "2 s after the switch the roots stay where they are";
    EXPECT_FLOAT_EQ(itemRoot->sizeDelta.x, reached) << "the item root blends alike";
    // Leaves the world map again, since the flag would otherwise outlive this map.
    map->ToggleSize();
}

TEST_F(MiniMapTest, AnIconFollowsItsObjectAndTakesTheDeathSprite) {
    // An orthographic size is half the height of the view, so 20 takes in 40 units.
    camera->orthographicSize = 20;
    MiniMapItem& item = Remote({10, 0, 0});
    Frame();
    RectTransform* icon = IconOf(item);
    ASSERT_NE(icon, nullptr);
    // The map shows 40 units on 200: 5 canvas units a unit, east to the right while facing north.
    EXPECT_NEAR(icon->anchoredPosition.x, 50, 0.5f);
    EXPECT_NEAR(icon->anchoredPosition.y, 0, 0.5f);
    // Eight units to the north at 5 canvas units each put the icon 40 above the centre.
    item.GetTransform().SetPosition({0, 0, 8});
    Frame();
    EXPECT_NEAR(icon->anchoredPosition.x, 0, 0.5f);
    EXPECT_NEAR(icon->anchoredPosition.y, 40, 0.5f);
    // Turning to face east puts the north-lying object on the left.
    player->GetTransform().SetEulerAngles({0, 90, 0});
    // Without smoothing the rig takes the new heading at once, so the icon's place can be checked
    // exactly after two frames instead of after a long blend.
    map->SmoothRotation = false;
    Frame();
    Frame();
    EXPECT_NEAR(icon->anchoredPosition.x, -40, 0.5f);

    auto* image = icon->GetComponent<Image>();
    // Death swaps the sprite and enlarges the icon from 14 to 24; the respawn below must undo
    // both, or the size would grow with each death.
    item.OnPlayerDied();
    EXPECT_EQ(image->sprite, item.DeathIcon);
    EXPECT_FLOAT_EQ(icon->sizeDelta.x, 24) << "10 larger while dead";
    item.HideItem();
    EXPECT_FALSE(icon->Object().ActiveSelf()) << "a hidden body leaves the map";
    item.OnPlayerRespawn();
    item.ShowItem();
    EXPECT_EQ(image->sprite, item.Icon);
    EXPECT_FLOAT_EQ(icon->sizeDelta.x, 14);

    item.SetIconColor(Color(0, 1, 1, 1));
    EXPECT_EQ(image->color, Color(0, 1, 1, 1));
    // The icon lives under the map's root and not under the item, so it has to be removed along
    // with it. The frame gives the destruction time to take effect.
    engine::Destroy(item.Object());
    Frame();
    EXPECT_EQ(IconOf(item), nullptr) << "the icon goes with its item";
}

// The item's object is still inactive when the hide is asked for, so there is no icon to switch
// off. The request has to be kept and carried out once the icon exists, within the six frames.
TEST_F(MiniMapTest, AnAsyncHideWaitsForTheIcon) {
    auto& o = SceneObject::Create("Bomb");
    o.SetActive(false);
    auto& item = o.AddComponent<MiniMapItem>();
    item.GraphicPrefab = &IconTemplate();
    item.HideItemAsync();  // before the icon exists
    o.SetActive(true);
    for (int i = 0; i < 6; ++i) Frame();
    RectTransform* icon = IconOf(item);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->Object().ActiveSelf());
}

}  // namespace mini_map_test
