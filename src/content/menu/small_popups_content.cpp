// The name, rating and exit popups, and the banner that shows reminders when they fall due.

#include <string>
#include <vector>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/ui/virtual_controls.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/name_rate_exit_popups.h"
#include "game/services/local_notifications.h"

namespace content::menu {

using namespace parts;

namespace {

/// Keeps typed names to plain text: no markup brackets.
void RefuseMarkup(engine::InputField& field) {
    // The handler is stored inside the field it works on, so it reaches the field through a
    // checked reference.
    engine::Ref<engine::InputField> held(&field);
    field.onValueChanged.Add(&field, [held](const std::string& typed) {
        // Ordinary typing ends here, and the text is rewritten only when a bracket was entered or
        // pasted.
        if (!held || typed.find_first_of("<>") == std::string::npos) return;
        std::string clean;
        for (char c : typed)
            if (c != '<' && c != '>') clean += c;
        // Set without notifying, since a normal change would call this handler again from within
        // itself. Typing "<b>Al" leaves "bAl": only the brackets go, not what stood between them.
        held->SetTextWithoutNotify(clean);
    });
}

// Makes a named child and places it in one step, for parts that need a rectangle before their
// label or image is added.
RectTransform& Box(RectTransform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                   Vector2 at, Vector2 size) {
    return kit::Place(kit::Node(parent, name), anchorMin, anchorMax, pivot, at, size);
}

// Builds the name box and its confirm button. The popup has no cancel button and no Back control,
// so confirming is the one way out offered here.
void BuildNamePopup(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Window w = DimmedWindow(*ui.popupsRoot, "EnterNamePopup", "EnterNameTitle", {480, 260});
    auto& popup = w.root->Object().AddComponent<frontend::EnterNamePopup>();
    RectTransform& c = *w.panel.content;
    PlacedTermLabel(c, "Message", "EnterNameText", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 30}, t.bodySize, t.textMuted);
    kit::InputFieldParts input = kit::InputField(c, engine::Device::Current().Texts().Get("EnterNameHint"));
    Translate(*input.placeholder, "EnterNameHint");
    input.root->SetName("NameInput");
    kit::Place(engine::RectOf(*input.root), {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, t.fieldHeight});
    input.field->characterLimit = 16;
    // Any character but markup: the names the game gives new players end in digits.
    RefuseMarkup(*input.field);
    popup.editBox = input.field;
    // The name is handed over whenever editing ends, not only on the button, so the script has it
    // even if the player just leaves the box.
    input.field->onEndEdit.Add(&popup, [&popup](const std::string&) { popup.OnUpdateUserDisaplyName(); });
    kit::ButtonParts ok = TermButton(c, "NameOk", "NameOk", kit::ButtonStyle::Primary, kit::Icon::Check);
    Placed(ok, {1, 0}, {1, 0}, {}, {160, t.buttonHeight});
    // The name is updated first and the popup confirmed second, so the confirmation works with
    // what the box holds now, even if editing has not ended yet.
    ok.button->onClick.Add(&popup, [&popup] {
        popup.OnUpdateUserDisaplyName();
        popup.OnOkButtonClicked();
    });
    popup.okBtn = ok.button;
    if (ui.hub) ui.hub->enternamePopup = &popup;
}

// Builds five star buttons, each with a lit star laid over a muted one, and leaves it to the
// script to decide which are lit and what a rating leads to.
void BuildRatePopup(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Window w = DimmedWindow(*ui.popupsRoot, "RateUsPopup", "RateUsTitle", {520, 300});
    auto& popup = w.root->Object().AddComponent<frontend::RateUsPopup>();
    RectTransform& c = *w.panel.content;
    PlacedTermLabel(c, "Message", "RateUsText", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 30}, t.bodySize, t.textMuted,
                    TextAnchor::MiddleCenter);
    RectTransform& stars = kit::Row(c, "Stars", t.spaceS, TextAnchor::MiddleCenter);
    kit::Place(stars, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 60});
    for (int i = 0; i < 5; ++i) {
        kit::ButtonParts star = kit::IconButton(stars, kit::Icon::Star, kit::ButtonStyle::Ghost);
        star.root->SetName("Star" + std::to_string(i + 1));
        Sized(star, 56, 56);
        if (star.icon) star.icon->color = t.textMuted;
        // The lit star over the empty one.
        RectTransform& lit = kit::Node(engine::RectOf(*star.root), "Lit");
        // The image is fully transparent and serves as the handle the script receives for this
        // star. The gold glyph is its child, so it follows the object that carries the image.
        auto& litImage = kit::AddImage(lit.Object(), kit::UiSprites::Current().solid, engine::Color(0, 0, 0, 0));
        litImage.raycastTarget = false;
        auto& glyph = kit::Label(lit, kit::IconText(kit::Icon::Star), 34, t.gold, TextAnchor::MiddleCenter);
        glyph.raycastTarget = false;
        popup.starImages.emplace_back(&litImage);
        // The index is captured by value and counts from 0, matching the image's place in the
        // list: the third star is named Star3 but reports 2 and owns entry 2.
        star.button->onClick.Add(&popup, [&popup, i] { popup.ClickOnStart(i); });
    }
    RectTransform& buttons = kit::Row(c, "Buttons", t.spaceM, TextAnchor::MiddleRight);
    kit::Place(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, t.buttonHeight});
    kit::ButtonParts later = TermButton(buttons, "Later", "RateLater", kit::ButtonStyle::Secondary);
    Sized(later, 170, t.buttonHeight);
    later.button->onClick.Add(&popup, &frontend::RateUsPopup::OnNoButtonClicked);
    later.root->AddComponent<engine::KeyControl>().controlName = "Back";
    kit::ButtonParts rate = TermButton(buttons, "RateNow", "RateNow", kit::ButtonStyle::Primary, kit::Icon::Star);
    Sized(rate, 190, t.buttonHeight);
    rate.button->onClick.Add(&popup, &frontend::RateUsPopup::RateNowButton);
    popup.leaveButton = later.button;
    popup.rateNowButton = rate.button;
    if (ui.hub) ui.hub->rateUsPopup = &popup;
}

