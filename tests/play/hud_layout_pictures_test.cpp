// The match's screens at 4:3, 16:9 and 20:9: the HUD in play, the death screen and the scoreboard.
// Across every canvas that draws (the HUD, the minimap, the player's crosshair and indicators)
// no two visible texts or buttons overlap unless one lies on the other (a label on its button, a
// count on its icon), no text is wider or taller than its box, and every visible widget lies wholly
// on the screen. With QM_HUD_SHOTS naming a folder the screens are also written as pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/virtual_controls.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/scoreboard_panel.h"
#include "match_fixture.h"

namespace hud_layout_pictures_test {

namespace {

using play::MatchRun;

constexpr int kMe = MatchRun::kLocalId;
constexpr float kSlack = 0.5f;  ///< screen pixels of rounding allowed at an edge

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - kSlack && b.x < a.xMax() - kSlack && a.y < b.yMax() - kSlack && b.y < a.yMax() - kSlack;
}
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.f, std::min(a.xMax(), b.xMax()) - x), std::max(0.f, std::min(a.yMax(), b.yMax()) - y)};
}
std::string PathOf(const engine::SceneObject& o) {
    std::string p = o.Name();
    for (const engine::SceneObject* q = o.Parent(); q; q = q->Parent()) p = q->Name() + "/" + p;
    return p;
}
bool IsBelow(const engine::SceneObject& o, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* q = o.Parent(); q; q = q->Parent())
        if (q == &ancestor) return true;
    return false;
}

/// A text or a button a player can see, with the rectangle it really covers.
struct Box {
    const engine::SceneObject* object;
    engine::Rect rect;
    std::string what;
};

/// Where a text's glyphs lie inside its rectangle: its lines, placed as it is aligned.
engine::Rect InkOf(engine::Text& text, const engine::Rect& box) {
    if (text.resizeTextForBestFit) return box;
    const engine::Vector2 size = text.Rect().Size();
    const float scale = size.x > 0 ? box.width / size.x : 1;
    const engine::Vector2 preferred = text.PreferredSize();
    float w = preferred.x * scale, h = preferred.y * scale;
    if (text.horizontalOverflow == engine::Text::HorizontalWrap::Wrap) w = std::min(w, box.width);
    if (text.verticalOverflow == engine::Text::VerticalWrap::Truncate) h = std::min(h, box.height);
    // Screen y grows upward: an upper-aligned text hangs from the top of its box.
    const engine::Vector2 at = engine::AnchorFraction(text.alignment);
    return {box.x + (box.width - w) * at.x, box.y + (box.height - h) * (1 - at.y), w, h};
}

/// Every fault of layout on the screen now.
std::vector<std::string> LayoutFaults(float width, float height) {
    engine::UiSystem& ui = engine::UiSystem::Ensure();
    ui.Layout();
    ui.DrawList();  // the texts count their lines when drawn
    std::vector<std::string> faults;
    std::vector<Box> boxes;
    for (const engine::UiItem& item : ui.Collect()) {
        engine::Graphic& g = *item.graphic;
        if (!item.drawn || item.alpha * g.color.a < 0.05f) continue;  // hit areas and faded parts
        engine::Rect r = g.Rect().ScreenBounds();
        if (item.clip.width > 0) r = Intersection(r, item.clip);
        if (r.width <= 0 || r.height <= 0) continue;
        // Wholly off the screen is put away on purpose (a closed slider): not seen, not judged.
        if (r.xMax() <= 0 || r.yMax() <= 0 || r.x >= width || r.y >= height) continue;
        const engine::SceneObject& o = g.Object();
        auto* text = dynamic_cast<engine::Text*>(&g);
        if (text && text->PlainText().empty()) continue;
        // Backdrops as large as the screen or larger are layers, not widgets.
        if (!text && r.width >= width - 1 && r.height >= height - 1) continue;
        if (text) {
            const engine::Vector2 size = g.Rect().Size();
            const float line =
                engine::FontAtlas::Current().Metrics(text->fontSize, text->fontStyle).lineHeight * text->lineSpacing;
            if (!text->resizeTextForBestFit && text->LineCount() * line > size.y + 1)
                faults.push_back(PathOf(o) + ": \"" + text->text + "\" has " + std::to_string(text->LineCount()) +
                                 " lines in a box " + std::to_string(static_cast<int>(size.y)) + " high");
            if (!text->resizeTextForBestFit && text->LineCount() <= 1 && text->PreferredSize().x > size.x + 1 &&
                text->horizontalOverflow == engine::Text::HorizontalWrap::Wrap)
                faults.push_back(PathOf(o) + ": \"" + text->text + "\" is wider than its box");
            r = InkOf(*text, r);
            if (item.clip.width > 0) r = Intersection(r, item.clip);
        }
        // The closed consumable slider's tab is tucked under the right edge by design, like a
        // pull tab; what it shows (its arrow) must still lie on the screen.
        const bool edgeTab = o.Name() == "Arrow" && o.Parent() && o.Parent()->Name() == "ConsumableSlider";
        const bool inside =
            edgeTab || (r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= width + kSlack && r.yMax() <= height + kSlack);
        if (!inside)
            faults.push_back(PathOf(o) + " leaves the screen: " + std::to_string(int(r.x)) + "," +
                             std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
                             std::to_string(int(r.height)));
        const bool button = o.GetComponent<engine::Button>() || o.GetComponent<engine::VirtualButton>();
        if (text)
            boxes.push_back({&o, r, "\"" + text->PlainText() + "\""});
        else if (button)
            boxes.push_back({&o, r, "button"});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            if (a.object == b.object || IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object)) continue;
            if (Overlap(a.rect, b.rect))
                faults.push_back(PathOf(*a.object) + " " + a.what + " overlaps " + PathOf(*b.object) + " " + b.what);
        }
    return faults;
}

