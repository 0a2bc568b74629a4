// The clan window, opened by the top bar's clan button: a tab bar over five screens (top clans
// with a clan's detail, join with the invitations, my clan, create with the logo choice, and clan
// war), the six row templates, and the kept registry of the clan screens with the clan logos.
//
// The clan code writes some texts as its own words ("Quick Join", "War Start In : 01:02:03") and
// reads captions back to know a button's state; such a text is kept in a hidden label, and
// ShownText puts its translation in the label the player sees.

#include <string>
#include <utility>
#include <vector>

#include "content/menu/clan_logos.h"
#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/device.h"
#include "engine/kit/texture_kit.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_requests.h"
#include "game/clans/clan_war_panel.h"
#include "game/clans/my_clan_panel.h"
#include "game/clans/top_clan_panels.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

using namespace parts;

namespace {

constexpr const char* kIconFamily = "Material Design Icons";
constexpr float kWindowWidth = 900;
constexpr float kWindowHeight = 600;
// Five tabs of 160 take 800 of the window's 900, so about 100 is left for the four gaps and the
// window's own padding. A sixth tab or a wider one would run past the edge unless this or the
// window changes.
constexpr float kTabWidth = 160;
constexpr float kLogoButton = 64;
constexpr float kSpinnerSpeed = 240;  ///< degrees per second
// Goes both into the create panel's price field and, through that field, into the counter on the
// form, so the amount shown and the amount held by the panel change together.
constexpr int kClanPrice = 5000;      ///< cash
constexpr int kTopClanRange = 10;
// Should divide 60 evenly: the minute list has 60 / kMinuteStep entries by integer division. A
// step of 5 gives 12 entries, 0 to 55; a step of 7 would give 8 and stop at 49.
constexpr int kMinuteStep = 5;
// The kick button is 40 wide and stands 4 from the row's right edge, so it uses 44 of these 52 and
// leaves 8 between it and the last column. The same amount is taken from the war list's heading
// row, which keeps titles and values in line.
constexpr float kKickRoom = 52;  ///< right of a war row's columns, for its kick control

/// The clan code's own words and their terms; a text that starts with a word ending in a colon
/// and a blank keeps what follows ("War Start In : 01:02:03").
const std::pair<const char*, const char*> kOwnWords[] = {
    {"Quick Join", "ClanQuickJoin"},
    {"Stop Join", "ClanStopJoin"},
    {"Fetch Players", "ClanFetchPlayers"},
    {"Stop Fetching...", "ClanStopFetching"},
    {"Delete", "ClanDelete"},
    {"Leave", "ClanLeave"},
    {"Loading...", "ClanLoading"},
    {"Fetching Player...", "ClanFetchingPlayer"},
    {"No War in Your Clan", "ClanNoWar"},
    {"War Start In : ", "ClanWarStartIn"},
    {"Status:", "ClanStatus"},
};

/// Shows the translation of a hidden label's text in the label the player sees, again whenever
/// the text or the language changes.
class ShownText : public engine::Behaviour {
public:
    // Both are references to labels made elsewhere; source is a label that is not drawn, shown the
    // one on screen. The mirror does nothing until both are set, and nothing again if either stops
    // resolving.
    engine::Ref<engine::Text> source, shown;

    // Polls instead of being told of changes, because the clan code simply assigns to the hidden
    // label's text. The result flows one way, from source to shown: anything written straight into
    // the shown label stays only until the next change of words or language.
    void LateUpdate() override {
        const engine::Text* from = source.Get();
        engine::Text* to = shown.Get();
        if (!from || !to) return;
        const engine::Localization& texts = engine::Device::Current().Texts();
        // Both halves are needed. The text alone would leave the old translation standing after a
        // language switch, and the language alone would miss a new state. With neither changed,
        // the frame costs two comparisons and the visible label is not touched.
        if (from->text == last && texts.Language() == language) return;
        last = from->text;
        language = texts.Language();
        to->text = Translated(last);
    }

private:
    // Walks kOwnWords in order and takes the first entry that fits: an exact match gives the bare
    // term, and an entry ending in a blank or a colon may also match as a prefix. For "War Start
    // In : 01:02:03" the rest is "01:02:03", so the result is the ClanWarStartIn term, a blank,
    // and the time. A text that matches nothing comes back unchanged, which lets plain numbers and
    // names through.
    static std::string Translated(const std::string& text) {
        const engine::Localization& texts = engine::Device::Current().Texts();
        for (const auto& [words, term] : kOwnWords) {
            const std::string own = words;
            // Tested before the prefix rule, so a text that is just the prefix, such as "Status:"
            // with nothing after it, gives the term without a trailing blank.
            if (text == own) return texts.Get(term);
            // Entries like "Leave" or "Loading..." end in neither character and so match only as a
            // whole. A clan text that merely begins with "Leave" is not cut up. The table's
            // strings are not empty, which back() relies on.
            const bool prefix = own.back() == ' ' || own.back() == ':';
            if (!prefix || !text.starts_with(own)) continue;
            std::string rest = text.substr(own.size());
            // The relay's state names after "Status:" have words of their own.
            if (const std::string state = "ClanRelay" + rest; own == "Status:" && texts.Has(state))
                rest = texts.Get(state);
            // The blank is added here because the matched words, including any blank at their end,
            // were cut off the front. A translated term therefore needs no trailing blank of its
            // own.
            return texts.Get(term) + " " + rest;
        }
        return text;
    }

