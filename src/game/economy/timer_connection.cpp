/*
 * Keeps weapon rentals and ends them when their time is up. A rental lives in two places: its name
 * in the progress record's lists and its expiry under a key built from that name. Two loops watch
 * it against the same internet clock: the keeper's pass over all rentals, and the countdown
 * started for the weapon on screen, which also draws the time left. Ending a rental removes the
 * key and the list entries, then equips the weapon it replaced. The sequences wait between steps,
 * so they look up the owner and the menu again after each wait.
 */
#include "game/economy/timer_connection.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_up_scene.h"
#include "game/services/local_notifications.h"

namespace economy {

engine::Static<engine::Ref<TimerConnection>> TimerConnection::Instance;
engine::Static<engine::Ref<TimerUpgrader>> TimerUpgrader::Instance;

namespace {

// What a player falls back to when the weapon a rental replaced is not known.
constexpr const char* kFallbackPrimary = "P26";
constexpr const char* kFallbackSecondary = "HK45";

/// The weapon to hold again in a slot whose rented weapon is going.
std::string Previous(const std::string& recorded, const std::string& rented, const char* fallback) {
    // A recorded weapon equal to the rented one is no use: it would equip again the very weapon
    // being taken away. So an empty record or "HK45" recorded for a rented "HK45" both give the
    // fallback.
    return recorded.empty() || recorded == rented ? fallback : recorded;
}

constexpr const char* kUnlockKeyPrefix = "unlocktime";
// These two name the slot in a Refit and are compared with the weapon screen's weaponTypeKey, so
// they must match the keys that screen uses.
constexpr const char* kPrimaryTab = "PrimaryWeapon";
constexpr const char* kSecondaryTab = "SecondaryWeapon";

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }

// The expiry of "P26" is kept under "unlocktimeP26". Saving, loading and deleting here all build
// the key this way; changing the prefix would leave stored expiries unfound, and their rentals
// would then end as keyless.
std::string KeyOf(const std::string& name) { return kUnlockKeyPrefix + name; }

/// Ends one rental in the record: its key, both lists, and the weapon it replaced equipped again.
/// Gives the slot tab whose equipped weapon changed, with the weapon now held there.
struct Refit {
    const char* tab = nullptr;
    std::string weapon;
};
// Saves nothing itself, so callers can end several rentals and write the record once. The result
// is empty when the weapon was not equipped, and has two entries if both slots held it.
std::vector<Refit> EndRental(foundation::DataManager& owner, const std::string& name) {
    foundation::GameData& g = owner.Gamedata();
    if (owner.ExistsData(KeyOf(name), false)) owner.DeleteData(KeyOf(name), false);
    g.Unlockgun.Remove(name);
    g.RentgunsList.Remove(name);
    std::vector<Refit> refits;
    if (g.equipedSecondaryGunName == name) {
        g.equipedSecondaryGunName = Previous(g.preEquipedSecondaryGunName, name, kFallbackSecondary);
        refits.push_back({kSecondaryTab, g.equipedSecondaryGunName});
    }
    if (g.equipedPrimaryGunName == name) {
        g.equipedPrimaryGunName = Previous(g.preEquipedPrimaryGunName, name, kFallbackPrimary);
        refits.push_back({kPrimaryTab, g.equipedPrimaryGunName});
    }
    return refits;
}

/// The weapon screen while it is shown, else null.
GunSelectScripts* ActiveScreen() {
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    GunSelectScripts* screen = hub ? hub->gunSelectScript.Get() : nullptr;
    // A screen that is switched on under a hidden parent does not count as shown.
    return screen && screen->Object().ActiveInHierarchy() ? screen : nullptr;
}

}  // namespace

// Ends a batch of rentals with a single save at the end. The refits are dropped, so an open weapon
// screen is not updated here; DeleteUnlockItem does that for one weapon.
void TimerConnection::LockItems(const std::vector<std::string>* weaponNames) {
    if (!weaponNames) return;
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    // A copy: the caller may hand the rented list itself, which the removals change.
    const std::vector<std::string> names = *weaponNames;
    for (const std::string& name : names) EndRental(*owner, name);
    owner->SaveGameData(true);
}

