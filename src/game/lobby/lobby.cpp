#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/profile_pictures.h"
#include "game/lobby/ui_manager.h"
#include "game/services/my_fb.h"

namespace lobby {

engine::Static<engine::Ref<GameManager>> GameManager::Instance;
engine::Static<engine::Ref<UIManager>> UIManager::Instance;

std::string UserProfileInfo::Uid() {
    // TODO: issue 12 reads the preference "fbUid" of the social-network login.
    return {};
}

std::shared_ptr<engine::Texture> UserProfileInfo::GuestPicture() {
    static engine::Static<std::shared_ptr<engine::Texture>> guest;
    std::shared_ptr<engine::Texture>& held = guest;
    if (!held) held = engine::Device::Current().Assets().Load<engine::Texture>("GPP");
    return held;
}

std::shared_ptr<engine::Texture>& UserProfileInfo::ProfilePicture() {
    static engine::Static<std::shared_ptr<engine::Texture>> picture;
    return picture;
}

void FBProfilePicture::GetProfilePicture(const std::string& uid, const PictureCallback& callback) {
    if (!callback) return;
    // TODO: issue 12 loads the picture of a logged-in user from the social network.
    if (!services::MyFB::IsLoggedIn()) callback(nullptr);
}

}  // namespace lobby
