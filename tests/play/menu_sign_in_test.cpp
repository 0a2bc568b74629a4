// Signing in from the menu against the real services: a new player opens the dialog from the
// dashboard, types a name and a password, sees the name in the heading, restarts the game and is
// still signed in, then signs out from the profile screen. With the server down or too slow to
// answer, the game starts, signs out and plays offline without a loading screen that stays.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "content/mazes/mazes.h"
#include "engine/online/social_login.h"
#include "engine/storage/preferences.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "match_fixture.h"
#include "online_services.h"
#include "signed_in.h"

namespace play::menu_sign_in_test {
namespace {

bool Visible(MatchRun& run, const std::string& nameOrText, bool pressable = false) {
    for (const json& w : run.Widgets())
        if ((w["name"] == nameOrText || w.value("text", "") == nameOrText) &&
            (!pressable || w["pressable"].get<bool>()))
            return true;
    return false;
}

bool Until(MatchRun& run, const std::function<bool()>& done, double seconds) {
    return UntilOnline(run, done, seconds, 0.1);
}

void Tap(MatchRun& run, const std::string& name) {
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, name, true); }, 20))
        << name << " can be pressed";
    drive::Reply r = run.driver.Run("tap " + name);
    ASSERT_TRUE(r.ok) << name << ": " << r.json;
}

bool LoggedIn(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    return engine::SocialLogin::Of(run.driver.Current()).IsLoggedIn();
}

bool Loading(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    const frontend::StartScreenUIManager* screens = frontend::StartScreenUIManager::Instance.Get().Get();
    return screens && screens->IsLoadingScreenShown();
}

/// Game time that keeps pace with the wall clock, as on a phone: a server that does not answer
/// costs the game the same seconds that it costs the player.
bool InRealTime(MatchRun& run, const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (done()) return true;
        const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        CloseDailyBonus(run.driver);
        run.Run("wait 0.1");
        std::this_thread::sleep_until(next);
    }
    return done();
}

/// The dashboard, usable: no loading screen over it and its battle button free. The reward of a
/// first sign-in is taken from its popup on the way, as a player would.
bool MenuUsable(MatchRun& run) {
    if (Visible(run, "WatchVideoRewardsPopup") && Visible(run, "PopupOk", true)) run.Run("tap PopupOk");
    return !Loading(run) && Visible(run, "BattleButton", true);
}

/// A picture for a person to look at, when QM_MENU_SHOTS names a folder.
void Shot(MatchRun& run, const std::string& what) {
    const char* folder = std::getenv("QM_MENU_SHOTS");
    if (!folder) return;
    run.Run("shot " + (std::filesystem::path(folder) / (what + ".png")).string());
}

/// The dashboard's connect button and the dialog, with the name typed and the password typed.
void OpenAndType(MatchRun& run, const std::string& name, const std::string& password) {
    Tap(run, "ConnectButton");
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, "SignInDialog") && Visible(run, "SignIn", true); }, 10));
    Tap(run, "NameField");
    run.Run("type " + name);
    Tap(run, "PasswordField");
    run.Run("type " + password);
}

/// The dialog filled in and sent with its sign-in button.
void TypeSignIn(MatchRun& run, const std::string& name, const std::string& password) {
    OpenAndType(run, name, password);
    Tap(run, "SignIn");
}

/// The profile screen, up to its sign-out button; pictured when `shot` names the picture.
void OpenProfile(MatchRun& run, const std::string& shot = "") {
    Tap(run, "ProfileButton");
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, "LogOut", true); }, 10));
    if (shot.empty()) return;
    run.Run("wait 1");
    Shot(run, shot);
}

/// Signs out from the profile screen, through its confirmation.
void SignOut(MatchRun& run, const std::string& shot = "") {
    OpenProfile(run, shot);
    Tap(run, "LogOut");
    Tap(run, "PopupYes");
}

/// The game quit and started again, up to its dashboard.
void Restart(MatchRun& run) {
    run.Run("restart");
    run.Run("until BattleButton 40");
}

/// The dashboard, usable, with the account's name (upper-cased) in its heading.
void SignedInDashboard(MatchRun& run, const std::string& heading) {
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, heading) && MenuUsable(run); }, 30));
    EXPECT_FALSE(Visible(run, "ConnectButton"));
    EXPECT_FALSE(Visible(run, "SignInDialog"));
}

/// Takes connections on a loopback port and never answers them: a server too slow to be of use.
class SilentServer {
public:
    explicit SilentServer(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port of the services just stopped, whose closing connections still hold it: they
        // were opened to share it.
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 64) == 0;
    }
    ~SilentServer() { ::close(fd_); }
    bool Listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
};

int PortOf(const std::string& address) { return std::stoi(address.substr(address.rfind(':') + 1)); }

bool InMaze(MatchRun& run) {
    const auto& mazes = content::mazes::MazeNames();
    const std::string scene = run.State()["scene"];
    return std::find(mazes.begin(), mazes.end(), scene) != mazes.end();
}

