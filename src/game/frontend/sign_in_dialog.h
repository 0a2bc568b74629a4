#pragma once
// The login dialog of the social login: the account's name and password, "Sign in" and "Cancel".
// A name that no account has yet makes a new account with that password. While the server
// answers, the sign-in button waits; a refusal shows its reason and the player may try again.
// The dialog closes when the login goes through or is cancelled; hidden any other way (the menu
// going, say), it cancels the login it shows.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class InputField;
class LoginPrompt;
class Text;
}  // namespace engine

namespace frontend {

class SignInDialog : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::Text> messageText;  ///< the refusal's reason, or the waiting notice
    engine::Ref<engine::Button> signInButton;
    engine::Ref<engine::Button> cancelButton;

    /// Opens the dialog for one login, over everything else of the menu.
    void Show(std::shared_ptr<engine::LoginPrompt> prompt);
    void OnSignInPressed();
    void OnCancelPressed();
    /// Cancels a login still open.
    void OnDisable() override;

    /// The term that tells the player why a sign-in was refused; the text itself when none fits.
    static std::string ReasonTerm(const std::string& error);

private:
    void Answered(const std::string& error);
    void SetMessage(const std::string& text);

    std::shared_ptr<engine::LoginPrompt> prompt_;
    bool waiting_ = false;
};

}  // namespace frontend
