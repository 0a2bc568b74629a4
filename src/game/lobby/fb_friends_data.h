#pragma once
// The player's social-network friends, kept in two XML files of the data folder: "FBFriends.xml"
// (friends who play) and "FBInvitableFriends.xml" (friends who can be invited). A file is replaced
// whole (written beside it, then renamed over it), so a reader on another thread meets the old
// record or the new one, never half of one. The routines that take a path run on any thread; the
// others find the file through the current device and run on its thread.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/lobby/graph_reply.h"

namespace lobby {

struct Friend {
    std::optional<std::string> FName;    ///< display name; unset is not written
    std::optional<std::string> FId;      ///< the friend's id as the social network gives it
    std::optional<std::string> FPicURL;  ///< picture address (invitable friends only)
    int FPriority = 0;                   ///< how many times the player has invited this friend
};

/// What both friend files do: where the file lies, and how its record is written and read back.
/// `Data` names the file (`FileName`) and its root element (`RootName`).
template <class Data>
struct FriendFile {
    std::vector<Friend> Friends;

    FriendFile() = default;
    FriendFile(std::vector<Friend> friends) : Friends(std::move(friends)) {}

    /// The file in the current device's data folder.
    static std::filesystem::path FilePath();
    /// Writes the file; on failure logs "Save not Completed..." and the reason.
    void Save() const;
    void Save(const std::filesystem::path& file) const;
    /// The file's record; none (logged "File not Load...") when it is missing or malformed.
    static std::optional<Data> Load();
    static std::optional<Data> Load(const std::filesystem::path& file);

protected:
    static bool Exists();
};

/// Friends who play: "FBFriends.xml", root "FacebookFriend".
struct FBFriendsData : FriendFile<FBFriendsData> {
    static constexpr const char* FileName = "FBFriends.xml";
    static constexpr const char* RootName = "FacebookFriend";
    using FriendFile::FriendFile;
    static bool IsFileExists() { return Exists(); }
};

/// Friends who can be invited: "FBInvitableFriends.xml", root "FacebookInvitableFriend".
struct FBInvitableFriendsData : FriendFile<FBInvitableFriendsData> {
    static constexpr const char* FileName = "FBInvitableFriends.xml";
    static constexpr const char* RootName = "FacebookInvitableFriend";
    using FriendFile::FriendFile;
    static bool isFileExists() { return Exists(); }
};

/// The priority merge of a refresh: each friend keeps the FPriority of the previous record with
/// the same FId (0 when there is none, or no previous record).
void TakeOverPriorities(std::vector<Friend>& friends, const std::vector<Friend>* previous);

// The graph's answers that a friend-list refresh reads (graph_reply.h says how they are read).

namespace FBFriendRequestParser {
using graph_reply::Cursors;
using graph_reply::Paging;
struct Data {
    std::optional<std::string> url;
};
using Picture = graph_reply::Picture<Data>;
using Datum = graph_reply::User<Picture>;
struct Summary {
    std::optional<int> total_count;
};
struct Friends {
    std::vector<Datum> data;
    std::optional<Paging> paging;
    std::optional<Summary> summary;
};
/// The answer to "me?fields=friends.fields(id,name)".
struct FriendRequestParser {
    std::optional<Friends> friends;
    std::optional<std::string> id;
    static FriendRequestParser Parse(const engine::Json& reply);
};
}  // namespace FBFriendRequestParser

namespace FBInvitableFriendParser {
using graph_reply::Cursors;
using graph_reply::Paging;
struct Data {
    std::optional<bool> is_silhouette;
    std::optional<std::string> url;
};
using Picture = graph_reply::Picture<Data>;
using Datum = graph_reply::User<Picture>;
struct InvitableFriends {
    std::vector<Datum> data;
    std::optional<Paging> paging;
};
/// The answer to "me?fields=invitable_friends.limit(50000).fields(id,name,picture.fields(url))".
struct InvitableFriendRequestParser {
    std::optional<InvitableFriends> invitable_friends;
    std::optional<std::string> id;
    static InvitableFriendRequestParser Parse(const engine::Json& reply);
};
}  // namespace FBInvitableFriendParser

}  // namespace lobby
