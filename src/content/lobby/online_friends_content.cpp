// The friends screens of the online lobby: the friends' games (a grid of slots, each of which may
// hold a friend waiting in a private room, with a Join), the invite screen of the waiting room
// (the room's mode and map, a search field and the friends with a tick box each, invite all,
// refresh, cancel and send), and the popup of the invitations received with its row template.

#include <string>

#include "content/lobby/lobby_scene.h"
#include "content/lobby/online_screen_parts.h"
#include "content/menu/menu_scene.h"
#include "engine/audio/audio_player.h"
#include "engine/core/device.h"
#include "engine/kit/synth.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/foundation/constants.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/friend_panels.h"
#include "game/lobby/ui_manager.h"

namespace content::lobbyscene {

using namespace online;
using engine::Color;
using engine::SceneObject;
namespace synth = engine::synth;

namespace {

// The slots of the friends' games: 3 columns by 2 rows give 6, created in BuildFriendsPlaying.
// JoinCardTemplate uses the same slot size, so a card covers its slot exactly.
constexpr int kSlotColumns = 3;
constexpr int kSlotRows = 2;
constexpr float kSlotWidth = 272;
constexpr float kSlotHeight = 150;
constexpr float kPictureSide = 44;
constexpr float kMarkSide = 12;
constexpr float kStatusWidth = 130;
constexpr float kHeaderWidth = 300;
constexpr Vector2 kPopupSize{600, 460};

/// A friend's picture, square.
engine::RawImage& FriendPicture(RectTransform& parent, float side) {
    RectTransform& box = kit::Node(parent, "Picture");
    kit::Size(box, side, side);
    auto& picture = box.Object().AddComponent<engine::RawImage>();
    // White leaves the colours of the picture's texture unchanged when they are multiplied by the
    // tint.
    picture.color = Color::White();
    picture.raycastTarget = false;
    return picture;
}

/// A small disc that says online (green) or offline (grey).
engine::Image& Mark(RectTransform& parent, const std::string& name, Color colour) {
    RectTransform& box = kit::Node(parent, name);
    kit::Size(box, kMarkSide, kMarkSide);
    engine::Image& mark = kit::AddImage(box.Object(), kit::UiSprites::Current().badge, colour);
    mark.raycastTarget = false;
    return mark;
}

// A label in a box of fixed size, for use inside rows and columns. It starts empty, for the
// component that receives the pointer to fill, and takes no clicks, so it does not block what lies
// behind it.
engine::Text& LabelIn(RectTransform& parent, const std::string& name, float width, float height, int size, Color colour,
                      engine::FontStyle style = engine::FontStyle::Normal,
                      engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
    RectTransform& box = kit::Node(parent, name);
    kit::Size(box, width, height);
    engine::Text& text = kit::Label(box, "", size, colour, anchor, style);
    text.raycastTarget = false;
    return text;
}

/// The row of the invite screen: picture, a tick box with the name, the status with its marks.
SceneObject& InviteRowTemplate(RectTransform& holder, float width) {
    // Builds the row once as a hidden template and gives its InvitableFriendToggle pointers to the
    // parts. The width passed in must be the inner width of the list, because the name's share is
    // worked out from it.
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Row(holder, "InvitableFriend", t.spaceM, TextAnchor::MiddleLeft);
    kit::Size(row, -1, t.rowHeight);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    auto& friendRow = row.Object().AddComponent<lobby::InvitableFriendToggle>();
    // The row puts its spacing between children, so this child of zero width produces the gap.
    kit::Size(kit::Node(row, "Inset"), 0, t.rowHeight);  // one gap before the picture
    friendRow.profilePic = &FriendPicture(row, kPictureSide);
    // The toggle's own label serves as the friend's name, so it starts empty and is handed over as
    // playerNameText.
    kit::ToggleParts tick = kit::Toggle(row, "");
    tick.root->SetName("Pick");
    // The name gets what the other parts leave. The sum counts one mark, not two, and the five
    // gaps between six children. With a width of 500, spaceM 12 and spaceS 8 this is 500 - (44 +
    // 130 + 12 + 60 + 8) = 246.
    const float nameWidth = width - (kPictureSide + kStatusWidth + kMarkSide + 5 * t.spaceM + t.spaceS);
    kit::Size(engine::RectOf(*tick.root), nameWidth, t.rowHeight);
    tick.toggle->onValueChanged.Add(&friendRow, &lobby::InvitableFriendToggle::OnToggleChanged);
    friendRow.playerNameText = tick.label;
    friendRow.onlineImage = &Mark(row, "OnlineMark", t.success);
    friendRow.offlineImage = &Mark(row, "OfflineMark", t.textMuted);
    friendRow.statusText =
        &LabelIn(row, "Status", kStatusWidth, t.rowHeight, t.captionSize, t.textMuted, engine::FontStyle::Bold);
    friendRow.onlineColor = t.success;
    friendRow.offlineColor = t.textMuted;
    friendRow.inviteColor = t.accent;
    row.Object().SetActive(false);
    return row.Object();
}

/// The card of a friend in a private room, filling its slot: picture and online mark, name, the
/// room's mode, and Join.
SceneObject& JoinCardTemplate(RectTransform& holder) {
    // Uses the same component as the invite row, with a mode text and a Join button in place of
    // the tick box. A change to InvitableFriendToggle therefore touches both templates.
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& card = kit::Place(kit::Node(holder, "PlayWithFriend"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                     {kSlotWidth, kSlotHeight});
    kit::AddImage(card.Object(), kit::UiSprites::Current().panel, t.surfaceRaised).raycastTarget = false;
    auto& friendRow = card.Object().AddComponent<lobby::InvitableFriendToggle>();
    RectTransform& top = kit::Row(card, "Friend", t.spaceS, TextAnchor::MiddleLeft);
    kit::Place(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.spaceM}, {-2 * t.spaceM, 56});
    friendRow.profilePic = &FriendPicture(top, 56);
    friendRow.onlineImage = &Mark(top, "OnlineMark", t.success);
    friendRow.offlineImage = &Mark(top, "OfflineMark", t.textMuted);
    RectTransform& words = kit::Column(top, "Words", 2, TextAnchor::MiddleLeft);
    // Counts one mark and two gaps, so the words fit while one of the two marks takes up no room.
    // With spaceM 12 and spaceS 8 this leaves 272 - 24 - 56 - 12 - 16 = 164.
    const float wordsWidth = kSlotWidth - 2 * t.spaceM - 56 - kMarkSide - 2 * t.spaceS;
    kit::Size(words, wordsWidth, 56);
    friendRow.playerNameText = &LabelIn(words, "Name", wordsWidth, 28, t.bodySize, t.text, engine::FontStyle::Bold);
    friendRow.gameModeText = &LabelIn(words, "Mode", wordsWidth, 22, t.captionSize, t.accent, engine::FontStyle::Bold);
    friendRow.statusText = &LabelIn(words, "Status", wordsWidth, 22, t.captionSize, t.textMuted);
    // The status label exists so that the component's pointer is set, but it is hidden. Name and
    // mode need 28 + 2 + 22 = 52 of the 56 units, which leaves no room for a third line.
    friendRow.statusText->Object().SetActive(false);
    friendRow.onlineColor = t.success;
    friendRow.offlineColor = t.textMuted;
    friendRow.inviteColor = t.accent;
    kit::ButtonParts join =
        menu::parts::TermButton(card, "JoinFriendButton", "FriendsJoin", kit::ButtonStyle::Primary, kit::Icon::Play);
    menu::parts::Placed(join, {0.5f, 0}, {0.5f, 0}, {0, t.spaceM}, {kSlotWidth - 2 * t.spaceM, 44});
    join.button->onClick.Add(&friendRow, &lobby::InvitableFriendToggle::OnJoinButtonClicked);
    card.Object().SetActive(false);
    return card.Object();
}

// Both this screen and the invite screen use OnlineInviteFriendPanel, each filling the fields it
// needs: here the region text, the slots and the PlayWithFriend card. The registry tells the two
// instances apart. It is dereferenced without a test, since BuildOnlineFriends checks it first.
void BuildFriendsPlaying(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    OnlineScreen s = Screen(ui, "OnlineJoinGamePanel", "FriendsPlayingTitle");
    auto& panel = s.root->Object().AddComponent<lobby::OnlineInviteFriendPanel>();
    RectTransform& content = *s.content;

    RectTransform& top = kit::Row(content, "Top", t.spaceM, TextAnchor::MiddleLeft);
    kit::Place(top, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 30});
    RectTransform& info = kit::Node(top, "Info");
    kit::Size(info, 560, 30);
    menu::TermLabel(info, "FriendsPlayingInfo", t.bodySize, t.textMuted, TextAnchor::MiddleLeft).raycastTarget = false;
    RectTransform& region = kit::Node(top, "Region");
    kit::Size(region, 260, 30);
    panel.regionText = &kit::Label(region, "", t.bodySize, t.text, TextAnchor::MiddleRight, engine::FontStyle::Bold);
    panel.regionText->raycastTarget = false;

