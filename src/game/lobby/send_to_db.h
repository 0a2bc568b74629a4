#pragma once
// SendToDB: the backend posts of the lobby (online-status question and answer, invitations by
// push, the push token's removal), and PreOnlineStatusHandler, which collects the friends'
// answers. Every post is signed (AddAuthenticationData) and goes to Server.serverURL + its path.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine::relay {
struct FriendInfo;
}

namespace lobby {

class SendToDB : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<SendToDB>> Instance;

    std::string UserDataURL, PlayRequestURL, DeleteRequestURL, UserStatusRequestURL, UserStatusResponseURL;
    /// Callers hand a list over by storing their own list here; the post that consumes it empties it.
    std::shared_ptr<std::vector<std::string>> GCMplayerList = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> FBplayerList = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> OnlinePlayerList = std::make_shared<std::vector<std::string>>();
    /// This device's push token, written by the push handler whenever the push service issues one.
    std::string fcmToken;

    void Awake() override;

    void UserStatusRequest(const std::string& handshake);
    void UserStatusResponse(const std::string& token, const std::string& handshake, const std::string& isopen);
    void OnPlayerRequest();
    /// Removes this device's push token from the backend; a failed transfer or the reply "fail"
    /// sends it again, freshly signed, up to three times in all.
    void DeleteRequest();
    /// Does nothing: the cloud login calls it after a login.
    void SendUserDataToServer() {}

private:
    void SendDeleteRequest(int attemptsLeft);
};

/// One friend's answer to the online-status question.
struct FriendOnlineStatus {
    std::string uid, roomName, mazeName, playerCounter;
};

class PreOnlineStatusHandler : public engine::Behaviour {
public:
    int handshakenumber = 0;  ///< the number that answers must carry
    std::vector<std::string> OnlineStatusFriendsIdList;
    std::vector<FriendOnlineStatus> OnlineStatusStorageList;

    void SendRequest();
    void SetFriendIdInList();
    void SetOnlineStatus(const std::string& uid, const std::string& handshake, const std::string& roomName,
                         const std::string& mazeName, const std::string& playerCounter);
    /// The relay's friend look-up entry of that id; none before a look-up or when not found.
    const engine::relay::FriendInfo* GetFriendOnlineStatus(const std::string& friendId) const;
    void ClearEverything();
};

/// A label that shows the relay connection's state: each frame it writes "Status:" and the
/// state's name into the text on its own object.
class Status : public engine::Behaviour {
public:
    void Update() override;
    /// The relay client's state as one word: "Disconnected", "ConnectingToMaster",
    /// "ConnectedToMaster", "JoinedLobby" or "Joined".
    static std::string StateName();
};

}  // namespace lobby