// Asks whether to leave and offers a reminder at a chosen day and hour. What happens after Yes is
// a replaceable callback, so the same popup can serve for leaving something other than the game.
void BuildExitPopup(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Window w = DimmedWindow(*ui.popupsRoot, "ExitPanelPopup", "ExitTitle", {560, 330});
    auto& popup = w.root->Object().AddComponent<frontend::ExitPanelPopup>();
    RectTransform& c = *w.panel.content;
    RectTransform& question = Box(c, "Question", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 34});
    popup.conformationText = &TermLabel(question, "WantExit", t.bodySize, t.text, TextAnchor::MiddleLeft);
    popup.conformationText->raycastTarget = false;
    PlacedTermLabel(c, "RemindCaption", "RemindMe", {0, 1}, {1, 1}, {0.5f, 1}, {0, -44}, {0, 28}, t.captionSize,
                    t.textMuted);
    RectTransform& choices = kit::Row(c, "When", t.spaceM, TextAnchor::MiddleLeft);
    kit::Place(choices, {0, 1}, {1, 1}, {0.5f, 1}, {0, -78}, {0, t.fieldHeight});
    auto& texts = engine::Device::Current().Texts();
    // The script sees positions, not words: 0 is today and 1 is tomorrow in every language.
    kit::DropdownParts day = kit::Dropdown(choices, {texts.Get("Today"), texts.Get("Tomorrow")});
    day.root->SetName("Day");
    kit::Size(engine::RectOf(*day.root), 220, t.fieldHeight);
    std::vector<std::string> hours;
    // Hours below 10 get a leading zero, so 9 gives "09:00" and 10 gives "10:00". The list starts
    // at one o'clock and ends with "24:00", so entry i stands for hour i + 1.
    for (int h = 1; h <= 24; ++h) hours.push_back((h < 10 ? "0" : "") + std::to_string(h) + ":00");
    kit::DropdownParts hour = kit::Dropdown(choices, hours);
    hour.root->SetName("Hour");
    kit::Size(engine::RectOf(*hour.root), 160, t.fieldHeight);
    popup.dayDropDown = day.dropdown;
    popup.hourDropDown = hour.dropdown;
    // Both dropdowns are stored in the popup before either handler is added. A change to one calls
    // the same method as a change to the other, with the new index dropped, so that method has to
    // read day and hour from the stored pointers.
    hour.dropdown->onValueChanged.Add(&popup, [&popup](int) { popup.OnClickHourDropDown(); });
    day.dropdown->onValueChanged.Add(&popup, [&popup](int) { popup.OnClickHourDropDown(); });

    RectTransform& buttons = kit::Row(c, "Buttons", t.spaceM, TextAnchor::MiddleRight);
    kit::Place(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, t.buttonHeight});
    kit::ButtonParts no = TermButton(buttons, "ExitNo", "ExitNo", kit::ButtonStyle::Secondary);
    Sized(no, 150, t.buttonHeight);
    no.button->onClick.Add(&popup, &frontend::ExitPanelPopup::ClickOnNoButton);
    // Back answers No, so the control that opens or leaves screens elsewhere cannot confirm the
    // exit by itself.
    no.root->AddComponent<engine::KeyControl>().controlName = "Back";
    kit::ButtonParts yes = TermButton(buttons, "ExitYes", "ExitYes", kit::ButtonStyle::Danger);
    Sized(yes, 150, t.buttonHeight);
    yes.button->onClick.Add(&popup, &frontend::ExitPanelPopup::ClickOnYesButton);
    // Leaving quits unless the opener asks for something else.
    popup.methodAfterYes = [] {
        // Looked up when Yes is pressed, not when the popup is built. If there is no device at
        // that moment, nothing happens.
        if (auto* device = engine::Device::CurrentOrNull()) device->Quit();
    };
    if (ui.hub) ui.hub->exitPanelPopup = &popup;
}