    // Also what lets an empty source work: with an empty start value and a matching language, an
    // empty text would look as if it had already been shown.
    std::string last = "\x01";  ///< differs from any text, so the first frame always writes
    // The language that the visible text was last written in; it starts empty and is set together
    // with last, so the pair describes one write.
    std::string language;
};

// A kit label that does not take pointer hits, so a text laid over a button or a row lets the
// press reach what is under it. The label gets an object of its own under `box`, unlike
// HiddenText, which puts its text on the object it is given.
engine::Text& Plain(RectTransform& box, const std::string& text, int size, engine::Color colour,
                    TextAnchor anchor = TextAnchor::MiddleLeft, engine::FontStyle style = engine::FontStyle::Normal) {
    auto& label = kit::Label(box, text, size, colour, anchor, style);
    label.raycastTarget = false;
    return label;
}

/// A rectangle spanning the fractions x0..x1 of its parent's width, full height.
RectTransform& Cell(RectTransform& parent, const std::string& name, float x0, float x1) {
    // The anchors carry the fractions and the size is zero, so the cell follows its parent's width
    // by itself. A span of 0.52 to 0.68 in a row 500 wide covers 260 to 340. Heading cells and row
    // cells made with the same span line up as long as their parents are equally wide.
    return kit::Place(kit::Node(parent, name), {x0, 0}, {x1, 1}, {0, 0.5f}, {}, {});
}

/// A text on `object` itself that is never drawn: it holds the code's words.
engine::Text& HiddenText(engine::SceneObject& object, const std::string& words) {
    // The component is disabled, not the object, so that children of the object can still be
    // drawn. The text field stays readable and writable, and that is all the clan code and
    // ShownText need.
    auto& hidden = object.AddComponent<engine::Text>();
    hidden.text = words;
    hidden.raycastTarget = false;
    hidden.SetEnabled(false);
    return hidden;
}

/// The code's words in a hidden text on `box` itself (so that showing or hiding that text's
/// object shows or hides both) and the label, filling `box`, that shows their translation;
/// returns the hidden one.
engine::Text& OwnWords(RectTransform& box, const std::string& words, int size, engine::Color colour,
                       TextAnchor anchor = TextAnchor::MiddleCenter,
                       engine::FontStyle style = engine::FontStyle::Normal) {
    // The order of ownership matters here: hidden text and mirror both go on `box`, and the drawn
    // label on a child. Code that holds the returned text can switch its object off and the
    // translation goes with it. A second text component on `box` would be mistaken for this one by
    // code that looks the component up.
    engine::Text& hidden = HiddenText(box.Object(), words);
    RectTransform& face = kit::Place(kit::Node(box, "Shown"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    engine::Text& shown = Plain(face, words, size, colour, anchor, style);
    shown.resizeTextForBestFit = true;
    // Gives the translation up to six points to shrink before it stops fitting, but no less than
    // 10: a size of 20 may fall to 14, while a size of 14 stops at 10 instead of 8.
    shown.resizeTextMinSize = std::max(10, size - 6);
    shown.resizeTextMaxSize = size;
    auto& mirror = box.Object().AddComponent<ShownText>();
    mirror.source = &hidden;
    mirror.shown = &shown;
    return hidden;
}

/// A button whose caption, the text of its first child, holds the code's words; the kit's own
/// label shows their translation.
kit::ButtonParts CaptionButton(RectTransform& parent, const std::string& name, const std::string& words,
                               kit::ButtonStyle style, float width) {
    // The words go to the kit button first as its label text, then into the hidden caption, and
    // the mirror overwrites the label with the translation. The style and icon-free layout of the
    // kit button are kept, and callers that use a column or place the button freely can still
    // change the size set here.
    kit::ButtonParts b = kit::Button(parent, words, style);
    b.root->SetName(name);
    kit::Size(engine::RectOf(*b.root), width, kit::UiTheme::Current().buttonHeight);
    RectTransform& caption =
        kit::Place(kit::Node(engine::RectOf(*b.root), "Caption"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Needed because the caption is found as the text of the button's first child. The kit has
    // already put its own children in, so without this move a reader would meet the translated
    // label or another part first, and a comparison with "Quick Join" would fail in other
    // languages.
    caption.GetTransform().SetAsFirstSibling();
    engine::Text& hidden = HiddenText(caption.Object(), words);
    // The mirror is on the button's root and writes into the kit's own label, so no second visible
    // text is made. Code that changes the caption to "Stop Join" needs to touch only the hidden
    // text.
    auto& mirror = b.root->AddComponent<ShownText>();
    mirror.source = &hidden;
    mirror.shown = b.label;
    return b;
}

/// A spinner and its text in the middle of `parent`, shown while a list loads.
clans::LoadingImage& Loading(RectTransform& parent) {
    // Builds one box, 260 by 96, with a 48 spinner at the top and a 32 line of words at the
    // bottom, which leaves 16 between them. The returned component holds both parts, so a panel
    // needs to keep only this one pointer.
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& box =
        kit::Place(kit::Node(parent, "Loading"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {260, 96});
    auto& loading = box.Object().AddComponent<clans::LoadingImage>();
    loading.speed = kSpinnerSpeed;
    RectTransform& spin = kit::Place(kit::Node(box, "Spinner"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {48, 48});
    // The icon is drawn at 96 pixels for a box of 48 units, so it has pixels to spare when the
    // interface is scaled up. The accent colour is already in the picture; the image is tinted
    // white to leave it as it is.
    auto& spinner = kit::AddImage(
        spin.Object(), kit::SpriteOf(kit::TextIcon(96, kit::IconText(kit::Icon::Refresh), t.accent, kIconFamily)),
        engine::Color::White());
    spinner.preserveAspect = true;
    spinner.raycastTarget = false;
    loading.loadingImage = &spinner;
    RectTransform& words = kit::Place(kit::Node(box, "Text"), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 32});
    loading.loadingText = &OwnWords(words, "Loading...", t.captionSize, t.textMuted);
    return loading;
}

/// A list filling `area` below a heading row of column titles; returns the list.
/// `rightInset` keeps the heads over rows whose columns leave room at their right end.
kit::ListParts ListWithHeads(RectTransform& area, const std::vector<std::pair<const char*, Vector2>>& heads,
                             float rightInset = 0) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // The pivot is at the left, so the negative width is taken wholly from the right end. With an
    // inset of 52 the left edge stays put and the right edge moves in by 52; a centred pivot would
    // take 26 from each side and shift every title.
    RectTransform& headRow = kit::Place(kit::Node(area, "Heads"), {0, 1}, {1, 1}, {0, 1}, {}, {-rightInset, 28});
    for (const auto& [term, span] : heads) {
        RectTransform& cell = Cell(headRow, term, span.x, span.y);
        content::menu::TermLabel(cell, term, t.captionSize, t.textMuted, TextAnchor::MiddleLeft).raycastTarget = false;
    }
    RectTransform& listArea = kit::Place(kit::Node(area, "ListArea"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // The heads are 28 high and the list starts 32 down, which leaves a gap of 4. A taller heading
    // row needs this number raised too, or the first list row slides under the titles.
    listArea.SetOffsetMax({0, -32});
    return kit::List(listArea);
}

/// A list row's background and its box for the columns.
RectTransform& RowBase(RectTransform& parent, const std::string& name, float height) {
    // The height is given twice on purpose: Place sets the rectangle itself, and Size tells the
    // layout of a list how much room the row wants. The two should stay equal, or rows will
    // overlap or stand apart once they are in a list.
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Place(kit::Node(parent, name), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, height});
    kit::Size(row, -1, height);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    return row;
}

// The columns of a member row: rank, name, kills, deaths, round wins.
constexpr Vector2 kRankColumn{0.02f, 0.14f}, kNameColumn{0.15f, 0.52f}, kKillsColumn{0.52f, 0.68f},
    kDeathsColumn{0.68f, 0.84f}, kWinsColumn{0.84f, 1.0f};
// Shared by the headings and, through the same column constants, by the cells in MemberColumns. To
// move a column, change its constant; both follow. The order here is also the order of the titles
// from left to right.
const std::vector<std::pair<const char*, Vector2>> kMemberHeads = {{"ClanColumnRank", kRankColumn},
                                                                   {"ClanColumnName", kNameColumn},
                                                                   {"ClanColumnKills", kKillsColumn},
                                                                   {"ClanColumnDeaths", kDeathsColumn},
                                                                   {"ClanColumnWins", kWinsColumn}};

// Carries the labels from MemberColumns to the row builders, which copy them into the differently
// named fields of their prefabs. It owns nothing: the labels belong to the row's objects.
struct MemberTexts {
    engine::Text *rank, *name, *kills, *deaths, *wins;
};

/// The five texts of a member row; a row made from member records is never filled, so the
/// template shows dashes.
MemberTexts MemberColumns(RectTransform& row, float nameInset = 0) {
    // Fills `row` with five cells by the shared column constants and hands back their labels.
    // `nameInset` pushes just the name to the right, inside its own column, so a mark can stand
    // before it without moving the other columns.
    const kit::UiTheme& t = kit::UiTheme::Current();
    const char* dash = "\xE2\x80\x94";
    MemberTexts m{};
    m.rank = &Plain(Cell(row, "Rank", kRankColumn.x, kRankColumn.y), dash, t.bodySize, t.accent, TextAnchor::MiddleLeft,
                    engine::FontStyle::Bold);
    RectTransform& nameCell = Cell(row, "Name", kNameColumn.x, kNameColumn.y);
    nameCell.SetOffsetMin({nameInset, 0});
    m.name = &Plain(nameCell, dash, t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    // Names vary in length far more than the numbers do, so this label alone may shrink, from the
    // body size down to the caption size.
    m.name->resizeTextForBestFit = true;
    m.name->resizeTextMinSize = t.captionSize;
    m.name->resizeTextMaxSize = t.bodySize;
    m.kills = &Plain(Cell(row, "Kills", kKillsColumn.x, kKillsColumn.y), dash, t.bodySize, t.text);
    m.deaths = &Plain(Cell(row, "Deaths", kDeathsColumn.x, kDeathsColumn.y), dash, t.bodySize, t.text);
    m.wins = &Plain(Cell(row, "Wins", kWinsColumn.x, kWinsColumn.y), dash, t.bodySize, t.text);
    return m;
}

engine::Image& LogoImage(RectTransform& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 at,
                         float size) {
    RectTransform& box = kit::Place(kit::Node(parent, name), anchor, anchor, pivot, at, {size, size});
    // The first logo is a starting picture for the panel that receives the image. With an empty
    // list the image gets no sprite, so front() is not called on an empty vector.
    const std::vector<std::shared_ptr<engine::Sprite>>& logos = ClanLogos();
    auto& image = kit::AddImage(box.Object(), logos.empty() ? nullptr : logos.front(), engine::Color::White());
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

/// A titled value of a clan card: a muted caption over a value text; returns the value.
engine::Text& Stat(RectTransform& parent, const std::string& name, const std::string& term, char32_t icon,
                   engine::Color iconColour) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& box = kit::Node(parent, name);
    kit::Size(box, -1, 30);
    RectTransform& glyph = kit::Place(kit::Node(box, "Icon"), {0, 0}, {0, 1}, {0, 0.5f}, {}, {26, 0});
    Plain(glyph, kit::IconText(icon), t.bodySize, iconColour, TextAnchor::MiddleCenter);
    RectTransform& caption = kit::Place(kit::Node(box, "Caption"), {0, 0}, {0.62f, 1}, {0, 0.5f}, {32, 0}, {});
    // Sets the right edge back to the 62 percent line. Placing the box at x = 32 moved both of its
    // edges, so without this the caption would reach 32 into the value's part; now it runs from 32
    // to exactly where the value begins.
    caption.SetOffsetMax({0, 0});
    content::menu::TermLabel(caption, term, t.captionSize, t.textMuted, TextAnchor::MiddleLeft).raycastTarget = false;
    RectTransform& value = kit::Place(kit::Node(box, "Value"), {0.62f, 0}, {1, 1}, {0, 0.5f}, {}, {});
    return Plain(value, "", t.bodySize, t.text, TextAnchor::MiddleRight, engine::FontStyle::Bold);
}

// The four values in the order Stats builds them. The aggregate return in Stats depends on this
// order, so a field moved here must be moved there as well.
struct ClanStats {
    engine::Text *rank, *members, *warWins, *warLosses;
};

/// A clan card's four titled values, in `stats`.
ClanStats Stats(RectTransform& stats) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // Members of a braced list are evaluated from left to right, so the four rows are added to the
    // column in this order: rank, members, wins, losses. Each row is 30 high, a number that the
    // my-clan card counts on when it sizes its column.
    return {&Stat(stats, "Rank", "ClanRank", kit::Icon::Star, t.accent),
            &Stat(stats, "Members", "ClanMembers", kit::Icon::Friends, t.text),
            &Stat(stats, "WarWins", "ClanWarWins", kit::Icon::Trophy, t.gold),
            &Stat(stats, "WarLosses", "ClanWarLosses", kit::Icon::Close, t.danger)};
}

/// A clan card's name, centred `top` below the card's top edge and shrunk to fit its width.
engine::Text& CardName(RectTransform& card, float top, float height) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // `top` is passed as a negative number, since y grows upwards: -136 puts the upper edge 136
    // below the card's. The width of -32 with a centred pivot leaves 16 free on either side.
    RectTransform& box = kit::Place(kit::Node(card, "Name"), {0, 1}, {1, 1}, {0.5f, 1}, {0, top}, {-32, height});
    engine::Text& name = Plain(box, "", t.headingSize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = t.bodySize;
    name.resizeTextMaxSize = t.headingSize;
    return name;
}

/// A bold title line of `width` in a column of a form.
void FormTitle(RectTransform& column, const std::string& name, const std::string& term, float width) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& title = kit::Node(column, name);
    // A column lays out its children by the size they ask for, so the title states the full width.
    // A bare label would be centred in the form instead of starting at its left edge.
    kit::Size(title, width, 28);
    content::menu::TermLabel(title, term, t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold)
        .raycastTarget = false;
}

// A page covers the whole of its parent, so sibling pages lie on top of one another and are told
// apart by switching their objects on and off.
RectTransform& Page(RectTransform& pages, const std::string& name) {
    return kit::Place(kit::Node(pages, name), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
}

/// A card on the left of a page: a raised panel of `width`, full height.
RectTransform& SideCard(RectTransform& page, float width) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // Fixed to the left edge at a set width and stretched over the full height. BesideCard has to
    // be given the same width, since nothing ties the two together.
    RectTransform& card = kit::Place(kit::Node(page, "Card"), {0, 0}, {0, 1}, {0, 0.5f}, {}, {width, 0});
    kit::AddImage(card.Object(), kit::UiSprites::Current().row, kit::Darken(t.surface, 0.3f)).raycastTarget = false;
    return card;
}

/// What lies right of a side card.
RectTransform& BesideCard(RectTransform& page, float cardWidth) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& area = kit::Place(kit::Node(page, "Members"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Moves only the left edge: a card of 280 makes the area begin at 280 plus one medium space,
    // while the right, top and bottom edges stay on the page's own.
    area.SetOffsetMin({cardWidth + t.spaceM, 0});
    return area;
}

// ---- the row templates ------------------------------------------------------------------------

clans::TopClanPrefab& TopClanRow(RectTransform& parent) {
    // Turns the plain row into one large button. The row's own image serves as the button's
    // graphic, the press goes to the prefab on the same object, and the texts are left empty for
    // the prefab to fill.
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = RowBase(parent, "TopClanRow", 64);
    // Can be dereferenced without a check because RowBase puts an image on each row it makes.
    auto& background = *row.Object().GetComponent<engine::Image>();
    // RowBase turns pointer hits off, as most rows only show something. This row must take them or
    // the button on it would not be pressed; the labels over it stay transparent to the pointer.
    background.raycastTarget = true;
    auto& tap = row.Object().AddComponent<engine::Button>();
    tap.colors = t.States(t.surfaceRaised);
    tap.targetGraphic = &background;
    auto& clan = row.Object().AddComponent<clans::TopClanPrefab>();
    tap.onClick.Add(&clan, &clans::TopClanPrefab::OnTapToViewClicked);
    clan.clanRankText = &Plain(Cell(row, "Rank", 0.02f, 0.1f), "", t.headingSize, t.accent, TextAnchor::MiddleCenter,
                               engine::FontStyle::Bold);
    clan.clanImage = &LogoImage(row, "Logo", {0.1f, 0.5f}, {0, 0.5f}, {t.spaceS, 0}, 52);
    RectTransform& nameCell = Cell(row, "Name", 0.1f, 0.58f);
    // The logo starts one small space into the cell and is 52 wide; the second small space is the
    // gap after it. A change of the logo's size has to be made in both places.
    nameCell.SetOffsetMin({52 + 2 * t.spaceS, 0});
    clan.clanNameText = &Plain(nameCell, "", t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    clan.clanMembercountText = &Plain(Cell(row, "Members", 0.58f, 0.74f), "", t.bodySize, t.text);
    clan.clanWarWinText = &Plain(Cell(row, "WarWins", 0.74f, 0.9f), "", t.bodySize, t.gold);
    RectTransform& more = Cell(row, "More", 0.9f, 0.98f);
    Plain(more, kit::IconText(kit::Icon::ChevronRight), t.headingSize, t.textMuted, TextAnchor::MiddleRight);
    return clan;
}

/// A member row of a clan's detail or of my clan: both prefabs name the five texts alike.
template <class Prefab>
Prefab& MemberRow(RectTransform& parent, const std::string& name) {
    // Works for a prefab type that has these five field names. The war row does not fit, as its
    // fields are named otherwise and its columns are narrower, and so it has a builder of its own.
    RectTransform& row = RowBase(parent, name, 48);
    auto& member = row.Object().AddComponent<Prefab>();
    MemberTexts m = MemberColumns(row);
    member.memberRankText = m.rank;
    member.memberNameText = m.name;
    member.memberKillsText = m.kills;
    member.memberDeathText = m.deaths;
    member.memberRoundWinText = m.wins;
    return member;
}

// Differs from the other member rows in three ways: the columns sit in a narrower box, the name
// leaves room for an online mark, and a kick button stands at the right end. The mark and the
// button are handed to the prefab so that it can show or hide them.
clans::ClanWarMemberPrefab& WarMemberRow(RectTransform& parent) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = RowBase(parent, "ClanWarMemberRow", 48);
    auto& member = row.Object().AddComponent<clans::ClanWarMemberPrefab>();
    // The columns get a box of their own because their spans are fractions of the parent's width.
    // Placed straight in the row they would spread under the kick button and no longer match the
    // heads, which are shortened by the same amount.
    RectTransform& columns = kit::Place(kit::Node(row, "Columns"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    columns.SetOffsetMax({-kKickRoom, 0});
    // The mark is 14 wide and begins where the name column begins, so an inset of 22 leaves 8
    // between mark and name.
    MemberTexts m = MemberColumns(columns, 22);
    member.clanmemberRankText = m.rank;
    member.clanmemberNameText = m.name;
    member.clanmemberKillsText = m.kills;
    member.clanmemberdeathText = m.deaths;
    member.clanmemberRoundWonText = m.wins;
    // The online mark before the name; hidden in the template, shown for the player's own row and
    // for each member whose game answers the screen's status question.
    RectTransform& mark =
        kit::Place(kit::Node(columns, "Online"), {kNameColumn.x, 0.5f}, {kNameColumn.x, 0.5f}, {0, 0.5f}, {}, {14, 14});
    member.OnlineStatusImage = &kit::AddImage(mark.Object(), kit::UiSprites::Current().badge, t.success);
    member.OnlineStatusImage->raycastTarget = false;
    mark.Object().SetActive(false);
    kit::ButtonParts kick = kit::IconButton(row, kit::Icon::Close, kit::ButtonStyle::Ghost);
    kick.root->SetName("KickButton");
    Placed(kick, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {40, 40});
    kick.button->onClick.Add(&member, &clans::ClanWarMemberPrefab::OnKickButtonClicked);
    member.KickButton = kick.button;
    return member;
}

clans::JoinClanRequestPrefab& InvitationRow(RectTransform& parent) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = RowBase(parent, "ClanInvitationRow", 64);
    auto& invitation = row.Object().AddComponent<clans::JoinClanRequestPrefab>();
    RectTransform& glyph = kit::Place(kit::Node(row, "Icon"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {t.spaceM, 0}, {36, 36});
    Plain(glyph, kit::IconText(kit::Icon::Shield), t.headingSize, t.accent, TextAnchor::MiddleCenter);
    RectTransform& names = kit::Place(kit::Node(row, "Names"), {0, 0}, {1, 1}, {0, 0.5f}, {}, {});
    names.SetOffsetMin({36 + 2 * t.spaceM, 4});
    // Keeps the names clear of the two answer buttons, each buttonHeight - 8 wide, and of three
    // small spaces around them. Adding or widening a button means changing this inset.
    names.SetOffsetMax({-2 * (t.buttonHeight - 8) - 3 * t.spaceS, -4});
    RectTransform& top = kit::Place(kit::Node(names, "Clan"), {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {}, {});
    invitation.ClanNameText = &Plain(top, "", t.bodySize, t.text, TextAnchor::LowerLeft, engine::FontStyle::Bold);
    RectTransform& bottom = kit::Place(kit::Node(names, "From"), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {});
    // "Invited by" as wide as its words in each language, the name right after it.
    RectTransform& by =
        kit::Place(kit::Row(bottom, "By", t.spaceXS, TextAnchor::UpperLeft), {0, 0}, {1, 1}, {0, 0.5f}, {}, {});
    content::menu::TermLabel(by, "ClanInvitedBy", t.captionSize, t.textMuted, TextAnchor::UpperLeft).raycastTarget =
        false;
    engine::Text& player = Plain(by, "", t.captionSize, t.text, TextAnchor::UpperLeft);
    player.Object().SetName("Player");
    // Takes what is left of the row after the translated "Invited by", so the name starts right
    // behind those words and has the remaining width to itself.
    player.Object().AddComponent<engine::LayoutElement>().flexibleWidth = 1;
    invitation.PlayerNameText = &player;
    kit::ButtonParts yes = kit::IconButton(row, kit::Icon::Check, kit::ButtonStyle::Primary);
    yes.root->SetName("YesButton");
    // The No button ends one small space from the edge and is buttonHeight - 8 wide. This one is
    // shifted by a whole buttonHeight more, so 8 is left between the two.
    Placed(yes, {1, 0.5f}, {1, 0.5f}, {-t.buttonHeight - t.spaceS, 0}, {t.buttonHeight - 8, t.buttonHeight - 8});
    yes.button->onClick.Add(&invitation, &clans::JoinClanRequestPrefab::OnYesButtonClicked);
    kit::ButtonParts no = kit::IconButton(row, kit::Icon::Close, kit::ButtonStyle::Danger);
    no.root->SetName("NoButton");
    Placed(no, {1, 0.5f}, {1, 0.5f}, {-t.spaceS, 0}, {t.buttonHeight - 8, t.buttonHeight - 8});
    no.button->onClick.Add(&invitation, &clans::JoinClanRequestPrefab::OnNoButtonClicked);
    return invitation;
}

// One choice in the create form. It has no picture of its own: the sprite is left empty in the
// template, and the image is tinted white so that a logo put there later shows in its true
// colours.
clans::CreateLogoPrefab& LogoButton(RectTransform& parent) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& box = kit::Node(parent, "LogoButton");
    kit::Size(box, kLogoButton, kLogoButton);
    auto& image = kit::AddImage(box.Object(), nullptr, engine::Color::White());
    image.preserveAspect = true;
    auto& button = box.Object().AddComponent<engine::Button>();
    button.colors = t.States(engine::Color::White());
    button.targetGraphic = &image;
    auto& logo = box.Object().AddComponent<clans::CreateLogoPrefab>();
    button.onClick.Add(&logo, &clans::CreateLogoPrefab::OnLogoButtonClicked);
    // The chosen logo stands on an accent bar.
    RectTransform& mark =
        kit::Place(kit::Node(box, "Chosen"), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -2}, {kLogoButton - 16, 5});
    kit::AddImage(mark.Object(), kit::UiSprites::Current().pill, t.accent).raycastTarget = false;
    mark.Object().SetActive(false);
    logo.chosenMark = &mark.Object();
    return logo;
}

/// In the middle of the top-clans list: the ranking needs a sign-in, and its button.
RectTransform& SignInPrompt(RectTransform& parent, clans::TopClanBasePanel& list) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    constexpr float kWidth = 420;
    // The 196 is made up from the top: the icon takes 64, the text runs from 72 to 128, and the 68
    // below that hold the button. A longer text needs a taller box or it will meet the button.
    RectTransform& box =
        kit::Place(kit::Node(parent, "SignInPrompt"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kWidth, 196});
    RectTransform& glyph = kit::Place(kit::Node(box, "Icon"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {64, 64});
    Plain(glyph, kit::IconText(kit::Icon::Lock), 52, t.accent, TextAnchor::MiddleCenter);
    engine::Text& about = PlacedTermLabel(box, "SignInAbout", "ClanTopSignInAbout", {0, 1}, {1, 1}, {0.5f, 1}, {0, -72},
                                          {0, 56}, t.bodySize, t.textMuted, TextAnchor::MiddleCenter);
    about.horizontalOverflow = engine::Text::HorizontalWrap::Wrap;
    kit::ButtonParts signIn =
        TermButton(box, "TopClansSignIn", "ClanSignIn", kit::ButtonStyle::Primary, kit::Icon::Account);
    Placed(signIn, {0.5f, 0}, {0.5f, 0}, {}, {240, t.buttonHeight});
    signIn.button->onClick.Add(&list, &clans::TopClanBasePanel::OnSignInButtonClicked);
    // Off until the list panel, which is handed this object by the caller, has reason to show it.
    // It lies in the same middle spot as the loading box.
    box.Object().SetActive(false);
    return box;
}

// ---- the screens --------------------------------------------------------------------------------

clans::TopClanPanel& BuildTopClans(RectTransform& pages, RectTransform& templates) {
    // The tab page holds two pages of equal size, the list and one clan's detail, of which the
    // list starts visible. Each has its own panel component, and the tab component keeps both. The
    // row templates go to the shared inactive parent, and the panels hold them as objects to copy.
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& page = Page(pages, "TopClanPanel");
    auto& tab = page.Object().AddComponent<clans::TopClanPanel>();

    // The list.
    RectTransform& listPage = Page(page, "TopClanList");
    auto& list = listPage.Object().AddComponent<clans::TopClanBasePanel>();
    list.topClanRange = kTopClanRange;
    // The spans repeat the cells in TopClanRow and are not shared with it, so the two must be
    // edited together. Members and war wins match exactly; the clan title starts at 0.16 instead
    // of 0.1 to stand over the name and not over the logo.
    kit::ListParts rows = ListWithHeads(listPage, {{"ClanColumnRank", {0.02f, 0.1f}},
                                                   {"ClanColumnClan", {0.16f, 0.58f}},
                                                   {"ClanColumnMembers", {0.58f, 0.74f}},
                                                   {"ClanColumnWarWins", {0.74f, 0.9f}}});
    list.content = &rows.content->GetTransform();
    list.loadingPanel = &Loading(listPage);
    list.signInPrompt = &SignInPrompt(listPage, list).Object();
    list.topClanPrefab = &TopClanRow(templates).Object();
    tab.topClanBasePanel = &list;

    // One clan's detail: its card on the left, its members on the right.
    RectTransform& detailPage = Page(page, "TopClanDetail");
    // Switched off before its component goes on, so the panel does not sit on an active page while
    // its fields are still being filled in.
    detailPage.Object().SetActive(false);
    auto& detail = detailPage.Object().AddComponent<clans::TopClanDetailPanel>();
    constexpr float kCard = 280;
    RectTransform& card = SideCard(detailPage, kCard);
    detail.clanImage = &LogoImage(card, "Logo", {0.5f, 1}, {0.5f, 1}, {0, -t.spaceM}, 112);
    detail.clanNameText = &CardName(card, -136, 36);
    RectTransform& stats = kit::Column(card, "Stats", t.spaceXS, TextAnchor::UpperCenter);
    kit::Place(stats, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    stats.SetOffsetMin({t.spaceM, 64});
    // Reserves the top 180 for the logo and the name, which ends at 136 + 36 = 172. The 64 at the
    // bottom is for the back button.
    stats.SetOffsetMax({-t.spaceM, -180});
    const ClanStats detailStats = Stats(stats);
    detail.clanRankText = detailStats.rank;
    detail.clanMemberCountText = detailStats.members;
    detail.clanWarWinText = detailStats.warWins;
    detail.clanWarLoseText = detailStats.warLosses;
    kit::ButtonParts back =
        TermButton(card, "BackToTopClans", "ClanBackToList", kit::ButtonStyle::Secondary, kit::Icon::ChevronDown);
    Placed(back, {0.5f, 0}, {0.5f, 0}, {0, t.spaceM}, {kCard - 2 * t.spaceM, t.buttonHeight - 8});
    engine::SceneObject* listObject = &listPage.Object();
    engine::SceneObject* detailObject = &detailPage.Object();
    // The way back is only a switch of pages and asks the panels nothing. The objects are captured
    // as plain pointers; both are children of the page that carries the tab component, which is
    // the listener's target.
    back.button->onClick.Add(&tab, [listObject, detailObject] {
        detailObject->SetActive(false);
        listObject->SetActive(true);
    });
    RectTransform& members = BesideCard(detailPage, kCard);
    kit::ListParts memberRows = ListWithHeads(members, kMemberHeads);
    detail.content = &memberRows.content->GetTransform();
    detail.loadingPanel = &Loading(members);
    detail.topclanDetailMemberPrefab =
        &MemberRow<clans::TopClanDetailMemberPrefab>(templates, "ClanMemberRow").Object();
    tab.topClanDetailPanel = &detail;
    return tab;
}

// Builds the page and also reaches outside it: it leaves the invitation list and its row template
// in `ui`, connects a reader that already exists, and gives the registry its start panel. That
// makes it depend on the registry being made first.
clans::JoinClanPanel& BuildJoin(MenuUi& ui, RectTransform& pages, RectTransform& templates,
                                clans::UIManager& registry) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& page = Page(pages, "JoinClanPanel");
    auto& join = page.Object().AddComponent<clans::JoinClanPanel>();

    // Quick join on the left.
    constexpr float kCard = 300;
    RectTransform& card = SideCard(page, kCard);
    RectTransform& glyph =
        kit::Place(kit::Node(card, "Icon"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -t.spaceL}, {96, 96});
    Plain(glyph, kit::IconText(kit::Icon::Friends), 72, t.accent, TextAnchor::MiddleCenter);
    PlacedTermLabel(card, "QuickJoinTitle", "ClanQuickJoinTitle", {0, 1}, {1, 1}, {0.5f, 1}, {0, -136}, {-32, 32},
                    t.headingSize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    engine::Text& about = PlacedTermLabel(card, "QuickJoinAbout", "ClanQuickJoinAbout", {0, 1}, {1, 1}, {0.5f, 1},
                                          {0, -176}, {-40, 120}, t.captionSize, t.textMuted, TextAnchor::UpperCenter);
    about.horizontalOverflow = engine::Text::HorizontalWrap::Wrap;
    kit::ButtonParts quick =
        CaptionButton(card, "QuickJoinButton", "Quick Join", kit::ButtonStyle::Primary, kCard - 2 * t.spaceL);
    Placed(quick, {0.5f, 0}, {0.5f, 0}, {0, t.spaceL}, {kCard - 2 * t.spaceL, t.buttonHeight});
    quick.button->onClick.Add(&join, &clans::JoinClanPanel::OnQuickJoinButtonClicked);
    join.quickJoinButton = quick.button;

    // The invitations on the right, with the social network's connect prompt over them.
    RectTransform& side = BesideCard(page, kCard);
    PlacedTermLabel(side, "InvitationsTitle", "ClanInvitations", {0, 1}, {1, 1}, {0, 1}, {}, {0, 28}, t.bodySize,
                    t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    RectTransform& listArea = kit::Place(kit::Node(side, "Invitations"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    listArea.SetOffsetMax({0, -36});
    kit::ListParts invitations = kit::List(listArea);
    // The invitation reader lists its rows here.
    RectTransform& rows = *invitations.content;
    clans::JoinClanRequestPrefab& invitation = InvitationRow(templates);
    // Stored whether or not a reader has been made yet, so the place and the template can still be
    // picked up from `ui` later. If a reader is already in the screen, the next lines connect it
    // at once.
    ui.clanInvitations = &rows.GetTransform();
    ui.clanInvitationTemplate = &invitation.Object();
    if (ui.screen.object)
        if (auto* reader = ui.screen.object->GetComponentInChildren<clans::FBClanRequestReader>(true)) {
            reader->content = ui.clanInvitations;
            reader->joinclanrequestPrefab = ui.clanInvitationTemplate;
        }

    // Made after the list and in the same parent, so it is drawn over the list's lowest 64. The
    // list keeps its full height and does not move when the prompt appears or goes.
    RectTransform& prompt = kit::Place(kit::Node(side, "ConnectPrompt"), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 64});
    kit::AddImage(prompt.Object(), kit::UiSprites::Current().row, t.accent.WithAlpha(0.14f)).raycastTarget = false;
    auto& start = prompt.Object().AddComponent<clans::StartPanel>();
    PlacedTermLabel(prompt, "ConnectAbout", "ClanConnectAbout", {0, 0}, {1, 1}, {0, 0.5f}, {t.spaceM, 0}, {-200, 0},
                    t.captionSize, t.textMuted);
    kit::ButtonParts connect = TermButton(prompt, "Button_Connect", "ClanConnect", kit::ButtonStyle::Secondary);
    Placed(connect, {1, 0.5f}, {1, 0.5f}, {-t.spaceS, 0}, {170, t.buttonHeight - 8});
    connect.button->onClick.Add(&start, &clans::StartPanel::OnConnectButtonClicked);
    start.Button_Connect = connect.button;
    prompt.Object().SetActive(false);
    registry.startPanel = &start;
    return join;
}

// The form is one centred column: name, logos, price and button. The panel keeps the name field
// and the price, while the logo choice is handled by a view component of its own on the row of
// logos.
clans::CreateClanPanel& BuildCreate(RectTransform& pages, RectTransform& templates) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& page = Page(pages, "CreateClanPanel");
    auto& create = page.Object().AddComponent<clans::CreateClanPanel>();
    create.createClanPrice = kClanPrice;

    RectTransform& column = kit::Column(page, "Form", t.spaceM, TextAnchor::UpperCenter);
    // Has no height of its own: it hangs from the top of the page and its children run downwards
    // from there, each with the size it asks for.
    kit::Place(column, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -t.spaceM}, {600, 0});
    FormTitle(column, "NameTitle", "ClanNameTitle", 600);
    kit::InputFieldParts name = kit::InputField(column, engine::Device::Current().Texts().Get("ClanNameHint"));
    name.root->SetName("ClanName");
    kit::Size(engine::RectOf(*name.root), 600, t.fieldHeight);
    // The hint was passed in as a ready text for the current language; this ties the placeholder
    // to its term as well. The check covers a field built without a placeholder.
    if (name.placeholder) Translate(*name.placeholder, "ClanNameHint");
    name.field->characterLimit = 20;
    create.clanName = name.field;

    FormTitle(column, "LogoTitle", "ClanLogoTitle", 600);
    RectTransform& logoBox = kit::Node(column, "Logos");
    // The extra small space above and below the row also gives the mark under a chosen logo
    // somewhere to show. Across, eight logos of 64 take 512, so the seven gaps may be at most 12
    // each before the row is wider than 600.
    kit::Size(logoBox, 600, kLogoButton + 2 * t.spaceS);
    kit::AddImage(logoBox.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    RectTransform& logoRow = kit::Row(logoBox, "LogoRow", t.spaceS, TextAnchor::MiddleCenter);
    kit::Place(logoRow, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto& view = logoRow.Object().AddComponent<clans::CreateClanLogoView>();
    view.content = &logoRow.GetTransform();
    view.CreatePanellogoPrefab = &LogoButton(templates).Object();

    RectTransform& priceRow = kit::Node(column, "Price");
    kit::Size(priceRow, 600, 40);
    // Reads the panel's field and not the constant, so the form shows what the panel holds. The
    // number is written without separators, as in "5000".
    kit::CounterParts price =
        kit::Counter(priceRow, kit::Icon::Cash, t.success, std::to_string(create.createClanPrice));
    kit::Place(engine::RectOf(*price.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {160, 36});

    kit::ButtonParts go =
        TermButton(column, "CreateButton", "ClanCreateButton", kit::ButtonStyle::Primary, kit::Icon::Plus);
    kit::Size(engine::RectOf(*go.root), 320, t.buttonHeight);
    go.button->onClick.Add(&create, &clans::CreateClanPanel::OnCreateButtonClicked);
    return create;
}

// Makes two components on one page: the outer one, handed back through `holder` for the clan panel
// to keep, and the member panel that does the page's work, which is the return value. The outer
// one points to the inner.
clans::MyClanMemberPanel& BuildMyClan(RectTransform& pages, RectTransform& templates, clans::MyClanPanel*& holder) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& page = Page(pages, "MyClanPanel");
    holder = &page.Object().AddComponent<clans::MyClanPanel>();
    auto& mine = page.Object().AddComponent<clans::MyClanMemberPanel>();
    holder->myClanMemberPanel = &mine;

    constexpr float kCard = 280;
    RectTransform& card = SideCard(page, kCard);
    mine.clanImage = &LogoImage(card, "Logo", {0.5f, 1}, {0.5f, 1}, {0, -t.spaceS}, 96);
    mine.clanNameText = &CardName(card, -106, 32);
    RectTransform& stats = kit::Column(card, "Stats", t.spaceXS, TextAnchor::UpperCenter);
    // The height is the sum of its content, four rows of 30 and the three gaps between them. A
    // fifth value in Stats would need it raised, and would then come closer to the timer below.
    kit::Place(stats, {0, 1}, {1, 1}, {0.5f, 1}, {0, -144}, {-2 * t.spaceM, 4 * 30 + 3 * t.spaceXS});
    const ClanStats mineStats = Stats(stats);
    mine.clanRankText = mineStats.rank;
    mine.clanMemberCountText = mineStats.members;
    mine.clanWarwinText = mineStats.warWins;
    mine.clanLosswarText = mineStats.warLosses;
    // The lower part of the card is stacked from the bottom: leave button, the pair of invite and
    // refresh, then this line. Its offset of two button heights plus spaces clears both rows of
    // buttons, so a change of button height moves it along.
    RectTransform& timer = kit::Place(kit::Node(card, "WarStartTimer"), {0, 0}, {1, 0}, {0.5f, 0},
                                      {0, t.buttonHeight * 2 + 2 * t.spaceS + t.spaceXS}, {-2 * t.spaceM, 28});
    mine.warStartTimerText =
        &OwnWords(timer, "", t.bodySize, t.accent, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    // The text given to the panel is on this very object, so switching that text's object on
    // brings back the hidden words and the visible label together.
    timer.Object().SetActive(false);

    // Splits what the card's side margins leave between two buttons with one small space between
    // them. One is fixed to the left edge and the other to the right, so the gap comes out as that
    // space.
    const float buttonWidth = (kCard - 2 * t.spaceM - t.spaceS) / 2;
    kit::ButtonParts invite = TermButton(card, "InviteButton", "ClanInvite", kit::ButtonStyle::Primary);
    Placed(invite, {0, 0}, {0, 0}, {t.spaceM, t.buttonHeight + 2 * t.spaceS}, {buttonWidth, t.buttonHeight - 8});
    invite.button->onClick.Add(&mine, &clans::MyClanMemberPanel::OnInviteButtonClicked);
    mine.inviteButton = invite.button;
    kit::ButtonParts refresh = TermButton(card, "RefreshButton", "ClanRefresh", kit::ButtonStyle::Secondary);
    Placed(refresh, {1, 0}, {1, 0}, {-t.spaceM, t.buttonHeight + 2 * t.spaceS}, {buttonWidth, t.buttonHeight - 8});
    refresh.button->onClick.Add(&mine, &clans::MyClanMemberPanel::OnRefreshButtonClicked);
    // A caption button and not a term button, because its words stand for a state: both "Leave"
    // and "Delete" are among the clan code's own words, and each has a translation.
    kit::ButtonParts leave =
        CaptionButton(card, "LeaveButton", "Leave", kit::ButtonStyle::Danger, kCard - 2 * t.spaceM);
    Placed(leave, {0.5f, 0}, {0.5f, 0}, {0, t.spaceS}, {kCard - 2 * t.spaceM, t.buttonHeight - 8});
    leave.button->onClick.Add(&mine, &clans::MyClanMemberPanel::OnLeaveButtonClicked);
    mine.leaveButton = leave.button;

    RectTransform& members = BesideCard(page, kCard);
    kit::ListParts rows = ListWithHeads(members, kMemberHeads);
    mine.content = &rows.content->GetTransform();
    mine.loadingPanel = &Loading(members);
    mine.myClanMemberPrefab = &MemberRow<clans::MyClanMemberPrefab>(templates, "MyClanMemberRow").Object();
    return mine;
}

// Fills the list with multiples of `step` from zero, so an entry's index is not its value: in the
// minute list, with a step of 5, index 3 reads "15". With 24 and 1 the hours run from 0 to 23, and
// there index and value agree.
engine::Dropdown& NumberDropdown(RectTransform& parent, const std::string& name, int count, int step) {
    std::vector<std::string> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(std::to_string(i * step));
    kit::DropdownParts d = kit::Dropdown(parent, numbers);
    d.root->SetName(name);
    kit::Size(engine::RectOf(*d.root), 86, kit::UiTheme::Current().fieldHeight);
    return *d.dropdown;
}

// The controls are a column in the card; the member list and the relay status stand beside it. The
// column is built in the order it is seen, and the panel receives the separate parts so that it
// can show, hide or disable them one by one.
clans::MyClanWarPanel& BuildClanWar(RectTransform& pages, RectTransform& templates) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& page = Page(pages, "ClanWarPanel");
    auto& war = page.Object().AddComponent<clans::MyClanWarPanel>();

    constexpr float kCard = 300;
    RectTransform& card = SideCard(page, kCard);
    const float inner = kCard - 2 * t.spaceM;
    RectTransform& column = kit::Column(card, "Controls", t.spaceS, TextAnchor::UpperCenter);
    kit::Place(column, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    column.SetOffsetMin({t.spaceM, t.spaceM});
    column.SetOffsetMax({-t.spaceM, -t.spaceM});

    // The owner's war time: hours and minutes from now.
    RectTransform& setTimer = kit::Column(column, "SetTimerPanel", t.spaceS, TextAnchor::UpperCenter);
    // The outer column needs a stated height for this nested one: the title's 28, the pickers, the
    // button at buttonHeight - 8, and the two gaps between the three. Another line in here must be
    // added to the sum.
    kit::Size(setTimer, inner, 28 + t.fieldHeight + t.buttonHeight - 8 + 2 * t.spaceS);
    FormTitle(setTimer, "Title", "ClanWarTime", inner);
    RectTransform& pickers = kit::Row(setTimer, "Pickers", t.spaceS, TextAnchor::MiddleLeft);
    kit::Size(pickers, inner, t.fieldHeight);
    war.hourDropdown = &NumberDropdown(pickers, "HourDropdown", 24, 1);
    RectTransform& h = kit::Node(pickers, "HoursUnit");
    kit::Size(h, 34, t.fieldHeight);
    content::menu::TermLabel(h, "ClanHoursShort", t.captionSize, t.textMuted).raycastTarget = false;
    war.minuteDropdown = &NumberDropdown(pickers, "MinuteDropdown", 60 / kMinuteStep, kMinuteStep);
    RectTransform& m = kit::Node(pickers, "MinutesUnit");
    kit::Size(m, 34, t.fieldHeight);
    content::menu::TermLabel(m, "ClanMinutesShort", t.captionSize, t.textMuted).raycastTarget = false;
    kit::ButtonParts set = TermButton(setTimer, "SetTimerButton", "ClanSetTimer", kit::ButtonStyle::Secondary);
    kit::Size(engine::RectOf(*set.root), inner, t.buttonHeight - 8);
    set.button->onClick.Add(&war, &clans::MyClanWarPanel::OnSetTimerButtonClicked);
    // The panel gets the whole block, so the title, the pickers and the button can be switched as
    // one.
    war.setTimerPanel = &setTimer.Object();

    RectTransform& timer = kit::Node(column, "WarTimer");
    kit::Size(timer, inner, 30);
    war.warTimerText = &OwnWords(timer, "", t.bodySize, t.accent, TextAnchor::MiddleCenter, engine::FontStyle::Bold);

    kit::ButtonParts fetch =
        CaptionButton(column, "QuickFetchButton", "Fetch Players", kit::ButtonStyle::Secondary, inner);
    // Replaces the full button height that CaptionButton asked for with the lower one used for
    // secondary buttons here.
    kit::Size(engine::RectOf(*fetch.root), inner, t.buttonHeight - 8);
    fetch.button->onClick.Add(&war, &clans::MyClanWarPanel::OnQuickFetchButtonClicked);
    war.QuickFetchButton = fetch.button;
    RectTransform& quickText = kit::Node(column, "QuickText");
    kit::Size(quickText, inner, 36);
    war.QuickText = &content::menu::TermLabel(quickText, "ClanQuickFetchAbout", t.captionSize, t.textMuted);
    war.QuickText->raycastTarget = false;

    kit::ButtonParts ready =
        TermButton(column, "ReadytoWarButton", "ClanReadyToWar", kit::ButtonStyle::Primary, kit::Icon::Check);
    kit::Size(engine::RectOf(*ready.root), inner, t.buttonHeight);
    ready.button->onClick.Add(&war, &clans::MyClanWarPanel::OnReadyToWarButtonClicked);
    war.ReadytoWarButton = ready.button;
    kit::ButtonParts start =
        TermButton(column, "StartWarButton", "ClanStartWar", kit::ButtonStyle::Primary, kit::Icon::Sword);
    kit::Size(engine::RectOf(*start.root), inner, t.buttonHeight);
    // Runs both steps on one press, in this order: the panel's own start handler first, then the
    // matching. The lambda holds the panel by reference and is registered under that same panel.
    start.button->onClick.Add(&war, [&war] {
        war.OnStartWarButtonClicked();
        war.WarMatching();
    });
    // Hidden at first, so of the two large buttons just the ready one is seen when the page is
    // built. The panel holds both buttons and can exchange them.
    start.root->SetActive(false);
    war.StartWarButton = start.button;

    RectTransform& side = BesideCard(page, kCard);
    RectTransform& status = kit::Place(kit::Node(side, "Status"), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 24});
    auto& relayStatus = status.Object().AddComponent<clans::Status>();
    // The status component writes its words into the hidden text, such as "Status:" followed by a
    // state, and the mirror on the same object translates the two parts separately.
    relayStatus.text = &OwnWords(status, "", t.captionSize, t.textMuted, TextAnchor::MiddleRight);
    RectTransform& members = kit::Place(kit::Node(side, "MemberList"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Leaves 28 at the bottom for the status line of 24, with 4 between them.
    members.SetOffsetMin({0, 28});
    kit::ListParts rows = ListWithHeads(members, kMemberHeads, kKickRoom);
    war.content = &rows.content->GetTransform();
    war.loadingPanel = &Loading(members);
    war.myClanWarMemberPrefab = &WarMemberRow(templates).Object();
    return war;
}

/// The five tabs; the chosen one is the one that cannot be pressed, shown in the accent.
clans::HeaderButtonPanel& BuildTabs(RectTransform& content) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& bar = kit::Row(content, "HeaderButtonPanel", t.spaceS, TextAnchor::MiddleLeft);
    kit::Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.tabHeight});
    auto& tabs = bar.Object().AddComponent<clans::HeaderButtonPanel>();
    // Captures by reference and is used only inside this function, so the bar and the theme
    // outlive it. It returns the button alone, since that is what the tab component keeps.
    auto tab = [&](const char* name, const char* term, char32_t icon) {
        kit::ButtonParts b = TermButton(bar, name, term, kit::ButtonStyle::Secondary, icon);
        kit::Size(engine::RectOf(*b.root), kTabWidth, t.tabHeight);
        b.button->colors.disabledColor = t.accent;
        // Lets long translations shrink further than the kit's setting, as a tab cannot grow
        // beyond its width. The check covers a button built without a label.
        if (b.label) b.label->resizeTextMinSize = 11;
        return b.button;
    };
    tabs.topClanButton = tab("TopClanButton", "ClanTabTop", kit::Icon::Trophy);
    tabs.joinClanButton = tab("JoinClanButton", "ClanTabJoin", kit::Icon::Friends);
    tabs.myClanButton = tab("MyClanButton", "ClanTabMine", kit::Icon::Shield);
    tabs.createClanButton = tab("CreateClanButton", "ClanTabCreate", kit::Icon::Plus);
    tabs.clanwarInviteButton = tab("ClanWarButton", "ClanTabWar", kit::Icon::Sword);
    tabs.topClanButton->onClick.Add(&tabs, &clans::HeaderButtonPanel::OnTopClanButtonClicked);
    tabs.joinClanButton->onClick.Add(&tabs, &clans::HeaderButtonPanel::OnJoinClanButtonClicked);
    tabs.myClanButton->onClick.Add(&tabs, &clans::HeaderButtonPanel::OnMyClanButtonClicked);
    tabs.createClanButton->onClick.Add(&tabs, &clans::HeaderButtonPanel::OnCreateClanButtonClicked);
    tabs.clanwarInviteButton->onClick.Add(&tabs, &clans::HeaderButtonPanel::OnClanWarInviteButtonClicked);
    return tabs;
}

}  // namespace

// The order matters: the registry comes before the join page, which writes to it, the template
// parent before the pages that put rows in it, and the switch of panels after the five panel
// fields are filled. Without a root for popups nothing is built and the hub keeps the pointer it
// had.
void BuildClanWindow(MenuUi& ui) {
    if (!ui.popupsRoot) return;
    const kit::UiTheme& t = kit::UiTheme::Current();

    // The registry and the logos are kept and always active; the window is not.
    engine::SceneObject& kept = ui.screen.object ? *ui.screen.object : ui.screen.root->Object();
    engine::SceneObject& registryObject = engine::SceneObject::Create("ClanUI", &kept.GetTransform());
    auto& registry = registryObject.AddComponent<clans::UIManager>();
    // The logo list lives with the other clan services where they are built; the logos are ours.
    auto* support = kept.GetComponentInChildren<clans::ClanSupport>(true);
    // Looks first, among inactive objects too, so that a second service is not added beside an
    // existing one. Either way there is one to receive the logos, whose order is that of the icon
    // ids.
    if (!support) support = &registryObject.AddComponent<clans::ClanSupport>();
    support->ClanLogo = ClanLogos();

    Window window = DimmedWindow(*ui.popupsRoot, "ClanPanel", "ClanTitle", {kWindowWidth, kWindowHeight});
    auto& clanPanel = window.root->Object().AddComponent<clans::ClanPanel>();
    registry.clanPanel = &clanPanel;
    registry.headerPanel = &window.panel.root->AddComponent<clans::HeaderPanel>();
    RectTransform& content = *window.panel.content;

    kit::ButtonParts close =
        kit::IconButton(engine::RectOf(*window.panel.root), kit::Icon::Close, kit::ButtonStyle::Ghost);
    close.root->SetName("ClanPanelClose");
    Placed(close, {1, 1}, {1, 1}, {-t.spaceS, -t.spaceS}, {44, 44});
    close.button->onClick.Add(&clanPanel, &clans::ClanPanel::OnPressedCloseClanPanelButton);
    // Binds the control named "Back" to this button, so that control closes the window by the same
    // handler as a press on the cross.
    close.root->AddComponent<engine::KeyControl>().controlName = "Back";

    clanPanel.headerButtonPanel = &BuildTabs(content);
    RectTransform& pages = kit::Place(kit::Node(content, "Screens"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    pages.SetOffsetMax({0, -(t.tabHeight + t.spaceM)});

    // The row templates, kept inactive out of the lists.
    RectTransform& templates = kit::Node(engine::RectOf(*window.panel.root), "RowTemplates");
    kit::Place(templates, {0, 0}, {1, 0}, {0.5f, 0}, {}, {kWindowWidth - 340, 0});
    // Only the parent is switched off. The rows under it keep their own active flags, so a copy
    // put into a list is visible at once, while parts switched off by themselves, like the online
    // mark, stay off in the copy.
    templates.Object().SetActive(false);

    clanPanel.topClanPanel = &BuildTopClans(pages, templates);
    clanPanel.joinClanPanel = &BuildJoin(ui, pages, templates, registry);
    clans::MyClanPanel* holder = nullptr;
    // The returned member panel is not needed here: it can be reached through the holder, which is
    // what the clan panel keeps.
    BuildMyClan(pages, templates, holder);
    clanPanel.myClanPanel = holder;
    clanPanel.createClanPanel = &BuildCreate(pages, templates);
    clanPanel.myClanWarPanel = &BuildClanWar(pages, templates);
    // Comes after the assignments above because it works on the clan panel, whose five screens
    // must be in place by then.
    clanPanel.ChangeClanPanels(false, false, false, false);

    // Done last, so the hub is given a window that is fully put together. A menu without a hub
    // still has the window through the registry.
    if (ui.hub) ui.hub->clanPanel = &clanPanel;
}

}  // namespace content::menu
