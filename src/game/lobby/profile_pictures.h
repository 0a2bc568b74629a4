#pragma once
// Profile pictures: the signed-in user's (UserProfileInfo) and other players' from the social
// network (FBProfilePicture).

#include <functional>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace lobby {

class UserProfileInfo {
public:
    UserProfileInfo() = delete;

    /// The signed-in user's social-network id (the preference "fbUid"); empty when none.
    static std::string Uid();
    /// The guest picture, the resource "GPP", loaded on first use and kept.
    static std::shared_ptr<engine::Texture> GuestPicture();
    /// The signed-in user's profile picture; none until one is loaded.
    static std::shared_ptr<engine::Texture>& ProfilePicture();
};

class FBProfilePicture {
public:
    FBProfilePicture() = delete;

    using PictureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
    /// Loads the user's picture and passes it on when logged in to the social network; otherwise
    /// passes none at once.
    static void GetProfilePicture(const std::string& uid, const PictureCallback& callback);
};

}  // namespace lobby