// The script sits on a holder that stays active, and only the banner below it is switched. On the
// banner itself, the script would be switched off along with it and could not bring it up for the
// next reminder.
void BuildNoticeBanner(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& holder = kit::Node(*ui.popupsRoot, "LocalNotices");
    auto& shower = holder.Object().AddComponent<services::LocalNoticeBanner>();
    // The holder fills the screen but takes no presses; only the banner does.
    RectTransform& banner =
        Box(holder, "NoticeBanner", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -t.topBarHeight - t.spaceS}, {520, 84});
    kit::AddImage(banner.Object(), kit::UiSprites::Current().panel, t.surfaceRaised);
    RectTransform& bell = Box(banner, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {t.spaceM, 0}, {40, 40});
    kit::Label(bell, kit::IconText(kit::Icon::Bell), 30, t.accent, TextAnchor::MiddleCenter).raycastTarget = false;
    // The text starts 68 from the left, past the bell, and stops 60 short of the right edge, where
    // the 44 wide close button sits. Of the banner's 520 that leaves 520 - 128 = 392 for the
    // title, and the same for the body.
    RectTransform& title = Box(banner, "Title", {0, 1}, {1, 1}, {0, 1}, {68, -t.spaceS}, {-68 - 60, 30});
    shower.titleText = &kit::Label(title, "", t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    shower.titleText->raycastTarget = false;
    RectTransform& body = Box(banner, "Text", {0, 0}, {1, 0}, {0, 0}, {68, t.spaceS}, {-68 - 60, 34});
    shower.bodyText = &kit::Label(body, "", t.captionSize, t.textMuted, TextAnchor::MiddleLeft);
    shower.bodyText->raycastTarget = false;
    kit::ButtonParts close = kit::IconButton(banner, kit::Icon::Close, kit::ButtonStyle::Ghost);
    close.root->SetName("NoticeClose");
    Placed(close, {1, 0.5f}, {1, 0.5f}, {-t.spaceS, 0}, {44, 44});
    close.button->onClick.Add(&shower, &services::LocalNoticeBanner::Dismiss);
    // The script gets the banner object to show and hide, while its close button goes through the
    // script's own dismissal, so the script knows that the notice has gone.
    shower.banner = &banner.Object();
    banner.Object().SetActive(false);
}

}  // namespace

// The check here stands for all four builders, which use the popup layer without testing it. The
// banner is built last and so lies above the three popups, where a reminder stays visible while
// one of them is open.
void BuildNameRateExitPopups(MenuUi& ui) {
    if (!ui.popupsRoot) return;
    BuildNamePopup(ui);
    BuildRatePopup(ui);
    BuildExitPopup(ui);
    BuildNoticeBanner(ui);
}

}  // namespace content::menu
