#pragma once
// The news feed: a carousel of remotely configured news slides over a list of offers built from
// the player's progress (log in, boosts, weapons to unlock, upgrade or rent, crates, grenades and
// med kits) and the game's link buttons; and the recommended-weapon item that opens the weapon
// screen on one weapon or picks a weapon for a level.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace economy {
class GunWeaponUpgrader;
}

namespace foundation {
class Atlas;
}

namespace frontend {

/// The row template of the offer list; references only.
class NotificationPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Image> notificationIcon;
    engine::Ref<engine::Image> watchIcon;
    engine::Ref<engine::Image> goIcon;
    engine::Ref<engine::Image> loginIcon;
    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::Button> clickBtn;
    /// Drawn over the icon when the feed's atlas has no sprite for the offer: a glyph of its kind.
    engine::Ref<engine::Text> iconGlyph;
};

class NewsFeedPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> slidePanel;
    engine::Ref<engine::Transform> content;  ///< parent of the offer rows
    engine::Ref<NotificationPrefab> notificationPrefab;
    std::vector<engine::Ref<engine::Image>> panelSlider;  ///< one dot per slide
    engine::Ref<engine::Image> selecterSliderImage;
    int unlockGuns = 2;  ///< most unlock rows
    int rentGuns = 2;    ///< most rent rows
    int _sliderNo = 0;
    int _notification = 0;  ///< the offer kind being evaluated, 0 to 9
    foundation::WeaponCategory weaponCategory = foundation::WeaponCategory::None;
    std::shared_ptr<economy::GunWeaponUpgrader> weaponUpgrader;
    std::vector<std::string> unlockGun;
    std::vector<std::string> rentGun;
    std::string upgradeGun;
    engine::Ref<foundation::Atlas> newsFeedAtlas;  ///< "GUI/NewsFeed" while enabled

    void OnEnable() override;
    void OnDisable() override;
    void OnEnableUI();
    /// Hides the panel and destroys the rows.
    void OnDisableUI();
    void onRefreshConditions();
    void CheckAllConditions();
    void NotificationInstantiat(const std::string& heading, const std::string& description,
                                std::function<void()> pressAction, const std::string& spriteName, bool watchIcon,
                                bool goIcon, bool loginIcon);
    void FindUnlockableItem();
    void FindUpgradeItem(const std::string& weaponName);
    void FindRentItem();
    /// Leaves for the weapon screen on that weapon.
    void goToDirectGunSelect(const std::string& weaponName);
    void SlideMovement(int slideIndex);
    void NextSlide();
    void PreviousSlide();
    void BackButton();
    void FacebookButtonClicked();
    void InstagramButtonCalled();
    void ForumButtonClicked();
    void GameWebsiteButtonClicked();
    void YoutubeChannelButtonClicked();
    void SupportButtonClicked();
};

/// One news slide filled from a remote page text ("title|text|button|link|flags").
class NewsScreens : public engine::Behaviour {
public:
    int newsScreen = 1;  ///< which remote page, 1 to 4
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> watchButtonText;
    engine::Ref<engine::Text> iconLessWatchButtonText;
    engine::Ref<engine::Image> youtubLogo;
    engine::Ref<engine::Image> youtubeIcon;
    engine::Ref<engine::SceneObject> watchButton;  ///< shown only while there is an address to open
    std::string buttonURL;                         ///< opened only when it is a web page
    std::string logoBoolean;                       ///< the flags part
    std::vector<std::string> newsInfo;

    /// Reads the remote page and fills the slide; a page without an address takes the slide's link
    /// of assets/links.json.
    void Awake() override;
    void newsScreenSet();
    void OnWatchButtonClick();
};

/// Opens the weapon screen on a weapon, and picks a weapon to recommend for a level.
class MainMenuRecommendItem : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MainMenuRecommendItem>> Instance;

    foundation::WeaponCategory weaponCategory = foundation::WeaponCategory::None;
    std::vector<std::string> currentLevelGun;

    void Awake() override;
    /// A weapon of that level (or a later one with `repeat`) to recommend, or the empty string.
    std::string SetRecommendedItem(int gunLevel, engine::SceneObject* disableObject, bool repeat);
    /// Selects the weapon on its tab of the weapon screen.
    void RecommendItems(const std::string& gunName);
    /// The hand-over from the feed to the weapon screen.
    void onNewsFeedItemClicked(const std::string& gunName);
};

}  // namespace frontend
