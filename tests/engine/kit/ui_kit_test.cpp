/*
 * Builds UI kit widgets on a test device, lays them out at fixed screen sizes and checks geometry,
 * colours, input and draw batches. CheckLayout walks a tree of objects and collects faults as
 * strings, so that one run reports them together; one test feeds it a broken screen to show that
 * it does report. Bounds, line counts and colours depend on layout and drawing, so tests call
 * Show, or step frames, between changing a widget and measuring it. Pointer input goes through the
 * shared EventSystem.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/fixture.h"
#include "engine/kit/ui_demo.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/text/font.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_system.h"

namespace ui_kit_test {

using namespace engine;
using namespace engine::kit;
using enginetest::DeviceTest;
using enginetest::KitDemo;

namespace {

struct ScreenSize {
    int width, height;
    // Ends up in failure messages and in the picture file names, so it must stay usable as part of
    // a path.
    const char* name;
};
// The shapes run from narrow to wide: width over height is about 1.33, 1.78 and 2.22. Tests that
// need just one size use kSizes[1], the middle one.
constexpr ScreenSize kSizes[] = {{1024, 768, "4x3"}, {1280, 720, "16x9"}, {2400, 1080, "20x9"}};

constexpr float kSlack = 0.5f;  ///< screen pixels of rounding allowed at an edge

// The slack widens the outer rectangle on all four sides, so an edge that rounding pushes 0.4 px
// out still counts as inside, while 0.6 px does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}
// Here the slack works the other way: two rectangles collide only if they cut into each other by
// more than 0.5 px on both axes. If a ends at x = 100.4 and b starts at 100, the cut is 0.4 px and
// the two count as neighbours.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - kSlack && b.x < a.xMax() - kSlack && a.y < b.yMax() - kSlack && b.y < a.yMax() - kSlack;
}
/// A child that covers all of its parent (a backdrop, a shadow, an overlay, a label over a
/// button) is a layer on purpose, not a neighbour that collides.
bool IsLayer(const RectTransform& rt) {
    // Anchors at both corners stretch the child with its parent, and offsets of zero or outwards
    // mean that no side is inset. A stretched child inset by 8 units on the left has OffsetMin().x
    // = 8 and is still treated as a neighbour.
    return rt.anchorMin == Vector2{0, 0} && rt.anchorMax == Vector2{1, 1} && rt.OffsetMin().x <= 0 &&
           rt.OffsetMin().y <= 0 && rt.OffsetMax().x >= 0 && rt.OffsetMax().y >= 0;
}
// Climbs to the root and puts each ancestor in front, giving for example Root/Panel/Title, so that
// a fault points to one place in the tree.
std::string PathOf(const SceneObject& o) {
    std::string p = o.Name();
    for (const SceneObject* q = o.Parent(); q; q = q->Parent()) p = q->Name() + "/" + p;
    return p;
}

/// Every fault of layout below `o`: overlapping siblings, widgets off the screen or outside the
/// mask that clips them, labels that overflow their rectangle or their parent.
void CheckLayout(const SceneObject& o, const Rect& screen, Rect clip, std::vector<std::string>& faults) {
    UiSystem::Ensure().DrawList();  // the texts count their lines when drawn
    // The object passed in must have a RectTransform, as the pointer is used unchecked. The
    // recursion keeps to this by gathering only children that have one.
    const auto* rt = o.GetComponent<RectTransform>();
    Rect box = rt->ScreenBounds();
    if (!Inside(box, screen)) faults.push_back(PathOf(o) + " leaves the screen");
    // A clip of zero width stands for no mask, which is what the tests pass in at the top.
    if (clip.width > 0 && !Inside(box, clip)) faults.push_back(PathOf(o) + " is cut off by its mask");
    if (auto* text = o.GetComponent<Text>(); text && !text->text.empty()) {
        Vector2 size = rt->Size();
        // Height is judged by lines times line height. Three lines of 20 units need 60: a box 58
        // high is a fault, one 59 high just passes through the allowance of 1.
        float line = FontAtlas::Current().Metrics(text->fontSize, text->fontStyle).lineHeight * text->lineSpacing;
        if (text->LineCount() * line > size.y + 1)
            faults.push_back(PathOf(o) + ": \"" + text->text + "\" has " + std::to_string(text->LineCount()) +
                             " lines of room " + std::to_string(size.y));
        // The preferred width is compared only for text on a single line; wrapped text is covered
        // by the height check above.
        if (text->LineCount() <= 1 && text->PreferredSize().x > size.x + 1)
            faults.push_back(PathOf(o) + ": \"" + text->text + "\" is wider than its box");
        if (auto* parent = rt->ParentRect(); parent && !Inside(box, parent->ScreenBounds()))
            faults.push_back(PathOf(o) + ": label spills out of its parent");
    }
    // The mask's own box has been checked against the outer clip by now; its children are held
    // against this box instead. clip is passed by value, so siblings of the mask keep the outer
    // one.
    if (o.GetComponent<RectMask2D>()) clip = box;
    std::vector<const SceneObject*> kids;
    // Inactive children are skipped with all that lies below them, so the page of a closed tab
    // needs a call of its own once it is shown.
    for (auto& c : o.Children())
        if (c->ActiveInHierarchy() && c->GetComponent<RectTransform>()) kids.push_back(c.get());
    // Each pair of siblings is compared once, since j starts after i. Widgets under different
    // parents are not compared with each other.
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const auto& a = *kids[i]->GetComponent<RectTransform>();
        for (std::size_t j = i + 1; j < kids.size(); ++j) {
            const auto& b = *kids[j]->GetComponent<RectTransform>();
            if (IsLayer(a) || IsLayer(b)) continue;
            if (Overlap(a.ScreenBounds(), b.ScreenBounds()))
                faults.push_back(PathOf(*kids[i]) + " overlaps " + kids[j]->Name());
        }
        CheckLayout(*kids[i], screen, clip, faults);
    }
}

class KitTest : public DeviceTest {
protected:
    /// Lays the screen out at that size and draws it, so that the texts know their lines.
    void Show(const ScreenSize& s) {
        Screen::SetSize(s.width, s.height);
        Frame();
        Frame();
        UiSystem::Ensure().DrawList();
    }
    // Reads the colour with the button's state already worked in, which is what the tests compare
    // with the theme's state colours.
    Color Shown(const ButtonParts& b) { return b.background->FinalColor(); }
    // Ten frames let a change of button state reach its end colour; a fade that lasted longer
    // would fail the colour checks.
    void Settle() {
        for (int i = 0; i < 10; ++i) Frame();
    }
    // Filled by BuildKitDemo in the tests that need the whole demo. The others leave it alone and
    // build a small screen of their own.
    KitDemo demo_;
};

// Compares all four channels, alpha included. The tolerance of 0.01 is about 2.5 steps of an 8 bit
// channel, enough for rounding but not for a different state colour.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f &&
           std::fabs(a.a - b.a) < 0.01f;
}

}  // namespace

TEST_F(KitTest, DemoFitsEveryScreenShapeWithoutOverlapOrClipping) {
    BuildKitDemo(demo_);
    for (const ScreenSize& s : kSizes) {
        Show(s);
        std::vector<std::string> faults;
        CheckLayout(*demo_.screen.object, {0, 0, float(s.width), float(s.height)}, {}, faults);
        // The other tab's page too.
        demo_.tabs.Show(1);
        Frame();
        // Starts at the page's parent, so that the page is also checked as a child of the area
        // that holds it.
        CheckLayout(*demo_.tabs.tabs[1].page->Object().Parent(), {0, 0, float(s.width), float(s.height)}, {}, faults);
        // Back to the first tab, so that the next screen size starts from the same state.
        demo_.tabs.Show(0);
        Frame();
        std::string all;
        // Joined into one text, so that a failing size lists all its faults at once.
        for (auto& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << s.name << ":" << all;
        // The layout really fills the shape: the panel grows with the width, the column keeps its size.
        Rect panel = RectOf(*demo_.missions.root).ScreenBounds();
        // The panel has to be wider than 307.2 px on the 1024 screen and wider than 720 px on the
        // 2400 one.
        EXPECT_GT(panel.width, 0.3f * s.width) << s.name;
        EXPECT_EQ(demo_.missions.content->Object().Children().size(), 5u);
    }
}

TEST_F(KitTest, TheLayoutCheckCatchesCollisionsAndOverflow) {
    // A check that passes everything proves nothing: two buttons side by side on one spot, and a
    // caption too long for its row, must both be reported.
    UiScreen screen = kit::Screen("Broken");
    ButtonParts a = kit::Button(*screen.root, "ONE"), b = kit::Button(*screen.root, "TWO");
    // TWO is centred 40 units right of the middle of its parent, close enough to cut into ONE,
    // which keeps the place the kit gives it.
    Place(RectOf(*b.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {200, 52});
    // A box 60 wide is too narrow for this caption at size 19, and the single word has no space at
    // which it could wrap.
    auto& narrow = Place(Node(*screen.root, "Narrow"), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {60, 20});
    Label(narrow, "Unbreakablecaption", 19, Color::White());
    Show(kSizes[1]);
    std::vector<std::string> faults;
    CheckLayout(*screen.object, {0, 0, 1280, 720}, {}, faults);
    // Searches for a part of the message, because each fault carries the path of its object in
    // front.
    auto has = [&](const std::string& what) {
        for (auto& f : faults)
            if (f.find(what) != std::string::npos) return true;
        return false;
    };
    // The path of the first sibling ends in its own name and the name of the second follows, so
    // this also relies on the buttons being compared in the order they were created.
    EXPECT_TRUE(has("ONE overlaps TWO"));
    EXPECT_TRUE(has("Unbreakablecaption"));
    (void)a;
}

TEST_F(KitTest, ALabelLongerThanItsButtonShrinksOntoOneLineInsideIt) {
    UiScreen screen = kit::Screen("Shop");
    ButtonParts b = kit::Button(*screen.root, "OK", ButtonStyle::Primary, Icon::Play);
    kit::Size(RectOf(*b.root), 160, UiTheme::Current().buttonHeight);
    b.label->text = "A CAPTION TRANSLATED AT LENGTH";  // as a translation arrives after the build
    Show(kSizes[1]);
    // The second half of the test measures against this same rectangle, since only the caption
    // changes there.
    const Rect button = RectOf(*b.root).ScreenBounds();
    EXPECT_TRUE(Inside(RectOf(b.label->Object()).ScreenBounds(), button));
    EXPECT_TRUE(Inside(RectOf(b.icon->Object()).ScreenBounds(), button));
    EXPECT_FALSE(Overlap(RectOf(b.icon->Object()).ScreenBounds(), RectOf(b.label->Object()).ScreenBounds()));
    EXPECT_EQ(b.label->LineCount(), 1);
    // One line at a smaller size than the theme's shows that the text was shrunk rather than
    // wrapped.
    EXPECT_LT(b.label->CachedFontSize(), UiTheme::Current().bodySize);

    // A short label keeps its size and its place in the middle.
    b.label->text = "OK";
    Show(kSizes[1]);
    EXPECT_EQ(b.label->CachedFontSize(), UiTheme::Current().bodySize);
    // The icon and the label are centred as a group: the middle between the icon's left edge and
    // the label's right edge must meet the button's centre. An icon starting at 600 and a label
    // ending at 680 give 640.
    const float left = RectOf(b.icon->Object()).ScreenBounds().x;
    const float right = RectOf(b.label->Object()).ScreenBounds().xMax();
    EXPECT_NEAR((left + right) / 2, button.Center().x, 1);
}

TEST_F(KitTest, ButtonsShowHoverAndPressThroughTheEventSystem) {
    UiScreen screen = kit::Screen("Menu");
    const UiTheme& t = UiTheme::Current();
    struct Case {
        ButtonStyle style;
        Color base;
    } cases[] = {{ButtonStyle::Primary, t.accent}, {ButtonStyle::Danger, t.danger}};
    Show(kSizes[1]);
    for (const Case& c : cases) {
        ButtonParts b = kit::Button(*screen.root, "GO", c.style);
        // The expected colours are derived from the theme's base colour, so a new palette needs no
        // change here.
        ColorBlock states = t.States(c.base);
        // The button is built after Show, so these frames also lay it out before its centre is
        // read below.
        Settle();
        Vector2 at = RectOf(*b.root).ScreenCenter();
        EXPECT_TRUE(Near(Shown(b), states.normalColor));
        EventSystem::Current().PointerMove(at);
        Settle();
        EXPECT_TRUE(Near(Shown(b), states.highlightedColor));
        EventSystem::Current().PointerDown(at);
        Settle();
        EXPECT_TRUE(Near(Shown(b), states.pressedColor));
        EventSystem::Current().PointerUp(at);
        // The pointer has to leave as well as let go: left on the button, it would keep it
        // highlighted and not normal.
        EventSystem::Current().PointerMove({1, 1});
        Settle();
        EXPECT_TRUE(Near(Shown(b), states.normalColor));
        b.button->interactable = false;
        Settle();
        EXPECT_TRUE(Near(Shown(b), states.disabledColor));
        // The states read apart: hover lighter, press darker than the resting colour.
        auto lum = [](Color x) { return x.r + x.g + x.b; };
        EXPECT_GT(lum(states.highlightedColor), lum(states.normalColor));
        EXPECT_LT(lum(states.pressedColor), lum(states.normalColor));
        // The next case builds its button in the same default place, where this one would lie on
        // the same spot and confuse hover and press.
        Destroy(b.root);
        Frame();
    }
}

TEST_F(KitTest, PopupBlocksPressesBelowAndItsButtonsCloseIt) {
    BuildKitDemo(demo_);
    int played = 0;
    // The counter proves whether the click listener ran, which the return value of Press alone
    // would not.
    demo_.actions[0].button->onClick.Add([&] { ++played; });
    Show(kSizes[1]);
    EventSystem& events = EventSystem::Current();
    EXPECT_FALSE(events.IsPressable(*demo_.actions[0].root));
    EXPECT_FALSE(events.Press(*demo_.actions[0].root));
    // Tries the second route as well: Press names a widget, while Tap aims at a point of the
    // screen, where the popup lies on top.
    events.Tap(RectOf(*demo_.actions[0].root).ScreenCenter());
    Frame();
    EXPECT_EQ(played, 0);

    ASSERT_TRUE(events.Press(*demo_.popup.buttons[1].root));  // CLAIM
    Frame();
    Frame();
    EXPECT_EQ(demo_.claimed, 1);
    // The popup is looked up by its title; finding nothing shows that claiming also removed it.
    EXPECT_EQ(events.FindWidget("Daily supply crate"), nullptr);
    ASSERT_TRUE(events.Press(*demo_.actions[0].root));
    EXPECT_EQ(played, 1);

    // A second popup's other button closes it without claiming.
    PopupParts again = Popup(*demo_.screen.root, "Again", "Once more.", {{"LATER"}, {"CLAIM"}});
    Frame();
    EXPECT_FALSE(events.IsPressable(*demo_.actions[0].root));
    ASSERT_TRUE(events.Press(*again.buttons[0].root));
    Frame();
    EXPECT_TRUE(events.IsPressable(*demo_.actions[0].root));
}

TEST_F(KitTest, TabsShowOnePageEach) {
    BuildKitDemo(demo_);
    // The popup would block the press on the tab below.
    Destroy(demo_.popup.root);
    Show(kSizes[1]);
    auto pageShown = [&](int i) { return demo_.tabs.tabs[i].page->Object().ActiveInHierarchy(); };
    EXPECT_EQ(demo_.tabs.Current(), 0);
    EXPECT_TRUE(pageShown(0));
    EXPECT_FALSE(pageShown(1));
    ASSERT_TRUE(EventSystem::Current().Press(*demo_.tabs.tabs[1].root));
    Frame();
    EXPECT_EQ(demo_.tabs.Current(), 1);
    EXPECT_FALSE(pageShown(0));
    EXPECT_TRUE(pageShown(1));
    EXPECT_EQ(demo_.tabs.tabs[1].label->color, UiTheme::Current().accentText);
}

TEST_F(KitTest, BarFillFollowsItsValue) {
    UiScreen screen = kit::Screen("Hud");
    auto& slot = Place(Node(*screen.root, "Slot"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 60});
    BarParts bar = Bar(slot, UiTheme::Current().danger, "HEALTH");
    Show(kSizes[1]);
    // Track and fill are both measured in screen pixels, so their ratio holds whatever the scale
    // of the canvas.
    float track = bar.track->Rect().ScreenBounds().width;
    // The value 1.5 must stop at a full track and not run past it. On a track of 400 px, 0.25
    // gives 100 and 1.5 gives 400.
    for (float v : {0.f, 0.25f, 1.f, 1.5f}) {
        bar.SetValue(v);
        Frame();
        // At zero the fill may be switched off instead of drawn without width; it then counts as 0
        // and its rectangle is not read.
        float shown = bar.fill->IsActiveAndEnabled() ? bar.fill->Rect().ScreenBounds().width : 0;
        EXPECT_NEAR(shown, track * std::min(v, 1.f), 0.5f) << v;
    }
}

TEST_F(KitTest, DemoImagesAndTextDrawInAHandfulOfBatches) {
    BuildKitDemo(demo_);
    Show(kSizes[1]);
    const UiDrawList& list = UiSystem::Ensure().DrawList();
    std::shared_ptr<Texture> atlas = UiSprites::Current().atlas;
    int images = 0, graphics = 0;
    for (const UiItem& item : UiSystem::Ensure().Collect()) {
        ++graphics;
        // Sharing one texture is what lets images join a batch, so the check names the image that
        // breaks this. Other graphics are only counted.
        if (auto* img = dynamic_cast<Image*>(item.graphic)) {
            EXPECT_TRUE(img->sprite && img->sprite->texture == atlas)
                << PathOf(img->Object()) << " is not from the atlas";
            ++images;
        }
    }
    // Gives the batch limit below its meaning: few batches prove nothing unless there are many
    // images to join.
    EXPECT_GT(images, 40);
    EXPECT_LE(list.batches.size(), 10u) << "of " << graphics << " graphics";
    // Batching moves only what nothing overlaps: the popup's dim still draws over the PLAY button.
    auto firstDrawn = [&](Color c) {
        // Walks the indices and not the vertices, because the indices hold the drawing order. A
        // colour that is never drawn gives the index count.
        for (std::size_t i = 0; i < list.indices.size(); ++i)
            if (Near(list.vertices[list.indices[i]].color, c)) return i;
        return list.indices.size();
    };
    std::size_t play = firstDrawn(UiTheme::Current().accent), dim = firstDrawn(UiTheme::Current().dim);
    // A dim that was not found would equal the index count and let the next check pass for
    // nothing. A missing accent needs no such guard, as it fails that check by itself.
    ASSERT_LT(dim, list.indices.size());
    EXPECT_LT(play, dim);
}

TEST_F(KitTest, SpritesAreDrawnAtTwiceTheDensityAndSliceAtCanvasSize) {
    const UiSprites& s = UiSprites::Current();
    for (auto* sprite : {&s.panel, &s.button, &s.pill, &s.shadow, &s.tick}) {
        ASSERT_TRUE(*sprite);
        EXPECT_EQ((*sprite)->texture, s.atlas);
        EXPECT_EQ((*sprite)->pixelsPerUnit, 200);
    }
    // A panel's corner keeps the theme's radius in canvas units, whatever its pixel count.
    UiScreen screen = kit::Screen("Panels");
    PanelParts p = Panel(*screen.root);
    Place(RectOf(*p.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 200});
    Show(kSizes[1]);
    UiMeshBuilder mesh;
    p.body->Populate(mesh, 1);
    // Nine slices of four vertices make 36. Vertices 0 and 2 are opposite corners of the first
    // slice, so their distance in x is the width of the drawn border.
    ASSERT_EQ(mesh.vertices.size(), 36u);
    // The border is stored in pixels at two per canvas unit, hence the halving: a border of 24 px
    // has to come out 12 units wide.
    EXPECT_NEAR(mesh.vertices[2].position.x - mesh.vertices[0].position.x, s.panel->border.x / 2, 1e-3f);
    // The corner of the picture is clear and its middle opaque.
    Rect r = s.button->rect;
    EXPECT_LT(s.atlas->GetPixel(int(r.x), int(r.y)).a, 0.1f);
    EXPECT_GT(s.atlas->GetPixel(int(r.x + r.width / 2), int(r.y + r.height / 2)).a, 0.99f);
}

TEST_F(KitTest, PicturesOfTheDemoAtEachShape) {
    BuildKitDemo(demo_);
    // With this variable set the pictures stay in the temporary folder to be looked at; otherwise
    // the folder is removed at the end.
    const char* keep = std::getenv("QM_KEEP_PICTURES");
    auto folder = std::filesystem::temp_directory_path() / "qm_kit_pictures";
    std::filesystem::create_directories(folder);
    for (const ScreenSize& s : kSizes) {
        GraphicsResult r = RenderService::Current().StartOffscreen(s.width, s.height);
        // Without a graphics context there is nothing to capture, so the test is skipped and not
        // failed.
        if (!r) GTEST_SKIP() << "no OpenGL ES 3 context here: " << r.error;
        Show(s);
        auto file = folder / (std::string("kit_demo_") + s.name + ".png");
        ASSERT_TRUE(Screenshot::Capture(file));
        // Only rules out an empty or stunted file; the colours are checked in the last picture
        // alone.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }
    // And the menu itself once the popup is gone.
    ASSERT_TRUE(EventSystem::Current().Press(*demo_.popup.buttons[0].root));
    Frame();
    Frame();
    Texture picture;
    ASSERT_TRUE(Screenshot::CaptureTexture(picture));
    // The loop ended on the 2400 x 1080 size, which is why this name says 20x9.
    Screenshot::WritePng(picture, folder / "kit_demo_menu_20x9.png");
    // The primary button shows the accent where the popup's dim no longer covers it.
    Vector2 play = RectOf(*demo_.actions[0].root).ScreenCenter();
    // Sampled 100 px left of the centre, to hit the button's background and not its caption.
    Color c = picture.GetPixel(int(play.x) - 100, int(play.y));
    Color accent = UiTheme::Current().accent;
    EXPECT_NEAR(c.r, accent.r, 0.05f);
    EXPECT_NEAR(c.g, accent.g, 0.05f);
    // A failed ASSERT above returns before this line, so the pictures of a broken run stay as
    // well.
    if (!keep) std::filesystem::remove_all(folder);
}

}  // namespace ui_kit_test
