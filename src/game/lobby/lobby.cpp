#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/profile_pictures.h"
#include "game/lobby/ui_manager.h"
#include "game/services/my_fb.h"

namespace lobby {

engine::Static<engine::Ref<GameManager>> GameManager::Instance;
engine::Static<engine::Ref<UIManager>> UIManager::Instance;

engine::Static<engine::Ref<FBGraphUtility>> FBGraphUtility::instance;

void FBGraphUtility::Awake() {
    if (!instance.Get().Get()) instance = this;
}

// TODO: issue 12 downloads pictures and asks the social graph for them; until then every caller
// gets none and shows the guest picture.
void FBGraphUtility::LoadImgFromURL(const std::string&, PictureCallback) {}
void FBGraphUtility::LoadImgFromGraphURL(const std::string&, PictureCallback callback) {
    if (callback) callback(nullptr);
}
std::optional<std::string> FBGraphUtility::DeserializePictureURL(const engine::Json&) { return std::nullopt; }

void FBProfilePicture::GetProfilePicture(const std::string&, const PictureCallback& callback) {
    if (callback) callback(nullptr);
}
void FBProfilePicture::GetProfilePictureBySize(const std::string&, const PictureCallback& callback, std::optional<int>,
                                               std::optional<int>) {
    if (callback) callback(nullptr);
}
void FBProfilePicture::GetProfilePictureByGraphUrl(const std::string&, const PictureCallback& callback) {
    if (callback) callback(nullptr);
}
void FBProfilePicture::GetProfilePictureByWebUrl(const std::string&, const PictureCallback& callback) {
    if (callback) callback(nullptr);
}

}  // namespace lobby
