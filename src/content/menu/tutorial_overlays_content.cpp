// The first-run tour's seven overlays: each blocks the whole screen, dims it around a lit frame
// over the control to press, and points at it with a bobbing arrow and a short card that names
// the key as well as the touch. The frame itself is the overlay's button, its first child (the
// close overlay has it one level deeper), so the player presses the spot the tour shows.

#include <algorithm>
#include <cmath>
#include <string>

#include "content/menu/menu_scene.h"
#include "content/terms.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/text/localization.h"
#include "engine/storage/preferences.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::Color;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

/// Canvas units of the overlays' layout.
constexpr float kSpotPadding = 8;  ///< the lit frame reaches this far past the control
constexpr float kFrameWidth = 3;
constexpr float kArrowBox = 72;
constexpr int kArrowSize = 64;
constexpr float kBobHeight = 10;  ///< how far the arrow bobs
constexpr float kBobSpeed = 5;    ///< radians a second
constexpr float kCardWidth = 440;
constexpr float kCardHeight = 132;
constexpr float kEdge = 16;  ///< nearest a card comes to the screen's edge

/// Keeps an overlay's lit spot over its target control, whatever the screen's shape and wherever
/// the target's layout put it: the spot, the four dim panes round it, the arrow and the card are
/// placed again each frame. The arrow and card go above a target in the lower half of the screen
/// and below one in the upper half.
class TutorialSpotlight : public engine::Behaviour {
public:
    engine::Ref<RectTransform> target;  ///< the control the overlay points at
    engine::Ref<RectTransform> spot;    ///< the lit frame over it
    engine::Ref<RectTransform> arrow;
    engine::Ref<RectTransform> card;
    engine::Ref<RectTransform> dimBelow, dimAbove, dimLeft, dimRight;
    float seconds = 0;  ///< since the overlay showed, for the arrow's bob

    void OnEnable() override {
        seconds = 0;
        Arrange();
    }
    void LateUpdate() override {
        seconds += engine::Time::Delta();
        Arrange();
    }

private:
    /// Puts `rt` on the rectangle `r` of the overlay's own local space.
    static void Put(RectTransform* rt, const Rect& r, const Rect& whole) {
        if (!rt) return;
        kit::Place(*rt, {0, 0}, {0, 0}, {0, 0}, {r.x - whole.x, r.y - whole.y},
                   {std::max(r.width, 0.f), std::max(r.height, 0.f)});
    }

    void Arrange() {
        RectTransform& root = engine::RectOf(Object());
        const Rect whole = root.GetRect();
        Rect hole{whole.Center().x, whole.Center().y, 0, 0};
        const bool shown = target && target->Object().ActiveInHierarchy();
        if (shown) {
            const Rect s = target->ScreenBounds();
            const Vector2 a = root.ScreenToLocal({s.x, s.y});
            const Vector2 b = root.ScreenToLocal({s.xMax(), s.yMax()});
            hole = {std::min(a.x, b.x) - kSpotPadding, std::min(a.y, b.y) - kSpotPadding,
                    std::abs(b.x - a.x) + 2 * kSpotPadding, std::abs(b.y - a.y) + 2 * kSpotPadding};
        }
        Put(spot.Get(), hole, whole);
        Put(dimBelow.Get(), {whole.x, whole.y, whole.width, hole.y - whole.y}, whole);
        Put(dimAbove.Get(), {whole.x, hole.yMax(), whole.width, whole.yMax() - hole.yMax()}, whole);
        Put(dimLeft.Get(), {whole.x, hole.y, hole.x - whole.x, hole.height}, whole);
        Put(dimRight.Get(), {hole.xMax(), hole.y, whole.xMax() - hole.xMax(), hole.height}, whole);

        // Towards the middle of the screen from the spot: up for a spot in the lower half.
        const float side = hole.Center().y < whole.Center().y ? 1.f : -1.f;
        const float bob = kBobHeight * (0.5f + 0.5f * std::sin(seconds * kBobSpeed));
        const float arrowNear = side > 0 ? hole.yMax() : hole.y;
        const float arrowCentre = arrowNear + side * (kArrowBox / 2 + bob);
        if (arrow) {
            // Centred on its pivot, so that turning it over keeps it in place.
            arrow->Object().SetActive(shown);
            kit::Place(*arrow, {0, 0}, {0, 0}, {0.5f, 0.5f}, {hole.Center().x - whole.x, arrowCentre - whole.y},
                       {kArrowBox, kArrowBox});
            arrow->GetTransform().SetLocalEulerAngles({0, 0, side > 0 ? 0.f : 180.f});
        }
        if (card) {
            const float cardNear = arrowNear + side * (kArrowBox + kBobHeight);
            float y = side > 0 ? cardNear : cardNear - kCardHeight;
            y = std::clamp(y, whole.y + kEdge, whole.yMax() - kEdge - kCardHeight);
            float x = hole.Center().x - kCardWidth / 2;
            x = std::clamp(x, whole.x + kEdge, whole.xMax() - kEdge - kCardWidth);
            Put(card.Get(), {x, y, kCardWidth, kCardHeight}, whole);
        }
    }
};

