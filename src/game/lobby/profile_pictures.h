#pragma once
// Pictures from the social network: FBGraphUtility downloads them (by address or by graph query)
// and FBProfilePicture asks for a user's picture by id, size, query or address. Callers that get
// none show UserProfileInfo::GuestPicture.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/ref.h"
#include "engine/online/social_graph.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "game/lobby/user_profile_info.h"

namespace lobby {

using PictureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

class FBGraphUtility : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<FBGraphUtility>> instance;

    void Awake() override;
    /// Downloads the address; on success passes the texture on, on an error logs it and passes nothing.
    void LoadImgFromURL(const std::string& url, PictureCallback callback);
    /// A graph GET of the query when logged in; the reply's texture is passed on, an error is logged
    /// with ": for friend". Logged out or with an empty query, the callback gets none at once.
    void LoadImgFromGraphURL(const std::string& query, PictureCallback callback);
    /// The text at "picture" / "data" / "url", or none.
    static std::optional<std::string> DeserializePictureURL(const engine::Json& user);
    /// The instance, or a new one kept across scene loads when there is none.
    static FBGraphUtility& Get();
};

class FBProfilePicture {
public:
    FBProfilePicture() = delete;

    static constexpr const char* fbURL = "?fields=picture.fields(url)";

    /// Loads the user's picture and passes it on when logged in to the social network; otherwise
    /// passes none at once.
    static void GetProfilePicture(const std::string& uid, const PictureCallback& callback);
    static void GetProfilePictureBySize(const std::string& uid, const PictureCallback& callback,
                                        std::optional<int> width = std::nullopt,
                                        std::optional<int> height = std::nullopt);
    static void GetProfilePictureByGraphUrl(const std::string& query, const PictureCallback& callback);
    static void GetProfilePictureByWebUrl(const std::string& url, const PictureCallback& callback);

    /// Asks the graph for a user's picture address, then downloads it.
    class FbProfilePictureHelper {
    public:
        PictureCallback callback;  ///< kept from the last call that gave one

        /// Keeps `pictureCallback` when given, and asks for the picture address of `uid`.
        void GetProfilePictureHelper(const std::string& uid, PictureCallback pictureCallback = {});
        /// The answer: logs an error, or downloads the picture that it names.
        void GetPlayerProfileCallback(const engine::GraphResult& result);
    };
};

}  // namespace lobby