// --- the keeper ---------------------------------------------------------------------------------

void TimerConnection::Awake() {
    // The first keeper to wake holds the instance; a later one does not replace it while it is
    // there.
    if (!Instance.Get().Get()) Instance = this;
}

void TimerConnection::Start() {
    // Tied to the object, so the watch stops with it.
    engine::Timing::Run(StartWatcher(engine::Ref<TimerConnection>(this))).CancelWith(Object());
}

// The sequence takes a reference to the keeper instead of using this, since the keeper may be gone
// after any wait; hence the check before going on.
engine::Sequence TimerConnection::StartWatcher(engine::Ref<TimerConnection> self) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (!self) co_return;
    co_await InternetTimeChecker(self);
}

engine::Sequence TimerConnection::InternetTimeChecker(engine::Ref<TimerConnection> self) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    foundation::DataManager* owner = Owner();
    if (!self || !owner) co_return;
    // A rental without its expiry can never end on time: it ends now.
    std::vector<std::string> keyless;
    // The names are gathered first, because DeleteUnlockItem removes entries from the very list
    // this loop walks.
    for (const std::string& name : owner->Gamedata().RentgunsList.customList)
        if (!owner->ExistsData(KeyOf(name), false)) keyless.push_back(name);
    for (const std::string& name : keyless) self->DeleteUnlockItem(name);
    owner->SaveDataProcess(false);

    for (;;) {
        owner = Owner();
        // With no rental left at the start of a pass, the watch finishes instead of idling.
        if (!self || !owner || owner->Gamedata().RentgunsList.Count() == 0) co_return;
        // Checks one rental per frame, so three rentals take three frames, followed by the
        // two-second pause. The count is read again at every step because the list can shrink
        // meanwhile; an entry that slides into a place already checked waits for the next pass.
        for (int i = 0;; ++i) {
            owner = Owner();
            if (!self || !owner) co_return;
            const foundation::ObservableStringList& rented = owner->Gamedata().RentgunsList;
            if (i >= rented.Count()) break;
            // A copy, since ending the rental can remove the list entry it was read from.
            const std::string name = rented.customList[i];
            const std::optional<engine::DateTime> expiry = UnlockTimeOf(name);
            // A rental ends at the exact moment of its expiry, not after it. One with no stored
            // expiry is passed over here.
            if (expiry && frontend::InternetTime::CurrentUtcTime() >= *expiry) self->LockItem(name);
            co_await engine::NextFrame();
        }
        co_await engine::Seconds(2);
    }
}

void TimerConnection::SaveUnlockItem(const std::string& name, engine::DateTime unlocktime) {
    if (foundation::DataManager* owner = Owner()) owner->SaveData(unlocktime, KeyOf(name), false);
}

std::optional<engine::DateTime> TimerConnection::UnlockTimeOf(const std::string& name) {
    foundation::DataManager* owner = Owner();
    if (!owner) return std::nullopt;
    return owner->LoadStored<engine::DateTime>(KeyOf(name), false);
}

// Stores the expiry first, so the rental is timed even when no countdown starts. The countdown
// runs only if the weapon screen has this weapon selected. The rented list is not touched here,
// yet both loops look for the name there, so the caller has to add it.
void TimerConnection::UnlockItem(const std::string& itemname, engine::DateTime unlocktime) {
    SaveUnlockItem(itemname, unlocktime);
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    GunSelectScripts* screen = hub ? hub->gunSelectScript.Get() : nullptr;
    if (!screen || screen->gunName != itemname || !screen->checkRentTimer) return;
    screen->ShowRentCountdown(true);
    screen->checkRentTimer->StartRentTime(unlocktime, itemname);
}

