/*
 * Installs a built-in default for each server-tunable value, fetches the server's values and gives
 * typed readings of whichever is in force. Initialisation runs defaults, source, fetch in that
 * order; a successful fetch activates the new values and then raises remoteValuesFetched. The
 * version check waits for the defaults alone and reads one of these values to choose between the
 * update popup and going on to the login or the menu. The typed readers ask the service anew at
 * each call, so an activation shows in the next reading.
 */
#include "game/services/update_checker.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/online/remote_config.h"
#include "engine/online/services_remote_config.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/text/number_text.h"
#include "game/foundation/debug_helper.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/match/prefab_manager.h"
#include "game/services/my_fb.h"

namespace services {

engine::Static<engine::Ref<UpdateChecker>> UpdateChecker::Instance;

namespace {

// One row of the table. The type held by the value matters: Installed hands text, whole numbers
// and decimals to the service as different kinds of default.
struct RemoteKey {
    const char* key;
    UpdateChecker::DefaultValue value;
};

/// A news-feed page: title, description, button caption, link and flags. The first flag shows the
/// video site's logo, the second the button's video icon. The built-in pages carry no link: their
/// slides take the addresses of assets/links.json.
std::string FeedPage(std::string_view title, std::string_view description, std::string_view button,
                     std::string_view link, std::string_view flags) {
    // An empty field still gets its separator, so the positions stay fixed: the second built-in
    // page ends in "|Watch||11", with the empty link between the two bars. Fields are not escaped,
    // so a '|' inside one would shift those after it.
    std::string page(title);
    for (std::string_view field : {description, button, link, flags}) {
        page += '|';
        page += field;
    }
    return page;
}

/// Every remote value with its built-in default, in the order they are installed. Some keys are
/// installed and read by nothing ("quickMaxPlayers", "maxRemoter", "medKitHealth",
/// "distributePlayer"); the server may still send them.
const std::vector<RemoteKey>& KeyTable() {
    using S = std::string;
    // Built at the first call and kept for the whole run, which lets Row return references into
    // it. Keys must be unique: both the search in Row and the emplace into the installed map keep
    // the first of two equal keys.
    static const std::vector<RemoteKey> rows = {
        {"version_update", S("1.0")},
        {"cognitoSyncTime", S("2880")},
        {"feedPage1Links",
         FeedPage("#QuellaMorne Highlights", "Have a walkthrough towards remarkable features of Quella Morne.",
                  "Grasp it!", "", "00")},
        {"feedPage2Links",
         FeedPage("Play With Friends", "Learn LAN and Online Multiplayer Connectivity.", "Watch", "", "11")},
        {"feedPage3Links",
         FeedPage("Tips and Strategies", "Know tactical ideas to head towards victory.", "Grab It!", "", "00")},
        {"feedPage4Links",
         FeedPage("Upcoming Dynamics", "Discover the forthcoming innovative updates.", "Know it!", "", "00")},
        {"roundTimeOnline", S("5")},
        {"roundTimeOffline", S("10")},
        {"defaultRoundTime", S("5")},
        {"quickPlayRoundTime", S("5")},
        {"quickMaxPlayers", S("8")},
        {"quickMaxPlayers1", S("6")},
        {"defaultMap", S("6")},
        {"quickPlayMapSeq", S("1,2,3,4,5,6,7,8,9,10,11,12")},
        {"quickPlayMapSeq1", S("1,2,3,4,5,6,7,8,9,10,11,12")},
        {"maxGrenade", S("5")},
        {"maxRemoter", S("3")},
        {"maxMedKits", S("1")},
        {"medKitHealth", S("70")},
        {"medKitHealth1", S("50")},
        {"initCash", S("100")},
        {"initGold", S("20")},
        {"adOnExit", S("0")},
        {"adOnRoundSet", S("0")},
        {"hideRoomBefore", S("30")},
        {"cognitoVideoSync", S("5")},
        {"rateusOn", 0},
        {"rateAfter", 6},
        {"shieldTimer", 3},
        {"xpPerKill1", 40},
        {"maxHealth", 200},
        {"xpPerHeadshot", 50},
        {"headShotEffect", 1.5},
        {"spawnDistance", 5},
        {"minRoomsToDistribute", 1},
        {"killRatioToDistributeAsia", S("1-6,7-14,15-50000")},
        {"killRatioToDistributeEurope", S("1-6,7-14,15-50000")},
        {"killRatioToDistributeUsa", S("1-6,7-14,15-50000")},
        {"distributePlayer", 0},
        {"updateRoundStats", 0},
        {"globalRank", 0},
    };
    return rows;
}

/// The key's row; every key a property reads is in the table.
const RemoteKey& Row(std::string_view key) {
    // A missing row is a programming error, hence the throw. Text and Decimal get here only when
    // the service has no usable reading, whereas the one-argument Whole looks up its row at every
    // call, so a mistyped key shows there at once.
    for (const RemoteKey& row : KeyTable()) {
        if (row.key == key) return row;
    }
    throw std::logic_error("no remote key " + std::string(key));
}

// Whole numbers are widened to the 64 bits the service works with. The last line assumes a double,
// so a further alternative in DefaultValue needs its own branch here and in DefaultReading.
engine::ConfigDefault Installed(const UpdateChecker::DefaultValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return std::int64_t{*whole};
    return std::get<double>(value);
}

/// The row's default as the service would hold it.
engine::ConfigValue DefaultReading(std::string_view key) {
    // The default is turned into text first, so that it passes through the same ConfigValue
    // conversions as a fetched value: the whole number 40 becomes "40" and is parsed back on
    // reading.
    const UpdateChecker::DefaultValue& value = Row(key).value;
    std::string text;
    if (const auto* t = std::get_if<std::string>(&value)) text = *t;
    if (const auto* w = std::get_if<std::int32_t>(&value)) text = std::to_string(*w);
    if (const auto* d = std::get_if<double>(&value)) text = engine::NumberText::FormatDouble(*d);
    return {engine::ConfigValue::Source::Default, text};
}

engine::ConfigValue Read(std::string_view key) {
    return engine::RemoteConfig::Of(engine::Device::Current()).GetValue(key);
}

constexpr double FetchCacheHours = 1;
constexpr float LoadingFadeSeconds = 0.5f;

}  // namespace

void UpdateChecker::Awake() {
    // The first object to awake keeps the place; a later one does not replace it while the first
    // is alive.
    if (!Instance.Get().Get()) Instance = this;
}

void UpdateChecker::GetRemoteData() { InitializeFirebaseRemoteConfig(); }

void UpdateChecker::InitializeFirebaseRemoteConfig() {
    // The filled map doubles as the run-once mark: a second call neither installs the defaults
    // again nor starts another fetch.
    if (!defaults.empty()) return;
    std::map<std::string, engine::ConfigDefault> installed;
    for (const RemoteKey& row : KeyTable()) {
        defaults.emplace(row.key, row.value);
        installed.emplace(row.key, Installed(row.value));
    }
    engine::Device& device = engine::Device::Current();
    engine::RemoteConfig& config = engine::RemoteConfig::Of(device);
    config.SetDefaults(installed);
    // A source that is already set stays in use; the services' one is only the fallback. It has to
    // be in place before FetchData asks for values.
    if (!config.HasSource()) config.SetSource(std::make_shared<engine::ServicesRemoteConfig>(device));
    FetchData();
    // Releases the loop in VersionCheck. It tells that the defaults are readable, not that the
    // fetch has ended.
    remoteValueInitiliazed = true;
}

void UpdateChecker::FetchData() {
    // The reply may come after this object has gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<UpdateChecker> self(this);
    engine::RemoteConfig::Of(engine::Device::Current()).Fetch(engine::TimeSpan::FromHours(FetchCacheHours), [self] {
        if (UpdateChecker* checker = self.Get()) checker->FetchComplete();
    });
}

void UpdateChecker::FetchComplete() {
    engine::RemoteConfig& config = engine::RemoteConfig::Of(engine::Device::Current());
    const engine::FetchInfo info = config.Info();
    switch (info.status) {
        case engine::FetchStatus::Success:
            // Activation comes before the event, so that listeners already read the new values.
            // After a failure the event is not raised and the values in force stay as they were.
            config.Activate();
            OnRemoteValuesFetched();
            break;
        case engine::FetchStatus::Failure:
            foundation::DebugHelper::Log("Remote values not fetched: " + info.failureReason);
            break;
        case engine::FetchStatus::Pending:
            break;
    }
}

void UpdateChecker::OnRemoteValuesFetched() {
    if (!remoteValuesFetched.Empty()) remoteValuesFetched();
}

std::string UpdateChecker::Text(std::string_view key) const {
    if (auto text = Read(key).Text()) return *text;
    return *DefaultReading(key).Text();
}

int UpdateChecker::Whole(std::string_view key) const {
    // A default that does not read as a whole number counts as 0.
    return Whole(key, static_cast<int>(DefaultReading(key).Whole().value_or(0)));
}

// The caller's fallback takes the place of the table's default, so this overload never looks for a
// row. As an example of the narrowing, 4294967301 (2^32 + 5) comes out as 5.
int UpdateChecker::Whole(std::string_view key, int fallback) const {
    // The service reads 64 bits; the game keeps the low 32, as a narrowing cast does.
    if (auto whole = Read(key).Whole()) return static_cast<std::int32_t>(*whole);
    return fallback;
}

float UpdateChecker::Decimal(std::string_view key) const {
    if (auto decimal = Read(key).Decimal()) return static_cast<float>(*decimal);
    return static_cast<float>(DefaultReading(key).Decimal().value_or(0));
}

// Unlike the other readers this one does not turn to the table: a value that cannot be read as a
// flag is false, whatever its row says.
bool UpdateChecker::Flag(std::string_view key) const { return Read(key).Flag().value_or(false); }

void UpdateChecker::CheckForUpdatedVersion() { StartCoroutine(VersionCheck()); }

engine::Sequence UpdateChecker::VersionCheck() {
    // The defaults, not the fetch: before this start's fetch ends, the version is the one
    // activated at an earlier start, or the default.
    while (!remoteValueInitiliazed) co_await engine::NextFrame();
    // A newer version ends the sequence here: the player prefab is not loaded, and neither the
    // menu nor the login is started.
    if (std::optional<float> newer = NewerVersion()) {
        ShowUpdatePopup("EnjoyVersion", *newer);
        co_return;
    }
    match::PrefabManager::LoadPlayerPrefab();
    OpenMenuOrResumeLogin();
}

std::optional<float> UpdateChecker::NewerVersion() const {
    // Versions compare as decimal numbers, so "1.10" is older than "1.9". A version that is not
    // a number announces nothing: it must not keep the player on the loading screen.
    std::optional<std::string> remoteText = Read("version_update").Text();
    std::optional<float> remote = remoteText ? engine::NumberText::ParseFloat(*remoteText) : std::nullopt;
    std::optional<float> local = engine::NumberText::ParseFloat(applicationVersion);
    // The finite test matters for infinity, which would exceed every local version and announce an
    // update at each start.
    if (!remote || !local || !std::isfinite(*remote) || !std::isfinite(*local)) {
        foundation::DebugHelper::LogWarning("Version is not a number: \"" + remoteText.value_or("") + "\" / \"" +
                                            applicationVersion + "\"");
        return std::nullopt;
    }
    // Strictly greater: remote 1.2 against local 1.1 returns 1.2, while equal versions, or a local
    // one that is ahead, return nothing.
    if (*remote > *local) return remote;
    return std::nullopt;
}

void UpdateChecker::ShowUpdatePopup(std::string_view term, float version) const {
    frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get();
    frontend::NoInternetPopup* popup = start ? start->noInternetPopup.Get() : nullptr;
    if (!popup) {
        foundation::DebugHelper::LogError("No popup for the update notice");
        return;
    }
    // The number is formatted afresh from the float, not copied from the server's text, so "1.2"
    // and "1.20" give the same message.
    std::string text = engine::Device::Current().Texts().Get(term) + " " + engine::NumberText::FormatFloat(version);
    popup->SetTextMessageForUpdateAvilable(text);
    popup->Object().SetActive(true);
}

void UpdateChecker::OpenMenuOrResumeLogin() const {
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    // Only the exact text "success" resumes the login; an absent key or any other value leads to
    // the menu.
    const bool loggedInBefore = prefs.HasKey("isFBLogin") && prefs.GetString("isFBLogin") == "success";
    MyFB* fb = MyFB::Instance.Get().Get();
    if (loggedInBefore && fb) {
        // The login opens the menu once it is through.
        fb->FbInit(true);
        return;
    }
    // Without the social-network object the login cannot resume: open the menu rather than
    // leave the player on the loading screen.
    if (frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get()) start->EnableMainUI();
    // The two screens are looked up separately, so the loading screen is still told to go when the
    // start UI is absent, and the other way round.
    if (frontend::StartScreenUIManager* screens = frontend::StartScreenUIManager::Instance.Get().Get()) {
        screens->EnableLoadingScreen(false, {}, LoadingFadeSeconds, LoadingFadeSeconds, {}, -1, "");
    }
}

// The check on demand: it answers at once from the values in force, without waiting for the
// defaults or starting a fetch. True means that a newer version was found; the popup uses a
// different term from the one at the start.
bool UpdateChecker::IsLatestVersionAvailable() {
    std::optional<float> newer = NewerVersion();
    if (!newer) return false;
    ShowUpdatePopup("UpdateVersion", *newer);
    return true;
}

}  // namespace services
