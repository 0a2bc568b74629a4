// Signing in from the menu against the real services: a new player opens the dialog from the
// dashboard, types a name and a password, sees the name in the heading, restarts the game and is
// still signed in, then signs out from the profile screen.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/online/social_login.h"
#include "engine/storage/preferences.h"
#include "game/frontend/main_menu_manager.h"
#include "match_fixture.h"
#include "online_services.h"

namespace play {
namespace {

bool Visible(MatchRun& run, const std::string& nameOrText, bool pressable = false) {
    for (const json& w : run.Widgets())
        if ((w["name"] == nameOrText || w.value("text", "") == nameOrText) &&
            (!pressable || w["pressable"].get<bool>()))
            return true;
    return false;
}

/// Game time in small steps with the server's real time moving on too.
bool Until(MatchRun& run, const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (done()) return true;
        CloseDailyBonus(run.driver);
        run.Run("wait 0.1");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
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

TEST(MenuSignIn, ANewPlayerSignsInThroughTheDialogStaysSignedInAndSignsOut) {
    OnlineServices online;
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-sign-in";
    std::filesystem::remove_all(profile);
    MatchRun run(online.Options(drive::Options{.profile = profile}));
    SkipFirstRunTour(run.driver);
    run.Run("until \"Choose your language\" 15");
    run.Run("tap English");
    run.Run("tap OK");
    run.Run("until BATTLE 40");

    Tap(run, "ConnectButton");
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, "Sign in"); }, 10));
    Tap(run, "NameField");
    run.Run("type Wren");
    Tap(run, "PasswordField");
    run.Run("type wrenpass1");
    Tap(run, "SignIn");
    ASSERT_TRUE(Until(
        run, [&] { return LoggedIn(run); }, 10));
    // The menu comes back with the account's name in the heading, and no sign-in is offered.
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, "WREN") && Visible(run, "BattleButton", true); }, 30));
    EXPECT_FALSE(Visible(run, "ConnectButton"));

    run.Run("restart");
    run.Run("until BATTLE 40");
    EXPECT_TRUE(LoggedIn(run));
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, "WREN") && Visible(run, "BattleButton", true); }, 30));
    EXPECT_FALSE(Visible(run, "ConnectButton"));
    EXPECT_FALSE(Visible(run, "SignInDialog"));

    Tap(run, "ProfileButton");
    Tap(run, "LogOut");
    Tap(run, "PopupYes");
    ASSERT_TRUE(Until(
        run, [&] { return !LoggedIn(run); }, 20));
    ASSERT_TRUE(Until(
        run, [&] { return Visible(run, "ConnectButton", true); }, 20));
    engine::DeviceScope scope(run.driver.Current());
    EXPECT_FALSE(run.driver.Current().Prefs().HasKey("isFBLogin"));
    std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace play
