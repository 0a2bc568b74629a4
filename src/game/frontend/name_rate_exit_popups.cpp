/*
 * Runs the name, rating and exit popups from their opening to the player's answer. The name and
 * exit popups open through a shared scale-in, and enabling a popup resets its controls. The name
 * goes to the progress record and the top bar; a rating goes to the store or to a mail, and
 * closing that popup lets the menu's queue continue. The exit popup takes one clock reading when
 * it proposes an hour and computes the reminder's delay from that same reading, so CheckTimer must
 * run before the yes button is handled.
 */
#include "game/frontend/name_rate_exit_popups.h"

#include <cctype>

#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/online/http_client.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/game_links.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/message_popups.h"
#include "game/services/analytics.h"
#include "game/services/local_notifications.h"

namespace frontend {

namespace {

/// The part of a name before its first white-space character.
std::string FirstWord(const std::string& name) {
    // "Ann Lee" gives "Ann", a name without white space comes back whole, and one that starts with
    // a space gives an empty string. The cast matters because isspace is undefined for negative
    // char values, such as UTF-8 bytes where char is signed.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::isspace(static_cast<unsigned char>(name[i]))) return name.substr(0, i);
    return name;
}

foundation::GameData* Progress() {
    auto* owner = foundation::DataManager::Instance.Get().Get();
    return owner ? &owner->Gamedata() : nullptr;
}

/// Sets the popup's first child to scale 0 and swells it to 1; the popup shows as the swell starts.
void ScaleIn(engine::SceneObject& popup) {
    auto& t = popup.GetTransform();
    if (t.ChildCount() == 0) {
        popup.SetActive(true);
        return;
    }
    auto& first = t.GetChild(0);
    // The child is at scale 0 before the popup becomes active, so it does not flash at full size.
    // The swell ignores the time scale and so also plays while the game is paused.
    first.SetLocalScale(engine::Vector3::Zero());
    engine::Ref<engine::SceneObject> target(&popup);
    engine::Tweening()
        .Scale(first, engine::Vector3::One(), 0.2f)
        .SetEase(engine::Ease::InOutCubic)
        .SetIgnoreTimeScale()
        .OnStart([target] {
            if (target) target->SetActive(true);
        });
    // The tween runs on the first child, which only steps while the popup is active.
    popup.SetActive(true);
}

// Goes up by one each time the rating popup is enabled and is set to 10 once the player has rated.
constexpr const char* kRateDone = "RateDone";
constexpr const char* kTutorial = "Tutorial";

}  // namespace

// --- the name popup -------------------------------------------------------------------------------

void EnterNamePopup::OpenPopup(bool) { ScaleIn(Object()); }

void EnterNamePopup::OnEnable() {
    if (!editBox) return;
    if (auto* data = Progress()) editBox->SetTextWithoutNotify(FirstWord(data->playerProfile.playerName));
    editBox->ActivateInputField();
}

void EnterNamePopup::OnUpdateUserDisaplyName() {
    if (!editBox || editBox->GetText().empty()) return;
    auto* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    auto& data = owner->Gamedata();
    // The whole text is stored, while the box goes back to its first word: entering "Ann Lee"
    // saves "Ann Lee" and leaves "Ann" in the box. An empty box never gets here, so it cannot wipe
    // the stored name.
    data.playerProfile.playerName = editBox->GetText();
    if (auto* hub = MainMenuManager::Instance.Get().Get(); hub && hub->mainMenuHeading)
        hub->mainMenuHeading->SetTextInUI(data.playerProfile.playerName);
    owner->SaveDataProcess(true);
    editBox->SetTextWithoutNotify(FirstWord(data.playerProfile.playerName));
}

void EnterNamePopup::OnOkButtonClicked() {
    if (engine::Device::Current().Prefs().GetInt(kTutorial) != 0) return;
    // The action captures a plain this, so it has to be cancelled if the popup is destroyed within
    // the half second.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [this] {
            if (auto* hub = MainMenuManager::Instance.Get().Get()) {
                hub->ResetUsageLimits();
                hub->BackButtonPressed(false, true);
            }
            if (auto* data = Progress()) {
                auto* grenade = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf("FragGrenade");
                if (grenade) data->ammoCount.AddOrUpdate("FragGrenade", grenade->ammoParameters.defaultAmmo);
            }
            Object().SetActive(false);
        },
        0.5f);
}

// --- the rating popup -----------------------------------------------------------------------------

void RateUsPopup::OnEnable() {
    rateValue = 0;
    for (auto& star : starImages)
        if (star) star->Object().SetActive(false);
    auto& prefs = engine::Device::Current().Prefs();
    prefs.SetInt(kRateDone, prefs.GetInt(kRateDone) + 1);
    // Later always lets the player go; only the rating waits for a star.
    if (leaveButton) leaveButton->interactable = true;
    if (rateNowButton) rateNowButton->interactable = false;
}

void RateUsPopup::OnDisable() {
    // Done on disable rather than in a button handler, so the queue moves on whichever way the
    // popup was closed.
    if (auto* hub = MainMenuManager::Instance.Get().Get(); hub && hub->popupSequencers)
        hub->popupSequencers->OpenPopupInSequence();
}

void RateUsPopup::ClickOnStart(int noOfStar) {
    if (leaveButton) leaveButton->interactable = true;
    if (rateNowButton) rateNowButton->interactable = true;
    // Stars are counted from 0 but the rating from 1: pressing star 2 gives rating 3 and lights
    // stars 0, 1 and 2.
    rateValue = noOfStar + 1;
    for (int i = 0; i < static_cast<int>(starImages.size()); ++i)
        if (starImages[i]) starImages[i]->Object().SetActive(i <= noOfStar);
}

