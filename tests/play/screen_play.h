#pragma once
// What the scenarios played through the screens alone on the real services share: waiting while
// game time and the servers' real time move on, finding and tapping widgets by name or text,
// pictures in both languages, and a first start signed in through the dashboard's dialog. A relay
// region of the test's own comes with RelayPlay, for the scenarios that go online.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/text/localization.h"
#include "game/lobby/user_profile_info.h"
#include "match_fixture.h"
#include "online_services.h"
#include "server/relay/region_host.h"
#include "server/services/relay_tickets.h"
#include "signed_in.h"

namespace play {

class ScreenPlay : public ::testing::Test {
protected:
    /// The devices the scenario plays.
    virtual MatchRun& Play() = 0;
    engine::Device& Device() { return Play().driver.Current(); }

    /// Game time and the servers' real time both move on, in steps of 0.1 s.
    bool Until(const std::function<bool()>& done, double seconds = 20) {
        return UntilOnline(Play(), done, seconds, 0.1, std::chrono::milliseconds(3));
    }
    /// Whether a widget of that name, or showing that text, is visible (and can be pressed).
    bool Visible(const std::string& nameOrText, bool pressable = false) {
        for (const json& w : Play().Widgets())
            if ((w["name"] == nameOrText || w.value("text", "") == nameOrText) &&
                (!pressable || w["pressable"].get<bool>()))
                return true;
        return false;
    }
    /// Taps the widget once it can be pressed; a picture of the screen is kept when it cannot.
    void Tap(const std::string& name, double seconds = 20) {
        if (HasFatalFailure()) return;
        if (!Until([&] { return Visible(name, true); }, seconds)) Shot("missing-" + name);
        ASSERT_TRUE(Visible(name, true)) << name << " can be pressed";
        drive::Reply r = Play().driver.Run("tap " + name);
        ASSERT_TRUE(r.ok) << name << ": " << r.json;
    }
    void Shot(const std::string& name) {
        Until([] { return false; }, 0.6);              // pictures and fades settle
        const char* folder = std::getenv("QM_SHOTS");  // where to keep them; a temporary folder otherwise
        const std::filesystem::path at = folder ? folder : std::filesystem::temp_directory_path();
        Play().Run("shot " + (at / (name + ".png")).string());
    }
    void Language(const std::string& code) {
        engine::DeviceScope scope(Device());
        Device().Texts().SetLanguage(code);
    }
    /// Pictures of the current screen in English and in Russian.
    void ShotsInBothLanguages(const std::string& name) {
        Shot(name + "-en");
        Language("ru");
        Shot(name + "-ru");
        Language("en");
    }

    /// A new profile past the tour and the language choice to its dashboard, signed in through the
    /// dialog as `name`; done once `ready` can be pressed, within `seconds`.
    void SignInThroughDialog(const std::string& name, const std::string& password, const std::string& ready,
                             double seconds) {
        SkipFirstRunTour(Play().driver);
        Play().Run("until OkButton 15");
        Play().Run("tap English");
        Play().Run("tap OkButton");
        ASSERT_TRUE(Until([&] { return Visible("BattleButton", true); }, 40)) << "the dashboard";
        Tap("ConnectButton");
        Tap("NameField");
        Play().Run("type " + name);
        Tap("PasswordField");
        Play().Run("type " + password);
        Tap("SignIn");
        // A first sign-in pays its reward through a popup, taken as a player would.
        ASSERT_TRUE(Until(
            [&] {
                if (Visible("WatchVideoRewardsPopup") && Visible("PopupOk", true)) Play().Run("tap PopupOk");
                return Visible(ready, true) && !Visible("SignIn") && !Visible("WatchVideoRewardsPopup");
            },
            seconds))
            << name << " signed in";
    }
    /// The signed-in player's id as the current device's game knows it from the profile, which
    /// follows the sign-in; empty until then. It names the player's rows in the clan lists.
    std::string Uid() {
        engine::DeviceScope scope(Device());
        return lobby::UserProfileInfo::Uid();
    }
    /// A new profile up to its dashboard, signed in through the dialog as `name` (password
    /// "secret12"), with the clan button ready and the player's profile known, as the clan screens
    /// expect.
    void StartSignedInToClans(const std::string& name) {
        SignInThroughDialog(name, "secret12", "ClanButton", 30);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Until([&] { return !Uid().empty(); })) << name << "'s profile";
    }
};

/// The real services with a relay region of the test's own, "eu", that takes a player's id only
/// with a ticket from these services; the devices play against both.
class RelayPlay : public ScreenPlay {
protected:
    std::shared_ptr<const server::services::RelayTickets> tickets = std::make_shared<server::services::RelayTickets>();
    OnlineServices online{server::services::ServicesSettings{.relayTickets = tickets}};
    server::relay::RegionHost relay{server::relay::RegionSettings{
        .region = 0,
        .name = "eu",
        .verifyTicket = [tickets = tickets](const std::string& uid, const std::string& ticket) {
            return tickets->Check(uid, ticket, server::services::NowSeconds());
        }}};
    std::unique_ptr<MatchRun> run;

    void SetUp() override {
        ASSERT_TRUE(relay.Start("127.0.0.1", 0));
        run = std::make_unique<MatchRun>(
            online.Options(drive::Options{.server = "127.0.0.1:" + std::to_string(relay.Port())}));
    }
    MatchRun& Play() override { return *run; }
};

}  // namespace play
