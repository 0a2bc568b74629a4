#pragma once
// Sharing: a player card laid over the screen, captured to a picture and handed to the phone's
// share request; and the bridge that opens the phone's settings screen.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace foundation {
class Atlas;
}

namespace frontend {

/// How the screen is held; the share card is laid out upright.
enum class ScreenOrientation { LandscapeLeft, Portrait };

class ScreenshotShare : public engine::Behaviour {
public:
    std::string ScreenshotName = "screenshot.png";
    engine::Ref<engine::SceneObject> myScreenShot;  ///< the player card
    std::string screenShotPath;
    /// The notice that tells where the shared picture was saved, and its path label.
    engine::Ref<engine::SceneObject> savedNotice;
    engine::Ref<engine::Text> savedPathText;
    float savedNoticeSeconds = 6;
    /// Seconds to wait for the capture file before the share is given up.
    float captureTimeout = 4;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    /// Writes the picture; the engine's screen capture unless replaced.
    std::function<bool(const std::filesystem::path&)> capture;
    /// Raised with the text and the picture's path of every share handed on.
    std::function<void(const std::string&, const std::string&)> shared;

    /// The share button.
    void ShareScreenshotWithText();
    /// Hands the picture and the text to the phone's share request; `url` is not used.
    void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
               const std::string& subject);

private:
    engine::Sequence ShareSequence();
};

/// The player card: name, id, medal, rounds, kills, wins, best weapon and the weapons held.
class ScreenShot : public engine::Behaviour {
public:
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> playerIDText;
    engine::Ref<engine::Text> playerLevelText;
    engine::Ref<engine::Text> killValueText;
    engine::Ref<engine::Text> roundPlayedText;
    engine::Ref<engine::Text> roundWonText;
    engine::Ref<engine::Text> completedAchivementCountText;
    engine::Ref<engine::Image> BGImage;
    engine::Ref<engine::RawImage> profilePicture;
    engine::Ref<engine::Image> levelImage;
    engine::Ref<engine::Image> bestWeapon;
    std::vector<engine::Ref<engine::Image>> unlockedGunsImage;
    std::string playerid;
    int startIndex = 0;
    int length = 0;
    int idLength = 6;  ///< trailing characters of the id shown
    engine::Ref<foundation::Atlas> weaponAtlas;
    std::vector<std::string> unlockedGunName;
    foundation::WeaponCategory weaponCategory = foundation::WeaponCategory::None;

    void OnEnable() override;
    void OnDisable() override;
    void StartSetData();
    void GetBestWeapon();
    void FilterUnlockedGun();
};

/// Opens the phone's settings screen.
class NativeSettingApp : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<NativeSettingApp>> Instance;
    static constexpr const char* androidSettingPackage = "com.android.settings";

    void Awake() override;
    void OpenNativeSettingApp();
};

}  // namespace frontend
