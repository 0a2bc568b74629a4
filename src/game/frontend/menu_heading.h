#pragma once
// The menu's top bar (cash, gold, diamonds, level and medal, experience, name and the ranking,
// profile, clan, settings, invite, page, exit and back buttons) and the small behaviours of the menu
// UI: button press animation, the kept UI root marker, position reset and the menu character's gun.

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/any_value.h"
#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"
#include "game/frontend/settings_panel.h"

namespace engine {
class Button;
class Image;
class InputField;
class Slider;
class Text;
}  // namespace engine

namespace foundation {
class IButtonAnimation;
}

namespace services {
class FBLeaderboard;
}

namespace frontend {

class MainmenuHeading : public engine::Behaviour {
public:
    engine::Ref<SettingScript> settingsPanel;
    std::vector<engine::Ref<engine::Text>> AllMainmenuText;  ///< 0 cash, 1 gold, 2 level, 3 diamonds
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Image> NewMedalImage;
    engine::Ref<engine::Image> headdingBg;
    engine::Ref<engine::Button> Backbuttons;
    engine::Ref<engine::Button> Exitbuttons;
    engine::Ref<engine::Button> FbBtn;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::SceneObject> centerHeadding;
    engine::Ref<engine::Slider> LevelIndicaterSlider;
    engine::Ref<services::FBLeaderboard> fbLeaderboard;
    engine::TweenHandle _cashTween;
    engine::TweenHandle _goldTween;
    engine::TweenHandle _diamondTween;
    /// The game's social-network page; empty (the default) hides the page button.
    std::string pageURL;

    /// Rewrites the counters, bar, medal and name from the progress record.
    void Refresh();
    /// Refreshes the bar.
    void OnEnable() override;
    /// Releases the medal sprite.
    void OnDisable() override;
    /// Shows the first word of the name in upper case.
    void SetTextInUI(const std::string& name);
    /// Adds the rewards of levels gained since the last showing to the level-up popup and queues it.
    void CheckLevelUpgrader();
    /// The progress owner's property-change handler ("cash", "gold", "dia").
    void ValueChanged(const std::string& propertyname, const foundation::AnyValue& value);
    void ChangeCashText(const std::string& cash);
    void ChangeGoldText(const std::string& gold);
    void ChangeDiamondText(const std::string& diamond);
    void OnMainmenuTimeButtons();
    void OnPlayerCustomizationTimeButtons();
    void On2XClaimHeadding(bool isActive);
    /// Both do nothing.
    void RefreshLeftSideButtons() {}
    void InviteButtonCheck() {}
    void OnRankingButtonPressed();
    void OnProfileSelectButtonPressed();
    void OnClanButtonPressed();
    /// Opens the settings panel (also from the pause menu).
    void OnSettingButtonPressed();
    void OnInviteButtonPressed();
    void OnExitButtonPressed();
    void FacebookButtonClicked();
    // For binding in the scene.
    void MoneyUpgrade(int cash);
    void GoldUpgrade(int gold);
    void DiamondsUpgrade(int diamonds);
    void IncreaseXP(engine::InputField* xp);

private:
    /// The experience bar at `level`'s requirement and the player's experience.
    void SetExperienceBar(int level);
    /// Counts the counter text at `index` to `value` over a second.
    void CountTo(std::size_t index, engine::TweenHandle& handle, const std::string& value);
};

/// The press animation and click sound of a menu button.
class UIButton : public engine::Behaviour, public engine::PointerUpHandler, public engine::PointerClickHandler {
public:
    std::shared_ptr<foundation::IButtonAnimation> buttonAnimationBehaviour;
    std::string clickSoundName;  ///< empty plays "Ok and Save"
    bool isScale = false;

    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

/// The menu's UI root helper, kept across scene loads.
class GUIManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<GUIManager>> Instnace;

    /// The first copy takes Instnace and is kept; a later copy destroys its own object.
    void Awake() override;
};

/// Puts its transform back on its parent's origin whenever enabled.
class PositionZero : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> transform;

    void OnEnable() override;
};

/// Shows the equipped primary weapon among the menu character's weapon children.
class PlayerSelectGunChecker : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace frontend
