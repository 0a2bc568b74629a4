// The mission screen: the strip of mission buttons along the top, the centred mission's tasks on
// the left and its rewards, consumables and play buttons on the right, the game-mode chooser of
// quick play; the mission atlas, the row pool and the missions manager.

#include <string>
#include <utility>

#include "content/menu/boost_panels.h"
#include "content/menu/item_pictures.h"
#include "content/menu/menu_scene.h"
#include "engine/core/device.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/scene/pool.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/mission_records.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;
namespace kit = engine::kit;
namespace Icon = engine::kit::Icon;

namespace {

// The atlas is registered and looked up under this path, and its template root takes the same
// string as its name.
constexpr const char* kAtlasPath = "GUI/MissionAtlas";
constexpr const char* kIconFamily = "Material Design Icons";
constexpr float kStripHeight = 150;
constexpr float kButtonSize = 112;
constexpr float kButtonGap = 20;
// Half of this, 380, is where the middle of the centred button lies. The padding at both ends of
// the strip is derived from it, so changing the width keeps the first and last missions centrable.
constexpr float kStripWidth = 760;
// Width of the play panel. The task panel takes whatever is left of the screen, so widening this
// narrows the tasks.
constexpr float kRightWidth = 380;
constexpr float kRowHeight = 64;
/// The boost cards along the foot of the task panel at their narrowest: two fit side by side at 4:3.
constexpr Vector2 kBoostCard{236, 96};

// --- the atlas ----------------------------------------------------------------------------------

struct KindIcon {
    // The task kind, which becomes the sprite's key in the atlas.
    const char* name;
    char32_t glyph;
    Color colour;
};

/// A glyph of the icon font as a sprite.
std::shared_ptr<engine::Sprite> Glyph(char32_t glyph, Color colour, int size = 64) {
    // The colour is baked into the picture here, so the same glyph in two colours makes two
    // sprites.
    return kit::SpriteOf(kit::TextIcon(size, kit::IconText(glyph), colour, kIconFamily));
}

/// Shows a picture in a counter's icon place, in the glyph's stead.
void CounterPicture(kit::CounterParts& counter, const char* path) {
    constexpr float kSide = 30;
    // The icon's object stays as the host of the picture. With its text cleared it has no glyph
    // left to give it a width, so the layout element reserves 30 units; without it the value
    // beside it could slide under the picture.
    counter.icon->text.clear();
    counter.icon->Object().AddComponent<engine::LayoutElement>().preferredWidth = kSide;
    // The picture goes on a child because the icon's own object already carries the text
    // component.
    RectTransform& box = kit::Place(kit::Node(engine::RectOf(counter.icon->Object()), "Picture"), {0.5f, 0.5f},
                                    {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kSide, kSide});
    auto& image = box.Object().AddComponent<engine::Image>();
    image.sprite = engine::Device::Current().Assets().Load<engine::Sprite>(path);
    image.preserveAspect = true;
    image.raycastTarget = false;
}

// Registers the item pictures and then the atlas that maps task kinds to sprites. A second call
// finds the path taken and leaves the first atlas in place, so rebuilding the menu does not
// register it twice.
void RegisterMissionAtlas() {
    RegisterItemPictures();
    engine::Resources& assets = engine::Device::Current().Assets();
    if (assets.Exists(kAtlasPath)) return;
    // The factory captures nothing and looks up the theme, the sprites and the assets when it
    // runs, so it does not depend on any local of this function still being alive.
    assets.RegisterTemplate(kAtlasPath, [] {
        const kit::UiTheme& t = kit::UiTheme::Current();
        // One colour per family of tasks: kills, item use, shop and menu actions, and
        // achievements. It also tells apart kinds that share a glyph: killInRow and
        // killInRowWithGun both use 0xF238, the first in the kill colour and the second in gold.
        const Color kill = t.danger, use = Color::Hex(0x4fb3ff), menu = t.accent, win = t.gold;
        const KindIcon kinds[] = {
            {"killWithGun", 0xF1A4, kill},     {"killInRounds", 0xF1A3, kill},  {"killInRow", 0xF238, kill},
            {"killInRowWithGun", 0xF238, win}, {"usePulsePistol", 0xF4FE, use}, {"rentCrate", Icon::Cart, menu},
            {"claimFreeCrate", 0xF2C7, menu},  {"victory", Icon::Trophy, win},  {"headshots", 0xF1F4, kill},
            {"gainExp", Icon::Star, win},      {"totalKill", 0xF2A0, kill},     {"gunRent", Icon::Cart, menu},
            {"gunUnlock", Icon::Lock, menu},   {"gunUpgrade", 0xF5F6, menu},
        };
        auto root = SceneObject::CreateTemplate(kAtlasPath);
        auto& atlas = root->AddComponent<foundation::Atlas>();
        for (const KindIcon& kind : kinds) atlas.m_spritesList.push_back({kind.name, Glyph(kind.glyph, kind.colour)});
        // The items are their own pictures on every screen, not glyphs.
        const std::pair<const char*, const char*> items[] = {
            {"useGrenade", kGrenadePicture}, {"useRemoteC4", kRemoteChargePicture}, {"useMedkit", kMedKitPicture},
            {"useKnife", kKnifePicture},     {"killWithKnife", kKnifePicture},      {"killWithBat", kBatPicture}};
        // Two kinds may point at one picture: useKnife and killWithKnife both load the knife. A
        // new item task needs an entry here, and its picture has to be registered by
        // RegisterItemPictures beforehand.
        for (const auto& [kind, picture] : items)
            atlas.m_spritesList.push_back({kind, engine::Device::Current().Assets().Load<engine::Sprite>(picture)});
        // The last three entries are not task kinds but marks for a row's state and a button face.
        // They sit in the same list, so a new task kind must not reuse one of these names.
        atlas.m_spritesList.push_back({"done", Glyph(Icon::Check, t.success)});
        atlas.m_spritesList.push_back({"warnning", Glyph(Icon::Alert, t.accent)});
        atlas.m_spritesList.push_back({"Unlock Now", kit::UiSprites::Current().button});
        return root;
    });
}

// --- small parts --------------------------------------------------------------------------------

/// A translated label: the term's text now and after every change of language.
engine::Text& Term(RectTransform& parent, const std::string& term, int size, Color colour,
                   TextAnchor anchor = TextAnchor::MiddleLeft, engine::FontStyle style = engine::FontStyle::Normal) {
    // The text is looked up at once so that the label is right from the start; the LocalizedText
    // added next remembers the term for later language changes.
    engine::Text& text = kit::Label(parent, engine::Device::Current().Texts().Get(term), size, colour, anchor, style);
    text.Object().AddComponent<engine::LocalizedText>().SetTerm(term);
    return text;
}

/// A button whose label is a term.
kit::ButtonParts TermButton(RectTransform& parent, const char* name, const std::string& term, kit::ButtonStyle style,
                            char32_t icon = 0) {
    kit::ButtonParts parts = kit::Button(parent, engine::Device::Current().Texts().Get(term), style, icon);
    parts.root->SetName(name);
    // The component goes on the label's object, not on the button's root, because it is the
    // label's text that has to change. A button built without a label is left as it is.
    if (parts.label) parts.label->Object().AddComponent<engine::LocalizedText>().SetTerm(term);
    return parts;
}

// Takes a pointer, as the kit's part structs hold one, where engine::RectOf takes a reference. The
// object must exist and have a RectTransform, since the result is dereferenced straight away.
RectTransform& RectOf(SceneObject* object) { return *object->GetComponent<RectTransform>(); }

// Adds a fixed-size picture. The one anchor serves as both minimum and maximum, so the size does
// not follow the parent, and the middle pivot makes "at" the offset of the picture's centre.
// Raycasts are off so that a press on the picture reaches the button under it. The sprite is left
// for the caller to set.
engine::Image& Picture(RectTransform& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size) {
    RectTransform& rt = kit::Place(kit::Node(parent, name), anchor, anchor, {0.5f, 0.5f}, at, size);
    engine::Image& image = rt.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

/// One task row template: icon, description, and either a progress bar with its count or an
/// action button; the done and open marks at the right end.
economy::MissionTaskPrefab& RowTemplate(RectTransform& parent, const char* name, bool action) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // Anchored to both sides with a width of 0 relative to the parent, so the row spans its parent
    // whatever that measures.
    RectTransform& row = kit::Place(kit::Node(parent, name), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kRowHeight});
    kit::Size(row, -1, kRowHeight);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    auto& prefab = row.Object().AddComponent<economy::MissionTaskPrefab>();
    prefab.taskIcon = &Picture(row, "Icon", {0, 0.5f}, {32, 0}, {44, 44});
    // Width of the block at the right end. An action row needs more room, as its block holds a
    // button with words instead of a bar and a count.
    const float right = action ? 190 : 150;
    // The description takes what the other parts leave: 64 units at the left for the icon, the end
    // block, and 44 at the right for the state mark. In an action row that is 64 + 190 + 44 = 298
    // units less than the row, in a plain one 258.
    RectTransform& words =
        kit::Place(kit::Node(row, "Description"), {0, 0}, {1, 1}, {0, 0.5f}, {64, 0}, {-(64 + right + 44), -8});
    prefab.taskDescription = &kit::Label(words, "", t.bodySize - 2, t.text);
    prefab.taskDescription->raycastTarget = false;
    RectTransform& end = kit::Place(kit::Node(row, "End"), {1, 0}, {1, 1}, {1, 0.5f}, {-44, 0}, {right, 0});
    if (action) {
        // The row names its action ("Rent Now!", "Upgrade Now!"...) when it is filled; the label
        // must exist for that, so it starts with one of them.
        kit::ButtonParts gun =
            kit::Button(end, engine::Device::Current().Texts().Get("Unlock Now!"), kit::ButtonStyle::Primary);
        gun.root->SetName("GunButton");
        kit::Place(RectOf(gun.root), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {-8, 44});
        prefab.taskGunButton = gun.button;
        prefab.BtnText = gun.label;
        gun.button->onClick.Add(&prefab, &economy::MissionTaskPrefab::OnGunButtonClicked);
        // Claim lies exactly over the gun button, so the two are alternatives and a row should
        // show one of them at a time. Its words never vary, hence the fixed term.
        kit::ButtonParts claim = TermButton(end, "ClaimButton", "MissionClaim", kit::ButtonStyle::Primary);
        kit::Place(RectOf(claim.root), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {-8, 44});
        prefab.taskClaimButton = claim.button;
        claim.button->onClick.Add(&prefab, &economy::MissionTaskPrefab::OnClaimCrateButton);
    }
    // Built for both sorts of row, so taskSlider and taskProgressText are set even in the action
    // row, where the bar and count share the end block with the buttons.
    kit::SliderParts bar = kit::Slider(end, 0, 1, 0);
    bar.root->SetName("Progress");
    kit::Place(RectOf(bar.root), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -10}, {-12, 10});
    // The slider serves as a readout. Switching off its interaction and hiding the handle keeps
    // the player from dragging the progress.
    bar.slider->interactable = false;
    if (bar.handle) bar.handle->Object().SetActive(false);
    prefab.taskSlider = bar.slider;
    RectTransform& count = kit::Place(kit::Node(end, "Count"), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 12}, {0, 24});
    prefab.taskProgressText = &kit::Label(count, "0/0", t.captionSize, t.textMuted, TextAnchor::MiddleCenter);
    // Done and Open sit on the same spot, inside the 44 units the end block keeps free: a 32-wide
    // mark centred at -24 covers -40 to -8 from the right edge. They are meant to be shown one at
    // a time.
    prefab.taskCompeleteIcon = &Picture(row, "Done", {1, 0.5f}, {-24, 0}, {32, 32});
    prefab.taskWarningIcon = &Picture(row, "Open", {1, 0.5f}, {-24, 0}, {30, 30});
    return prefab;
}