    // The slots, each of which takes one card.
    const float gridWidth = kSlotColumns * kSlotWidth + (kSlotColumns - 1) * t.spaceM;
    // There is one gap fewer than there are slots in a line, so no spacing is left over at the
    // edges and the grid is truly centred.
    const float gridHeight = kSlotRows * kSlotHeight + (kSlotRows - 1) * t.spaceM;
    RectTransform& slots = kit::Place(kit::Node(content, "Slots"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                      {0, -(30 + t.spaceM)}, {gridWidth, gridHeight});
    for (int i = 0; i < kSlotColumns * kSlotRows; ++i) {
        const int column = i % kSlotColumns, line = i / kSlotColumns;
        RectTransform& slot =
            kit::Place(kit::Node(slots, "Slot" + std::to_string(i + 1)), {0, 1}, {0, 1}, {0, 1},
                       {column * (kSlotWidth + t.spaceM), -line * (kSlotHeight + t.spaceM)}, {kSlotWidth, kSlotHeight});
        kit::AddImage(slot.Object(), kit::UiSprites::Current().row, t.surfaceRaised.WithAlpha(0.35f)).raycastTarget =
            false;
    }
    // The panel gets the parent of the slots, not a list. Nothing but slots is placed under this
    // node; the card template is kept elsewhere, so it cannot be taken for a slot.
    panel.content = &slots.Object().GetTransform();

    RectTransform& templates = kit::Node(*s.root, "Templates");
    // Switched off before the card is built in it, so the template does not show on the screen.
    templates.Object().SetActive(false);
    panel.PlayWithFriend = &JoinCardTemplate(templates);

    kit::ButtonParts sync = menu::parts::TermButton(content, "SyncFriendsButton", "FriendsSync",
                                                    kit::ButtonStyle::Secondary, kit::Icon::Refresh);
    menu::parts::Placed(sync, {1, 0}, {1, 0}, {}, {220, t.buttonHeight});
    sync.button->onClick.Add(&panel, &lobby::OnlineInviteFriendPanel::OnClickSyncFriendsList);

    ui.registry->online_JoinGamePanel = &panel;
    ui.registry->allPanelsReferences.emplace_back(s.root->Object());
}

// Lays out two parts side by side: the room's mode and map in a fixed column, the friends in the
// remaining width. The panel gets the pictures, the search field, the list and the row template;
// the buttons call back into it.
void BuildInviteFriends(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    OnlineScreen s = Screen(ui, "OnlineInviteFriendListPanel", "InviteTitle");
    auto& panel = s.root->Object().AddComponent<lobby::OnlineInviteFriendPanel>();
    RectTransform& content = *s.content;

    // Left: the room's mode and map.
    RectTransform& room = kit::Column(content, "Room", t.spaceXS, TextAnchor::UpperLeft);
    kit::Place(room, {0, 1}, {0, 1}, {0, 1}, {}, {kHeaderWidth, 360});
    Caption(room, "ModeCaption", "OnlineMode", kHeaderWidth);
    RectTransform& mode = kit::Row(room, "Mode", t.spaceS, TextAnchor::MiddleLeft);
    kit::Size(mode, kHeaderWidth, 44);
    panel.selectedMode = &Picture(mode, "ModePicture", {40, 40});
    // The picture beside it is 40 wide, so 48 leaves 8 units for the gap between them.
    panel.selectedModeName = &LabelIn(mode, "ModeName", kHeaderWidth - 48, 44, t.bodySize, t.text);
    Caption(room, "MapCaption", "OnlineMap", kHeaderWidth);
    panel.selectedMap = &Picture(room, "MapPicture", {kHeaderWidth, 170});
    panel.selectedMapName = &LabelIn(room, "MapName", kHeaderWidth, 36, t.headingSize, t.text, engine::FontStyle::Bold,
                                     TextAnchor::MiddleCenter);

    // Right: the search, the friends and what to do with them.
    const float left = kHeaderWidth + t.spaceL;
    // Stretched over the content with its pivot on the left edge: moving it by left and making it
    // narrower by the same amount keeps its right edge on the content's.
    RectTransform& friends =
        kit::Place(kit::Node(content, "Friends"), {0, 0}, {1, 1}, {0, 0.5f}, {left, 0}, {-left, 0});
    // The children of the rows need widths as plain numbers, so the width of the stretched region
    // is computed here from the panel's. It has to follow any change to the margins or to the left
    // column.
    const float listWidth = kPanelWidth - 2 * t.spaceL - left;
    RectTransform& search = kit::Row(friends, "Search", t.spaceS, TextAnchor::MiddleLeft);
    kit::Place(search, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, t.fieldHeight});
    kit::InputFieldParts field = kit::InputField(search, engine::Device::Current().Texts().Get("InviteSearch"));
    field.root->SetName("SearchField");
    // The field is made with the text of the moment; Translate then ties the placeholder to its
    // term. A field without a placeholder is accepted.
    if (field.placeholder) menu::parts::Translate(*field.placeholder, "InviteSearch");
    // The clear button is a square as high as the field, so the field gives up that width and one
    // gap.
    kit::Size(engine::RectOf(*field.root), listWidth - t.fieldHeight - t.spaceS, t.fieldHeight);
    // The new text is not passed on, because OnSearch takes no argument; the panel has the field
    // itself through SerachBar. Capturing panel by reference refers to the component, not to this
    // function's local name, so the listener stays valid as long as the component lives.
    field.field->onValueChanged.Add(&panel, [&panel](const std::string&) { panel.OnSearch(); });
    panel.SerachBar = field.field;
    kit::ButtonParts clear = kit::IconButton(search, kit::Icon::Close, kit::ButtonStyle::Ghost);
    clear.root->SetName("ClearSearchButton");
    kit::Size(engine::RectOf(*clear.root), t.fieldHeight, t.fieldHeight);
    clear.button->onClick.Add(&panel, &lobby::OnlineInviteFriendPanel::OnClearSearchBarButtonClicked);
    panel.ClearSearch = clear.button;

