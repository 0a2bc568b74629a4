#pragma once
// The social side of the online lobby. OnlineInviteFriendPanel serves two screens: the friends
// playing in private rooms (opened from the dashboard, to join them) and the friends to invite
// into the player's own room (opened from the waiting room); each friend is an
// InvitableFriendToggle row. OnlineJoinPopupPanel lists the invitations received, one JoinButton
// row each; InviteButton on the menu heading shows how many are waiting.
//
// Which screen a panel serves is decided each time by whether the friends-playing screen
// (UIManager.online_JoinGamePanel) is active: then every panel is in join mode, else in invite mode.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class InputField;
class RawImage;
class Text;
class Toggle;
class Transform;
class Texture;
}  // namespace engine
namespace foundation {
class Atlas;
class ShakingAnimation;
}  // namespace foundation

namespace lobby {

struct Friend;
struct RootObject;

/// Whether the friends panels are in join mode now.
bool FriendsPanelsInJoinMode();
/// A game-mode name ("DeathMatch") or a row's status ("ONLINE") as players read it, in the
/// language now chosen; a name without a text shows as it is.
std::string ShownMode(const std::string& mode);
std::string ShownStatus(const std::string& status);

/// One friend's row of a friends panel.
class InvitableFriendToggle : public engine::Behaviour {
public:
    std::string fid, fname, url;
    int fpriority = 0;
    bool isGameInstalled = false;  ///< a friend who plays (from the friends file)
    std::string StatusString;      ///< "ONLINE", "OFFLINE", "INVITE" (or "INVITED" once invited)
    bool iWantToJoinMyFriend = false;
    std::string roomName;  ///< the relay room the friend is in, when known
    std::string gameType;  ///< that room's game-mode name
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> statusText, playerNameText, gameModeText;
    engine::Ref<engine::Image> onlineImage, offlineImage;
    engine::Ref<engine::RawImage> profilePic;
    engine::Color onlineColor{0.24f, 0.81f, 0.48f, 1};
    engine::Color offlineColor{0.6f, 0.64f, 0.7f, 1};
    engine::Color inviteColor{1, 0.62f, 0.11f, 1};

    /// Finds the tick box among its children and, once filled, shows itself again.
    void OnEnable() override;
    /// Bound to the tick box.
    void OnToggleChanged(bool isOn);
    /// The row's Join: joins the friend's room through the dashboard.
    void OnJoinButtonClicked();
    /// A social-network invitation to this friend, into the player's room.
    void OnSendInvitationButtonClicked();
    /// The friend's room was full: the status reads so.
    void JoinedRoomFull();
    /// Shows the row's name, status, marks and mode.
    void StartSetData();
    /// Shows the picture, or the guest picture when there is none.
    void ShowPicture(std::shared_ptr<engine::Texture> picture);
};

class OnlineInviteFriendPanel : public engine::Behaviour {
public:
    enum class FriendType { Playing = 0, Invitable = 1 };
    /// How many friends of each kind are listed at most, the most invited first.
    static constexpr std::size_t kListedFriends = 10;

    engine::Ref<engine::SceneObject> InvitableFriendPrefab;  ///< the row of invite mode
    engine::Ref<engine::SceneObject> PlayWithFriend;         ///< the row of join mode
    engine::Ref<engine::SceneObject> InitObject;             ///< the row template in use
    /// Where the rows go; in join mode its children are slots holding one row each.
    engine::Ref<engine::Transform> content;
    std::vector<engine::Ref<engine::SceneObject>> CustomFriendList;
    std::vector<int> allreadyHaveHost;   ///< slots holding a row (join mode)
    std::vector<std::string> roomNames;  ///< rooms already shown (join mode)
    /// Playing friends ticked for a push invitation, and the same with their names.
    std::vector<std::string> CurrentSelectedFCMFriend;
    std::map<std::string, std::string> waitingFriends;
    /// Friends whose relay status was known when listed, for the online-status question.
    std::vector<std::string> OnlineUserStatusFriend, RequestedPlayerList;
    int handshakenumber = 0;  ///< 0 to 100, one up at each listing of the playing friends
    engine::Ref<engine::InputField> SerachBar;
    engine::Ref<engine::Button> ClearSearch;
    std::string input;  ///< the last search text
    std::vector<engine::Ref<engine::SceneObject>> searchFriendList;
    std::vector<std::string> searchFriendID;
    /// The room's mode and map, on the screen that has them.
    engine::Ref<engine::Image> selectedMode, selectedMap;
    engine::Ref<engine::Text> selectedModeName, selectedMapName;
    engine::Ref<foundation::Atlas> gameDataLoad, commonUI;
    engine::Ref<engine::Text> regionText;  ///< the server region line (join mode)

    void OnEnable() override;
    void OnDisable() override;
    /// Lists both kinds of friends again.
    void SetFriendList();
    /// Closes the screen: rows gone, heading's back button shown, panel hidden.
    void DisableInUi();
    void OnSendButtonClicked();
    void OnCancelButtonClicked();
    /// Back to the waiting room, as after sending.
    void ReturnToWaitingRoom();
    void OnInviteAllButtonClicked();
    void OnClickSyncFriendsList();
    void OnSearch();
    void OnClearSearchBarButtonClicked();
    void SendOnlineStatusRequest();

private:
    bool HasHeader() const { return selectedMap || selectedMapName; }
    void ShowHeader();
    void ListPlayingFriends();
    void ListInvitableFriends();
    void ListFriends(std::vector<Friend> records, FriendType kind);
    /// A new row from InitObject under `parent`, filled from the record.
    InvitableFriendToggle* CreateRow(engine::Transform& parent, const Friend& record, FriendType kind);
    /// A free slot of `content`, taken; null when every slot holds a row.
    engine::Transform* TakeFreeSlot();
    void ClearSearchText();
    void DestroyRows();
    engine::Sequence WaitForFriendLists();
    /// Shows the header and the rows again in the language now chosen.
    void Retranslate();
    int languageHandler_ = -1;
};

/// One received invitation.
class JoinButton : public engine::Behaviour {
public:
    std::string roomname, username, playmode, regionCode;
    std::string id;  ///< the social-network request id; empty for a push invitation
    bool isFBRequest = false;

    /// Accepts: connects first in the invitation's region when not in the relay lobby.
    void YesButtonClicked();
    void NoButtonClicked();
    void JoinedButtonClicked();
    void OnDeclineButtonClicked();
};

class OnlineJoinPopupPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::SceneObject> InvitedFriendPrefab;
    engine::Ref<engine::SceneObject> noPendingInvitationText;
    engine::Ref<engine::Button> declineAllButton;
    /// Rows by the inviter's name (push) or the request id (social network).
    std::map<std::string, engine::Ref<engine::SceneObject>> currentRequestList;

    void OnEnable() override;
    void OnDisable() override;
    /// A push invitation arrived.
    void SetFcmRequest();
    /// The pending social-network requests arrived.
    void SetRequest(const RootObject& requests);
    void OnDeclineAllButtonClicked();
    /// Closes the popup.
    void OnCloseButtonClicked();

private:
    void ListPushInvitations();
    JoinButton* NewRow(const std::string& key, const std::string& inviter);
    /// Each row's mode in the language now chosen.
    void Retranslate();
    void ShowDeclineAllOrNothing();
    engine::Sequence CheckRows();
    engine::SequenceHandle check_;
    int languageHandler_ = -1;
};

/// The menu heading's invitations button: the number of invitations waiting, shaking while any are.
class InviteButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> requestText;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Refresh();
    engine::SequenceHandle refresh_;
};

}  // namespace lobby
