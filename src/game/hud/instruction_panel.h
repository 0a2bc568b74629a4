#pragma once
// InstructionPanel: a popup of instructions that scales in and out, with a bordered background
// loaded only while it shows. GlobalLocalizationParam: the values of the named parameters that
// translated menu and HUD texts may hold ("GUNNAME", "ROUND", "VALUE", "STATIC"); the mission
// panel and the scoreboard set them right before asking for texts.

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
}

namespace hud {

class InstructionPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> borderImage;

    /// Loads the border sprite "boxstock".
    void OnEnable() override;
    void OnDisable() override;
    void EnableUI();
    /// Shows the panel; `onShown` runs when it has scaled in.
    void EnableInUI(std::function<void()> onShown = nullptr);
    void OkButtonClicked();
    /// Hides the panel; `onHidden` runs when it has scaled out.
    void DisableFromUI(std::function<void()> onHidden = nullptr);
    void LoadTextures();
    void UnLoadTextures();
};

class GlobalLocalizationParam : public engine::Behaviour {
public:
    std::string gunName;       ///< "GUNNAME"
    int round = 0;             ///< "ROUND"
    int value = 0;             ///< "VALUE"
    std::string staticString;  ///< "STATIC"

    /// Joins the localisation's providers (once) and has the shown texts translated again.
    void OnEnable() override;
    void OnDisable() override;
    /// Stores the four values; nothing is translated again.
    void SetParameters(int newValue, const std::string& newGunName, int newRound, const std::string& newStaticString);
    /// The text of the named parameter; any other name (case counts) gives "".
    std::string GetParameterValue(const std::string& name) const;

private:
    int providerId_ = 0;  ///< the localisation's id of this provider; 0 while not registered
};

}  // namespace hud