    // Two lines of buttons, each with a gap: with a button height of 48 and spaceS 8 this is 112.
    const float buttonsRoom = 2 * (t.buttonHeight + t.spaceS);
    // The box is stretched, then shortened and shifted to clear the search line above and the
    // buttons below. With a field height of 44, spaceS 8 and buttonsRoom 112 it loses 172 of its
    // height and moves up by 30, which leaves 56 free at the top and 116 at the bottom.
    RectTransform& listBox = kit::Place(kit::Node(friends, "FriendListBox"), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                        {0, (buttonsRoom - t.fieldHeight - t.spaceS) / 2},
                                        {0, -(t.fieldHeight + t.spaceS + buttonsRoom + t.spaceS)});
    kit::AddImage(listBox.Object(), kit::UiSprites::Current().row, t.background.WithAlpha(0.6f)).raycastTarget = false;
    // Eight units of padding on each side. The row template below takes the same 16 off its width,
    // so the two numbers belong together.
    RectTransform& inner = kit::Place(kit::Node(listBox, "Inner"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-16, -16});
    kit::ListParts list = kit::List(inner);
    panel.content = &list.content->Object().GetTransform();

    RectTransform& templates = kit::Node(*s.root, "Templates");
    templates.Object().SetActive(false);
    panel.InvitableFriendPrefab = &InviteRowTemplate(templates, listWidth - 16);

