#pragma once
// The request dialog's friend picker: when the game sends a request without naming its
// recipients, this popup lists the player's friends, each with a check box and a picture, and
// sends the request to those ticked. Closing it any other way cancels the request.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/online/social_graph.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class RawImage;
class Text;
class Toggle;
}  // namespace engine

namespace lobby {

/// One friend's row: its check box, name and picture.
class FriendPickerRow : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::RawImage> picture;
    std::string friendId;
};

class FriendPickerPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> content;    ///< where the rows go
    engine::Ref<FriendPickerRow> rowTemplate;  ///< inactive; copied once per friend
    engine::Ref<engine::Text> emptyText;       ///< shown when the player has no friends yet
    engine::Ref<engine::SceneObject> window;   ///< the part that shows and hides

    /// Installs the picker on the device's request dialog.
    void Awake() override;
    /// Lists the friends of `picker` and opens the popup.
    void Show(std::shared_ptr<engine::FriendPicker> picker);
    /// Sends the request to the ticked friends (none ticked: cancelled) and closes.
    void OnSendPressed();
    void OnCancelPressed();
    /// A popup closed by any other way cancels the open request.
    void OnDisable() override;

    const std::vector<engine::Ref<FriendPickerRow>>& Rows() const { return rows_; }

private:
    void ClearRows();

    std::shared_ptr<engine::FriendPicker> open_;
    std::vector<engine::Ref<FriendPickerRow>> rows_;
};

}  // namespace lobby
