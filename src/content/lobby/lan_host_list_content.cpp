// The LAN host list: while it looks for games, a searching line over a grid of six slots, each of
// which may hold one found game's row (its name, mode, free places and players, and a join
// button). The row template waits, closed, beside the grid.

#include <string>

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/device.h"
#include "game/lobby/lan_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/net/network_discovery.h"

namespace content::lobbyscene {

using namespace content::menu::parts;
using content::menu::TermLabel;
using engine::SceneObject;

namespace {

// The grid has to fit the window: three slots of 272 with two gaps take 816 + 2 * spaceM of the
// 900 across, and two lines of 178 with one gap take 356 + spaceM of the 560 down, which also has
// to hold the title and the 32 high searching line.
constexpr float kPanelWidth = 900;
constexpr float kPanelHeight = 560;
constexpr int kColumns = 3;
constexpr int kRowsOfSlots = 2;
constexpr float kSlotWidth = 272;
constexpr float kSlotHeight = 178;

// Hangs one line of text from the parent's top edge. The distance top is measured downwards, so it
// becomes a negative y, and the width follows the parent less spaceM on either side. The text
// starts empty; HostRow hands the label to the component that owns it.
engine::Text& RowLabel(RectTransform& parent, const std::string& name, float top, float height, int size,
                       engine::Color colour, engine::FontStyle style = engine::FontStyle::Normal) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& box =
        kit::Place(kit::Node(parent, name), {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * t.spaceM, height});
    engine::Text& label = kit::Label(box, "", size, colour, engine::TextAnchor::MiddleLeft, style);
    label.raycastTarget = false;
    return label;
}

/// A found game's row, filling its slot.
net::HostData& HostRow(RectTransform& parent) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Place(kit::Node(parent, "HostData"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                    {kSlotWidth, kSlotHeight});
    kit::AddImage(row.Object(), kit::UiSprites::Current().panel, t.surfaceRaised).raycastTarget = false;
    auto& host = row.Object().AddComponent<net::HostData>();
    // The labels run from spaceS to spaceS + 100 below the top edge, the last one starting at 78
    // and being 22 high. The join button takes 44 above a bottom margin of spaceS, so in a slot of
    // 178 the two meet once spaceS exceeds 17.
    host.hostName = &RowLabel(row, "GameName", t.spaceS, 30, t.bodySize, t.text, engine::FontStyle::Bold);
    host.modeName = &RowLabel(row, "Mode", t.spaceS + 30, 24, t.captionSize, t.accent, engine::FontStyle::Bold);
    host.availableText = &RowLabel(row, "Available", t.spaceS + 56, 22, t.captionSize, t.textMuted);
    host.joinedText = &RowLabel(row, "Joined", t.spaceS + 78, 22, t.captionSize, t.textMuted);
    kit::ButtonParts join = TermButton(row, "JoinButton", "LanJoinGame", kit::ButtonStyle::Primary, kit::Icon::Play);
    Placed(join, {0.5f, 0}, {0.5f, 0}, {0, t.spaceS}, {kSlotWidth - 2 * t.spaceM, 44});
    join.button->onClick.Add(&host, &net::HostData::OnJoinButtonClicked);
    row.Object().SetActive(false);
    return host;
}

}  // namespace

void BuildLanHostList(menu::MenuUi& ui) {
    // Without a screens root nothing is built and the registry keeps what it had.
    if (!ui.screensRoot) return;
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = kit::Node(*ui.screensRoot, "LANJoinGamePanel");
    root.Object().SetActive(false);
    kit::PanelParts window = kit::Panel(root, engine::Device::Current().Texts().Get("LanFindGames"));
    window.root->SetName("Window");
    if (window.title) Translate(*window.title, "LanFindGames");
    kit::Place(engine::RectOf(*window.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -t.topBarHeight / 2},
               {kPanelWidth, kPanelHeight});
    RectTransform& c = *window.content;
    auto& panel = root.Object().AddComponent<lobby::LANJoinGamePanel>();

    // The searching display: its line and the slots (the children of searchingArea).
    RectTransform& searching = kit::Node(c, "Searching");
    searching.Object().SetActive(false);
    PlacedTermLabel(searching, "SearchingText", "LanSearching", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 32}, t.bodySize,
                    t.textMuted, engine::TextAnchor::MiddleCenter);
    const float gridWidth = kColumns * kSlotWidth + (kColumns - 1) * t.spaceM;
    const float gridHeight = kRowsOfSlots * kSlotHeight + (kRowsOfSlots - 1) * t.spaceM;
    // The grid stands on the bottom edge of the searching display, which leaves the top to the
    // searching line.
    RectTransform& area =
        kit::Place(kit::Node(searching, "SearchingArea"), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {gridWidth, gridHeight});
    for (int i = 0; i < kColumns * kRowsOfSlots; ++i) {
        const int column = i % kColumns, line = i / kColumns;
        RectTransform& slot =
            kit::Place(kit::Node(area, "Slot" + std::to_string(i + 1)), {0, 1}, {0, 1}, {0, 1},
                       {column * (kSlotWidth + t.spaceM), -line * (kSlotHeight + t.spaceM)}, {kSlotWidth, kSlotHeight});
        kit::AddImage(slot.Object(), kit::UiSprites::Current().row, t.surfaceRaised.WithAlpha(0.35f)).raycastTarget =
            false;
    }
    panel.searchingArea = &area;
    // The template hangs under the root and not under the area, because the area's children are
    // taken as the slots and a seventh child would count as one.
    panel.hostPrefab = &HostRow(root);

    if (ui.registry) {
        ui.registry->lan_JoinGamePanel = &panel;
        ui.registry->allPanelsReferences.emplace_back(root.Object());
    }
}

}  // namespace content::lobbyscene
