// The social side of the menu: the readers and writers of app requests, the picture loader, and
// the friend picker that the request dialog opens when a request names no recipients.

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/friend_picker_popup.h"
#include "game/lobby/profile_pictures.h"

namespace content::menu {

using namespace parts;

namespace {

constexpr float kRowHeight = 56;
constexpr float kPictureSide = 44;
constexpr Vector2 kWindowSize{540, 460};

/// The row that the picker copies once per friend: a picture and a check box with the name.
lobby::FriendPickerRow& BuildRowTemplate(RectTransform& list) {
    RectTransform& row = kit::Row(list, "FriendRow", 14);
    kit::Size(row, -1, kRowHeight);
    RectTransform& picture = kit::Node(row, "Picture");
    kit::Size(picture, kPictureSide, kPictureSide);
    auto& image = picture.Object().AddComponent<engine::RawImage>();
    image.color = engine::Color{1, 1, 1, 1};
    kit::ToggleParts toggle = kit::Toggle(row, "");
    toggle.root->SetName("Pick");
    kit::Size(engine::RectOf(*toggle.root), kWindowSize.x - kPictureSide - 80, kRowHeight);
    auto& template_ = row.Object().AddComponent<lobby::FriendPickerRow>();
    template_.toggle = toggle.toggle;
    template_.nameText = toggle.label;
    template_.picture = &image;
    row.Object().SetActive(false);
    return template_;
}

void BuildFriendPicker(MenuUi& ui, lobby::FriendPickerPopup& picker) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Window w = DimmedWindow(*ui.popupsRoot, "FriendPickerPopup", "FriendPickerTitle", kWindowSize);
    RectTransform& c = *w.panel.content;
    PlacedTermLabel(c, "Message", "FriendPickerText", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 30}, t.bodySize, t.textMuted);

    // The list fills what the message and the buttons leave.
    const float top = 40, bottom = t.buttonHeight + 16;
    RectTransform& box = kit::Place(kit::Node(c, "Friends"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2},
                                    {0, -(top + bottom)});
    kit::ListParts list = kit::List(box);
    picker.content = &list.content->GetTransform();
    picker.rowTemplate = &BuildRowTemplate(*list.content);
    picker.emptyText = &PlacedTermLabel(box, "Empty", "FriendPickerEmpty", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-24, 0},
                                        t.bodySize, t.textMuted, engine::TextAnchor::MiddleCenter);

    kit::ButtonParts cancel =
        TermButton(c, "FriendPickerCancel", "FriendPickerCancel", kit::ButtonStyle::Secondary, kit::Icon::Close);
    Placed(cancel, {0, 0}, {0, 0}, {}, {180, t.buttonHeight});
    cancel.button->onClick.Add(&picker, [&picker] { picker.OnCancelPressed(); });
    kit::ButtonParts send =
        TermButton(c, "FriendPickerSend", "FriendPickerSend", kit::ButtonStyle::Primary, kit::Icon::Check);
    Placed(send, {1, 0}, {1, 0}, {}, {180, t.buttonHeight});
    send.button->onClick.Add(&picker, [&picker] { picker.OnSendPressed(); });
    picker.window = &w.root->Object();
}

}  // namespace

void BuildFriendRequests(MenuUi& ui) {
    RegisterGuestPicture();
    // Under the kept root: invitations are read whenever the dashboard shows, in any scene.
    // First among its siblings, so that it wakes before the dashboard first shows and asks it.
    auto& holder = engine::SceneObject::Create("FBAppRequest", &ui.screen.root->GetTransform());
    holder.GetTransform().SetSiblingIndex(0);
    holder.AddComponent<lobby::FBAppRequestReader>();
    holder.AddComponent<lobby::FBAppRequestDelete>();
    holder.AddComponent<lobby::FBGraphUtility>();
    BuildFriendPicker(ui, holder.AddComponent<lobby::FriendPickerPopup>());
}

}  // namespace content::menu
