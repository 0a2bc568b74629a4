/*
 * Calls the analytics functions and reads back what reached the device's log, so event names,
 * parameter names and value types are pinned without a network service. A table covers the
 * operations that send one fixed event. Separate tests cover screen views, dictionaries that
 * become several events, and dashboard clicks, which depend on the state of the main menu. The log
 * only grows during a test, so checks look at its last record or its total size, and the order of
 * calls matters.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/fixture.h"
#include "engine/online/analytics_log.h"
#include "game/frontend/main_menu_manager.h"
#include "game/services/analytics.h"

namespace analytics_test {

using engine::AnalyticsLog;
using engine::AnalyticsParameter;
using engine::AnalyticsRecord;
using services::Analytics;

namespace {

class AnalyticsTest : public enginetest::DeviceTest {
protected:
    // Returns the live log by reference, so each use sees the records added since the last one.
    const std::deque<AnalyticsRecord>& Sent() { return AnalyticsLog::Of(device_).Recent(); }
};

// Three small builders, one per value type, so the expected record holds the same type as the sent
// one. A whole 7 is widened to 64 bits here and stays distinct from a real number.
AnalyticsParameter Text(const char* name, const char* value) { return {name, std::string(value)}; }
AnalyticsParameter Whole(const char* name, std::int64_t value) { return {name, value}; }
AnalyticsParameter Real(const char* name, double value) { return {name, value}; }

// One table row: a label for failure messages, the operation to run, and the one record it must
// leave behind.
struct Call {
    const char* what;
    std::function<void()> call;
    AnalyticsRecord sent;
};

}  // namespace

TEST_F(AnalyticsTest, EachOperationSendsItsEventWithTheParameterNamesAdded) {
    // Some arguments do not reach the event: the numbers given with a purchase, an upgrade or an
    // equipped gun are absent from the expected records, and so is "Level3" in the last row. The
    // float 0.5 is logged as a double, and being exact in both types it compares equal.
    const std::vector<Call> table = {
        {"login", [] { Analytics::LoginEvent(); }, {"login", {}}},
        {"plain", [] { Analytics::LogEvent("FreeCrate"); }, {"FreeCrate", {}}},
        {"click",
         [] { Analytics::LogClick("DashboardClick", "CrateButton"); },
         {"DashboardClick", {Text("item_name", "CrateButton")}}},
        {"int value", [] { Analytics::LogCummulativeValue("Kills", 7); }, {"Kills", {Whole("value", 7)}}},
        {"float value", [] { Analytics::LogCummulativeValue("Ratio", 0.5f); }, {"Ratio", {Real("value", 0.5)}}},
        {"selection", [] { Analytics::LogItemSelection("AKM"); }, {"select_content", {Text("content", "AKM")}}},
        {"numbered selection",
         [] { Analytics::LogItemSelection("MapSelection", 6); },
         {"MapSelection", {Whole("item_name", 6)}}},
        {"int param",
         [] { Analytics::LogEventWithParam("LevelUpgrade", "levelNo", 12); },
         {"LevelUpgrade", {Whole("levelNo", 12)}}},
        {"double param",
         [] { Analytics::LogEventWithParam("Score", "ratio", 1.25); },
         {"Score", {Real("ratio", 1.25)}}},
        {"text param",
         [] { Analytics::LogEventWithParam("RentGun", "gunName", "Saiga"); },
         {"RentGun", {Text("gunName", "Saiga")}}},
        {"respawn",
         [] { Analytics::LogRespawnScreenItemClick("MedkitBuy"); },
         {"RespawnScreenItemClick", {Text("item_name", "MedkitBuy")}}},
        {"equipment",
         [] { Analytics::LogEquipmentScreenItemClick("AKM"); },
         {"EquipmentScreenItemClick", {Text("item_name", "AKM")}}},
        {"feed",
         [] { Analytics::LogFeedItemClick("GameWebsite"); },
         {"FeedItemClick", {Text("item_name", "GameWebsite")}}},
        {"in game",
         [] { Analytics::LogInGameItemClick("MedKit"); },
         {"InGameItemClick", {Text("item_name", "MedKit")}}},
        {"language", [] { Analytics::LogLanguageSelection("it"); }, {"LanguageSelect", {Text("item_name", "it")}}},
        {"purchase", [] { Analytics::LogGunPurchase("AKM", 7); }, {"gunPurchase", {Text("gunName", "AKM")}}},
        {"upgrade", [] { Analytics::LogGunUpgrade("AKM", 2); }, {"gunUpgrade", {Text("gunName", "AKM")}}},
        {"equip", [] { Analytics::LogEquippedGun("HK45", 1); }, {"gunEquiped", {Text("gunName", "HK45")}}},
        {"gun event",
         [] { Analytics::LogGunEvents("RentGun", "Level3", "CQ16"); },
         {"RentGun", {Text("gunName", "CQ16")}}},
    };
    for (const Call& c : table) {
        SCOPED_TRACE(c.what);
        c.call();
        // Stops the test before back() is called on an empty log, which would be undefined.
        ASSERT_FALSE(Sent().empty());
        EXPECT_EQ(Sent().back(), c.sent);
    }
    // The loop looks only at the last record, so an operation that sent an extra event before the
    // right one would pass there. Comparing the totals shows that each call sent exactly one.
    EXPECT_EQ(Sent().size(), table.size());
}

TEST_F(AnalyticsTest, AScreenViewSetsTheCurrentScreenByNameAndClass) {
    Analytics::LogScreenView("InGamePlay");
    EXPECT_EQ(AnalyticsLog::Of(device_).CurrentScreen(), "InGamePlay");
    // The single argument fills both parameters, the name first and the class second.
    EXPECT_EQ(
        Sent().back(),
        (AnalyticsRecord{"screen_view", {Text("screen_name", "InGamePlay"), Text("screen_class", "InGamePlay")}}));
}

TEST_F(AnalyticsTest, ADictionarySendsOneEventPerEntryInItsOrder) {
    // "P26" comes before "AKM" on purpose: sorted output would swap them, so this shows that a
    // list keeps the caller's order.
    Analytics::LogCummulativeValue("GunKills", std::vector<std::pair<std::string, int>>{{"P26", 3}, {"AKM", 1}});
    Analytics::LogCummulativeValue("Accuracy", std::map<std::string, float>{{"AKM", 0.25f}});
    // Two entries from the list and one from the map make three. The assertion also keeps the
    // indexing below within bounds.
    ASSERT_EQ(Sent().size(), 3u);
    EXPECT_EQ(Sent()[0], (AnalyticsRecord{"GunKills", {Text("item_name", "P26"), Whole("value", 3)}}));
    EXPECT_EQ(Sent()[1], (AnalyticsRecord{"GunKills", {Text("item_name", "AKM"), Whole("value", 1)}}));
    EXPECT_EQ(Sent()[2], (AnalyticsRecord{"Accuracy", {Text("item_name", "AKM"), Real("value", 0.25)}}));
}

TEST_F(AnalyticsTest, DashboardClicksCountOnlyWhileTheMenuIsActive) {
    Analytics::LogDashboardScreenItemClick("OnlineButton");
    // With no menu object in the scene the click is dropped quietly, so callers need not check for
    // the menu first.
    EXPECT_TRUE(Sent().empty()) << "no menu hub";

    // Showing the dashboard also names the screen; only the clicks count here.
    auto clicks = [this] {
        // Counts clicks by event name, because the total size would also include the screen event.
        return std::count_if(Sent().begin(), Sent().end(),
                             [](const AnalyticsRecord& r) { return r.event == "DashboardClick"; });
    };
    engine::SceneObject& menu = engine::SceneObject::Create("MainMenu");
    auto& hub = menu.AddComponent<frontend::MainMenuManager>();
    // The hub now exists but its object is inactive, which separates this case from the one above
    // where there was no hub at all.
    menu.SetActive(false);
    Analytics::LogDashboardScreenItemClick("OnlineButton");
    EXPECT_EQ(clicks(), 0) << "menu hidden during a match";

    menu.SetActive(true);
    Analytics::LogDashboardScreenItemClick("OnlineButton");
    // Exactly one click proves that the two earlier ones were dropped and not held back until the
    // menu appeared.
    ASSERT_EQ(clicks(), 1);
    EXPECT_EQ(Sent().back(), (AnalyticsRecord{"DashboardClick", {Text("item_name", "OnlineButton")}}));

    // The store button names the store, even before the store screen exists.
    hub.OnInAppStoreButtonPressed();
    EXPECT_EQ(Sent().back(), (AnalyticsRecord{"DashboardClick", {Text("item_name", "InAppStore")}}));
}

}  // namespace analytics_test
