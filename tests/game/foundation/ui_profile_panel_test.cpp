/*
 * Tests the player profile panel in a window that this code builds from UI kit parts, with avatar
 * pictures drawn at run time instead of loaded. BuildProfileWindow creates the hidden window and
 * wires its buttons to the panel; the fixture registers the sprites, creates the sprite and data
 * managers, and opens the window through Open. Tests then press buttons or call the panel, advance
 * the device clock past the animations, and check marks, scales, sprite reference counts and the
 * saved record. Two tests cover neighbouring components, a gun list and a text limit, and the last
 * one renders the open window at three screen shapes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/profile_panel.h"
#include "game/foundation/ui/sprite_manager.h"

namespace ui_profile_panel_test {

using namespace engine;
using namespace engine::kit;
using foundation::PlayerProfilePanel;
using foundation::SpriteManager;

namespace {

constexpr const char* kAvatarFont = "Material Design Icons";

// The path serves twice: as the key under which the picture is registered and as the name of the
// avatar's scene object.
struct AvatarLook {
    const char* path;
    char32_t icon;
    unsigned colour;
};
constexpr AvatarLook kAvatars[] = {
    {"Avatars/Rifleman", Icon::Crosshairs, 0x2f80ed},
    {"Avatars/Medic", Icon::Heart, 0xe5484d},
    {"Avatars/Guard", Icon::Shield, 0x3ecf7a},
    {"Avatars/Duelist", Icon::Sword, 0x9b51e0},
    {"Avatars/Ace", Icon::Star, 0xf2994a},
    {"Avatars/Champion", Icon::Trophy, 0xf7c948},
    {"Avatars/Jeweller", Icon::Diamond, 0x56ccf2},
    {"Avatars/Recruit", Icon::Account, 0x828fa3},
};

/// `top` drawn over `base` (same size), straight alpha.
void Over(Texture& base, const Texture& top) {
    // The loops run over the base's size, so the top texture must be at least as large.
    for (int y = 0; y < base.Height(); ++y) {
        for (int x = 0; x < base.Width(); ++x) {
            Color b = base.GetPixel(x, y), t = top.GetPixel(x, y);
            // With both alphas at 0.5 the result is 0.5 + 0.5 * 0.5 = 0.75, and the top colour
            // weighs 0.5 / 0.75, or two thirds, in the mix.
            float a = t.a + b.a * (1 - t.a);
            // Where both pixels are fully transparent there is no colour to mix, and dividing by
            // the zero alpha would give invalid values.
            if (a <= 0) continue;
            auto mix = [&](float tc, float bc) { return (tc * t.a + bc * b.a * (1 - t.a)) / a; };
            base.SetPixel(x, y, {mix(t.r, b.r), mix(t.g, b.g), mix(t.b, b.b), a});
        }
    }
    base.Apply();
}

/// A round badge of one colour with a white glyph: the avatar pictures.
std::shared_ptr<Sprite> AvatarPicture(const AvatarLook& look) {
    Color c = Color::Hex(look.colour);
    // A corner radius of 64 on a 128 square is half its side, which turns the rounded rectangle
    // into a circle.
    auto disc = RoundedRect(128, 128, 64, Darken(c, 0.15f), Lighten(c, 0.35f), 5);
    Over(*disc, *TextIcon(128, IconText(look.icon), {1, 1, 1, 0.95f}, kAvatarFont));
    return SpriteOf(disc);
}

/// The profile window as the menu shows it: a dimmed screen, a panel with a frame, the name entry
/// and its save button, and a row of avatars that scrolls sideways. The window starts hidden.
struct ProfileWindow {
    // The pointers refer to objects in the scene and stay null until the window is built. The
    // picture test relies on a null root to build it just once.
    SceneObject* root = nullptr;
    PlayerProfilePanel* panel = nullptr;
    InputFieldParts name;
    ButtonParts save;
    ButtonParts close;
    RectTransform* grid = nullptr;
    std::vector<SceneObject*> avatars;
};

// Builds from the outside in: dimmed root, panel, frame, close button, then a column holding the
// name row and the avatar view. The panel component is added last, once the parts it needs exist.
// With avatarCount 0 the grid stays empty and no avatar is preselected.
ProfileWindow BuildProfileWindow(RectTransform& screenRoot, int avatarCount) {
    const UiTheme& t = UiTheme::Current();
    ProfileWindow w;
    auto& root = Node(screenRoot, "ProfileWindow");
    w.root = &root.Object();
    AddImage(root.Object(), UiSprites::Current().solid, t.dim);
    PanelParts p = Panel(root, "PROFILE");
    const float width = 760, height = 380;
    Place(RectOf(*p.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {width, height});
    auto& frame = Node(RectOf(*p.root), "Frame");
    // The frame has no sprite yet; the panel puts it in on opening and takes it out on closing. It
    // covers the panel, so it must not catch presses meant for the controls.
    Image& border = AddImage(frame.Object(), nullptr, Color::White());
    border.type = Image::Type::Sliced;
    border.raycastTarget = false;

    w.close = IconButton(RectOf(*p.root), Icon::Close, ButtonStyle::Ghost);
    float button = t.buttonHeight - 8;
    Place(RectOf(*w.close.root), {1, 1}, {1, 1}, {1, 1}, {-t.spaceS, -t.spaceS}, {button, button});

    const float inner = width - 2 * t.spaceL;
    auto& form = Column(*p.content, "Form", t.spaceS);
    Size(FittedLabel(form, "PLAYER NAME", t.captionSize, t.textMuted, FontStyle::Bold).Rect(), inner,
         t.captionSize * 1.5f);
    auto& nameRow = Row(form, "Name Row", t.spaceM);
    w.name = kit::InputField(nameRow, "Type your name");
    w.name.field->characterLimit = 16;
    w.save = kit::Button(nameRow, "SAVE", ButtonStyle::Primary, Icon::Check);
    // The entry takes the width left over by the save button and the gap, so the button has to be
    // created before this line can measure it.
    Size(RectOf(*w.name.root), inner - t.spaceM - RectOf(*w.save.root).Size().x, t.fieldHeight);
    Size(nameRow, inner, t.buttonHeight);
    Size(Node(form, "Gap"), inner, t.spaceS);
    Size(FittedLabel(form, "CHOOSE AN AVATAR", t.captionSize, t.textMuted, FontStyle::Bold).Rect(), inner,
         t.captionSize * 1.5f);

    const float cell = 112;
    auto& view = Node(form, "Avatar View");
    // The view is one avatar high plus the grid's padding above and below.
    Size(view, inner, cell + 2 * t.spaceM);
    AddImage(view.Object(), UiSprites::Current().row, t.background);
    view.Object().AddComponent<RectMask2D>();
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    scroll.vertical = false;
    auto& grid = Row(view, "Avatar Grid", t.spaceM);
    // Anchored to the left edge over the full height of the view, with the pivot on the left, the
    // row grows to the right. The fitter below sets its width from the avatars it holds, which
    // gives the scroll view its range.
    Place(grid, {0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0});
    auto* line = grid.Object().GetComponent<HorizontalLayoutGroup>();
    line->padding = {t.spaceM, t.spaceM, t.spaceM, t.spaceM};
    grid.Object().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &grid;
    w.grid = &grid;

    // The root goes inactive before the panel is added, so the panel's fields can be set below
    // while the window is still hidden. Opening it is left to EnableInUI.
    root.Object().SetActive(false);
    PlayerProfilePanel* panel = &root.Object().AddComponent<PlayerProfilePanel>();
    w.panel = panel;
    for (int i = 0; i < avatarCount; ++i) {
        // Counts above eight start the list again: index 8 gives 8 % 8 = 0, the first avatar once
        // more.
        auto& avatar = Node(grid, kAvatars[i % std::size(kAvatars)].path);
        Size(avatar, cell, cell);
        Image& picture = AddImage(avatar.Object(), nullptr, Color::White());
        picture.preserveAspect = true;
        avatar.Object().AddComponent<engine::Button>().targetGraphic = &picture;
        // The mark must stay the avatar's first child, since MarkOn and the sprite checks reach it
        // with GetChild(0). It stands out 6 units on each side, 124 around a cell of 112, and lets
        // presses through to the avatar's button.
        auto& mark = Node(avatar, "Mark");
        mark.SetOffsetMin({-6, -6});
        mark.SetOffsetMax({6, 6});
        AddImage(mark.Object(), nullptr, Color::White()).raycastTarget = false;
        mark.Object().SetActive(false);
        // The handler keeps its own copy of this pointer, so each button reports its own avatar.
        SceneObject* o = &avatar.Object();
        avatar.Object().GetComponent<engine::Button>()->onClick.Add(panel,
                                                                    [panel, o] { panel->OnProfileSelected(*o); });
        w.avatars.push_back(o);
    }
    panel->playerNameInputField = w.name.field;
    panel->borderImage = &border;
    panel->avatarGrid = &grid.GetTransform();
    panel->avatarScroll = &scroll;
    // The first avatar counts as the current choice before the panel ever opens; an empty grid
    // leaves it null, and opening has to cope with that.
    panel->currentlySelectedPlayerAvatar = w.avatars.empty() ? nullptr : w.avatars[0];
    w.save.button->onClick.Add(panel, &PlayerProfilePanel::OnSaveButtonClicked);
    w.close.button->onClick.Add(panel, [panel] { panel->EnableUi(false); });
    return w;
}

// Sets up what the panel looks for when it opens: sprites registered under the avatar paths and
// the panel's own two keys, a SpriteManager that counts references, and a DataManager with the
// player's record. The window itself is left to Open, so a test can change the record first.
class ProfilePanelTest : public enginetest::DeviceTest {
protected:
    ProfilePanelTest() {
        Resources& r = device_.Assets();
        for (const AvatarLook& look : kAvatars) r.Register(look.path, [look] { return AvatarPicture(look); });
        r.Register(PlayerProfilePanel::kMarkSprite, [] {
            return SpriteOf(RoundedRect(128, 128, 40, Color::Clear(), UiTheme::Current().accent, 7), {48, 48, 48, 48});
        });
        // The margins of 28 are wider than the corner radius of 20, so the rounded corners keep
        // their shape when the frame is drawn sliced at the panel's size.
        r.Register(PlayerProfilePanel::kBorderSprite, [] {
            Color edge = Lighten(UiTheme::Current().accent, 0.1f);
            edge.a = 0.55f;
            return SpriteOf(RoundedRect(96, 96, 20, Color::Clear(), edge, 3), {28, 28, 28, 28});
        });
        SceneObject& managers = SceneObject::Create("Managers");
        sprites = &managers.AddComponent<SpriteManager>();
        progress = &managers.AddComponent<foundation::DataManager>();
        progress->Gamedata();
        screen = kit::Screen("Menu");
        AddImage(Node(*screen.root, "Backdrop").Object(), UiSprites::Current().solid, UiTheme::Current().background);
    }

    // Advancing 0.6 seconds outlasts the half-second opening animation, so tests start from a
    // window at full size.
    ProfileWindow Open(int avatars = 8) {
        ProfileWindow w = BuildProfileWindow(*screen.root, avatars);
        w.panel->EnableInUI({});
        device_.Advance(0.6f);
        return w;
    }
    static bool MarkOn(SceneObject* avatar) { return avatar->GetTransform().GetChild(0).Object().ActiveSelf(); }
    static float ScaleOf(SceneObject* o) { return o->GetTransform().LocalScale().x; }

    SpriteManager* sprites = nullptr;
    foundation::DataManager* progress = nullptr;
    UiScreen screen;
};

}  // namespace

TEST_F(ProfilePanelTest, OpeningShowsEveryAvatarAndTheFrameAndClosingGivesThemAllBack) {
    ProfileWindow w = Open();
    EXPECT_TRUE(w.root->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleOf(w.root), 1) << "grown in after half a second";
    for (SceneObject* avatar : w.avatars) {
        EXPECT_NE(avatar->GetComponent<Image>()->sprite, nullptr) << avatar->Name();
        EXPECT_NE(avatar->GetTransform().GetChild(0).Object().GetComponent<Image>()->sprite, nullptr);
    }
    // Eight avatars share the one mark sprite, yet it counts 1: the panel takes it once for the
    // grid, not once per avatar.
    EXPECT_EQ(sprites->ReferenceCount("Avatars/Medic"), 1);
    EXPECT_EQ(sprites->ReferenceCount(PlayerProfilePanel::kMarkSprite), 1) << "one reference for every mark";
    EXPECT_EQ(sprites->ReferenceCount(PlayerProfilePanel::kBorderSprite), 1);

    ASSERT_TRUE(EventSystem::Current().Press(*w.close.root));
    device_.Advance(0.2f);
    EXPECT_FALSE(w.root->ActiveSelf());
    // A count of -1, not 0, is what the manager reports for a sprite that is no longer held.
    for (const char* path : {"Avatars/Medic", PlayerProfilePanel::kMarkSprite, PlayerProfilePanel::kBorderSprite})
        EXPECT_EQ(sprites->ReferenceCount(path), -1) << path;
    // The images must let go of their sprites too, or they would go on showing pictures the panel
    // has given back.
    EXPECT_EQ(w.avatars[2]->GetComponent<Image>()->sprite, nullptr);
    EXPECT_EQ(w.avatars[2]->GetTransform().GetChild(0).Object().GetComponent<Image>()->sprite, nullptr);
}

// The mark sprite is taken and returned for the grid as a whole, so the counts have to balance
// even where no avatar uses it.
TEST_F(ProfilePanelTest, AGridWithoutAvatarsStillTakesAndGivesBackTheMarkOnce) {
    ProfileWindow w = Open(0);
    EXPECT_EQ(sprites->ReferenceCount(PlayerProfilePanel::kMarkSprite), 1);
    w.panel->EnableUi(false);
    device_.Advance(0.2f);
    EXPECT_EQ(sprites->ReferenceCount(PlayerProfilePanel::kMarkSprite), -1);
}

TEST_F(ProfilePanelTest, ANewPlayerGetsTheFirstAvatarChosenAndTheRecordSaved) {
    // Makes sure that the record is unsaved at the start, so the saved state checked at the end
    // can only come from opening the panel.
    ASSERT_FALSE(progress->IsGameDataSaved());
    ProfileWindow w = Open();
    EXPECT_TRUE(MarkOn(w.avatars[0]));
    EXPECT_NEAR(ScaleOf(w.avatars[0]), 1.1f, 1e-4f);
    EXPECT_TRUE(progress->IsGameDataSaved());
}

TEST_F(ProfilePanelTest, ChoosingAnotherAvatarMovesTheMarkAndChoosingItAgainOnlyScalesItUp) {
    ProfileWindow w = Open();
    ASSERT_TRUE(EventSystem::Current().Press(*w.avatars[3]));
    // Long enough for the old avatar to shrink to 1 and the new one to grow to 1.1.
    device_.Advance(0.4f);
    EXPECT_FALSE(MarkOn(w.avatars[0]));
    EXPECT_NEAR(ScaleOf(w.avatars[0]), 1, 1e-4f);
    EXPECT_TRUE(MarkOn(w.avatars[3]));
    EXPECT_NEAR(ScaleOf(w.avatars[3]), 1.1f, 1e-4f);
    EXPECT_EQ(w.panel->currentlySelectedPlayerAvatar.Get(), w.avatars[3]);

    // Starting from 1.05, below the chosen size, shows the direction of the animation: a
    // reselection that first shrank the avatar would fall under 1.05, while the expected one
    // climbs straight to 1.1.
    w.avatars[3]->GetTransform().SetLocalScale({1.05f, 1.05f, 1.05f});
    w.panel->OnProfileSelected(*w.avatars[3]);
    EXPECT_TRUE(MarkOn(w.avatars[3]));
    device_.Advance(0.1f);
    EXPECT_GT(ScaleOf(w.avatars[3]), 1.05f) << "never scaled down, only up again";
    device_.Advance(0.3f);
    EXPECT_NEAR(ScaleOf(w.avatars[3]), 1.1f, 1e-4f);
}

TEST_F(ProfilePanelTest, SavingAnEmptyNameOnlyAsksForOne) {
    ProfileWindow w = Open();
    // A known name is stored first, so overwriting it with the empty entry would show.
    progress->Gamedata().playerProfile.playerName = "Player";
    // Opening may itself save the record, as it does for a new player, so the test compares with
    // the state after opening instead of assuming one.
    bool savedBefore = progress->IsGameDataSaved();
    w.name.field->SetText("");
    ASSERT_TRUE(EventSystem::Current().Press(*w.save.root));
    device_.Advance(0.3f);
    EXPECT_EQ(w.name.placeholder->text, "Enter Name");
    EXPECT_TRUE(w.root->ActiveSelf()) << "the panel stays open";
    EXPECT_FLOAT_EQ(ScaleOf(w.root), 1);
    EXPECT_EQ(progress->Gamedata().playerProfile.playerName, "Player");
    EXPECT_EQ(progress->IsGameDataSaved(), savedBefore);
}

TEST_F(ProfilePanelTest, SavingANameStoresItSavesAndClosesThePanel) {
    ProfileWindow w = Open();
    w.name.field->SetText("Ace");
    ASSERT_TRUE(EventSystem::Current().Press(*w.save.root));
    // The name is checked before the clock advances: storing and saving happen within the press,
    // and only the closing takes time.
    EXPECT_EQ(progress->Gamedata().playerProfile.playerName, "Ace");
    EXPECT_TRUE(progress->IsGameDataSaved());
    device_.Advance(0.2f);
    EXPECT_FALSE(w.root->ActiveSelf());
}

TEST_F(ProfilePanelTest, ASavedRecordPutsTheStoredNameBackIntoTheEntry) {
    // The record must be saved before the window opens, because the name is put into the entry
    // during opening.
    progress->Gamedata().playerProfile.playerName = "Viper";
    progress->SaveGameData(true);
    ProfileWindow w = Open();
    EXPECT_EQ(w.name.field->GetText(), "Viper");
    EXPECT_TRUE(MarkOn(w.avatars[0]));
}

TEST_F(ProfilePanelTest, TheGunCollectorKeepsTheUpgradersOfUnlockedGunsInButtonOrder) {
    progress->Gamedata().Unlockgun.customList = {"AKM", "P26"};
    auto& shop = SceneObject::Create("Weapons").AddComponent<foundation::SortingGunsButton>();
    shop.upgraders = std::make_shared<economy::GunWeaponUpgraderDictionary>();
    for (const char* id : {"AKM", "P26", "MK18"})
        shop.upgraders->Add(id, std::make_shared<economy::GunWeaponUpgrader>(id));
    // The buttons stand in a different order from both the unlocked list and the dictionary, so
    // the result shows which one decides. P26 comes first, MK18 drops out as it is not unlocked,
    // and AKM follows.
    for (const char* id : {"P26", "MK18", "AKM"}) {
        SceneObject& o = SceneObject::Create(id);
        shop.gunButtons.push_back(&o.AddComponent<engine::Button>());
    }
    // An old entry is left in the list on purpose; the final size of 2 shows that sorting replaces
    // the contents rather than adding to them.
    shop.weaponUpgrader.push_back(nullptr);
    shop.SortList();
    ASSERT_EQ(shop.weaponUpgrader.size(), 2u);
    EXPECT_EQ(shop.weaponUpgrader[0]->gunName, "P26");
    EXPECT_EQ(shop.weaponUpgrader[1]->gunName, "AKM");
}

// The limit is eight characters, and the two dots come on top of it: nine characters in
// "Shadow888" become eight plus "..". The accented cases show that characters are counted, not
// bytes, since "Éléonore" has eight characters but ten bytes in UTF-8 and is kept whole.
TEST_F(ProfilePanelTest, ALabelLongerThanItsLimitIsCutAndMarked) {
    struct Case {
        const char* text;
        const char* shown;
    };
    for (Case c : {Case{"Shadow88", "Shadow88"}, Case{"Shadow888", "Shadow88.."}, Case{"Zoë", "Zoë"},
                   Case{"ÉléonoreX", "Éléonore.."}}) {
        Text& label = Label(Node(*screen.root, "Name"), c.text, 20, Color::White());
        // The label is inactive while the component is added, so the limit first becomes active
        // with the text already in place.
        label.Object().SetActive(false);
        label.Object().AddComponent<foundation::TextLimit>();
        label.Object().SetActive(true);
        EXPECT_EQ(label.text, c.shown);
    }
}

TEST_F(ProfilePanelTest, PicturesOfTheOpenPanel) {
    struct Shape {
        int width, height;
        const char* name;
    };
    // Setting this variable to any value, even an empty one, keeps the pictures; otherwise the
    // folder is removed at the end.
    const char* keep = std::getenv("QM_KEEP_PICTURES");
    auto folder = std::filesystem::temp_directory_path() / "qm_profile_pictures";
    std::filesystem::create_directories(folder);
    progress->Gamedata().playerProfile.playerName = "Ember";
    progress->SaveGameData(true);
    ProfileWindow w;
    for (Shape s : {Shape{1280, 720, "16x9"}, Shape{1024, 768, "4x3"}, Shape{2400, 1080, "20x9"}}) {
        GraphicsResult r = RenderService::Current().StartOffscreen(s.width, s.height);
        // A machine that cannot create a graphics context skips the test instead of failing it.
        if (!r) GTEST_SKIP() << "no OpenGL ES 3 context here: " << r.error;
        // The window is built in the first round only. The later shapes reuse it, which also tests
        // that an open window adapts to a new screen size.
        if (!w.root) {
            w = Open();
            w.panel->OnProfileSelected(*w.avatars[2]);
            device_.Advance(0.4f);
        }
        // A frame has to run at the new size before positions are measured or the picture is
        // taken.
        Frame();
        // Everything of the panel lies on the screen at every shape.
        Rect screenRect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        EXPECT_TRUE(screenRect.Contains(RectOf(*w.save.root).ScreenCenter()));
        // The grid's parent, the clipping view, is measured because the row itself may reach past
        // the screen: eight cells of 112 already make 896, wider than the 760 panel.
        Rect view = RectOf(*w.grid->Object().Parent()).ScreenBounds();
        EXPECT_GE(view.x, 0);
        EXPECT_LE(view.xMax(), static_cast<float>(s.width));
        auto file = folder / (std::string("profile_panel_") + s.name + ".png");
        Texture picture;
        ASSERT_TRUE(Screenshot::CaptureTexture(picture));
        ASSERT_TRUE(Screenshot::WritePng(picture, file));
        // The save button shows the accent.
        Vector2 at = RectOf(*w.save.root).ScreenCenter();
        // The sample lies a third of the button's width left of its centre, to hit the plain
        // background rather than the lettering. For a button 150 pixels wide that is 50 pixels.
        Color c =
            picture.GetPixel(static_cast<int>(at.x) - static_cast<int>(RectOf(*w.save.root).ScreenBounds().width / 3),
                             static_cast<int>(at.y));
        // The tolerance of 0.08 is about 20 steps out of 255, enough for small shading
        // differences.
        EXPECT_NEAR(c.r, UiTheme::Current().accent.r, 0.08f) << s.name;
        EXPECT_NEAR(c.g, UiTheme::Current().accent.g, 0.08f) << s.name;
    }
    if (!keep) std::filesystem::remove_all(folder);
}

}  // namespace ui_profile_panel_test
