/*
 * Builds one fixed screen from kit calls and hands the parts a caller may want to poke at back
 * through a KitDemo. Colours and most sizes come from the current theme, while the layout of the
 * two main areas is worked out from a few local lengths. Parts are created from back to front, the
 * backdrop first and the popup last.
 */
#pragma once
// A dashboard built only from the kit, standing in for the game's menus: a top bar with
// currencies, a title, three large buttons, an experience bar, a panel of tabs with a list of
// missions, and a popup over it all.

#include <vector>

#include "engine/kit/ui_kit.h"

namespace enginetest {

// Holds handles to the built parts. The popup's Claim handler keeps a reference to this object, so
// it must stay at the same address for as long as that button can be pressed.
struct KitDemo {
    engine::kit::UiScreen screen;
    std::vector<engine::kit::ButtonParts> actions;  ///< the three large buttons
    engine::kit::TabBarParts tabs;
    engine::kit::ListParts missions;
    engine::kit::BarParts experience;
    engine::kit::PopupParts popup;
    int claimed = 0;  ///< presses of the popup's Claim
};

// Expects a fresh KitDemo: actions is appended to and not cleared, so a second call on the same
// object would leave six entries.
inline void BuildKitDemo(KitDemo& demo) {
    using namespace engine;
    using namespace engine::kit;
    const UiTheme& t = UiTheme::Current();
    const UiSprites& s = UiSprites::Current();
    demo.screen = kit::Screen("Dashboard");
    RectTransform& root = *demo.screen.root;

    AddImage(Node(root, "Backdrop").Object(), s.solid, t.background);
    // The vignette covers the screen, so it is kept out of pointer hits.
    AddImage(Node(root, "Vignette").Object(), s.vignette, {0, 0, 0, 0.6f}).raycastTarget = false;

    auto& top = Place(Node(root, "Top Bar"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.topBarHeight});
    AddImage(top.Object(), s.solid, t.surface);
    auto& brand = Place(Node(top, "Brand"), {0, 0}, {0, 1}, {0, 0.5f}, {t.spaceL, 0}, {300, 0});
    Label(brand, "<color=#ff9f1c>" + IconText(Icon::Crosshairs) + "</color>  QUELLA MORNE", t.headingSize, t.text,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts settings = IconButton(top, Icon::Settings, ButtonStyle::Ghost);
    float button = t.buttonHeight - 8;
    Place(RectOf(*settings.root), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-t.spaceM, 0}, {button, button});
    auto& wallet = Row(top, "Wallet", t.spaceS, TextAnchor::MiddleRight);
    wallet.anchorMin = {0.4f, 0};
    wallet.SetOffsetMin({0, 0});
    // The right edge stops short of the settings button by its width and a gap on both sides: with
    // spaceM 16 and a 40 wide button, that is 72 in from the bar's edge.
    wallet.SetOffsetMax({-t.spaceM - button - t.spaceM, 0});
    Counter(wallet, Icon::Cash, t.success, "12 450");
    Counter(wallet, Icon::Coin, t.gold, "380");
    Counter(wallet, Icon::Diamond, Color::Hex(0x5ec8ff), "25");
    auto& rule = Place(Node(root, "Top Rule"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.topBarHeight}, {0, 2});
    AddImage(rule.Object(), s.solid, t.accent).raycastTarget = false;

    // below is the distance from the screen's top to the content: the bar, the 2 high rule under
    // it and a margin. A 64 high bar gives 98.
    float margin = 32, column = 340, below = t.topBarHeight + 2 + margin;
    auto& left = Column(root, "Play Column", t.spaceM);
    // Anchored to the full height of the left edge, so the negative height is taken off the
    // root's: a root 720 high with below at 98 leaves 720 - 98 - 32 = 590.
    Place(left, {0, 0}, {0, 1}, {0, 1}, {margin, -below}, {column, -below - margin});
    Size(FittedLabel(left, "SEASON 3  ·  OPERATION EMBER", t.captionSize, t.accent, FontStyle::Bold).Rect(), column,
         t.captionSize * 1.4f);
    Size(FittedLabel(left, "Ready, soldier?", t.titleSize, t.text, FontStyle::Bold).Rect(), column, t.titleSize * 1.3f);
    Size(FittedLabel(left, "Squad up and drop into the next match.", t.bodySize, t.textMuted).Rect(), column,
         t.bodySize * 1.4f);
    struct Action {
        const char* label;
        ButtonStyle style;
        char32_t icon;
    } actions[] = {{"PLAY", ButtonStyle::Primary, Icon::Play},
                   {"LOADOUT", ButtonStyle::Secondary, Icon::Shield},
                   {"SHOP", ButtonStyle::Secondary, Icon::Cart}};
    // The table's order is the order in demo.actions, so index 0 is PLAY.
    for (const Action& a : actions) {
        ButtonParts b = kit::Button(left, a.label, a.style, a.icon);
        Size(RectOf(*b.root), column, t.largeButtonHeight);
        demo.actions.push_back(b);
    }
    demo.experience = Bar(left, t.gold, "LEVEL 12");
    // The text and the fill are given separately and have to be kept in step by hand: 2450 / 4000
    // is 0.6125, entered as 0.61.
    demo.experience.value->text = "2 450 / 4 000 XP";
    demo.experience.SetValue(0.61f);
    Size(RectOf(*demo.experience.root), column, RectOf(*demo.experience.root).Size().y);

    PanelParts ops = Panel(root, "Operations");
    Place(RectOf(*ops.root), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    // Place stretches the panel over the whole root first; the offsets then pull its edges in. The
    // left one clears the column and its margins, 32 + 340 + 32 = 404.
    RectOf(*ops.root).SetOffsetMin({margin + column + margin, margin});
    RectOf(*ops.root).SetOffsetMax({-margin, -below});
    demo.tabs = TabBar(*ops.content, {"Missions", "Friends"});
    // Pages follow the order of the names given to TabBar: 0 is Missions and 1 is Friends.
    demo.missions = List(*demo.tabs.tabs[0].page);
    struct Mission {
        const char* title;
        const char* detail;
        char32_t icon;
        const char* reward;
    } missions[] = {{"Win 3 matches", "Any mode, any maze", Icon::Trophy, "+500"},
                    {"Headshot master", "10 headshots with a rifle", Icon::Crosshairs, "+250"},
                    {"Medic on duty", "Heal 500 health", Icon::Heart, "+150"},
                    {"Blade runner", "2 melee kills", Icon::Sword, "+300"},
                    {"Hold the line", "Capture 4 points", Icon::Shield, "+200"}};
    for (const Mission& m : missions) {
        RowParts r = demo.missions.AddRow(m.title, m.detail, m.icon);
        BadgeParts b = Badge(*r.trailing, m.reward, t.gold);
        // Pins the badge to the right middle of the row's trailing slot and passes its own size
        // back in, so that it keeps the size Badge gave it.
        Place(RectOf(*b.root), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, RectOf(*b.root).sizeDelta);
    }
    ListParts friends = List(*demo.tabs.tabs[1].page);
    friends.AddRow("Kestrel", "In a match", Icon::Account);
    friends.AddRow("Moth", "Online", Icon::Account);

    // Created last so that it lies over the rest. LATER has an empty handler, and just CLAIM
    // changes the count.
    demo.popup =
        Popup(root, "Daily supply crate",
              "Your crate is ready: 500 cash and 5 diamonds. Claim it before the next one arrives tomorrow.",
              {{"LATER", ButtonStyle::Ghost, {}}, {"CLAIM", ButtonStyle::Primary, [&demo] { ++demo.claimed; }}});
}

}  // namespace enginetest