void RateUsPopup::RateNowButton() {
    services::Analytics::LogEventWithParam("RateUs", "stars", rateValue);
    // Ratings of 3 and up open the store, 1 and 2 open the mail. OnEnable keeps the rate button
    // off until a star is chosen, which keeps 0 out.
    if (rateValue > 2)
        GameLinks::Open(GameLinks::Store);
    else
        SendEmail();
    engine::Device::Current().Prefs().SetInt(kRateDone, 10);
    OnNoButtonClicked();
}

void RateUsPopup::OnNoButtonClicked() { Object().SetActive(false); }

void RateUsPopup::SendEmail() {
    std::string address = GameLinks::Address(GameLinks::SupportMail);
    if (address.empty()) return;
    std::string link = "mailto:" + address + "?subject=" + MyEscapeURL("Quella Morne Rate Report") +
                       "&body=" + MyEscapeURL("Please, Let us know how can we improve this game.");
    engine::SystemLinks::Of(engine::Device::Current()).Open(link, engine::SystemLinks::Kinds::WebAndMail);
}

std::string RateUsPopup::MyEscapeURL(const std::string& url) {
    std::string escaped = engine::HttpClient::FormEscape(url);
    std::string out;
    // Form encoding writes a space as a plus, which a mail link would show literally. A real plus
    // is already escaped by then, so each plus left is a space: "a b+c" becomes "a+b%2Bc" and then
    // "a%20b%2Bc".
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

// --- the exit popup -------------------------------------------------------------------------------

void ExitPanelPopup::OpenPopup() {
    if (conformationText) conformationText->text = engine::Device::Current().Texts().Get("WantExit");
    ScaleIn(Object());
}

void ExitPanelPopup::OnEnable() {
    if (dayDropDown) {
        // The day names follow the language chosen since the popup was built.
        auto& texts = engine::Device::Current().Texts();
        // Unless both terms exist and the list has exactly two entries, the labels stay as built.
        if (dayDropDown->options.size() == 2 && texts.Has("Today") && texts.Has("Tomorrow")) {
            dayDropDown->options[0].text = texts.Get("Today");
            dayDropDown->options[1].text = texts.Get("Tomorrow");
        }
        dayDropDown->SetValueWithoutNotify(0);
    }
    CheckTimer();
}

void ExitPanelPopup::CheckTimer() {
    // The reading is kept because OnClickHourDropDown and ClickOnYesButton measure against it, not
    // against a fresh clock.
    currenTime = engine::DateTime::Now();
    int hour = currenTime.Hour();
    int dayEntry = dayDropDown ? dayDropDown->Value() : 0;
    int hourEntry;
    if (AmPm(currenTime) == "AM") {
        // Entry 8 is 9:00 and entry 20 is 21:00. At 7:30 this proposes 9:00, at 10:00 and at 15:00
        // it proposes 21:00, and at 22:00 the branch below moves to 9:00 tomorrow.
        hourEntry = hour < 9 ? 8 : 20;
    } else if (hour >= 21) {
        dayEntry = 1;
        hourEntry = 8;
    } else {
        hourEntry = 20;
    }
    if (dayDropDown) {
        dayDropDown->SetValueWithoutNotify(dayEntry);
        dayDropDown->RefreshShownValue();
    }
    if (hourDropDown) {
        hourDropDown->SetValueWithoutNotify(hourEntry);
        hourDropDown->RefreshShownValue();
    }
}

std::string ExitPanelPopup::AmPm(const engine::DateTime& dt) { return dt.Hour() < 12 ? "AM" : "PM"; }

void ExitPanelPopup::OnClickHourDropDown() {
    if (!hourDropDown) return;
    // Only a chosen hour of today can have passed; any hour of tomorrow is ahead.
    bool today = !dayDropDown || dayDropDown->Value() == 0;
    // The entry is one less than its hour, so this also turns down the hour now running: at 15:20
    // entry 14 (15:00) is replaced by the default, while entry 15 (16:00) stands.
    if (today && hourDropDown->Value() < currenTime.Hour()) CheckTimer();
}

void ExitPanelPopup::ClickOnYesButton() {
    int hourEntry = hourDropDown ? hourDropDown->Value() : 20;
    bool tomorrow = dayDropDown && dayDropDown->Value() == 1;
    int h = currenTime.Hour();
    // The entry plus 1 is the hour, and tomorrow adds 24. At hour 22, entry 8 of tomorrow gives 8
    // + 25 - 22 = 11 hours; the same entry of today gives -13, which the correction below also
    // turns into 11.
    int delayHours = tomorrow ? hourEntry + 25 - h : hourEntry + 1 - h;
    // A day choice that no longer matches the clock (today picked after the default moved to
    // tomorrow) means the same hour a day later.
    if (delayHours < 0) delayHours += 24;
    services::LNBase::SetRemindMeForPlayNotification(engine::TimeSpan(delayHours, 0, 0));
    ClickOnNoButton();
    // The fade's callback owns this copy, so it does not reach back into the popup, which is
    // already hidden.
    auto after = methodAfterYes;
    if (auto* fader = foundation::ScreenFader::Instance.Get().Get())
        fader->FadeIn(1, {}, [after] {
            if (after) after();
        });
    else if (after)
        after();
}

void ExitPanelPopup::ClickOnNoButton() { Object().SetActive(false); }

}  // namespace frontend