    // Two lines of controls: refresh and invite all, then cancel and send.
    const float half = (listWidth - t.spaceS) / 2;
    // Places one of the four buttons, each half as wide as the list: the anchor picks the left or
    // the right corner, and the offset picks the line. The lambda refers to locals, so it must not
    // be kept beyond this function.
    auto control = [&](const char* name, const char* term, kit::ButtonStyle style, char32_t icon, Vector2 anchor,
                       Vector2 at) {
        kit::ButtonParts b = menu::parts::TermButton(friends, name, term, style, icon);
        menu::parts::Placed(b, anchor, anchor, at, {half, t.buttonHeight});
        return b;
    };
    // Lifts a button by one button height and one gap, from the lower line to the upper one.
    const float upper = t.buttonHeight + t.spaceS;
    kit::ButtonParts sync = control("SyncFriendsButton", "FriendsSync", kit::ButtonStyle::Secondary, kit::Icon::Refresh,
                                    {0, 0}, {0, upper});
    sync.button->onClick.Add(&panel, &lobby::OnlineInviteFriendPanel::OnClickSyncFriendsList);
    kit::ButtonParts all =
        control("InviteAllButton", "InviteAll", kit::ButtonStyle::Secondary, kit::Icon::Friends, {1, 0}, {0, upper});
    all.button->onClick.Add(&panel, &lobby::OnlineInviteFriendPanel::OnInviteAllButtonClicked);
    kit::ButtonParts cancel =
        control("CancelInviteButton", "InviteCancel", kit::ButtonStyle::Secondary, kit::Icon::Close, {0, 0}, {});
    // Cancel drops the ticked friends and goes back to the room, as players expect of it.
    cancel.button->onClick.Add(&panel, [&panel] {
        panel.OnCancelButtonClicked();
        panel.ReturnToWaitingRoom();
    });
    kit::ButtonParts send =
        control("SendInviteButton", "InviteSend", kit::ButtonStyle::Primary, kit::Icon::Send, {1, 0}, {});
    send.button->onClick.Add(&panel, &lobby::OnlineInviteFriendPanel::OnSendButtonClicked);