void TimerConnection::DeleteUnlockItem(const std::string& name) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    const std::vector<Refit> refits = EndRental(*owner, name);
    if (GunSelectScripts* screen = ActiveScreen()) {
        // The screen follows the weapon held again on the tab it shows.
        for (const Refit& refit : refits)
            if (screen->weaponTypeKey == refit.tab) screen->GunSelectButton(refit.weapon);
        // Read after the loop above, which may have selected another weapon. What remains is the
        // case where the ended weapon is still on view, for instance looked at but not equipped:
        // its buttons and rent text are refreshed.
        if (screen->gunName == name) {
            screen->ButtonHideShowManager(name);
            screen->ShowRentTimerText(name);
        }
    }
    owner->SaveGameData(true);
}

// --- the countdown ------------------------------------------------------------------------------

void CheckRentTimer::StartRentTime(engine::DateTime expiry, const std::string& gunName) {
    // Starting again does not stop an earlier countdown. One begun for an older expiry runs to
    // that time, finds a later expiry stored, and ends without locking the weapon.
    engine::Timing::Run(TimeWatch(engine::Ref<CheckRentTimer>(this), expiry, gunName));
}

// Minutes are not split into hours: 2 min 5 s gives "02:05" and 2 h 5 min 7 s gives "125:07". From
// 100 minutes on the field is three digits wide. A negative span shows "00:00".
std::string CheckRentTimer::FormatRemaining(engine::TimeSpan remaining) {
    const auto minutes = static_cast<long long>(remaining.TotalMinutes());
    const int seconds = std::max(remaining.Seconds(), 0);
    char out[32];
    std::snprintf(out, sizeof out, minutes > 99 ? "%03lld:%02d" : "%02lld:%02d", std::max(minutes, 0LL), seconds);
    return out;
}

// The name is taken by value: the sequence outlives the call that started it, and a reference
// could be left dangling.
engine::Sequence CheckRentTimer::TimeWatch(engine::Ref<CheckRentTimer> self, engine::DateTime expiry,
                                           std::string gunName) {
    co_await engine::NextFrame();
    for (;;) {
        const engine::DateTime now = frontend::InternetTime::CurrentUtcTime();
        if (expiry <= now) {
            // Only the rental this countdown was started for ends: one ended early and rented or
            // bought again since keeps its weapon.
            foundation::DataManager* owner = Owner();
            TimerConnection* keeper = TimerConnection::Instance.Get().Get();
            if (owner && keeper && owner->Gamedata().RentgunsList.Contains(gunName)) {
                const std::optional<engine::DateTime> stored = TimerConnection::UnlockTimeOf(gunName);
                if (stored && *stored <= now) {
                    // The rent notification is cancelled only when this countdown really ends the
                    // rental, so a renewed rental keeps its own.
                    services::LNBase::CancelNotification(services::TypedNotification::WeaponRent);
                    keeper->LockItem(gunName);
                }
            }
            co_return;
        }
        const engine::TimeSpan remaining = expiry - now;
        frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
        GunSelectScripts* screen = hub ? hub->gunSelectScript.Get() : nullptr;
        // The countdown goes on while another weapon is selected but draws nothing, so it does not
        // overwrite that weapon's time.
        if (screen && screen->gunName == gunName) {
            if (engine::Text* text = screen->rentTimer.Get()) text->text = FormatRemaining(remaining);
            foundation::DataManager* owner = Owner();
            // The ring shows the share left of one standard rental. At the 10-minute default the
            // full time is 600 s, so 150 s left fills 0.25; 900 s left would give 1.5 and is held
            // at 1.
            const double full = (owner ? owner->rentGunTimeInMinutes : 10.0) * 60.0;
            if (engine::Image* ring = screen->rentTimerCircle.Get())
                ring->fillAmount = std::clamp(static_cast<float>(remaining.TotalSeconds() / full), 0.f, 1.f);
        }
        co_await engine::Seconds(1);
    }
}

}  // namespace economy