/// The battle overlay shows twice: before the training match, and after the upgrade, when its
/// press leads to the missions instead. Its card tells which, by the tour's stage as it shows.
class TutorialStageTexts : public engine::Behaviour {
public:
    engine::Ref<engine::LocalizedText> title, text;
    std::string firstTitle, firstText;  ///< before the training match
    std::string laterTitle, laterText;  ///< once the first-day bonus has moved the tour on

    void OnEnable() override {
        const bool later = engine::Device::Current().Prefs().GetInt("NewTutorial", 0) != 0;
        if (title) title->SetTerm(later ? laterTitle : firstTitle);
        if (text) text->SetTerm(later ? laterText : firstText);
    }
};

/// A dim pane round the spot; it lets presses through to the overlay's blocker below.
engine::Ref<RectTransform> DimPane(RectTransform& root, const std::string& name) {
    RectTransform& pane = kit::Node(root, name);
    kit::AddImage(pane.Object(), kit::UiSprites::Current().solid, kit::UiTheme::Current().dim).raycastTarget = false;
    return engine::Ref<RectTransform>(pane);
}

/// The accent frame drawn on the edges of the spot.
void Frame(RectTransform& spot) {
    const Color accent = kit::UiTheme::Current().accent;
    const struct {
        const char* name;
        Vector2 min, max, pivot, size;
    } edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kFrameWidth}},
                 {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kFrameWidth}},
                 {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kFrameWidth, 0}},
                 {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kFrameWidth, 0}}};
    for (const auto& e : edges) {
        RectTransform& bar = kit::Place(kit::Node(spot, e.name), e.min, e.max, e.pivot, {}, e.size);
        kit::AddImage(bar.Object(), kit::UiSprites::Current().solid, accent).raycastTarget = false;
    }
}

/// The overlay's button: clear, so the control under it shows, and pressed by Enter as well; the
/// back overlay's also by Escape, the key of the back arrow it points at.
engine::Button& SpotButton(SceneObject& object, bool alsoBack) {
    engine::Image& hit = kit::AddImage(object, kit::UiSprites::Current().solid, Color::Clear());
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = &hit;
    object.AddComponent<engine::KeyControl>().controlName = "Chat";                // Enter
    if (alsoBack) object.AddComponent<engine::KeyControl>().controlName = "Back";  // Escape
    return button;
}

struct OverlaySpec {
    const char* name;                      ///< the template's name; its button is named after it too
    const char* titleTerm;                 ///< the card's heading
    const char* textTerm;                  ///< what to do, by touch and by key
    bool buttonInsideSpot;                 ///< the close overlay: the button is the spot's first child
    bool wholeScreenButton;                ///< the mission introduction: any press goes on
    bool backKey;                          ///< Escape presses it too (the back overlay)
    const char* laterTitleTerm = nullptr;  ///< the battle overlay's card in the tour's later stage
    const char* laterTextTerm = nullptr;
};

/// One overlay template under `holder`, pointing at `target`.
SceneObject& BuildOverlay(RectTransform& holder, const OverlaySpec& spec, RectTransform* target) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = kit::Node(holder, spec.name);
    root.Stretch();
    // The blocker: nothing under the overlay takes a press, nor a key (Escape would otherwise go
    // back from the screen the overlay points at and leave the tour with nothing to press).
    kit::AddImage(root.Object(), kit::UiSprites::Current().solid, Color::Clear());
    root.Object().AddComponent<engine::ModalKeys>();
    auto& light = root.Object().AddComponent<TutorialSpotlight>();
    light.target = target;

    const std::string buttonName = std::string(spec.name) + "Button";
    RectTransform* frame = nullptr;
    if (spec.wholeScreenButton) {
        RectTransform& press = kit::Node(root, buttonName);
        press.Stretch();
        SpotButton(press.Object(), spec.backKey);
        frame = &kit::Node(root, "Spot");
    } else if (spec.buttonInsideSpot) {
        frame = &kit::Node(root, "Spot");
        RectTransform& press = kit::Node(*frame, buttonName);
        press.Stretch();
        SpotButton(press.Object(), spec.backKey);
    } else {
        frame = &kit::Node(root, buttonName);
        SpotButton(frame->Object(), spec.backKey);
    }
    Frame(*frame);
    light.spot = frame;
    light.dimBelow = DimPane(root, "DimBelow");
    light.dimAbove = DimPane(root, "DimAbove");
    light.dimLeft = DimPane(root, "DimLeft");
    light.dimRight = DimPane(root, "DimRight");

    RectTransform& arrow = kit::Node(root, "Arrow");
    engine::Text& glyph =
        kit::Label(arrow, kit::IconText(kit::Icon::ChevronDown), kArrowSize, t.accent, TextAnchor::MiddleCenter);
    glyph.raycastTarget = false;
    glyph.horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    light.arrow = &arrow;

    kit::PanelParts card = kit::Panel(root, "");
    card.root->SetName("Card");
    RectTransform& titleBox = kit::Place(kit::Node(*card.content, "Title"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 30});
    engine::Text& title = Localize(kit::Label(titleBox, engine::Device::Current().Texts().Get(spec.titleTerm),
                                              t.headingSize, t.accent, TextAnchor::MiddleLeft, engine::FontStyle::Bold),
                                   spec.titleTerm);
    title.raycastTarget = false;
    RectTransform& textBox = kit::Place(kit::Node(*card.content, "Text"), {0, 0}, {1, 1}, {0.5f, 0}, {}, {0, -36});
    engine::Text& text = Localize(kit::Label(textBox, engine::Device::Current().Texts().Get(spec.textTerm), t.bodySize,
                                             t.text, TextAnchor::UpperLeft),
                                  spec.textTerm);
    text.raycastTarget = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = t.captionSize;
    text.resizeTextMaxSize = t.bodySize;
    // The card only shows: presses fall through to the overlay's button or blocker.
    for (engine::Graphic* g : card.root->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
    light.card = engine::RectOf(*card.root);
    if (spec.laterTitleTerm && spec.laterTextTerm) {
        auto& stages = root.Object().AddComponent<TutorialStageTexts>();
        stages.title = title.Object().GetComponent<engine::LocalizedText>();
        stages.text = text.Object().GetComponent<engine::LocalizedText>();
        stages.firstTitle = spec.titleTerm;
        stages.firstText = spec.textTerm;
        stages.laterTitle = spec.laterTitleTerm;
        stages.laterText = spec.laterTextTerm;
    }
    return root.Object();
}

