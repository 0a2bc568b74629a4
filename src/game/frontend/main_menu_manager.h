#pragma once
// MainMenuManager: the menu hub through which screens reach each other. It lives on during
// matches, whose HUD it holds.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/economy/player_customization.h"

namespace engine {
class Image;
}

namespace frontend {

/// The menu's popup queue: names shown one after the other.
class PopupSequencer : public engine::Behaviour {
public:
    std::vector<std::string> popups;
};

class WatchVideoRewardsPopup : public engine::Behaviour {
public:
    // TODO: issue 9 shows the popup; until then the reward is handed over at once.
    /// Shows the diamond reward and runs `reward` when the player takes it.
    void OpenDiamondRewardPopup(const std::function<void()>& reward, int diamonds, bool receivedTitle) {
        if (reward) reward();
    }
};

/// The menu's top bar: cash, gold, diamonds, level, experience and name.
class MainmenuHeading : public engine::Behaviour {
public:
    // TODO: issue 9 builds the heading.
    void Refresh() {}
};

class MainMenuManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MainMenuManager>> Instance;

    engine::Ref<PopupSequencer> popupSequencers;
    engine::Ref<WatchVideoRewardsPopup> watchVideoRewardsPopup;
    engine::Ref<economy::PlayerCustomization> playerCustomization;
    engine::Ref<economy::GunSelectScripts> gunSelectScript;
    engine::Ref<MainmenuHeading> mainMenuHeading;

    // TODO: issue 9 builds the menu hub; its creation also runs RemovedFlameThrowerGun and then a
    // save that is not compulsory.
    void Awake() override { Instance = this; }
    /// Shows the sprite of `path` on the image (the sprite manager's AssignSpriteFromPath).
    void LoadSprite(engine::Image& img, const std::string& path);
    /// Takes the path sprite off the image (the sprite manager's UnloadImageSprite); null does nothing.
    void UnloadResourceImage(engine::Image* img);
    /// The data migration that drops the withdrawn "FlamerThrower" from the owned weapons.
    static void RemovedFlameThrowerGun();
};

}  // namespace frontend
