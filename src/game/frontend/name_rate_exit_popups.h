#pragma once
// Three small popups of the menu: the new player's name at the end of the first-run tutorial, the
// star rating that leads to the store page or a feedback mail, and the quit confirmation that
// schedules a reminder to play.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace frontend {

class EnterNamePopup : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> editBox;
    engine::Ref<engine::Button> okBtn;

    /// Scales the popup in; the flag has no effect.
    void OpenPopup(bool dText);
    /// Fills the edit box with the first word of the stored name.
    void OnEnable() override;
    void OnUpdateUserDisaplyName();
    /// Finishes the first-run tutorial's name step 0.5 s later.
    void OnOkButtonClicked();
};

class RateUsPopup : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> starImages;
    engine::Ref<engine::Button> leaveButton;
    engine::Ref<engine::Button> rateNowButton;
    int rateValue = 0;  ///< the stars chosen

    void OnEnable() override;
    /// Lets the popup queue open its next popup.
    void OnDisable() override;
    /// A star button, counted from 0.
    void ClickOnStart(int noOfStar);
    void RateNowButton();
    void OnNoButtonClicked();
    void SendEmail();
    static std::string MyEscapeURL(const std::string& url);
};

/// Confirms leaving the game and schedules a reminder for a chosen day and hour.
class ExitPanelPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> conformationText;
    engine::Ref<engine::Dropdown> dayDropDown;   ///< 0 today, 1 tomorrow
    engine::Ref<engine::Dropdown> hourDropDown;  ///< entry i is the hour i + 1
    std::function<void()> methodAfterYes;        ///< run after the fade; set by the opener
    engine::DateTime currenTime;                 ///< local time of the last default choice

    void OpenPopup();
    void OnEnable() override;
    /// Proposes the next 9:00 or 21:00.
    void CheckTimer();
    static std::string AmPm(const engine::DateTime& dt);
    void OnClickHourDropDown();
    void ClickOnYesButton();
    void ClickOnNoButton();
};

}  // namespace frontend
