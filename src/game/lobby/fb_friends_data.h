#pragma once
// The player's social-network friends, kept in two XML files of the data folder: "FBFriends.xml"
// (friends who play) and "FBInvitableFriends.xml" (friends who can be invited).

#include <optional>
#include <string>
#include <vector>

namespace lobby {

struct Friend {
    std::optional<std::string> FName;    ///< display name; unset is not written
    std::optional<std::string> FId;      ///< the friend's id as the social network gives it
    std::optional<std::string> FPicURL;  ///< picture address (invitable friends only)
    int FPriority = 0;                   ///< how many times the player has invited this friend
};

/// Friends who play: "FBFriends.xml", root "FacebookFriend".
struct FBFriendsData {
    std::vector<Friend> Friends;

    /// Writes the file; on failure logs "Save not Completed..." and the reason.
    void Save() const;
    /// The file's record; none (logged "File not Load...") when it is missing or malformed.
    static std::optional<FBFriendsData> Load();
    static bool IsFileExists();
};

/// Friends who can be invited: "FBInvitableFriends.xml", root "FacebookInvitableFriend".
struct FBInvitableFriendsData {
    std::vector<Friend> Friends;

    void Save() const;
    static std::optional<FBInvitableFriendsData> Load();
    static bool isFileExists();
};

}  // namespace lobby