// The pictures that all mission buttons have in common. BuildMissionScreen makes them once and
// passes them on, so the glyphs are not drawn again for each mission.
struct ButtonSprites {
    std::shared_ptr<engine::Sprite> star, blank, lock;
};

/// One mission button: its number, three stars over three blank stars, and a lock.
economy::MissionButtonManager& MissionButton(RectTransform& content, const ButtonSprites& sprites, int id, float x) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // The number is passed as the button's text, which is what makes parts.label exist; the lines
    // below rely on it.
    kit::ButtonParts parts = kit::Button(content, std::to_string(id), kit::ButtonStyle::Secondary);
    parts.root->SetName("Mission" + std::to_string(id));
    RectTransform& rt =
        kit::Place(RectOf(parts.root), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kButtonSize, kButtonSize});
    // The number is the first child: the centred button lifts it.
    RectTransform& number = RectOf(&parts.label->Object());
    number.Object().GetTransform().SetSiblingIndex(0);
    kit::Place(number, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 25}, {kButtonSize, 50});
    parts.label->fontSize = 38;
    parts.label->fontStyle = engine::FontStyle::Bold;
    parts.label->alignment = TextAnchor::MiddleCenter;
    auto& button = parts.root->AddComponent<economy::MissionButtonManager>();
    // Mission ids start at 1, while the pages of the strip start at 0.
    button.missionId = id;
    RectTransform& stars = kit::Place(kit::Node(rt, "Stars"), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {90, 28});
    // Stars stand 29 units apart around the middle, at -29, 0 and 29, so 28-wide pictures leave a
    // gap of 1. The blank is created before its star and therefore lies beneath it. Both lists run
    // from left to right, so index i means the same place in each.
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-29.f + 29.f * static_cast<float>(i), 0};
        engine::Image& blank = Picture(stars, ("Blank" + std::to_string(i)).c_str(), {0.5f, 0.5f}, at, {28, 28});
        blank.sprite = sprites.blank;
        button.blankStar.push_back(&blank);
        engine::Image& star = Picture(stars, ("Star" + std::to_string(i)).c_str(), {0.5f, 0.5f}, at, {28, 28});
        star.sprite = sprites.star;
        // Earned stars start hidden; the blank underneath shows until one is switched on.
        star.Object().SetActive(false);
        button.star.push_back(&star);
    }
    // The lock is centred on the star row: the stars fill heights 10 to 38 above the button's
    // foot, the lock 9 to 39. Showing both would draw one over the other.
    engine::Image& lock = Picture(rt, "Lock", {0.5f, 0}, {0, 24}, {30, 30});
    lock.sprite = sprites.lock;
    lock.color = t.textMuted;
    button.lockImage = &lock;
    return button;
}

}  // namespace

