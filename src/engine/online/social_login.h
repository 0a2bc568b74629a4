#pragma once
// The social network's login, served by the game's own accounts (ServicesClient): a player logs
// in with a name and password in the game's own dialog, which also creates the account. The
// login, with its token, survives restarts and is valid when Init completes. Every completion
// runs on the main thread at a later frame. While logged in it also keeps a short-lived relay
// ticket, the proof of the user id that the relay takes in place of the token.
//
//   auto& login = engine::SocialLogin::Of(device);
//   login.SetLoginDialog([](std::shared_ptr<engine::LoginPrompt> prompt) { ...show the dialog... });
//   login.Init([&] { if (login.IsLoggedIn()) ... }, [](bool shown) { ... });
//   login.LogInWithReadPermissions({"public_profile", "email"}, [](const engine::LoginResult& r) { ... });

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"

namespace engine {

/// The current login as the game sees it.
struct AccessToken {
    std::string userId;                    ///< digits only; holds no commas
    std::string tokenString;               ///< never log or show it
    std::vector<std::string> permissions;  ///< granted: "public_profile", "email", "user_friends"
};

/// How a login ended: an error text when it failed, or cancelled when the player closed the
/// dialog; neither when the player is logged in.
struct LoginResult {
    std::string error;
    bool cancelled = false;
};

/// One open login dialog. The dialog calls Submit with what the player typed; `answered` runs
/// with an empty text once the player is logged in (the dialog then closes), or with the reason
/// for the player to read, and the dialog lets the player try again. Cancel closes it with
/// `cancelled`. The first of a success or a cancel ends the login; later calls are ignored.
class LoginPrompt {
public:
    virtual ~LoginPrompt() = default;
    virtual void Submit(const std::string& name, const std::string& password,
                        std::function<void(const std::string& error)> answered) = 0;
    virtual void Cancel() = 0;
    virtual bool Finished() const = 0;
};

class SocialLogin : public Service {
public:
    explicit SocialLogin(Device& device);
    ~SocialLogin() override;

    /// The device's login, made on first use.
    static SocialLogin& Of(Device& device);

    /// Shows the login dialog for one prompt; installed by the game's screens. With none, every
    /// login that needs the dialog ends cancelled.
    void SetLoginDialog(std::function<void(std::shared_ptr<LoginPrompt>)> show);

    /// Seconds that Init waits for the server to judge a kept login before it keeps it unjudged.
    static constexpr double kInitCheckSeconds = 5;
    /// Seconds between fetches of a new relay ticket while logged in (tickets last ten minutes).
    static constexpr double kTicketRefreshSeconds = 60;

    /// Starts the client: `initDone` runs once, on a later frame, when it is ready; a kept login is
    /// checked with the server first and dropped when the server refuses it (kept when the server
    /// cannot be reached or is slow). `onHide` would be told false while a screen of the social
    /// network covers the game; the login dialog is the game's own screen, so it is never told.
    void Init(std::function<void()> initDone, std::function<void(bool shown)> onHide);
    bool IsInitialized() const;
    /// Counts one start of the game; no result (the services keep no record of starts).
    void ActivateApp();
    int Activations() const;

    /// Logs in asking for these permissions: at once when the current login grants them all,
    /// otherwise through the dialog. `done` runs once.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done);
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                     std::function<void(const LoginResult&)> done);
    /// Ends the login at once and tells the server to forget its token.
    void LogOut();
    bool IsLoggedIn() const;
    /// The current login; none when logged out.
    std::optional<AccessToken> CurrentAccessToken() const;

    /// The latest relay ticket of the logged-in user; empty when logged out or none has come yet.
    /// Fetched on the frame after a login and renewed every kTicketRefreshSeconds.
    std::string RelayTicket() const;

    void OnFrameStart() override;

private:
    class Prompt;
    struct Impl;
    Device& device_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
