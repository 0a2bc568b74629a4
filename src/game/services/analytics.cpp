/*
 * Turns calls from screens and game logic into records in the current device's analytics log. The
 * public methods pack their arguments into typed parameters and pass them to one local helper,
 * while the screen view goes to the log directly. The named click events share the generic click
 * method, and the gun events share the method that takes a text parameter. No state is kept here,
 * so the calls need no order among themselves.
 */
#include "game/services/analytics.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/online/analytics_log.h"
#include "game/frontend/main_menu_manager.h"

namespace services {

namespace {

using engine::AnalyticsLog;
using engine::AnalyticsParameter;

// Looks the log up through the current device at each call, so nothing here holds on to a device.
// An event without parameters goes out with an empty list.
void Send(std::string_view event, std::vector<AnalyticsParameter> parameters = {}) {
    AnalyticsLog::Of(engine::Device::Current()).LogEvent(event, std::move(parameters));
}

// Copies both views into strings, so the record does not depend on the caller's text once this
// returns.
AnalyticsParameter Param(std::string_view name, std::string_view value) {
    return {std::string(name), std::string(value)};
}
// Callers widen an int to 64 bits themselves: a plain int converts equally well to this overload
// and to the double one, and the call would be ambiguous.
AnalyticsParameter Param(std::string_view name, std::int64_t value) { return {std::string(name), value}; }
AnalyticsParameter Param(std::string_view name, double value) { return {std::string(name), value}; }

constexpr std::string_view GunNameParameter = "gunName";

}  // namespace

void Analytics::LoginEvent() { Send(AnalyticsLog::LoginEvent); }

void Analytics::LogEvent(std::string_view eventName) { Send(eventName); }

void Analytics::LogClick(std::string_view clickEventName, std::string_view itemName) {
    Send(clickEventName, {Param(AnalyticsLog::ItemNameParameter, itemName)});
}

void Analytics::LogCummulativeValue(std::string_view eventName, int value) {
    Send(eventName, {Param(AnalyticsLog::ValueParameter, std::int64_t{value})});
}

// The widening is exact, so 0.1f is recorded as about 0.100000001, not as 0.1.
void Analytics::LogCummulativeValue(std::string_view eventName, float value) {
    Send(eventName, {Param(AnalyticsLog::ValueParameter, double{value})});
}

// The header's container template lands here for int values and in the float overload for float
// ones. An entry {"a", 3} becomes one event with item name "a" and value 3.
void Analytics::LogItemValue(std::string_view eventName, std::string_view itemName, int value) {
    Send(eventName,
         {Param(AnalyticsLog::ItemNameParameter, itemName), Param(AnalyticsLog::ValueParameter, std::int64_t{value})});
}

void Analytics::LogItemValue(std::string_view eventName, std::string_view itemName, float value) {
    Send(eventName,
         {Param(AnalyticsLog::ItemNameParameter, itemName), Param(AnalyticsLog::ValueParameter, double{value})});
}

void Analytics::LogItemSelection(std::string_view itemName) {
    Send(AnalyticsLog::SelectContentEvent, {Param(AnalyticsLog::ContentParameter, itemName)});
}

// The number stays an integer under the item name parameter, where the text clicks put a string.
void Analytics::LogItemSelection(std::string_view clickEventName, int itemNo) {
    Send(clickEventName, {Param(AnalyticsLog::ItemNameParameter, std::int64_t{itemNo})});
}

void Analytics::LogScreenView(std::string_view screenName) {
    AnalyticsLog::Of(engine::Device::Current()).SetCurrentScreen(screenName, screenName);
}

void Analytics::LogEventWithParam(std::string_view name, std::string_view parameterName, double paramValue) {
    Send(name, {Param(parameterName, paramValue)});
}

void Analytics::LogEventWithParam(std::string_view name, std::string_view parameterName, int paramValue) {
    Send(name, {Param(parameterName, std::int64_t{paramValue})});
}

void Analytics::LogEventWithParam(std::string_view name, std::string_view parameterName, std::string_view paramValue) {
    Send(name, {Param(parameterName, paramValue)});
}

void Analytics::LogDashboardScreenItemClick(std::string_view itemName) {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    // With no menu instance the click is dropped without a record.
    if (menu && menu->Object().ActiveInHierarchy()) LogClick("DashboardClick", itemName);
}

void Analytics::LogRespawnScreenItemClick(std::string_view itemName) { LogClick("RespawnScreenItemClick", itemName); }

void Analytics::LogEquipmentScreenItemClick(std::string_view itemName) {
    LogClick("EquipmentScreenItemClick", itemName);
}

void Analytics::LogFeedItemClick(std::string_view itemName) { LogClick("FeedItemClick", itemName); }

void Analytics::LogInGameItemClick(std::string_view itemName) { LogClick("InGameItemClick", itemName); }

void Analytics::LogLanguageSelection(std::string_view languageName) { LogClick("LanguageSelect", languageName); }

void Analytics::LogGunPurchase(std::string_view gunName, int level) {
    LogEventWithParam("gunPurchase", GunNameParameter, gunName);
}

void Analytics::LogGunUpgrade(std::string_view gunName, int level) {
    LogEventWithParam("gunUpgrade", GunNameParameter, gunName);
}

void Analytics::LogEquippedGun(std::string_view gunName, int level) {
    LogEventWithParam("gunEquiped", GunNameParameter, gunName);
}

void Analytics::LogGunEvents(std::string_view eventName, std::string_view levelName, std::string_view gunName) {
    LogEventWithParam(eventName, GunNameParameter, gunName);
}

}  // namespace services
