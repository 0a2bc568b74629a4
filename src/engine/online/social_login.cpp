/*
 * Runs the player's login on top of ServicesClient, which owns the session; this code keeps only
 * the dialog, the start-up state and a relay ticket. Init has the server check a kept token before
 * it reports ready. A login without the wanted permissions opens a Prompt, which passes names and
 * passwords to SignIn until one is accepted or the player cancels. Once initialized, OnFrameStart
 * fetches a ticket for the signed-in user and renews it. The session can change outside this
 * class, so the ticket is stored with its user id and compared on each read.
 */
#include "engine/online/social_login.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/net/wire/services_api.h"
#include "engine/online/services_client.h"

namespace engine {

struct SocialLogin::Impl {
    bool initStarted = false;
    bool initialized = false;
    int activations = 0;
    std::function<void(std::shared_ptr<LoginPrompt>)> dialog;
    std::function<void(bool)> onHide;
    std::shared_ptr<Prompt> open;  ///< the prompt the dialog shows, while it is not finished

    // The ticket and the user it was issued to; they are set together, and RelayTicket returns the
    // ticket only while that user is signed in.
    std::string ticket, ticketUid;
    std::string ticketAskedFor;  ///< the user id of the last ticket request
    double ticketFetched = 0;    ///< device realtime of the last ticket request
    // Allows one ticket request at a time; the answer clears it.
    bool ticketPending = false;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// One login through the dialog: the first sign-in that the server accepts, or a cancel, ends it.
class SocialLogin::Prompt : public LoginPrompt, public std::enable_shared_from_this<Prompt> {
public:
    Prompt(Device& device, std::function<void(const LoginResult&)> done) : device_(device), done_(std::move(done)) {}

    void Submit(const std::string& name, const std::string& password,
                std::function<void(const std::string& error)> answered) override {
        // A second press while the server is still answering the first changes nothing.
        if (finished_ || busy_) return;
        // Cleared again by the answer, so the player can try another password in the same prompt
        // after a refusal.
        busy_ = true;
        // Keeps the prompt alive until the answer, even if the dialog has let go of it. It needs a
        // prompt owned by a shared_ptr, as make_shared provides below.
        auto self = shared_from_this();
        ServicesClient::Of(device_).SignIn(name, password,
                                           [self, answered = std::move(answered)](const SignInResult& r) {
                                               self->busy_ = false;
                                               if (self->finished_) {
                                                   // Cancelled while the server answered: the player
                                                   // said no, so the login is not kept.
                                                   if (r.ok) ServicesClient::Of(self->device_).SignOut();
                                                   return;
                                               }
                                               if (!r.ok) {
                                                   if (answered) answered(r.error);
                                                   return;
                                               }
                                               // Set before answered runs, so a dialog that calls
                                               // Cancel while it closes does not turn the success
                                               // into a cancel.
                                               self->finished_ = true;
                                               if (answered) answered("");
                                               self->Finish({});
                                           });
    }
    void Cancel() override {
        if (finished_) return;
        // Takes effect at once, so further input is ignored, while the result is posted and done
        // does not run inside Cancel.
        finished_ = true;
        auto self = shared_from_this();
        device_.Post([self] { self->Finish({.cancelled = true}); });
    }
    bool Finished() const override { return finished_; }

private:
    void Finish(const LoginResult& result) {
        // Moving done_ out first makes a second Finish harmless and lets go of what the callback
        // captured once it has run.
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(result);
    }