    ui.registry->online_InviteFriendListPanel = &panel;
    ui.registry->allPanelsReferences.emplace_back(s.root->Object());
}

/// One invitation: the inviter (first child) and the mode (second), then Decline and Join.
SceneObject& InvitationRowTemplate(RectTransform& holder) {
    // The buttons are placed from the right edge and the words take the rest, so a long row widens
    // the words alone. The JoinButton component on the row answers both buttons.
    const kit::UiTheme& t = kit::UiTheme::Current();
    const float height = t.rowHeight + 8, buttonWidth = 150, buttonHeight = 44;
    RectTransform& row = kit::Node(holder, "InvitedFriend");
    kit::Size(row, -1, height);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    auto& invitation = row.Object().AddComponent<lobby::JoinButton>();
    // The words take what the two buttons leave: the name above, the mode below it.
    const float buttons = 2 * buttonWidth + 2 * t.spaceS + t.spaceM;
    auto words = [&](const char* name, float top, float lineHeight, int size, Color colour) {
        RectTransform& box = kit::Place(kit::Node(row, name), {0, 1}, {1, 1}, {0, 1}, {t.spaceM, -top},
                                        {-(t.spaceM + buttons), lineHeight});
        kit::Label(box, "", size, colour, TextAnchor::MiddleLeft, engine::FontStyle::Bold).raycastTarget = false;
    };
    // These two calls must stay ahead of the buttons and in this order, because the order of
    // creation makes the inviter child 0 and the mode child 1. The lines meet without overlapping:
    // the name spans 8 to 36 from the top, the mode 36 to 58.
    words("Inviter", 8, 28, t.bodySize, t.text);
    words("Mode", 36, 22, t.captionSize, t.accent);
    kit::ButtonParts join = menu::parts::TermButton(row, "AcceptInvitationButton", "InvitationsJoin",
                                                    kit::ButtonStyle::Primary, kit::Icon::Play);
    menu::parts::Placed(join, {1, 0.5f}, {1, 0.5f}, {-t.spaceS, 0}, {buttonWidth, buttonHeight});
    join.button->onClick.Add(&invitation, &lobby::JoinButton::YesButtonClicked);
    kit::ButtonParts decline = menu::parts::TermButton(row, "DeclineInvitationButton", "InvitationsDecline",
                                                       kit::ButtonStyle::Secondary, kit::Icon::Close);
    // Steps over the Join button and the gaps on both sides of it: with spaceS 8, Join covers 8 to
    // 158 from the right edge and Decline 166 to 316.
    menu::parts::Placed(decline, {1, 0.5f}, {1, 0.5f}, {-(2 * t.spaceS + buttonWidth), 0}, {buttonWidth, buttonHeight});
    decline.button->onClick.Add(&invitation, &lobby::JoinButton::OnDeclineButtonClicked);
    row.Object().SetActive(false);
    return row.Object();
}

/// A soft two-note chime for an invitation that arrives.
synth::Signal InvitationChime() {
    // The fixed seed makes the generator start from the same state every time the chime is
    // rendered.
    synth::Rng rng(1107);
    synth::Signal s = synth::Silence(0.7f);
    const float notes[] = {880.0f, 1318.5f};
    for (int i = 0; i < 2; ++i) {
        synth::Tone bell;
        bell.wave = synth::Wave::Sine;
        bell.startHz = notes[i];
        bell.envelope = {0.004f, 0.35f, 0, 0, 0};
        synth::Mix(s, synth::Render(bell, rng), 0.6f, 0.12f * static_cast<float>(i));
        // Copied after the bell is fully set up, so it shares the wave and the rest of the
        // envelope. It sounds at double the pitch (1760 and 2637 Hz), decays sooner and is mixed
        // in at a quarter of the bell's level.
        synth::Tone shine = bell;
        shine.startHz = notes[i] * 2;
        shine.envelope.decay = 0.15f;
        synth::Mix(s, synth::Render(shine, rng), 0.15f, 0.12f * static_cast<float>(i));
    }
    synth::Reverb(s, 0.3f, 0.2f);
    // Comes last, because mixing the tones and adding the reverb both change the level that is
    // normalized here.
    synth::Normalize(s, 0.6f);
    return s;
}

// Builds the popup under popupsRoot, apart from the two screens, and ties it to the registry, to
// the request reader and to its buttons. Its root is not added to allPanelsReferences as those of
// the screens are.
void BuildJoinPopup(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    menu::parts::Window w =
        menu::parts::DimmedWindow(*ui.popupsRoot, "OnlineJoinPopupPanel", "InvitationsTitle", kPopupSize);
    auto& popup = w.root->Object().AddComponent<lobby::OnlineJoinPopupPanel>();
    RectTransform& c = *w.panel.content;
    const float bottom = t.buttonHeight + t.spaceM;
    // With the pivot at the top, the reduced height comes off the bottom alone, which leaves the
    // strip for the two buttons.
    RectTransform& rows = kit::Place(kit::Node(c, "Invitations"), {0, 0}, {1, 1}, {0.5f, 1}, {}, {0, -bottom});
    popup.content = &kit::List(rows).content->Object().GetTransform();
    // The panel gets the label's whole object rather than its text. It is a child of rows and not
    // of the list's content, so it does not count among the invitation rows.
    popup.noPendingInvitationText =
        &menu::parts::PlacedTermLabel(rows, "NoInvitations", "InvitationsNone", {0, 0}, {1, 1}, {0.5f, 0.5f}, {},
                                      {-24, 0}, t.bodySize, t.textMuted, TextAnchor::MiddleCenter)
             .Object();
    // The template hangs directly on the window's root, without a switched-off holder like that of
    // the screens. What hides it is its own SetActive(false) at the end of InvitationRowTemplate.
    popup.InvitedFriendPrefab = &InvitationRowTemplate(*w.root);

    kit::ButtonParts declineAll = menu::parts::TermButton(c, "DeclineAllButton", "InvitationsDeclineAll",
                                                          kit::ButtonStyle::Danger, kit::Icon::Close);
    menu::parts::Placed(declineAll, {0, 0}, {0, 0}, {}, {220, t.buttonHeight});
    declineAll.button->onClick.Add(&popup, &lobby::OnlineJoinPopupPanel::OnDeclineAllButtonClicked);
    popup.declineAllButton = declineAll.button;
    kit::ButtonParts close =
        menu::parts::TermButton(c, "CloseInvitationsButton", "CLOSE", kit::ButtonStyle::Secondary, kit::Icon::Close);
    menu::parts::Placed(close, {1, 0}, {1, 0}, {}, {180, t.buttonHeight});
    close.button->onClick.Add(&popup, &lobby::OnlineJoinPopupPanel::OnCloseButtonClicked);

    ui.registry->online_JoinPopupPanel = &popup;
    // The invitation store tells the popup of every invitation that arrives.
    if (auto* reader = ui.screen.root->Object().GetComponentInChildren<lobby::FBAppRequestReader>(true))
        reader->incomingrequestwriter = &popup;
    RegisterInvitationSound();
}

}  // namespace

// All three pointers are tested here because the builders below use them unchecked; if one is
// missing, none of the friends screens is built. Registering the pictures again is harmless, as
// paths already taken are skipped.
void BuildOnlineFriends(menu::MenuUi& ui) {
    if (!ui.registry || !ui.screensRoot || !ui.popupsRoot) return;
    RegisterLobbyPictures();
    BuildFriendsPlaying(ui);
    BuildInviteFriends(ui);
    BuildJoinPopup(ui);
}

// Can be called repeatedly: the library is searched for the id first, so the sound is added a
// single time. The popup's builder calls it too, which means the chime is registered wherever that
// popup exists.
void RegisterInvitationSound() {
    engine::AudioLibrary& library = engine::AudioPlayer::Current().Library();
    const std::string id(foundation::Constants::InviteButtonClick);
    if (library.Find(id)) return;
    engine::AudioItem item;
    item.id = id;
    // Hands over the function, not a finished signal, so building the menu does not have to wait
    // for the chime to be synthesized.
    item.clips = {synth::ToClipOnFirstUse(&InvitationChime, id)};
    item.volume = 0.7f;
    library.Add(std::move(item));
}

}  // namespace content::lobbyscene
