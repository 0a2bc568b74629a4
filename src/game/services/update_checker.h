#pragma once
// UpdateChecker: the game's remote configuration and the start-up version check.
//
// It installs 41 built-in defaults into the device's remote configuration, starts one fetch of
// the server's values and offers one read-only property per tuning value. Every property reads
// the configuration at the moment it is called, so it sees what was activated last; nothing is
// cached here. A property whose value cannot be read (nothing installed, text that is not a
// number) gives its fallback, which is the key's default except where noted.
//
// Hooks: Awake registers the first instance. GetRemoteData runs once per process, from the push
// component after its dependency check; CheckForUpdatedVersion runs from the menu's start chain.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace services {

class UpdateChecker : public engine::Behaviour {
public:
    /// A default as it is installed: text, 32-bit whole number or decimal.
    using DefaultValue = std::variant<std::string, std::int32_t, double>;

    static engine::Static<engine::Ref<UpdateChecker>> Instance;

    /// The installed defaults by key; empty until InitializeFirebaseRemoteConfig fills it.
    std::map<std::string, DefaultValue> defaults;
    /// True once the defaults are installed and the fetch has been started (not when it ends).
    bool remoteValueInitiliazed = false;
    /// Raised after a successful fetch, once its values are active. Subscribers re-read values.
    engine::Event<void()> remoteValuesFetched;
    /// The version of this build as decimal text, at least "1.0"; set with the scene.
    std::string applicationVersion = "1.0";

    void Awake() override;

    /// Installs the defaults and starts the fetch (the same as InitializeFirebaseRemoteConfig).
    void GetRemoteData();
    /// Fills `defaults` with the 41 rows, hands them to the configuration, fetches and sets
    /// `remoteValueInitiliazed`. Only the first call on an instance does anything.
    void InitializeFirebaseRemoteConfig();
    /// Fetches with a cache of one hour; FetchComplete runs when the fetch ends.
    void FetchData();
    /// Activates a successful fetch's values and raises `remoteValuesFetched`; a failed or
    /// pending fetch changes nothing.
    void FetchComplete();
    /// Raises `remoteValuesFetched` when it has subscribers.
    void OnRemoteValuesFetched();

    /// Starts the start-up version check as a sequence of this object and returns.
    void CheckForUpdatedVersion();
    /// True, with the update popup shown, when the server announces a newer version.
    bool IsLatestVersionAvailable();

    std::string UpdatedVersion() const { return Text("version_update"); }
    int CognitoSyncTime() const { return Whole("cognitoSyncTime"); }  ///< minutes between cloud syncs
    /// News-feed pages: title, description, button caption, link and two flag digits, joined by "|".
    std::string FeedPage1Links() const { return Text("feedPage1Links"); }
    std::string FeedPage2Links() const { return Text("feedPage2Links"); }
    std::string FeedPage3Links() const { return Text("feedPage3Links"); }
    std::string FeedPage4Links() const { return Text("feedPage4Links"); }
    int RoundTimeOnline() const { return Whole("roundTimeOnline"); }        ///< minutes, largest online choice
    int RoundTimeOffline() const { return Whole("roundTimeOffline"); }      ///< minutes, largest LAN choice
    int DefaultRoundTime() const { return Whole("defaultRoundTime"); }      ///< minutes, preselected
    int QuickPlayRoundTime() const { return Whole("quickPlayRoundTime"); }  ///< minutes
    int DefaultMap() const { return Whole("defaultMap"); }                  ///< maze number 1..12
    /// Maze numbers joined by ","; the "1" key is the one quick play reads.
    std::string QuickPlayMapSequence1() const { return Text("quickPlayMapSeq"); }
    std::string QuickPlayMapSequence() const { return Text("quickPlayMapSeq1"); }
    int MaxGrenade() const { return Whole("maxGrenade"); }       ///< per match
    int MaxMedKit() const { return Whole("maxMedKits"); }        ///< per match
    int MedKitHealth() const { return Whole("medKitHealth1"); }  ///< percent of the maximum health
    /// Cash and gold of a reset progress record; 0 (not the defaults 100 and 20) when unreadable.
    int InitCash() const { return Whole("initCash", 0); }
    int InitGold() const { return Whole("initGold", 0); }
    bool AdOnExit() const { return Flag("adOnExit"); }
    bool AdOnRoundSet() const { return Flag("adOnRoundSet"); }
    int HideRoomBeforeSeconds() const { return Whole("hideRoomBefore"); }
    int VideoWatchCountForSync() const { return Whole("cognitoVideoSync"); }  ///< rewarded videos per cloud sync
    int RateusOn() const { return Whole("rateusOn"); }
    int RateAfter() const { return Whole("rateAfter"); }      ///< count at which the rate-us popup is queued
    int ShieldTimer() const { return Whole("shieldTimer"); }  ///< seconds of spawn protection
    int XpPerKill1() const { return Whole("xpPerKill1"); }
    int MaxHealth() const { return Whole("maxHealth"); }
    int XpPerHeadShot() const { return Whole("xpPerHeadshot"); }
    float HeadShotDamageMultiPlier() const { return Decimal("headShotEffect"); }
    int SpawnDistance() const { return Whole("spawnDistance"); }  ///< least distance to other players, metres
    int MinRoomsToDistributePlayers() const { return Whole("minRoomsToDistribute"); }
    /// Skill buckets of a region: whole-number ranges "low-high" joined by ",".
    std::string KillRoundsRatioToDistributePlayersAsia() const { return Text("killRatioToDistributeAsia"); }
    std::string KillRoundsRatioToDistributePlayersEurope() const { return Text("killRatioToDistributeEurope"); }
    std::string KillRoundsRatioToDistributePlayersUsa() const { return Text("killRatioToDistributeUsa"); }
    bool UpdateRoundStatisticsAllowed() const { return Flag("updateRoundStats"); }
    bool ShowGlobalRank() const { return Flag("globalRank"); }

    // Fixed whatever the server holds for "quickMaxPlayers", "maxRemoter" or "distributePlayer".
    static constexpr int QuickPlayMaxPlayersCount = 4;  ///< room size of quick play
    static constexpr int MaxRemoterCount = 8;           ///< remote charges per match
    int QuickPlayMaxPlayers() const { return QuickPlayMaxPlayersCount; }
    int MaxRemoter() const { return MaxRemoterCount; }
    bool DistributePlayersAllowed() const { return true; }

private:
    /// Readings of one key; the fallbacks without an argument are the key's installed default.
    std::string Text(std::string_view key) const;
    int Whole(std::string_view key) const;
    int Whole(std::string_view key, int fallback) const;
    float Decimal(std::string_view key) const;
    bool Flag(std::string_view key) const;

    engine::Sequence VersionCheck();
    /// The announced version when it is a number greater than this build's.
    std::optional<float> NewerVersion() const;
    void ShowUpdatePopup(std::string_view term, float version) const;
    void OpenMenuOrResumeLogin() const;
};

}  // namespace services
