#pragma once
// The profile panel (picture, id, editable name, medal, level and experience, the weapons held,
// social-network login and logout) and its statistics block with the best weapon.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class InputField;
class RawImage;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

namespace frontend {

class ProfileScript : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> UnlockGunSlider;  ///< one child per weapon, named after it
    engine::Ref<engine::SceneObject> lockedGunStor;   ///< keeps the weapons not held while open
    engine::Ref<engine::Slider> expSlider;
    engine::Ref<engine::Button> logOutButton;
    engine::Ref<engine::Button> editButton;
    /// The social-network login button; shown only while there is a login to run.
    engine::Ref<engine::Button> fbConnectButton;
    engine::Ref<engine::RawImage> picture;
    engine::Ref<engine::Image> medalImage;
    engine::Ref<engine::Text> PlayerName;
    engine::Ref<engine::Text> currentLevelNo;
    engine::Ref<engine::Text> nextLevelNo;
    engine::Ref<engine::Text> expRation;
    engine::Ref<engine::InputField> editBox;
    engine::Ref<engine::Text> playerIdText;
    engine::Ref<engine::Text> playerCognitoIdText;  ///< the cloud identity id
    std::vector<engine::Ref<engine::Transform>> templockedguns;
    std::vector<engine::Ref<engine::Image>> gunImage;  ///< images whose sprites the panel loaded

    void OnEnable() override;
    void OnDisable() override;
    void StartSetData();
    void ActionOnUserLoggedIn();
    void UserLoggedIn();
    void OnEditButtonClicked();
    void OnUpdateUserDisaplyName();
    void FBConnectButtonPressed();
    void OnLogOutButtonPressed();
};

class PlayerProfileStatistics : public engine::Behaviour {
public:
    engine::Ref<engine::Text> gamePlayedText;
    engine::Ref<engine::Text> killsText;
    engine::Ref<engine::Text> deathKillsText;
    engine::Ref<engine::Text> victoriesText;
    engine::Ref<engine::Text> missionCompletedText;
    engine::Ref<engine::Text> bestWeaponNameText;
    engine::Ref<engine::Text> nobestWeaponText;
    engine::Ref<engine::Image> bestWeaponImage;

    void OnEnable() override;
    void OnDisable() override;
    void GetBestWeapon();
};

}  // namespace frontend
