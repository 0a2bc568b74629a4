// The sign-in dialog of the social login, on the popup layer above the loading screen, and the
// kept login hub that opens it. The dialog is the device's login dialog for as long as it lives.

#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "content/menu/screen_parts.h"
#include "engine/online/social_login.h"
#include "engine/ui/input_field.h"
#include "engine/ui/virtual_controls.h"
#include "game/frontend/sign_in_dialog.h"
#include "game/services/my_fb.h"

namespace content::menu {

using namespace parts;

namespace {

// The fields and the message are placed by fixed distances from the top and the buttons form a row
// of their own, so a taller field or another line needs this height checked.
constexpr Vector2 kDialogSize{520, 380};
constexpr int kNameLimit = 20;       ///< the accounts' longest name
constexpr int kPasswordLimit = 128;  ///< the accounts' longest password

// Makes a text box across the full width with a translated hint. The top offset is measured from
// the content's upper edge and is negative going down.
kit::InputFieldParts Field(RectTransform& c, const std::string& name, const std::string& hintTerm, float top) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    kit::InputFieldParts input = kit::InputField(c, engine::Device::Current().Texts().Get(hintTerm));
    Translate(*input.placeholder, hintTerm);
    input.root->SetName(name);
    kit::Place(engine::RectOf(*input.root), {0, 1}, {1, 1}, {0.5f, 1}, {0, top}, {0, t.fieldHeight});
    return input;
}

}  // namespace

// Builds the hidden dialog, wires its fields and buttons to the script, then registers it as the
// device's login dialog and makes sure the login hub exists.
void BuildSignInDialog(MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Window w = DimmedWindow(*ui.popupsRoot, "SignInDialog", "SignInTitle", kDialogSize);
    auto& dialog = w.root->Object().AddComponent<frontend::SignInDialog>();
    RectTransform& c = *w.panel.content;
    PlacedTermLabel(c, "Hint", "SignInHint", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 44}, t.captionSize, t.textMuted,
                    TextAnchor::MiddleLeft);

    // The hint above is 44 high, so starting at -52 leaves a gap of 8 below it.
    kit::InputFieldParts name = Field(c, "NameField", "SignInName", -52);
    name.field->characterLimit = kNameLimit;
    dialog.nameField = name.field;
    // One field height and one gap below the name. With a height of 44 and a gap of 16, for
    // instance, the name starts at -52, the password at -112 and the message at -172.
    kit::InputFieldParts password = Field(c, "PasswordField", "SignInPassword", -52 - t.fieldHeight - t.spaceM);
    password.field->characterLimit = kPasswordLimit;
    password.field->contentType = engine::InputField::ContentType::Password;
    dialog.passwordField = password.field;
    // Enter in the password box signs in, as the button does.
    password.field->onEndEdit.Add(&dialog, [&dialog](const std::string&) {
        // Editing can also end because the dialog is being closed. Without this check, cancelling
        // with the password box in use could send a sign-in.
        if (dialog.Object().ActiveInHierarchy()) dialog.OnSignInPressed();
    });

    RectTransform& message =
        Placed(c, "Message", {0, 1}, {1, 1}, {0.5f, 1}, {0, -52 - 2 * (t.fieldHeight + t.spaceM)}, {0, 48});
    // Empty until the script has something to report. Its space is reserved, so the layout does
    // not move when text appears.
    dialog.messageText = &kit::Label(message, "", t.captionSize, t.accent, TextAnchor::MiddleLeft);
    dialog.messageText->raycastTarget = false;

    RectTransform& buttons = ButtonRow(c);
    kit::ButtonParts cancel = TermButton(buttons, "Cancel", "SignInCancel", kit::ButtonStyle::Secondary);
    Sized(cancel, 170, t.buttonHeight);
    cancel.button->onClick.Add(&dialog, &frontend::SignInDialog::OnCancelPressed);
    cancel.root->AddComponent<engine::KeyControl>().controlName = "Back";
    dialog.cancelButton = cancel.button;
    kit::ButtonParts signIn =
        TermButton(buttons, "SignIn", "SignInButton", kit::ButtonStyle::Primary, kit::Icon::Account);
    Sized(signIn, 200, t.buttonHeight);
    signIn.button->onClick.Add(&dialog, &frontend::SignInDialog::OnSignInPressed);
    dialog.signInButton = signIn.button;

    engine::Ref<frontend::SignInDialog> held(&dialog);
    // The device keeps this handler and may call it after the menu scene has gone, so it holds a
    // checked reference to the dialog and not a plain pointer.
    engine::SocialLogin::Of(engine::Device::Current())
        .SetLoginDialog([held](std::shared_ptr<engine::LoginPrompt> prompt) {
            if (held) {
                held->Show(std::move(prompt));
            } else {
                // With no dialog left to show, the prompt is cancelled at once, so the login that
                // asked gets an answer instead of waiting for one.
                prompt->Cancel();
            }
        });

    // The login hub, kept across scene loads with its pending callbacks.
    if (!services::MyFB::Instance.Get().Get()) {
        // Made only when no hub exists yet. The object survives scene loads, so building the menu
        // again finds the first hub and does not add a second one.
        auto& object = engine::SceneObject::Create("MyFB");
        engine::DontDestroyOnLoad(object);
        object.AddComponent<services::MyFB>();
    }
}

}  // namespace content::menu
