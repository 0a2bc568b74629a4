#pragma once
// Analytics: the game's analytics vocabulary. Screens and game logic call these with plain event
// names; the parameter names are added here and the record goes to the device's analytics log.
// Nothing is buffered, counted or filtered, apart from the dashboard check. Main thread only.

#include <concepts>
#include <ranges>
#include <string_view>

namespace services {

class Analytics {
public:
    Analytics() = delete;

    /// The standard login event.
    static void LoginEvent();
    static void LogEvent(std::string_view eventName);
    /// `clickEventName` with the item name.
    static void LogClick(std::string_view clickEventName, std::string_view itemName);
    static void LogCummulativeValue(std::string_view eventName, int value);
    static void LogCummulativeValue(std::string_view eventName, float value);
    /// One event per entry, in the container's order, with the entry's key as the item name and
    /// its value (int or float) as the value.
    template <std::ranges::input_range Entries>
    requires requires(std::ranges::range_reference_t<Entries> e) {
        { e.first } -> std::convertible_to<std::string_view>;
    }
    static void LogCummulativeValue(std::string_view eventName, const Entries& entries) {
        for (const auto& [key, value] : entries) LogItemValue(eventName, key, value);
    }
    /// The standard select-content event with the item as its content.
    static void LogItemSelection(std::string_view itemName);
    /// `clickEventName` with the item name given as a number.
    static void LogItemSelection(std::string_view clickEventName, int itemNo);
    /// Sets the current screen, by name and class.
    static void LogScreenView(std::string_view screenName);
    static void LogEventWithParam(std::string_view name, std::string_view parameterName, double paramValue);
    static void LogEventWithParam(std::string_view name, std::string_view parameterName, int paramValue);
    static void LogEventWithParam(std::string_view name, std::string_view parameterName, std::string_view paramValue);

    /// "DashboardClick", only while the menu hub exists and its object is active (not in a match).
    static void LogDashboardScreenItemClick(std::string_view itemName);
    static void LogRespawnScreenItemClick(std::string_view itemName);
    static void LogEquipmentScreenItemClick(std::string_view itemName);
    static void LogFeedItemClick(std::string_view itemName);
    static void LogInGameItemClick(std::string_view itemName);
    /// "LanguageSelect" with the language code.
    static void LogLanguageSelection(std::string_view languageName);

    // The levels are accepted for the callers' sake and not sent.
    static void LogGunPurchase(std::string_view gunName, int level);
    static void LogGunUpgrade(std::string_view gunName, int level);
    static void LogEquippedGun(std::string_view gunName, int level);
    /// `eventName` with the gun's name; `levelName` is not sent.
    static void LogGunEvents(std::string_view eventName, std::string_view levelName, std::string_view gunName);

private:
    static void LogItemValue(std::string_view eventName, std::string_view itemName, int value);
    static void LogItemValue(std::string_view eventName, std::string_view itemName, float value);
};

}  // namespace services
