#pragma once
// The friend-invite screen: one row per social-network friend who can be invited to the game, a
// search by the start of the name, a way to pick everyone, and a send that pays a fixed amount
// of cash (or gold) for each friend the invitation reached.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class InputField;
class RawImage;
class Text;
class Toggle;
}  // namespace engine

namespace lobby {
struct Friend;
}

namespace economy {

class InviteFriendGunSelect;

/// One friend's row: picture, name, whether the friend is picked, and what inviting them pays.
class FreeFriendInvite : public engine::Behaviour {
public:
    engine::Ref<engine::Text> friendName;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> Gold;  ///< reward icon, shown when the screen pays gold
    engine::Ref<engine::Image> Cash;  ///< reward icon, shown when the screen pays cash
    engine::Ref<engine::Text> youGetValue;
    engine::Ref<engine::RawImage> profilePicture;
    std::string fid;  ///< the friend's social-network id
    /// The screen whose selection the row changes; the hub's invite screen when unset.
    engine::Ref<InviteFriendGunSelect> screen;

    /// Listens to its toggle.
    void Awake() override;
    /// Adds `fid` to the screen's selection when ticked (once), takes it out when not.
    void OnToggleChanged();
    /// Shows the cash icon exactly when `cash`, the gold icon exactly when `gold`, and the amount per
    /// friend: "5" for cash, else "1".
    void ImageEnableManage(bool cash, bool gold);
};

class InviteFriendGunSelect : public engine::Behaviour {
public:
    engine::Ref<FreeFriendInvite> InitObject;                    ///< inactive row template
    engine::Ref<engine::Transform> content;                      ///< parent of the rows
    engine::Ref<engine::InputField> SerachBar;                   ///< optional
    engine::Ref<engine::Text> cashGoldText;                      ///< the caption
    bool isCashGold = true;                                      ///< the reward is cash (true) or gold (false)
    std::vector<engine::Ref<engine::SceneObject>> listOfFriens;  ///< rows of the full list
    /// Ids of the friends picked for inviting; handed to the backend posts as the same list object.
    std::shared_ptr<std::vector<std::string>> fidlist = std::make_shared<std::vector<std::string>>();
    std::string input;                                               ///< the last search text
    engine::Ref<engine::Button> ClearSearch;                         ///< shown only while a search text is set
    int getCashValue = 5;                                            ///< cash per invited friend
    int getGoldValue = 1;                                            ///< gold per invited friend
    std::vector<engine::Ref<engine::SceneObject>> searchFriendList;  ///< rows of the search result
    std::vector<std::string> searchFriendID;                         ///< ids in the search result
    engine::Ref<engine::SceneObject> emptyText;                      ///< shown while no friend is listed

    /// The screen shows: the full list, anew.
    void OnEnable() override;
    /// The screen hides: every row goes.
    void OnDisable() override;

    /// Lists every friend of the invitable-friends file, in file order, with no search.
    void InviteFriend();
    /// The search field changed or was submitted: the friends whose name starts with its text
    /// (ignoring case), or the full list for an empty text.
    void OnSearch();
    void OnClearSearchBarButtonClicked();
    /// Flips every row's pick.
    void OnInviteAllButtonClicked();
    /// Sends the invitation to the picked friends; each friend it reached pays `getCashValue`
    /// cash (or `getGoldValue` gold), saved at once, and the screen hides. A cancelled dialog
    /// pays nothing and hides it too; one that fails leaves it open. Nothing picked: nothing.
    void OnSendButtonClicked();

private:
    void DestroyRows();
    /// A row for one friend, set up and added to `rows`.
    void AddRow(const lobby::Friend& f, std::vector<engine::Ref<engine::SceneObject>>& rows);
    void ShowClearSearch(bool on);
    void ShowEmpty();
};

}  // namespace economy