RectTransform* RectAt(engine::Transform* at) { return at ? &engine::RectOf(at->Object()) : nullptr; }
template <class T>
RectTransform* RectOfRef(const engine::Ref<T>& ref) {
    return ref ? &engine::RectOf(ref->Object()) : nullptr;
}

}  // namespace

void BuildTutorialOverlays(MenuUi& ui) {
    frontend::MainMenuManager* hub = ui.hub;
    if (!hub) return;
    SceneObject& kept = ui.screen.object ? *ui.screen.object : ui.screen.root->Object();
    // The templates wait, inactive, beside the screens; copies are placed among the screens.
    RectTransform& holder = kit::Node(engine::RectOf(kept), "TutorialOverlays");
    holder.Stretch();
    holder.Object().SetActive(false);

    engine::Transform& dashboard = hub->Object().GetTransform();
    economy::GunSelectScripts* shop = hub->gunSelectScript.Get();
    RectTransform* upgradeClose = nullptr;
    if (shop && shop->gunUpgradePopup)
        upgradeClose = RectAt(shop->gunUpgradePopup->Object().GetTransform().Find(
            "GunUpgradePopupPanel/Content/Buttons/UpgradePopupClose"));
    RectTransform* back = hub->mainMenuHeading ? RectOfRef(hub->mainMenuHeading->Backbuttons) : nullptr;
    engine::Transform* missionScreen = hub->missionPanelUi ? &hub->missionPanelUi->Object().GetTransform() : nullptr;

    auto build = [&](const OverlaySpec& spec, RectTransform* target) {
        return engine::Ref<SceneObject>(BuildOverlay(holder, spec, target));
    };
    hub->battleTutorial = build({"TutorialBattle", "TutBattleTitle", "TutBattleText", false, false, false,
                                 "TutBattleAgainTitle", "TutBattleAgainText"},
                                RectAt(dashboard.Find("DashboardPanel/BattleButton")));
    hub->tutorialWeaponButton = build({"TutorialWeapons", "TutWeaponsTitle", "TutWeaponsText", false, false, false},
                                      RectAt(dashboard.Find("DashboardPanel/DashboardButtons/WeaponsButton")));
    hub->tutorialUpgradeButton = build({"TutorialUpgrade", "TutUpgradeTitle", "TutUpgradeText", false, false, false},
                                       shop ? RectOfRef(shop->upgradeButton) : nullptr);
    hub->tutorialCloseButton =
        build({"TutorialClose", "TutCloseTitle", "TutCloseText", true, false, false}, upgradeClose);
    hub->tutorialBackButton = build({"TutorialBack", "TutBackTitle", "TutBackText", false, false, true}, back);
    hub->tutorialMissionIntro =
        build({"TutorialMissionIntro", "TutMissionIntroTitle", "TutMissionIntroText", false, true, false},
              missionScreen ? RectAt(missionScreen->Find("TasksPanel")) : nullptr);
    hub->tutorialMission =
        build({"TutorialMission", "TutMissionTitle", "TutMissionText", false, false, false},
              missionScreen ? RectAt(missionScreen->Find("PlayPanel/Content/Column/OfflineButton")) : nullptr);
}

}  // namespace content::menu
