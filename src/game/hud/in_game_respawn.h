#pragma once
// InGameRespawn: the death screen beside the respawn countdown: the player's name, level and
// currencies, who killed the player with which gun, the match's score list and buy buttons
// that restock grenades, remote charges and med kits for cash. A panel of the menu UI.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/any_value.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace economy {
class ProPackTimer;
}

namespace frontend {
class MainMenuManager;
}

namespace player {
class PlayerManager;
}

namespace hud {

class DeadInformationPanel;
class ScoreboardPlayer;

class InGameRespawn : public engine::Behaviour {
public:
    engine::Ref<engine::Text> playerName;  ///< first word, upper case
    engine::Ref<engine::Text> levelNo;     ///< a blank and the level
    /// Currency amounts; they start as "0", since they are read back as numbers.
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    /// Owned counts "x N": [0] frag grenades, [1] remote charges, [2] med kits.
    std::array<engine::Ref<engine::Text>, 3> explosiveValuesText;
    engine::Ref<engine::Text> killerName;      ///< first word
    engine::Ref<engine::Text> victimName;      ///< first word
    engine::Ref<engine::Text> chatMessageLog;  ///< hidden whenever the screen is shown
    engine::Ref<engine::Button> propackButton;
    engine::Ref<economy::ProPackTimer> propacktimer;
    engine::Ref<engine::Image> levelShield;     ///< "LevelMedals/<level>"
    engine::Ref<engine::Image> killedByWeapon;  ///< the killer's gun, white
    engine::Ref<engine::Image> headShotImage;
    engine::Ref<engine::Slider> levelSlider;  ///< experience towards the next level
    /// The death screen's kill list.
    engine::Ref<DeadInformationPanel> deadInformationPanelRespawn;
    engine::Ref<ScoreboardPlayer> scoreboardPlayerPrefab;   ///< score row template (its first child is the highlight)
    engine::Ref<engine::RectTransform> containerTransform;  ///< parent of the score rows
    std::vector<engine::Ref<player::PlayerManager>> sortedPlayerList;  ///< the players in score order

    /// Top bar, owned counts, and 0.5 s later the score list.
    void OnEnable() override;
    /// Returns the rows and releases the sprites.
    void OnDisable() override;

    /// The chat button hook of the respawn screen; it does nothing.
    void EnableChatButton() {}
    /// Who killed whom with which weapon; ignored without a weapon name.
    void DeadEntry(const std::string& victim, const std::string& killer, const std::string& weaponUsed,
                   bool isHeadShot);
    /// Animates the currency texts for "cash", "gold" and "dia", shown or not.
    void ValueChanged(const std::string& propertyname, const foundation::AnyValue& value);
    /// The buy buttons.
    void FragGrenadeIncrease();
    void RemoterIncrease();
    void MediKitIncrease();
    void TopbarValuesSet();
    void ExplosiveValueSet();
    /// The score list, in scoreboard order.
    void FillContainer();
    /// The first word of `name`, upper case, in the top bar.
    void SetTextInUI(const std::string& name);
    /// Returns every score row to the pool "inGame", detached when `isParentNull`.
    void DispawnScoreBoard(bool isParentNull);
    void ChangeCashText(const std::string& value);
    void ChangeGoldText(const std::string& value);
    void ChangeDiamondText(const std::string& value);

private:
    /// Counts a currency text from the number it shows to `value` over a second.
    void CountTo(engine::Text* text, const std::string& value);

    std::vector<engine::Ref<engine::SceneObject>> rows_;  ///< the score rows taken from the pool
    /// The gun whose white picture killedByWeapon holds a reference on; empty for none.
    std::string killedByWeaponGun_;
    /// Takes killedByWeapon's picture off and lets go of it.
    void ReleaseKilledByWeapon();
};

/// The owned ammunition of a consumable ("FragGrenade", "RemoteC4"), refreshed from the saved
/// progress: a weapon without a saved count gets the catalogue's default stored first.
int RefreshOwnedAmmo(const std::string& weaponName);
/// The catalogue's ammunition terms of a consumable (price and pack size).
foundation::AmmoParameters ConsumableAmmoTerms(const std::string& weaponName);
/// The death screen's and the menu's purchases with cash, which the menu hub's buy operations
/// run: one med kit, or one pack of a consumable's ammunition, shown in `countText` as "x " and
/// the new owned count. Too little cash buys nothing.
void PurchaseMedKit(engine::Text& countText);
void PurchaseAmmoPack(frontend::MainMenuManager& menu, const std::string& weaponName, std::string_view clickName,
                      engine::Text& countText);
/// "x 3".
inline std::string CountText(int count) { return "x " + std::to_string(count); }

}  // namespace hud
