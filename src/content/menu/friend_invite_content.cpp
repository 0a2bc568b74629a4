// The friend-invite screen: a window below the top bar (so that its counters show the reward) with
// the caption of what each invited friend pays, a search field, the pick-everyone and send buttons,
// and one row per friend: picture, a check box with the name, and the reward.

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/economy/friend_invite.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

using namespace parts;

namespace {

// The x value also sets the row width: BuildFriendInvite passes it, less the side spacing, to
// BuildRowTemplate, so widening the window widens the check boxes too.
constexpr Vector2 kWindowSize{760, 560};
constexpr float kRowHeight = 56;
constexpr float kPictureSide = 44;
constexpr float kRewardWidth = 72;
constexpr float kRewardIconSide = 34;
constexpr float kSmallButtonWidth = 150;

// Makes a square node and fits the sprite at the given resource path inside it. A sprite that
// isn't square keeps its proportions, and the image takes no pointer input, so it can't intercept
// a press meant for the row.
engine::Image& Picture(RectTransform& parent, const char* name, const char* path, float side) {
    RectTransform& rt = kit::Node(parent, name);
    kit::Size(rt, side, side);
    engine::Image& image = rt.Object().AddComponent<engine::Image>();
    image.sprite = engine::Device::Current().Assets().Load<engine::Sprite>(path);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

/// The row that the screen copies once per friend.
economy::FreeFriendInvite& BuildRowTemplate(RectTransform& list, float width) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Row(list, "FriendInviteRow", 14);
    kit::Size(row, -1, kRowHeight);
    auto& invite = row.Object().AddComponent<economy::FreeFriendInvite>();

    RectTransform& tile = kit::Node(row, "PictureTile");
    kit::Size(tile, kPictureSide, kPictureSide);
    kit::AddImage(tile.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    RectTransform& picture = kit::Node(tile, "Picture");
    auto& image = picture.Object().AddComponent<engine::RawImage>();
    image.raycastTarget = false;
    image.color = engine::Color::White();
    invite.profilePicture = &image;

    kit::ToggleParts pick = kit::Toggle(row, "");
    pick.root->SetName("Pick");
    // The check box takes what the picture and the reward leave. The row spacing of 14 is counted
    // three times although three children have two gaps, which leaves 14 spare. With a row width
    // of 688, this gives 688 - 44 - 72 - 42 = 530.
    kit::Size(engine::RectOf(*pick.root), width - kPictureSide - kRewardWidth - 3 * 14, kRowHeight);
    invite.toggle = pick.toggle;
    invite.friendName = pick.label;

    RectTransform& reward = kit::Row(row, "Reward", t.spaceXS, engine::TextAnchor::MiddleRight);
    // One icon of 34 leaves 38 for the amount and the spacing, whereas both icons together would
    // leave only 4. The width therefore suits the amount beside a single visible icon.
    kit::Size(reward, kRewardWidth, kRowHeight);
    invite.youGetValue = &kit::FittedLabel(reward, "5", t.headingSize, t.text, engine::FontStyle::Bold);
    invite.youGetValue->raycastTarget = false;
    invite.Cash = &Picture(reward, "Cash", "Popup/MaxCash", kRewardIconSide);
    invite.Gold = &Picture(reward, "Gold", "Popup/Gold", kRewardIconSide);
    row.Object().SetActive(false);
    return invite;
}

}  // namespace

// Creates the screen component before its widgets, because each widget is then stored in it or
// calls back into it. The screen is left hidden, and is reachable through the hub when there is
// one.
void BuildFriendInvite(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& screens = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;
    RectTransform& root =
        kit::Place(kit::Node(screens, "FriendInvite"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, -t.topBarHeight});
    // The root is shorter than its parent by the height of the top bar, but centred, so half the
    // gap would fall at each end. Moving it down by half the bar puts the whole gap on top: for a
    // bar of 80, moving down 40 clears 80 above and 0 below.
    root.anchoredPosition = {0, -t.topBarHeight / 2};
    kit::AddImage(root.Object(), kit::UiSprites::Current().solid, t.dim);
    root.Object().SetActive(false);
    auto& screen = root.Object().AddComponent<economy::InviteFriendGunSelect>();
    screen.isCashGold = true;
    if (ui.hub) ui.hub->invitFriendGunSelect = &screen;

    kit::PanelParts window = kit::Panel(root, engine::Device::Current().Texts().Get("InviteTitle"));
    window.root->SetName("FriendInviteWindow");
    if (window.title) Translate(*window.title, "InviteTitle");
    kit::Place(engine::RectOf(*window.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kWindowSize);
    kit::ButtonParts close = kit::IconButton(engine::RectOf(*window.root), kit::Icon::Close, kit::ButtonStyle::Ghost);
    close.root->SetName("FriendInviteClose");
    kit::Place(engine::RectOf(*close.root), {1, 1}, {1, 1}, {1, 1}, {-t.spaceS, -t.spaceS}, {44, 44});
    // The callback holds its own copy of this reference and tests it before use, so a close press
    // does nothing once the root is gone.
    engine::Ref<engine::SceneObject> shown(root.Object());
    close.button->onClick.Add(&screen, [shown] {
        if (shown) shown->SetActive(false);
    });
    close.root->AddComponent<engine::KeyControl>().controlName = "Back";

    RectTransform& c = *window.content;
    // The caption term is chosen once, from the flag set above. Changing isCashGold later doesn't
    // by itself change the text.
    screen.cashGoldText = &PlacedTermLabel(c, "Caption", screen.isCashGold ? "InviteCashCaption" : "InviteGoldCaption",
                                           {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 30}, t.bodySize, t.textMuted);

    // The search field, its clear button inside its right end, and the pick-everyone button.
    const float searchTop = -40;
    // Stretches across the content but stops short on the right by the button's width plus one
    // gap. The pick-everyone button shares searchTop and the field's height, so the two line up.
    RectTransform& searchBox = kit::Place(kit::Node(c, "Search"), {0, 1}, {1, 1}, {0, 1}, {0, searchTop},
                                          {-(kSmallButtonWidth + t.spaceM), t.fieldHeight});
    kit::InputFieldParts search = kit::InputField(searchBox, "");
    search.root->SetName("FriendInviteSearch");
    kit::Place(engine::RectOf(*search.root), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Translate(*search.placeholder, "InviteSearch");
    search.field->characterLimit = 40;
    screen.SerachBar = search.field;
    // The lambda captures a reference to the component, not to a local, so it outlives this
    // function. The text argument is ignored in both handlers, and OnSearch also runs when editing
    // ends.
    search.field->onValueChanged.Add(&screen, [&screen](const std::string&) { screen.OnSearch(); });
    search.field->onEndEdit.Add(&screen, [&screen](const std::string&) { screen.OnSearch(); });
    kit::ButtonParts clear = kit::IconButton(searchBox, kit::Icon::Close, kit::ButtonStyle::Ghost);
    clear.root->SetName("FriendInviteClearSearch");
    kit::Place(engine::RectOf(*clear.root), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-t.spaceXS, 0},
               {t.fieldHeight - 8, t.fieldHeight - 8});
    clear.button->onClick.Add(&screen, &economy::InviteFriendGunSelect::OnClearSearchBarButtonClicked);
    screen.ClearSearch = clear.button;
    kit::ButtonParts all = TermButton(c, "FriendInviteAll", "InviteAll", kit::ButtonStyle::Secondary, kit::Icon::Check);
    kit::Place(engine::RectOf(*all.root), {1, 1}, {1, 1}, {1, 1}, {0, searchTop}, {kSmallButtonWidth, t.fieldHeight});
    all.button->onClick.Add(&screen, &economy::InviteFriendGunSelect::OnInviteAllButtonClicked);

    // The friends fill what the search and the send button leave.
    const float top = -searchTop + t.fieldHeight + t.spaceM, bottom = t.buttonHeight + t.spaceM;
    RectTransform& box = kit::Place(kit::Node(c, "Friends"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2},
                                    {0, -(top + bottom)});
    // Keeps the label's scene object rather than its text component, so the whole label can be
    // switched on or off.
    screen.emptyText = &PlacedTermLabel(box, "Empty", "InviteEmpty", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-24, 0},
                                        t.bodySize, t.textMuted, engine::TextAnchor::MiddleCenter)
                            .Object();
    kit::ListParts list = kit::List(box);
    screen.content = &list.content->GetTransform();
    // The template lives in the same container that screen.content points to, so code that walks
    // or clears those children meets this inactive row too.
    screen.InitObject = &BuildRowTemplate(*list.content, kWindowSize.x - 2 * t.spaceL - 24);

    kit::ButtonParts send =
        TermButton(c, "FriendInviteSend", "InviteSend", kit::ButtonStyle::Primary, kit::Icon::Check);
    Placed(send, {1, 0}, {1, 0}, {}, {200, t.buttonHeight});
    send.button->onClick.Add(&screen, &economy::InviteFriendGunSelect::OnSendButtonClicked);
}

}  // namespace content::menu