    Device& device_;
    std::function<void(const LoginResult&)> done_;
    bool finished_ = false;
    bool busy_ = false;
};

SocialLogin::SocialLogin(Device& device) : device_(device), impl_(std::make_unique<Impl>()) {}

SocialLogin::~SocialLogin() { *impl_->alive = false; }

SocialLogin& SocialLogin::Of(Device& device) {
    if (SocialLogin* found = device.Find<SocialLogin>()) return *found;
    return device.Add<SocialLogin>(device);
}

void SocialLogin::SetLoginDialog(std::function<void(std::shared_ptr<LoginPrompt>)> show) {
    impl_->dialog = std::move(show);
}

void SocialLogin::Init(std::function<void()> initDone, std::function<void(bool shown)> onHide) {
    impl_->onHide = std::move(onHide);
    auto& services = ServicesClient::Of(device_);
    std::weak_ptr<bool> alive = impl_->alive;
    auto finish = [this, alive, initDone = std::move(initDone)] {
        if (alive.expired()) return;
        impl_->initialized = true;
        if (initDone) initDone();
    };
    // With no kept sign-in, or when Init was called before, there is nothing to ask the server;
    // finish still waits for the device's queue, so initDone does not run inside Init.
    if (impl_->initStarted || !services.SignedIn()) {
        impl_->initStarted = true;
        device_.Post(std::move(finish));
        return;
    }
    impl_->initStarted = true;
    // The server judges the kept token; a refusal (401) drops it inside the services client, and
    // any other answer, or none, keeps it, so a player offline stays logged in.
    HttpRequest check{.url = services_api::kMe, .timeoutSeconds = kInitCheckSeconds};
    // The answer itself is ignored. The services client has dealt with a 401 before this runs, so
    // initDone already sees the right IsLoggedIn.
    services.Send(std::move(check), [finish = std::move(finish)](const HttpResponse&) { finish(); });
}

bool SocialLogin::IsInitialized() const { return impl_->initialized; }

void SocialLogin::ActivateApp() { ++impl_->activations; }

int SocialLogin::Activations() const { return impl_->activations; }

void SocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const LoginResult&)> done) {
    const auto token = CurrentAccessToken();
    // True only when signed in with every wanted permission. An empty list is granted to anyone
    // signed in, as all_of holds for no elements.
    const bool granted =
        token && std::all_of(permissions.begin(), permissions.end(), [&](const std::string& p) {
            return std::find(token->permissions.begin(), token->permissions.end(), p) != token->permissions.end();
        });
    if (granted) {
        device_.Post([done = std::move(done)] {
            if (done) done({});
        });
        return;
    }
    // One dialog at a time: a newer login ends the one still open as cancelled.
    if (impl_->open && !impl_->open->Finished()) impl_->open->Cancel();
    auto prompt = std::make_shared<Prompt>(device_, std::move(done));
    // Without a dialog the login ends through the prompt's own Cancel, so done gets the same
    // cancelled result as when a player closes it.
    if (!impl_->dialog) {
        prompt->Cancel();
        return;
    }
    // Stored before the dialog is shown, so a login started from inside the dialog's function
    // finds this prompt and cancels it.
    impl_->open = prompt;
    impl_->dialog(prompt);
}

void SocialLogin::LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                              std::function<void(const LoginResult&)> done) {
    // The services grant every permission with the login, so both kinds ask the same.
    LogInWithReadPermissions(permissions, std::move(done));
}

void SocialLogin::LogOut() {
    ServicesClient::Of(device_).SignOut();
    impl_->ticket.clear();
    impl_->ticketUid.clear();
    // Makes the next login count as new in OnFrameStart, so even the same user gets a fresh ticket
    // without waiting for the refresh time.
    impl_->ticketAskedFor.clear();
}

bool SocialLogin::IsLoggedIn() const { return ServicesClient::Of(device_).SignedIn(); }

// Returns a copy, which stays usable after the session is dropped, unlike the pointer from
// Session.
std::optional<AccessToken> SocialLogin::CurrentAccessToken() const {
    const ServiceSession* session = ServicesClient::Of(device_).Session();
    if (!session) return std::nullopt;
    return AccessToken{session->userId, session->token, session->permissions};
}

std::string SocialLogin::RelayTicket() const {
    const ServiceSession* session = ServicesClient::Of(device_).Session();
    // After a change of user the old ticket still sits in impl_ until a new one arrives; comparing
    // ids returns an empty text in the meantime.
    if (!session || session->userId != impl_->ticketUid) return {};
    return impl_->ticket;
}

void SocialLogin::OnFrameStart() {
    // Waits for Init, so that a kept token has been through its check before a ticket is asked
    // for.
    if (!impl_->initialized || impl_->ticketPending) return;
    const ServiceSession* session = ServicesClient::Of(device_).Session();
    if (!session) return;
    const double now = device_.Time().Realtime();
    // A ticket is due when the user differs from the last one asked for, or when the refresh time
    // has passed. That time counts from the request, not the answer, so a failed request is not
    // repeated every frame.
    const bool stale = session->userId != impl_->ticketAskedFor || now - impl_->ticketFetched >= kTicketRefreshSeconds;
    if (!stale) return;
    impl_->ticketPending = true;
    impl_->ticketFetched = now;
    impl_->ticketAskedFor = session->userId;
    std::weak_ptr<bool> alive = impl_->alive;
    // Copied because the session pointer may no longer be valid when the answer comes.
    const std::string uid = session->userId;
    ServicesClient::Of(device_).Send({.url = services_api::kRelayTicket}, [this, alive, uid](const HttpResponse& r) {
        if (alive.expired()) return;
        // Must precede the early returns below; if one of them left it set, no ticket would be
        // asked for again.
        impl_->ticketPending = false;
        if (!r.Ok()) return;  // tried again after kTicketRefreshSeconds
        auto reply = nlohmann::json::parse(r.body, nullptr, false);
        if (!reply.is_object() || !reply.contains("ticket") || !reply["ticket"].is_string()) return;
        const ServiceSession* now = ServicesClient::Of(device_).Session();
        if (!now || now->userId != uid) return;  // logged out or someone else meanwhile
        impl_->ticket = reply["ticket"].get<std::string>();
        impl_->ticketUid = uid;
    });
}

}  // namespace engine