// Builds the screen switched off, fills the fields of MissionPanelUI and ties the buttons to its
// methods. The atlas keeper and the row pool are reused if they exist, but the missions manager
// and the screen itself are made anew on every call, so call it once per menu. The mission data
// must be loaded by then, because the number of buttons is fixed here.
void BuildMissionScreen(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // Must come first: it also registers the item pictures that the consumable counters load by
    // path further down.
    RegisterMissionAtlas();
    // Without a separate root for screens, the menu's own root takes this one; in that case
    // ui.screen.root has to be set.
    RectTransform& screens = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;
    // Parent of the helpers that must outlast the screen's showing. They do not go under the
    // mission screen's root, because that is switched off at the end of this function and would
    // take its children with it.
    SceneObject& kept = ui.screen.object ? *ui.screen.object : screens.Object();

    // What the screen leans on: the atlas keeper and the row pool.
    if (!foundation::AtlasManager::Instance.Get().Get())
        SceneObject::Create("AtlasManager", &kept.GetTransform()).AddComponent<foundation::AtlasManager>();
    // The pool is found by name, so poolName has to be set for the next call of FindPool to see
    // it.
    if (!engine::FindPool("inGame")) {
        auto& pool = SceneObject::Create("inGamePool", &kept.GetTransform()).AddComponent<engine::Pool>();
        pool.poolName = "inGame";
    }

    // The missions manager waits, switched off, for the dashboard's first showing.
    auto& missions =
        SceneObject::Create("MissionsManager", &kept.GetTransform()).AddComponent<economy::MissionsManager>();
    missions.SetEnabled(false);
    // This pointer is how the menu can reach the manager to switch it on.
    ui.missions = &missions;

    RectTransform& root =
        kit::Place(kit::Node(screens, "MissionScreen"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, -t.topBarHeight});
    // The root is shorter than its parent by the top bar and moved down by half of that. On a
    // screen 720 high with a bar of 80 it is 640 high and sits 40 lower, so its top edge meets the
    // bar and its foot the bottom of the screen.
    root.anchoredPosition = {0, -t.topBarHeight / 2};
    auto& panel = root.Object().AddComponent<economy::MissionPanelUI>();
    // The hub is optional: without one the screen is still built, but no hub refers to it.
    if (ui.hub) ui.hub->missionPanelUi = &panel;

    // The strip of mission buttons, snapping one to the centre.
    // Centred on its pivot: the centre ray is cast from there.
    RectTransform& strip = kit::Place(kit::Node(root, "MissionStrip"), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                      {0, -t.spaceS - kStripHeight / 2}, {kStripWidth, kStripHeight});
    kit::AddImage(strip.Object(), kit::UiSprites::Current().panel, t.surface.WithAlpha(0.85f)).raycastTarget = false;
    // The highlight belongs to the strip and not to the scrolled content, so it stays in the
    // middle while the buttons pass. It is created before the viewport and so lies behind them. At
    // 148 wide it stands out 18 units on either side of a 112-wide button.
    RectTransform& marker = kit::Place(kit::Node(strip, "Centre"), {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {148, -6});
    kit::AddImage(marker.Object(), kit::UiSprites::Current().panel, t.accent.WithAlpha(0.18f)).raycastTarget = false;
    RectTransform& viewport = kit::Node(strip, "Viewport");
    // Clips the buttons that have been scrolled past the ends of the strip.
    viewport.Object().AddComponent<engine::RectMask2D>();
    // Read once, so missions added to the data later get no button until the screen is built
    // again.
    const int count = economy::MissionsDataHolder::Instance().Count();
    // Empty room before the first and after the last button, 380 - 56 = 324 units, which lets
    // either of them reach the centre of the strip.
    const float padding = kStripWidth / 2 - kButtonSize / 2;
    // For three missions: 2 * 324 + 3 * 112 + 2 * 20 = 1024. The max keeps the number of gaps at 0
    // when there are no missions, where count - 1 would be -1.
    const float width =
        2 * padding + static_cast<float>(count) * kButtonSize + static_cast<float>(std::max(0, count - 1)) * kButtonGap;
    // Pinned to the viewport's left edge with its pivot there, so at position 0 the first button
    // is the one in the centre.
    RectTransform& content = kit::Place(kit::Node(viewport, "Content"), {0, 0}, {0, 1}, {0, 0.5f}, {}, {width, 0});
    auto& scroll = strip.Object().AddComponent<engine::ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.vertical = false;
    auto& snap = strip.Object().AddComponent<engine::SnapPageList>();
    auto& scrollView = strip.Object().AddComponent<economy::MissionScrollView>();
    scrollView.isMagnification = true;
    scrollView.rectTransform = &strip;
    scrollView.horizontalScrollSnap = &snap;
    const ButtonSprites sprites{Glyph(Icon::Star, t.gold, 48), Glyph(Icon::Star, t.line, 48),
                                Glyph(Icon::Lock, t.textMuted, 48)};
    for (int id = 1; id <= count; ++id) {
        // Centre of the button. Mission 1 lies at 324 + 56 = 380, half the strip's width, and each
        // later one 132 further: mission 3 at 644, which leaves 380 units to the right end of a
        // content 1024 wide.
        const float x = padding + kButtonSize / 2 + static_cast<float>(id - 1) * (kButtonSize + kButtonGap);
        economy::MissionButtonManager& button = MissionButton(content, sprites, id, x);
        // Pushed in id order, so the button of mission id is at index id - 1, the same number as
        // its page.
        scrollView.missionButtons.push_back(&button);
        // The handler keeps references that it tests when pressed, not bare pointers, because it
        // runs long after this function has returned.
        engine::Ref<economy::MissionButtonManager> self(&button);
        engine::Ref<economy::MissionPanelUI> screen(&panel);
        engine::Ref<engine::SnapPageList> pages(&snap);
        button.GetComponent<engine::Button>()->onClick.Add(&button, [self, screen, pages, id] {
            // The strip moves first and the panel is then told which mission was chosen. Pages
            // count from 0, so mission 3 is page 2.
            if (pages) pages->GoToPage(id - 1);
            if (screen && self) screen->MotuButtonMission(*self);
        });
    }
    // Handed over once the list of buttons is complete.
    panel.missionScrollView = &scrollView;
    // Arrows either side step through the missions.
    kit::ButtonParts previous = kit::IconButton(root, 0xF141, kit::ButtonStyle::Ghost);
    previous.root->SetName("PreviousMission");
    // The pivot is on the arrow's right edge here and on the left edge for the next arrow, so both
    // stand just outside the strip with spaceS between. They move the strip's page and do not call
    // the panel themselves.
    kit::Place(RectOf(previous.root), {0.5f, 1}, {0.5f, 1}, {1, 0.5f},
               {-kStripWidth / 2 - t.spaceS, -t.spaceS - kStripHeight / 2}, {44, 44});
    previous.button->onClick.Add(&snap, [pages = engine::Ref<engine::SnapPageList>(&snap)] {
        if (pages) pages->PreviousPage();
    });
    kit::ButtonParts next = kit::IconButton(root, Icon::ChevronRight, kit::ButtonStyle::Ghost);
    next.root->SetName("NextMission");
    kit::Place(RectOf(next.root), {0.5f, 1}, {0.5f, 1}, {0, 0.5f},
               {kStripWidth / 2 + t.spaceS, -t.spaceS - kStripHeight / 2}, {44, 44});
    next.button->onClick.Add(&snap, [pages = engine::Ref<engine::SnapPageList>(&snap)] {
        if (pages) pages->NextPage();
    });

    // Distance from the top of the screen's root to the two panels below the strip. Both use it,
    // which keeps their upper edges level.
    const float top = t.spaceS + kStripHeight + t.spaceM;
    // The tasks, on the left.
    kit::PanelParts tasks = kit::Panel(root, "");
    tasks.root->SetName("TasksPanel");
    // Leaves room for the play panel and three margins: left, between and right. With spaceM at 16
    // and a root 1280 wide, the tasks run from 16 to 868 and the play panel from 884 to 1264.
    kit::Place(RectOf(tasks.root), {0, 0}, {1, 1}, {0, 1}, {t.spaceM, -top},
               {-(kRightWidth + 3 * t.spaceM), -(top + t.spaceM)});
    RectTransform& title = kit::Place(kit::Node(*tasks.content, "Title"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 36});
    panel.missionTitleText =
        &kit::Label(title, "", t.headingSize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    // The task list stops above the boost cards.
    const float boostRow = kBoostCard.y + t.spaceS;
    // Begins 44 below the top, which is the 36 of the title and 8 of air, and ends one card height
    // plus spaceS above the foot.
    RectTransform& listArea =
        kit::Place(kit::Node(*tasks.content, "TaskList"), {0, 0}, {1, 1}, {0.5f, 1}, {0, -44}, {0, -(44 + boostRow)});
    kit::ListParts list = kit::List(listArea);
    panel.scrollRect = list.scroll;
    RectTransform& templates = kit::Node(*tasks.content, "Templates");
    panel.taskPrefab = &RowTemplate(templates, "TaskRow", false);
    panel.gunTaskPrefab = &RowTemplate(templates, "ActionTaskRow", true);
    // The parent is switched off and the rows are left on: the templates are not seen here, and a
    // copy placed under an active parent needs no switching on of its own.
    templates.Object().SetActive(false);
    // The lock of a mission not yet open.
    RectTransform& lock = kit::Node(*tasks.content, "MissionLock");
    engine::Image& lockImage = Picture(lock, "LockIcon", {0.5f, 0.5f}, {0, 40}, {96, 96});
    lockImage.sprite = Glyph(Icon::Lock, t.textMuted, 128);
    RectTransform& lockWords =
        kit::Place(kit::Node(lock, "LockText"), {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -20}, {-2 * t.spaceL, 60});
    Term(lockWords, "MissionLocked", t.bodySize, t.textMuted, TextAnchor::UpperCenter);
    // missionLock is an Image, so a clear one is put on the group's object to give the panel a
    // handle on the icon and words together. It takes no raycasts, or it would catch presses meant
    // for what lies beneath.
    panel.missionLock = lock.Object().AddComponent<engine::Image>();
    panel.missionLock->color = Color::Clear();
    panel.missionLock->raycastTarget = false;
    // Replay and resume, in the middle of the task panel.
    kit::ButtonParts replay =
        TermButton(*tasks.content, "ReplayButton", "MissionReplay", kit::ButtonStyle::Primary, Icon::Play);
    // Replay and resume get the same rectangle, so they are alternatives: showing both would hide
    // one behind the other.
    kit::Place(RectOf(replay.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {260, t.largeButtonHeight});
    replay.button->onClick.Add(&panel, &economy::MissionPanelUI::OnReplayButtonClick);
    panel.replayButton = replay.button;
    kit::ButtonParts resume =
        TermButton(*tasks.content, "ResumeButton", "MissionResume", kit::ButtonStyle::Primary, Icon::Play);
    kit::Place(RectOf(resume.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {260, t.largeButtonHeight});
    resume.button->onClick.Add(&panel, &economy::MissionPanelUI::OnResumeButtonClicked);
    panel.resumeButton = resume.button;

    // Rewards, consumables and the roads into a match, on the right.
    kit::PanelParts side = kit::Panel(root, "");
    side.root->SetName("PlayPanel");
    kit::Place(RectOf(side.root), {1, 0}, {1, 1}, {1, 1}, {-t.spaceM, -top}, {kRightWidth, -(top + t.spaceM)});
    RectTransform& column = kit::Column(*side.content, "Column", t.spaceS, TextAnchor::UpperCenter);
    RectTransform& captions = kit::Node(column, "RewardCaption");
    kit::Size(captions, kRightWidth - 2 * t.spaceM, 28);
    // The two captions fill the same line, one for the most a mission can pay and one for a retry;
    // the panel holds both in order to choose.
    RectTransform& maxCaption = kit::Node(captions, "MaxRewards");
    panel.maxRewardText = &Term(maxCaption, "MissionMaxRewards", t.bodySize, t.textMuted, TextAnchor::MiddleLeft,
                                engine::FontStyle::Bold);
    RectTransform& retryCaption = kit::Node(captions, "RetryRewards");
    panel.retryRewardText = &Term(retryCaption, "MissionRetryRewards", t.bodySize, t.textMuted, TextAnchor::MiddleLeft,
                                  engine::FontStyle::Bold);
    kit::ButtonParts info = kit::IconButton(captions, Icon::Information, kit::ButtonStyle::Ghost);
    info.root->SetName("RewardInformation");
    kit::Place(RectOf(info.root), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {32, 32});
    panel.informationButton = info.button;
    {
        engine::Ref<engine::SceneObject> hint;
        // The tip hangs 4 units below the caption line, outside its box, so opening and closing it
        // does not move the rest of the column.
        RectTransform& tip = kit::Place(kit::Node(captions, "RewardTip"), {0, 0}, {1, 0}, {0.5f, 1}, {0, -4}, {0, 26});
        Term(tip, "MissionRewardInfo", t.captionSize, t.textMuted, TextAnchor::MiddleLeft);
        tip.Object().SetActive(false);
        hint = &tip.Object();
        // Each press flips the tip's own active flag; it starts hidden.
        info.button->onClick.Add(info.root, [hint] {
            if (hint) hint->SetActive(!hint->ActiveSelf());
        });
    }
    RectTransform& rewards = kit::Row(column, "Rewards", t.spaceS, TextAnchor::MiddleCenter);
    kit::Size(rewards, kRightWidth - 2 * t.spaceM, 40);
    // Each amount gets a third of the row: the counters are sized once, before their amounts.
    const float counterWidth = (kRightWidth - 2 * t.spaceM - 2 * t.spaceS) / 3;
    const std::pair<char32_t, Color> amounts[] = {
        {Icon::Cash, t.success}, {Icon::Coin, t.gold}, {Icon::Diamond, Color::Hex(0x5ad1f0)}};
    // Addresses of the panel's fields, so one loop can fill them. The order has to match the icons
    // above: cash, gold, diamonds.
    engine::Ref<engine::Text>* amountTexts[] = {&panel.rewardCashText, &panel.rewardGoldText, &panel.rewardDiamonText};
    for (int i = 0; i < 3; ++i) {
        kit::CounterParts counter = kit::Counter(rewards, amounts[i].first, amounts[i].second, "0");
        kit::Size(RectOf(counter.root), counterWidth, 36);
        *amountTexts[i] = counter.value;
    }

    // The consumables with their buy buttons, in three equal groups.
    const float rowWidth = kRightWidth - 2 * t.spaceM;
    RectTransform& stock = kit::Node(column, "Consumables");
    kit::Size(stock, rowWidth, 44);
    // Each counter shows its item's own picture, as the crates and the daily gifts do.
    const std::pair<const char*, void (economy::MissionPanelUI::*)()> buys[] = {
        {kGrenadePicture, &economy::MissionPanelUI::FragGrenadeIncrease},
        {kRemoteChargePicture, &economy::MissionPanelUI::RemoterIncrease},
        {kMedKitPicture, &economy::MissionPanelUI::MediKitIncrease}};
    const char* const groupNames[] = {"Grenades", "Charges", "Medkits"};
    const char* const buyNames[] = {"BuyGrenades", "BuyCharges", "BuyMedkits"};
    const float groupWidth = (rowWidth - 2 * t.spaceS) / 3;
    for (int i = 0; i < 3; ++i) {
        // With rowWidth at 348 and spaceS at 8, a group is about 110.7 wide and the three begin at
        // 0, 118.7 and 237.3.
        RectTransform& group = kit::Place(kit::Node(stock, groupNames[i]), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                          {static_cast<float>(i) * (groupWidth + t.spaceS), 0}, {groupWidth, 40});
        // No glyph is asked for, because CounterPicture puts the item's picture in its place on
        // the next line.
        kit::CounterParts counter = kit::Counter(group, 0, t.accent, "x 0");
        CounterPicture(counter, buys[i].first);
        // 38 units are kept for the buy button: 34 of its own and 4 of air.
        kit::Place(RectOf(counter.root), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {groupWidth - 38, 36});
        panel.explosiveValuesText.push_back(counter.value);
        kit::ButtonParts plus = kit::IconButton(group, Icon::Plus, kit::ButtonStyle::Secondary);
        plus.root->SetName(buyNames[i]);
        kit::Place(RectOf(plus.root), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {34, 34});
        // The method pointer is copied so that the handler holds its own; the array it comes from
        // is gone once this function returns.
        auto buy = buys[i].second;
        plus.button->onClick.Add(plus.root, [screen = engine::Ref<economy::MissionPanelUI>(&panel), buy] {
            if (screen) ((*screen).*buy)();
        });
    }

    // A spacer. Together with the column's own spacing above and below it, the play buttons stand
    // three spaceS away from the consumables.
    RectTransform& gap = kit::Node(column, "Gap");
    kit::Size(gap, 10, t.spaceS);
    const float buttonWidth = rowWidth;
    kit::ButtonParts offline =
        TermButton(column, "OfflineButton", "MissionOffline", kit::ButtonStyle::Primary, Icon::Play);
    kit::Size(RectOf(offline.root), buttonWidth, t.largeButtonHeight);
    offline.button->onClick.Add(&panel, &economy::MissionPanelUI::OnOfflineButtonClicked);
    // What the offline button plays.
    RectTransform& offlineMatch = kit::Node(column, "OfflineMatch");
    kit::Size(offlineMatch, buttonWidth, 22);
    panel.offlineMatchText = &kit::Label(offlineMatch, "", t.captionSize, t.textMuted, TextAnchor::MiddleCenter);
    panel.offlineMatchText->raycastTarget = false;
    kit::ButtonParts quick =
        TermButton(column, "QuickPlayButton", "MissionQuickPlay", kit::ButtonStyle::Secondary, Icon::Crosshairs);
    kit::Size(RectOf(quick.root), buttonWidth, t.buttonHeight);
    quick.button->onClick.Add(&panel, &economy::MissionPanelUI::OnQuickPlayButtonClicked);
    panel.quickPlayButton = quick.button;
    RectTransform& network = kit::Row(column, "Network", t.spaceS, TextAnchor::MiddleCenter);
    kit::Size(network, buttonWidth, t.buttonHeight);
    kit::ButtonParts lan = TermButton(network, "LanButton", "MissionLan", kit::ButtonStyle::Secondary, Icon::Shield);
    // Half the row each for LAN and online, after taking off the one gap between them.
    kit::Size(RectOf(lan.root), (buttonWidth - t.spaceS) / 2, t.buttonHeight);
    lan.button->onClick.Add(&panel, &economy::MissionPanelUI::OnLANMultiplayerButtonPressed);
    panel.lanMultiplayerButton = lan.button;
    kit::ButtonParts online =
        TermButton(network, "OnlineButton", "MissionOnline", kit::ButtonStyle::Secondary, Icon::Friends);
    kit::Size(RectOf(online.root), (buttonWidth - t.spaceS) / 2, t.buttonHeight);
    online.button->onClick.Add(&panel, &economy::MissionPanelUI::OnMultiplayerButtonPressed);

    // The two boosts share the foot of the task panel, half each: built at their narrowest, they
    // widen with the panel.
    panel.propackTimer = &BuildProPackPanel(*tasks.content, "MissionProPackPanel", {}, kBoostCard, {0, 0});
    // The card is placed again with anchors that span the left half, and the other card spans the
    // right. Each gives up half of spaceS, so on 800 units with spaceS at 8 they cover 0 to 396
    // and 404 to 800.
    kit::Place(RectOf(&panel.propackTimer->Object()), {0, 0}, {0.5f, 0}, {0, 0}, {}, {-t.spaceS / 2, kBoostCard.y});
    panel.xpandBonusTimer = &BuildXpBoosterPanel(*tasks.content, "MissionXpBoosterPanel", {}, kBoostCard, {1, 0});
    kit::Place(RectOf(&panel.xpandBonusTimer->Object()), {0.5f, 0}, {1, 0}, {1, 0}, {}, {-t.spaceS / 2, kBoostCard.y});

    // The game-mode chooser of quick play.
    RectTransform& chooser = kit::Node(root, "GameModeChooser");
    kit::AddImage(chooser.Object(), kit::UiSprites::Current().solid, t.dim);
    kit::PanelParts box = kit::Panel(chooser, engine::Device::Current().Texts().Get("MissionChooseMode"));
    if (box.title) box.title->Object().AddComponent<engine::LocalizedText>().SetTerm("MissionChooseMode");
    kit::Place(RectOf(box.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {420, 240});
    RectTransform& modes = kit::Column(*box.content, "Modes", t.spaceS, TextAnchor::MiddleCenter);
    kit::ButtonParts deathMatch =
        TermButton(modes, "DeathMatchButton", "MissionDeathMatch", kit::ButtonStyle::Primary, Icon::Crosshairs);
    kit::Size(RectOf(deathMatch.root), 320, t.buttonHeight);
    deathMatch.button->onClick.Add(&panel, &economy::MissionPanelUI::OnDeathMatchButtonClicked);
    kit::ButtonParts close = TermButton(modes, "CloseChooser", "CLOSE", kit::ButtonStyle::Ghost);
    kit::Size(RectOf(close.root), 320, t.buttonHeight);
    engine::Ref<engine::SceneObject> chooserObject(&chooser.Object());
    close.button->onClick.Add(close.root, [chooserObject] {
        if (chooserObject) chooserObject->SetActive(false);
    });
    // The panel and the close button refer to the same object: the panel can show the chooser, and
    // the button hides it.
    panel.selectGamemodeScreen = chooserObject;
    chooser.Object().SetActive(false);

    // Hidden last, when everything is built and wired. The missions manager, and the atlas keeper
    // and pool if made here, hang under another parent and are not touched by this.
    root.Object().SetActive(false);
}

}  // namespace content::menu