TEST(MenuSignIn, ANewPlayerSignsInThroughTheDialogStaysSignedInAndSignsOut) {
    OnlineServices online;
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-sign-in";
    std::filesystem::remove_all(profile);
    MatchRun run(online.Options(drive::Options{.profile = profile}));
    FirstStart(run);

    // Taps and keys alone: the name, the password, and Enter in the password box.
    OpenAndType(run, "Wren", "wrenpass1");
    EXPECT_FALSE(Visible(run, "wrenpass1")) << "the password shows as dots";
    Shot(run, "sign-in-en");
    run.Run("key Enter");
    ASSERT_TRUE(Until(
        run, [&] { return LoggedIn(run); }, 10));
    // The menu comes back with the account's name in the heading, and no sign-in is offered.
    SignedInDashboard(run, "WREN");
    if (HasFatalFailure()) return;

    Restart(run);
    EXPECT_TRUE(LoggedIn(run));
    SignedInDashboard(run, "WREN");
    if (HasFatalFailure()) return;

    SignOut(run, "profile-en");
    ASSERT_TRUE(Until(
        run, [&] { return !LoggedIn(run); }, 20));
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, "ConnectButton", true) && !Loading(run); }, 20));

    // The next start has no login to resume: the dashboard offers the sign-in again.
    Restart(run);
    ASSERT_TRUE(Until(
        run, [&] { return MenuUsable(run) && Visible(run, "ConnectButton", true); }, 30));
    EXPECT_FALSE(LoggedIn(run));
    EXPECT_FALSE(Visible(run, "WREN"));
    EXPECT_FALSE(Visible(run, "SignInDialog"));
    engine::DeviceScope scope(run.driver.Current());
    EXPECT_FALSE(run.driver.Current().Prefs().HasKey("isFBLogin"));
    std::filesystem::remove_all(profile);
}

TEST(MenuSignIn, AWrongPasswordShowsTheReasonAndTheRightOneSignsIn) {
    OnlineServices online;
    {
        // The account exists already, made from another device.
        httplib::Client other("127.0.0.1", PortOf(online.Address()));
        auto made = other.Post("/auth/signin", R"({"name":"Lark","password":"larkpass1"})", "application/json");
        ASSERT_TRUE(made && made->status == 200);
    }
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-sign-in-wrong";
    std::filesystem::remove_all(profile);
    MatchRun run(online.Options(drive::Options{.profile = profile}));
    FirstStart(run, "Russian");

    TypeSignIn(run, "Lark", "notmine22");
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, "Неверный пароль, или имя занято."); }, 10))
        << "the reason, in the player's language";
    EXPECT_FALSE(LoggedIn(run));
    EXPECT_TRUE(Visible(run, "SignIn", true)) << "the player may try again";
    Shot(run, "sign-in-wrong-ru");

    Tap(run, "PasswordField");
    run.Run("type larkpass1");
    Tap(run, "SignIn");
    ASSERT_TRUE(Until(
        run, [&] { return LoggedIn(run); }, 10));
    SignedInDashboard(run, "LARK");
    if (HasFatalFailure()) return;
    OpenProfile(run, "profile-ru");
    std::filesystem::remove_all(profile);
}

TEST(MenuSignIn, WithTheServerDownOrSilentTheGameStartsSignsOutAndPlaysOffline) {
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "a server that never answers" : "a server that is down");
        OnlineServices online;
        const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-sign-in-offline";
        std::filesystem::remove_all(profile);
        MatchRun run(online.Options(drive::Options{.profile = profile}));
        FirstStart(run);
        TypeSignIn(run, "Kestrel", "kestrel99");
        ASSERT_TRUE(Until(
            run, [&] { return LoggedIn(run); }, 10));
        ASSERT_TRUE(Until(
            run, [&] { return MenuUsable(run); }, 30));

        const int port = PortOf(online.Address());
        online.Stop();
        std::optional<SilentServer> slow;
        if (silent) {
            slow.emplace(port);
            ASSERT_TRUE(slow->Listening());
        }

        // The next start cannot ask the server about the kept sign-in: it keeps it and opens the
        // menu within seconds.
        run.Run("restart");
        EXPECT_TRUE(InRealTime(
            run, [&] { return MenuUsable(run); }, 25))
            << "the menu comes up";
        EXPECT_TRUE(LoggedIn(run));

        // Signing out needs no answer from the server.
        SignOut(run);
        EXPECT_TRUE(InRealTime(
            run, [&] { return !LoggedIn(run) && !Loading(run) && Visible(run, "ConnectButton", true); }, 15))
            << "signed out, with the menu back";

        // A sign-in says why it cannot be had, and cancelling it gives the menu back.
        TypeSignIn(run, "Kestrel", "kestrel99");
        EXPECT_TRUE(InRealTime(
            run, [&] { return Visible(run, "No connection to the server."); }, 15))
            << "the reason is shown";
        Tap(run, "Cancel");
        EXPECT_TRUE(InRealTime(
            run, [&] { return MenuUsable(run); }, 5))
            << "the dashboard is back";
        EXPECT_FALSE(LoggedIn(run));

        // An offline match starts from the dashboard.
        Tap(run, "BattleButton");
        Tap(run, "OfflineButton");
        EXPECT_TRUE(run.RunUntil([&] { return InMaze(run) && !run.Local().is_null(); }, 30)) << "an offline match";
        EXPECT_TRUE(run.RunUntil([&] { return !Loading(run); }, 5)) << "the maze shows";
        std::filesystem::remove_all(profile);
    }
}

}  // namespace
}  // namespace play::menu_sign_in_test