/// A screen's width and height, and the game mode.
using Shape = std::tuple<int, int, const char*>;

class HudLayout : public ::testing::TestWithParam<Shape> {
protected:
    HudLayout() : run(drive::Options{.width = std::get<0>(GetParam()), .height = std::get<1>(GetParam())}) {}

    /// Checks the screen and, with QM_HUD_SHOTS set, writes its picture.
    void Look(const std::string& what) {
        const auto [w, h, mode] = GetParam();
        if (const char* folder = std::getenv("QM_HUD_SHOTS"))
            run.Run("shot " + std::string(folder) + "/" + what + "-" + mode + "-" + std::to_string(w) + "x" +
                    std::to_string(h) + ".png");
        engine::DeviceScope scope(run.driver.Current());
        const std::vector<std::string> faults = LayoutFaults(static_cast<float>(w), static_cast<float>(h));
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << what << ":" << all;
    }
    bool BoardShown() {
        engine::DeviceScope scope(run.driver.Current());
        hud::ScoreboardPanel* board = frontend::MainMenuManager::Instance.Get()->scoreboardPanel.Get();
        return board && board->Object().ActiveInHierarchy();
    }

    MatchRun run;
};

TEST_P(HudLayout, TheHudTheDeathScreenAndTheScoreboardFitTheScreen) {
    const std::string mode = std::get<2>(GetParam());
    ASSERT_TRUE(run.Start("CanyonMaze", mode, 1, MatchRun::kBots));
    run.StillBots();
    ASSERT_TRUE(run.RunUntil([&] { return run.hud->freezePassed > 0; }, 20));
    run.Run("wait 3.5");  // the spawn shield
    // The local player's foes: every bot in a free-for-all, the other team's in team deathmatch.
    std::vector<int> foes;
    {
        const play::json local = run.Local();
        const play::json state = run.State();
        for (const auto& p : state["players"])
            if (!p["local"].get<bool>() && (mode != "TeamdeathMatch" || p["team"] != local["team"]))
                foes.push_back(p["id"].get<int>());
    }
    ASSERT_GE(foes.size(), 3u);

    // In play, hit from the right, with a kill's line in the kill feed (it stays a second), its
    // banner and its XP.
    ASSERT_TRUE(run.Kill(foes[0], kMe));
    {
        engine::DeviceScope scope(run.driver.Current());
        const engine::Transform& me = run.Hub(kMe)->GetTransform();
        run.Hub(foes[1])->GetTransform().SetPosition(me.Position() + me.Right() * 6);
    }
    run.Hit(kMe, foes[1], 30);
    run.Run("wait 0.5");
    Look("hud");

    ASSERT_TRUE(run.Kill(kMe, foes[2]));
    run.Run("wait 3");
    Look("death");

    {
        engine::DeviceScope scope(run.driver.Current());
        ASSERT_TRUE(run.hud->respawn) << "the respawn offered";
        run.hud->respawn();
    }
    run.Run("wait 1");
    run.RunOutTheClock();
    ASSERT_TRUE(run.RunUntil([&] { return BoardShown(); }, 3));
    // The rewards have come in; in team deathmatch the result screen has given way to the teams.
    run.Run(mode == "TeamdeathMatch" ? "wait 5" : "wait 2");
    Look("board");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLayout,
                         ::testing::Values(Shape{1024, 768, "DeathMatch"}, Shape{1280, 720, "DeathMatch"},
                                           Shape{1600, 720, "DeathMatch"}, Shape{1024, 768, "TeamdeathMatch"},
                                           Shape{1280, 720, "TeamdeathMatch"}, Shape{1600, 720, "TeamdeathMatch"}),
                         [](const auto& info) {
                             return std::string(std::get<2>(info.param)) + "_" +
                                    std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace

}  // namespace hud_layout_pictures_test
