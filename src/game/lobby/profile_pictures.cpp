/*
 * Fetches social-network pictures and hands them to a callback as textures. FBProfilePicture's
 * static calls check the login first, then pass the work to the one shared FBGraphUtility, which
 * asks the graph or downloads an address. The helper takes two steps: a graph request for the
 * picture's address, then a download of it. A null texture reports a refusal before any request,
 * such as being logged out; once a request is under way, a failure is logged at most and the
 * callback stays silent.
 */
#include "game/lobby/profile_pictures.h"

#include "game/foundation/debug_helper.h"
#include "game/services/my_fb.h"

namespace lobby {

engine::Static<engine::Ref<FBGraphUtility>> FBGraphUtility::instance;

void FBGraphUtility::Awake() {
    // The first live instance keeps the slot; a later one does not displace it.
    if (!instance.Get().Get()) instance = this;
}

FBGraphUtility& FBGraphUtility::Get() {
    if (FBGraphUtility* found = instance.Get().Get()) return *found;
    auto& object = engine::SceneObject::Create("FBGraphUtility");
    engine::DontDestroyOnLoad(object);
    // Nothing is stored here: `instance` is filled by Awake, which later calls rely on to find
    // this object instead of creating another.
    return object.AddComponent<FBGraphUtility>();
}

void FBGraphUtility::LoadImgFromURL(const std::string& url, PictureCallback callback) {
    // The download belongs to this object: once it is gone, a late picture is dropped.
    engine::Ref<FBGraphUtility> self(this);
    engine::SocialGraph::Of(engine::Device::Current())
        .DownloadPicture(url, [self, callback = std::move(callback)](std::shared_ptr<engine::Texture> texture,
                                                                     const std::string& error) {
            if (!self) return;
            if (!texture) {
                foundation::DebugHelper::Log(error);
                return;
            }
            if (callback) callback(std::move(texture));
        });
}

void FBGraphUtility::LoadImgFromGraphURL(const std::string& query, PictureCallback callback) {
    if (!services::MyFB::IsLoggedIn() || query.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    engine::Ref<FBGraphUtility> self(this);
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(query, engine::GraphMethod::Get, [self, callback = std::move(callback)](const engine::GraphResult& r) {
            if (!self) return;
            if (!r.error.empty()) {
                foundation::DebugHelper::LogError(r.error + ": for friend");
                return;
            }
            // A reply with neither an error nor a texture ends here without a log or a callback.
            if (r.texture && callback) callback(r.texture);
        });
}

std::optional<std::string> FBGraphUtility::DeserializePictureURL(const engine::Json& user) {
    const engine::Json* picture = user.Find("picture");
    const engine::Json* data = picture ? picture->Find("data") : nullptr;
    const engine::Json* url = data ? data->Find("url") : nullptr;
    // A missing level leaves `url` null through the chain above, so absent and non-text addresses
    // both give none.
    if (!url || !url->IsString()) return std::nullopt;
    return url->AsString();
}

void FBProfilePicture::GetProfilePicture(const std::string& uid, const PictureCallback& callback) {
    GetProfilePictureBySize(uid, callback);
}

void FBProfilePicture::GetProfilePictureBySize(const std::string& uid, const PictureCallback& callback,
                                               std::optional<int> width, std::optional<int> height) {
    // Tested before Get(), so a logged-out call does not create the shared object.
    if (!services::MyFB::IsLoggedIn()) {
        if (callback) callback(nullptr);
        return;
    }
    FBGraphUtility::Get().LoadImgFromGraphURL(services::MyFB::GetPictureQuery(uid, width, height), callback);
}

void FBProfilePicture::GetProfilePictureByGraphUrl(const std::string& query, const PictureCallback& callback) {
    if (!services::MyFB::IsLoggedIn() || query.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    FBGraphUtility::Get().LoadImgFromGraphURL(query, callback);
}

void FBProfilePicture::GetProfilePictureByWebUrl(const std::string& url, const PictureCallback& callback) {
    // LoadImgFromURL checks neither the login nor the address, so both are settled here.
    if (!services::MyFB::IsLoggedIn() || url.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    FBGraphUtility::Get().LoadImgFromURL(url, callback);
}

void FBProfilePicture::FbProfilePictureHelper::GetProfilePictureHelper(const std::string& uid,
                                                                       PictureCallback pictureCallback) {
    // A call without a callback reuses the one kept earlier.
    if (pictureCallback) callback = std::move(pictureCallback);
    // For uid "42" the query is "42?fields=picture.fields(url)". The lambda holds a copy of the
    // helper, made after the callback is set, so the reply needs neither this object alive nor its
    // callback unchanged.
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(uid + fbURL, engine::GraphMethod::Get,
                 [helper = *this](const engine::GraphResult& r) mutable { helper.GetPlayerProfileCallback(r); });
}

void FBProfilePicture::FbProfilePictureHelper::GetPlayerProfileCallback(const engine::GraphResult& result) {
    if (!result.error.empty()) {
        foundation::DebugHelper::LogError(result.error);
        return;
    }
    if (auto url = FBGraphUtility::DeserializePictureURL(result.resultDictionary)) {
        FBGraphUtility::Get().LoadImgFromURL(*url, callback);
    }
}

}  // namespace lobby
