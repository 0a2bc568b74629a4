#include "game/lobby/fb_friends_data.h"

namespace lobby {

// TODO: issue 12 writes and reads the two friend files; until then there are none.
void FBFriendsData::Save() const {}
std::optional<FBFriendsData> FBFriendsData::Load() { return std::nullopt; }
bool FBFriendsData::IsFileExists() { return false; }
void FBInvitableFriendsData::Save() const {}
std::optional<FBInvitableFriendsData> FBInvitableFriendsData::Load() { return std::nullopt; }
bool FBInvitableFriendsData::isFileExists() { return false; }

}  // namespace lobby
