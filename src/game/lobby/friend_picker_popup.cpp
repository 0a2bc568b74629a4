/*
 * Turns a request for recipients from the device's social graph into a list of tickable rows and
 * answers it with the ticked ids. Show keeps the picker in open_ while the player chooses. Send,
 * cancel, disable and a newer request each take it out of open_ before answering, so a picker gets
 * one answer at most.
 */
#include "game/lobby/friend_picker_popup.h"

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/lobby/profile_pictures.h"

namespace lobby {

void FriendPickerPopup::Awake() {
    engine::Ref<FriendPickerPopup> self(this);
    // The callback may outlive the popup, so it holds a Ref and cancels when the popup is gone;
    // otherwise the request would wait unanswered.
    engine::SocialGraph::Of(engine::Device::Current())
        .SetFriendPicker([self](std::shared_ptr<engine::FriendPicker> picker) {
            if (FriendPickerPopup* popup = self.Get())
                popup->Show(std::move(picker));
            else
                picker->Cancel();
        });
}

void FriendPickerPopup::Show(std::shared_ptr<engine::FriendPicker> picker) {
    // One dialog at a time: a request still open is cancelled first.
    if (auto previous = std::exchange(open_, nullptr)) previous->Cancel();
    ClearRows();
    open_ = std::move(picker);
    FriendPickerRow* original = rowTemplate.Get();
    if (original && content) {
        for (const auto& f : open_->Friends()) {
            auto& row = engine::Instantiate(*original, content.Get());
            row.Object().SetActive(true);
            row.friendId = f.id;
            if (row.nameText) row.nameText->text = f.name;
            if (row.toggle) row.toggle->SetIsOnWithoutNotify(false);
            engine::Ref<engine::RawImage> picture = row.picture;
            // The guest picture until the friend's own arrives.
            if (picture) picture->texture = UserProfileInfo::GuestPicture();
            FBProfilePicture::FbProfilePictureHelper helper;
            // The picture may come after ClearRows has destroyed the row, hence the Ref looked up
            // again on arrival.
            helper.GetProfilePictureHelper(f.id, [picture](std::shared_ptr<engine::Texture> texture) {
                if (engine::RawImage* image = picture.Get()) image->texture = std::move(texture);
            });
            rows_.emplace_back(&row);
        }
    }
    if (emptyText) emptyText->Object().SetActive(open_->Friends().empty());
    if (engine::SceneObject* w = window.Get()) w->SetActive(true);
}

void FriendPickerPopup::OnSendPressed() {
    std::vector<std::string> ids;
    for (const auto& row : rows_) {
        if (row && row->toggle && row->toggle->IsOn()) ids.push_back(row->friendId);
    }
    // Emptied before the window hides: if hiding disables this component, OnDisable finds nothing
    // left to cancel.
    if (auto picker = std::exchange(open_, nullptr)) picker->Pick(ids);
    if (engine::SceneObject* w = window.Get()) w->SetActive(false);
}

void FriendPickerPopup::OnCancelPressed() {
    if (auto picker = std::exchange(open_, nullptr)) picker->Cancel();
    if (engine::SceneObject* w = window.Get()) w->SetActive(false);
}

void FriendPickerPopup::OnDisable() {
    if (auto picker = std::exchange(open_, nullptr)) picker->Cancel();
}

void FriendPickerPopup::ClearRows() {
    // Rows destroyed elsewhere read as null and are skipped.
    for (auto& row : rows_) {
        if (row) engine::Destroy(row->Object());
    }
    rows_.clear();
}

}  // namespace lobby
