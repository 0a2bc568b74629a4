#pragma once
// The roads that scenarios with the real online services share: waiting while the server's real
// time moves on, the first start up to the dashboard, a device signed in as an account, and the
// device's social-network side.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/online/services_client.h"
#include "engine/scene/scene.h"
#include "game/services/my_fb.h"
#include "match_fixture.h"

namespace play {

/// Game time in steps of `step` seconds until `done` holds, with the server's real time moving on
/// too, `pause` after each step; the daily bonus is closed as it shows. False after `seconds`.
inline bool UntilOnline(MatchRun& run, const std::function<bool()>& done, double seconds = 10, double step = 0.05,
                        std::chrono::milliseconds pause = std::chrono::milliseconds(2)) {
    const std::string wait = "wait " + std::to_string(step);
    for (double waited = 0; waited < seconds; waited += step) {
        if (done()) return true;
        CloseDailyBonus(run.driver);
        run.Run(wait);
        std::this_thread::sleep_for(pause);
    }
    return done();
}

/// The first start of the current device on a new profile, past the tour and the language
/// choice, up to the dashboard.
inline void FirstStart(MatchRun& run, const std::string& language = "English") {
    SkipFirstRunTour(run.driver);
    run.Run("until OkButton 15");
    run.Run("tap " + language);
    run.Run("tap OkButton");
    run.Run("until BattleButton 40");
}

/// The current device signed in as `name` (password "secret1", the account made if new), then
/// started to its dashboard in `language`.
inline void ToDashboardSignedIn(MatchRun& run, const std::string& name, const std::string& language = "English") {
    SkipFirstRunTour(run.driver);  // before the waits below wake the menu
    bool done = false;
    engine::ServicesClient::Of(run.driver.Current()).SignIn(name, "secret1", [&](const engine::SignInResult& r) {
        EXPECT_TRUE(r.ok) << r.error;
        done = true;
    });
    ASSERT_TRUE(UntilOnline(run, [&] { return done; }));
    FirstStart(run, language);
    run.Run("wait 2");
    CloseDailyBonus(run.driver);
}

/// The current device's social-network side; made where the scene has none.
inline services::MyFB& SocialSide(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    if (services::MyFB* fb = services::MyFB::Instance.Get().Get()) return *fb;
    return engine::SceneObject::Create("MyFB").AddComponent<services::MyFB>();
}

}  // namespace play
