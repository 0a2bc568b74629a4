#include "game/frontend/sign_in_dialog.h"

#include <array>
#include <utility>

#include "engine/core/device.h"
#include "engine/online/social_login.h"
#include "engine/text/localization.h"
#include "engine/ui/selectable.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace frontend {

namespace {

// The login's reasons, as the services client words them, and the terms that say them.
constexpr std::array<std::pair<const char*, const char*>, 7> kReasons{{
    {"Wrong password", "SignInWrongPassword"},
    {"Too many attempts, wait a minute", "SignInTooMany"},
    {"The name must be 3 to 20 letters or digits", "SignInBadName"},
    {"The password must have at least 6 characters", "SignInBadPassword"},
    {"No connection to the server", "SignInNoServer"},
    {"The server is not secure", "SignInNotSecure"},
    {"The server cannot sign you in now", "SignInUnavailable"},
}};

std::string Term(const std::string& term) { return engine::Device::Current().Texts().Get(term); }

}  // namespace

std::string SignInDialog::ReasonTerm(const std::string& error) {
    for (const auto& [reason, term] : kReasons)
        if (error == reason) return term;
    return error;
}

void SignInDialog::Show(std::shared_ptr<engine::LoginPrompt> prompt) {
    // A login already shown ends as cancelled: the new one takes the dialog.
    if (prompt_ && !prompt_->Finished()) prompt_->Cancel();
    prompt_ = std::move(prompt);
    waiting_ = false;
    if (passwordField) passwordField->SetTextWithoutNotify("");
    SetMessage("");
    if (signInButton) signInButton->interactable = true;
    Object().SetActive(true);
    Object().GetTransform().SetAsLastSibling();
    if (nameField && nameField->GetText().empty()) nameField->ActivateInputField();
}

void SignInDialog::OnSignInPressed() {
    if (!prompt_ || prompt_->Finished() || waiting_) return;
    const std::string name = nameField ? nameField->GetText() : std::string();
    const std::string password = passwordField ? passwordField->GetText() : std::string();
    waiting_ = true;
    if (signInButton) signInButton->interactable = false;
    SetMessage(Term("SignInWaiting"));
    engine::Ref<SignInDialog> self(*this);
    prompt_->Submit(name, password, [self](const std::string& error) {
        if (self) self->Answered(error);
    });
}

void SignInDialog::Answered(const std::string& error) {
    waiting_ = false;
    if (signInButton) signInButton->interactable = true;
    if (error.empty()) {
        prompt_.reset();
        if (passwordField) passwordField->SetTextWithoutNotify("");
        Object().SetActive(false);
        return;
    }
    if (passwordField) passwordField->SetTextWithoutNotify("");
    SetMessage(Term(ReasonTerm(error)));
}

void SignInDialog::OnCancelPressed() {
    if (prompt_ && !prompt_->Finished()) prompt_->Cancel();
    prompt_.reset();
    Object().SetActive(false);
}

void SignInDialog::OnDisable() {
    if (prompt_ && !prompt_->Finished()) prompt_->Cancel();
    prompt_.reset();
    waiting_ = false;
}

void SignInDialog::SetMessage(const std::string& text) {
    if (messageText) messageText->text = text;
}

}  // namespace frontend
