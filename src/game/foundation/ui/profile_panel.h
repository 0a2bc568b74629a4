#pragma once
// Three small menu components whose operations the scenes bind to controls. PlayerProfilePanel is
// the window where the player types a name and picks an avatar from a grid: it grows in when
// shown, shrinks away when hidden, loads the avatar pictures while open and releases them when
// closed. SortingGunsButton gathers the upgrader of every unlocked gun's button. TextLimit
// shortens a label to a number of characters.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/player_customization.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/ui/button_animation.h"

namespace foundation {

class PlayerProfilePanel : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kMarkSprite = "stock";       ///< the selection mark of every avatar
    static constexpr const char* kBorderSprite = "boxstock";  ///< the panel's frame
    static constexpr const char* kEmptyNamePrompt = "Enter Name";
    static constexpr float kShowTime = 0.5f;  ///< seconds the panel takes to grow in
    static constexpr float kHideTime = 0.1f;  ///< seconds it takes to shrink away

    engine::Ref<engine::InputField> playerNameInputField;
    /// The chosen avatar button; the scene sets the first choice.
    engine::Ref<engine::SceneObject> currentlySelectedPlayerAvatar;
    engine::Ref<engine::Image> borderImage;
    /// The grid of avatar buttons: each child is named after the resources path of its picture and
    /// its first child is its selection mark.
    engine::Ref<engine::Transform> avatarGrid;
    engine::Ref<engine::ScrollRect> avatarScroll;

    PlayerProfilePanel();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Shows or hides the panel without a callback.
    void EnableUi(bool isEnable);
    /// Grows the panel in; `callback` (may be empty) runs when it is full size.
    void EnableInUI(Callback callback);
    /// Shrinks it away and hides it; `callback` runs after.
    void DisableFromUI(Callback callback);
    void OnProfileSelected(engine::SceneObject& avatar);
    /// Stores the typed name and saves; an empty entry only asks for a name.
    void OnSaveButtonClicked();
    /// Scrolls the grid so that the item comes into view.
    void CenterOnItem(const engine::RectTransform& item);
    /// A sprite straight from the resources, uncounted.
    static std::shared_ptr<engine::Sprite> GetSpriteForName(const std::string& name);

private:
    void AnimateSelectedButton(engine::SceneObject* next);
    static void SetMark(engine::SceneObject* avatar, bool on);

    std::shared_ptr<IButtonAnimation> _buttonAnimationBehaviour;
};

class SortingGunsButton : public engine::Behaviour {
public:
    /// The weapon screen's buttons; each is named after its weapon id.
    std::vector<engine::Ref<engine::Button>> gunButtons;
    /// The weapon screen's upgraders, where each button's own is found by the button's name.
    std::shared_ptr<economy::GunWeaponUpgraderDictionary> upgraders;
    /// The upgraders of the unlocked guns, in button order.
    std::vector<std::shared_ptr<economy::GunWeaponUpgrader>> weaponUpgrader;

    void SortList();
};

class TextLimit : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Name_text;  ///< its own label unless the scene sets one
    int text_Limit = 8;                   ///< characters kept

    void Awake() override;
    /// A longer text keeps its first `text_Limit` characters followed by "..".
    void OnEnable() override;
};

}  // namespace foundation
