#include "game/services/my_fb.h"

namespace services {

// TODO: issue 12 refreshes the two friend files from the social network on worker threads.
void MyFB::GetFriends() { gettingFriendsInfo = false; }
void MyFB::GetInvitableFriends() { gettingFriendsInfo = false; }
void MyFB::SaveFBFriendSyncTime() {}

}  // namespace services
