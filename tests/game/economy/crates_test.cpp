/*
 * Tests the crate panel with its rent, free and ad crates: what each pays, what it costs, and when
 * it can be claimed again. A claim goes from the panel into the game data, raises the matching
 * claimed event where there is one, and shows the prize in the crate popup; the countdowns on the
 * selectors lock the free and rent crates and later release them. End times are saved, so many
 * tests restart on the same profile to see that prizes and locks survive. The last test checks the
 * countdown text on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/countdown.h"
#include "game/economy/crates.h"
#include "game/economy/store_popups.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/frontend/start_up_scene.h"
#include "game/services/ads.h"
#include "game/services/local_notifications.h"

namespace crates_test {

using namespace economy;
using progresstest::Phone;

namespace {

// These serve both as the argument of OnPressedClaimButton and as indexes into CrateButtons and
// ClaimButtons.
constexpr int kRent = CrateScript::kRentCrate, kFree = CrateScript::kFreeCrate, kAd = CrateScript::kAdCrate;

/// The crate panel on a phone of its own: three selectors (normal and selected looks), the rent
/// and free countdowns on the first two, the claim buttons, the crate popup and the cash popup.
struct Crates {
    explicit Crates(const std::filesystem::path& profile) : phone(profile) {
        auto& hubObject = engine::SceneObject::Create("Hub");
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;
        auto& cashPopup = engine::SceneObject::Create("NotEnoughCashPopup");
        cashPopup.SetActive(false);
        hub->notEnoughCashPopup = &cashPopup.AddComponent<NotEnoughCashPopup>();

        auto& popupObject = engine::SceneObject::Create("CratePopup");
        popupObject.SetActive(false);
        popup = &popupObject.AddComponent<frontend::CratePopup>();
        popup->textMessage = &engine::SceneObject::Create("Message").AddComponent<engine::Text>();
        // The tests read image 0 as the OK button and image 1 as the equip button.
        for (int i = 0; i < 2; ++i)
            popup->popupImages.push_back(&engine::SceneObject::Create("PopupButton").AddComponent<engine::Image>());

        panelObject = &engine::SceneObject::Create("CratePanel");
        panelObject->SetActive(false);
        panel = &panelObject->AddComponent<CrateScript>();
        panel->cratePopUp = popup;
        hub->cratePanelScript = panel;
        for (int i = 0; i < 3; ++i) {
            auto& selector = engine::SceneObject::Create("Selector", &panelObject->GetTransform());
            // Child 0 is the normal look and child 1 the selected one; Selected reads child 1 by
            // index. The rent selector's price and countdown objects are added later, so they do
            // not shift these two.
            engine::SceneObject::Create("Normal", &selector.GetTransform());
            engine::SceneObject::Create("Selected", &selector.GetTransform());
            panel->CrateButtons.push_back(&selector.AddComponent<engine::Button>());
            panel->ClaimButtons.push_back(
                &engine::SceneObject::Create("Claim", &panelObject->GetTransform()).AddComponent<engine::Button>());
        }
        engine::SceneObject& rentSelector = panel->CrateButtons[kRent]->Object();
        rentTimer = &rentSelector.AddComponent<RentCrateTimer>();
        rentTimer->rentCrateTimerText = &engine::SceneObject::Create("RentTime").AddComponent<engine::Text>();
        rentTimer->moneyObject = &engine::SceneObject::Create("Price", &rentSelector.GetTransform());
        rentTimer->TimerObject = &engine::SceneObject::Create("Countdown", &rentSelector.GetTransform());
        engine::SceneObject& freeSelector = panel->CrateButtons[kFree]->Object();
        freeTimer = &freeSelector.AddComponent<CrateTimer>();
        freeTimer->freeCrateTimerText = &engine::SceneObject::Create("FreeTime").AddComponent<engine::Text>();
        panel->freeCrateClaimed.Add([this] { ++freeClaims; });
        panel->rentCrateClaimed.Add([this] { ++rentClaims; });
    }

    foundation::GameData& Data() { return phone.Data(); }
    // The half second of frames lets the countdowns take their first step, so an ended lock is
    // already cleared when Open returns.
    void Open() {
        panelObject->SetActive(true);
        Run(0.5f);
    }
    void Close() { panelObject->SetActive(false); }
    void Run(float seconds) { phone.device.Advance(seconds, 4); }
    /// The wall clock moves on without frames, as while the phone sleeps or the game is closed.
    void Skip(double seconds) { phone.device.Time().Skip(seconds); }
    bool ClaimShown(int i) const { return panel->ClaimButtons[i]->Object().ActiveSelf(); }
    bool Selected(int i) const {
        return panel->CrateButtons[i]->Object().GetTransform().GetChild(1).Object().ActiveSelf();
    }
    // Follows the order of the owner's list, not the order of renting, so the results from before
    // and after a restart can be compared directly.
    std::vector<std::string> RentableHeld() {
        std::vector<std::string> held;
        for (const std::string& name : phone.owner->rentableGunsFromCrate)
            if (Data().RentgunsList.Contains(name)) held.push_back(name);
        return held;
    }
    engine::DateTime LocalNow() const { return AsLocalTime(frontend::InternetTime::CurrentUtcTime()); }

    Phone phone;
    frontend::MainMenuManager* hub = nullptr;
    frontend::CratePopup* popup = nullptr;
    engine::SceneObject* panelObject = nullptr;
    CrateScript* panel = nullptr;
    RentCrateTimer* rentTimer = nullptr;
    CrateTimer* freeTimer = nullptr;
    int freeClaims = 0;
    int rentClaims = 0;
};

class CratePanel : public testing::Test {
protected:
    TempFolder profile;
    std::unique_ptr<Crates> crates = std::make_unique<Crates>(profile.Path());
    // The old phone must be gone before a new one opens the same profile, hence the reset first.
    // Claim counters start at zero again, and references to the old data or panel must not be used
    // afterwards.
    void Restart() {
        crates.reset();
        crates = std::make_unique<Crates>(profile.Path());
    }
};

}  // namespace

TEST_F(CratePanel, ANewPlayerSeesTheFreeCrateReadyAndSelected) {
    crates->Open();
    EXPECT_EQ(crates->freeTimer->freeCrateTimerText->text, "Ready!");
    EXPECT_TRUE(crates->Selected(kFree));
    EXPECT_FALSE(crates->Selected(kRent) || crates->Selected(kAd));
    EXPECT_TRUE(crates->ClaimShown(kFree));
    EXPECT_FALSE(crates->ClaimShown(kRent) || crates->ClaimShown(kAd));
    // Only the selected crate shows its claim button, so choosing the rent crate has to hide the
    // free one's.
    crates->panel->CrateButtonSelect(*crates->panel->CrateButtons[kRent]);
    EXPECT_TRUE(crates->ClaimShown(kRent));
    EXPECT_FALSE(crates->ClaimShown(kFree));
}

TEST_F(CratePanel, EachRewardOfTheTablePaysItsPrizeAndShowsIt) {
    struct Row {
        int n;
        const char* message;
        int medKits, cash, gold, remoters, grenades;
    };
    // Rows are numbered from 1 as FreeCrateGift expects them. Row 6, the weapon, has its own test
    // because its outcome varies.
    const Row rows[] = {
        {1, "5 Med-kits", 5, 0, 0, 0, 0}, {2, "400 Cash", 0, 400, 0, 0, 0}, {3, "80 Gold", 0, 0, 80, 0, 0},
        {4, "5 Remoter", 0, 0, 0, 5, 0},  {5, "5 Grenade", 0, 0, 0, 0, 5},
    };
    foundation::GameData& g = crates->Data();
    // The shop's stock of grenades differs from the saved count: the shop's value wins.
    auto grenades = std::make_shared<GunWeaponUpgrader>("FragGrenade");
    grenades->ammo = 7;
    crates->hub->weaponUpgraderDictionary->Add("FragGrenade", grenades);
    g.ammoCount.AddOrUpdate("FragGrenade", 3);
    g.ammoCount.AddOrUpdate("RemoteC4", 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        // Prizes add up from row to row, so each row is measured against the amounts read just
        // before it.
        const int medKit = g.MedKit(), cash = g.Cash(), gold = g.Gold();
        const int remoters = g.ammoCount["RemoteC4"], grenadeCount = g.ammoCount["FragGrenade"];
        crates->panel->FreeCrateGift(row.n);
        EXPECT_EQ(crates->popup->textMessage->text, row.message);
        EXPECT_TRUE(crates->popup->Object().ActiveSelf());
        EXPECT_TRUE(crates->popup->popupImages[0]->Object().ActiveSelf()) << "an OK button";
        EXPECT_EQ(g.MedKit() - medKit, row.medKits);
        EXPECT_EQ(g.Cash() - cash, row.cash);
        EXPECT_EQ(g.Gold() - gold, row.gold);
        EXPECT_EQ(g.ammoCount["RemoteC4"] - remoters, row.remoters);
        // The saved count jumps from 3 to 12 here because the shop's stock replaces it first, so a
        // plain difference would read 9 instead of the prize of 5.
        if (row.n == 5) {
            EXPECT_EQ(g.ammoCount["FragGrenade"], 12) << "the shop's 7 and 5, not the saved 3 and 5";
        } else {
            EXPECT_EQ(g.ammoCount["FragGrenade"], grenadeCount);
        }
        // Closed again so that the next row has to open the popup itself.
        crates->popup->Object().SetActive(false);
    }
    // The rewards are kept.
    Restart();
    EXPECT_EQ(crates->Data().Cash(), 400);
    EXPECT_EQ(crates->Data().Gold(), 80);
}

TEST_F(CratePanel, TheWeaponPrizeRentsASpecialWeaponForADayAndOffersToEquipIt) {
    foundation::GameData& g = crates->Data();
    const std::vector<std::string>& specials = crates->phone.owner->specialGunName;
    // Two of the three are rented already: the prize is the third.
    g.Unlockgun.Add(specials[0], true);
    g.RentgunsList.Add(specials[0], true);
    g.Unlockgun.Add(specials[1], true);
    g.RentgunsList.Add(specials[1], true);
    // A weapon's expiry is compared in UTC, while the crates' lock times below are compared in
    // local time.
    const engine::DateTime before = frontend::InternetTime::CurrentUtcTime();
    crates->panel->FreeCrateGift(6);
    // The draw is random, so the test accepts both outcomes: the one free weapon, rented for 1440
    // minutes or 24 hours, or a prize from another row.
    if (g.RentgunsList.Contains(specials[2])) {
        const auto expiry = TimerConnection::UnlockTimeOf(specials[2]);
        ASSERT_TRUE(expiry);
        EXPECT_EQ(*expiry - before, engine::TimeSpan::FromMinutes(1440));
        EXPECT_EQ(crates->popup->giftGunName, specials[2]);
        EXPECT_TRUE(crates->popup->popupImages[1]->Object().ActiveSelf()) << "the equip button";
        EXPECT_FALSE(crates->popup->popupImages[0]->Object().ActiveSelf());
    } else {
        // A draw of a rented one goes back to the whole table.
        EXPECT_TRUE(crates->popup->popupImages[0]->Object().ActiveSelf());
    }
    EXPECT_TRUE(crates->popup->Object().ActiveSelf()) << "every draw shows a prize";
}

TEST_F(CratePanel, TheFreeCratePaysOnceLocksForTwelveHoursAndSurvivesARestart) {
    crates->Open();
    const engine::DateTime claimed = crates->LocalNow();
    crates->panel->OnFreeCrateClaimButton();
    crates->panel->OnFreeCrateClaimButton();  // the second press of a double tap
    EXPECT_EQ(crates->freeClaims, 1);
    foundation::GameData& g = crates->Data();
    EXPECT_FALSE(g.playerProfile.haveFreeCrate);
    EXPECT_EQ(g.LastClaimCrateDateTime - claimed, engine::TimeSpan::FromHours(12));
    EXPECT_FALSE(crates->ClaimShown(kFree)) << "no claim while it is locked";
    EXPECT_FALSE(crates->panel->CrateButtons[kFree]->interactable);
    EXPECT_EQ(crates->popup->openCrateColor, "Green");
    crates->Run(0.5f);
    // Claimed and first shown within one frame of the clock: at most a second of it has passed.
    const std::string first = crates->freeTimer->freeCrateTimerText->text;
    EXPECT_TRUE(first == "12 : 00 : 00 " || first == "11 : 59 : 59 ") << first;
    // Kept as a value, because g refers to data that Restart destroys.
    const engine::DateTime end = g.LastClaimCrateDateTime;

    // Closed straight after the claim: nothing is lost and nothing is paid again.
    Restart();
    EXPECT_FALSE(crates->Data().playerProfile.haveFreeCrate);
    EXPECT_EQ(crates->Data().LastClaimCrateDateTime, end);
    crates->Open();
    EXPECT_TRUE(crates->Selected(kAd)) << "the ad crate while the free one counts down";
    crates->Run(2);
    EXPECT_EQ(crates->freeTimer->freeCrateTimerText->text.substr(0, 7), "11 : 59");
    // The counter is new since the restart, so zero means that the saved lock refused this press.
    crates->panel->OnFreeCrateClaimButton();
    EXPECT_EQ(crates->freeClaims, 0);

    // The twelve hours pass while the game is closed.
    Restart();
    crates->Skip(12 * 3600 + 10);  // and the seconds the first run played
    // Passing time alone does not change the saved flag. The countdown on the selector does, once
    // Open lets it run.
    EXPECT_FALSE(crates->Data().playerProfile.haveFreeCrate) << "ready once the selector shows";
    crates->Open();
    crates->Run(0.5f);
    EXPECT_TRUE(crates->Data().playerProfile.haveFreeCrate);
    EXPECT_TRUE(crates->Data().LastClaimCrateDateTime.IsEmpty());
    EXPECT_EQ(crates->freeTimer->freeCrateTimerText->text, "Ready!");
    EXPECT_TRUE(crates->panel->CrateButtons[kFree]->interactable);
    Restart();
    EXPECT_TRUE(crates->Data().playerProfile.haveFreeCrate) << "the unlock is saved";
}

TEST_F(CratePanel, TheFreeCrateUnlocksOnTimeWhileTheMenuRuns) {
    crates->Open();
    // The notice carries its due time as UTC ticks, so the claim time is read in the same unit.
    const std::int64_t claimed = engine::Device::Current().Time().UtcTicks();
    crates->panel->OnFreeCrateClaimButton();
    // Looks the notice up afresh at each call and returns an empty optional when none is pending,
    // so it serves both for its arrival and for its removal.
    auto readyNotice = [] {
        std::optional<services::PendingNotice> found;
        for (const services::PendingNotice& n : services::NoticeService::Pending())
            if (n.id == static_cast<int>(services::TypedNotification::CrateUnlock)) found = n;
        return found;
    };
    const auto notice = readyNotice();
    ASSERT_TRUE(notice) << "the player hears when the crate is ready";
    EXPECT_EQ(notice->dueUtcTicks - claimed, engine::TimeSpan::FromHours(12).Ticks());
    // 5 s before the end, less 2 s of frames, leaves about 3 s. The eleven characters compared
    // stop before the last digit of the seconds; 5 s more then lead some 2 s past the end.
    crates->Skip(12 * 3600 - 5);
    crates->Run(2);
    EXPECT_FALSE(crates->Data().playerProfile.haveFreeCrate);
    EXPECT_EQ(crates->freeTimer->freeCrateTimerText->text.substr(0, 11), "00 : 00 : 0");
    crates->Run(5);
    EXPECT_TRUE(crates->Data().playerProfile.haveFreeCrate);
    EXPECT_TRUE(crates->ClaimShown(kFree)) << "the free crate is still selected";
    EXPECT_FALSE(readyNotice()) << "the notice goes with the lock";
}

TEST_F(CratePanel, TheRentCrateChargesOnceRentsAWeaponAndCoolsDownForTenMinutes) {
    foundation::GameData& g = crates->Data();
    g.SetCash(4000);
    // Set apart from the cooldown on purpose of the checks: 3 minutes must turn up in the weapon's
    // expiry and 10 in the crate's lock, so neither can stand in for the other.
    crates->phone.owner->rentCrateTimeInMinute = 3;  // the rental; the cooldown stays 10 minutes
    crates->Open();
    crates->panel->CrateButtonSelect(*crates->panel->CrateButtons[kRent]);
    const engine::DateTime pressed = crates->LocalNow();
    const engine::DateTime pressedUtc = frontend::InternetTime::CurrentUtcTime();
    crates->panel->OnPressedClaimButton(kRent);
    crates->panel->OnPressedClaimButton(kRent);
    EXPECT_EQ(g.Cash(), 0) << "the price exactly is enough, and it is paid once";
    EXPECT_EQ(crates->rentClaims, 1);
    const std::vector<std::string> held = crates->RentableHeld();
    // An assertion rather than an expectation, because held[0] is read next and an empty list
    // would make that invalid.
    ASSERT_EQ(held.size(), 1u);
    const auto expiry = TimerConnection::UnlockTimeOf(held[0]);
    ASSERT_TRUE(expiry);
    EXPECT_EQ(*expiry - pressedUtc, engine::TimeSpan::FromMinutes(3));
    // The cooldown is saved in local time and the weapon's expiry in UTC, hence the two readings
    // taken before the press.
    EXPECT_EQ(RentCrateTimer::SavedEnd() - pressed, engine::TimeSpan::FromMinutes(10));
    EXPECT_EQ(crates->popup->openCrateColor, "Yellow");
    EXPECT_EQ(crates->popup->giftGunName, held[0]);
    EXPECT_FALSE(crates->ClaimShown(kRent)) << "no claim during the cooldown";
    EXPECT_FALSE(crates->rentTimer->moneyObject->ActiveSelf());
    EXPECT_TRUE(crates->rentTimer->TimerObject->ActiveSelf());

    // Quitting straight away keeps the spent cash, the weapon and the cooldown.
    Restart();
    EXPECT_EQ(crates->Data().Cash(), 0);
    EXPECT_EQ(crates->RentableHeld(), held);
    EXPECT_TRUE(TimerConnection::UnlockTimeOf(held[0]));
    EXPECT_TRUE(RentCrateTimer::Locked());
    // 8000 would pay for two rentals, so only the cooldown can refuse this press.
    crates->Data().SetCash(8000);
    crates->panel->OnPressedClaimButton(kRent);
    EXPECT_EQ(crates->Data().Cash(), 8000) << "still cooling down";

    crates->Open();
    crates->panel->CrateButtonSelect(*crates->panel->CrateButtons[kRent]);
    // About 542 of the 600 s are over after the next Run, so less than a minute shows as "00 : 00"
    // and the crate stays locked. Another 60 s and 2.5 s make about 605 s, past the end.
    crates->Skip(9 * 60);
    crates->Run(2);
    EXPECT_FALSE(crates->ClaimShown(kRent));
    EXPECT_EQ(crates->rentTimer->rentCrateTimerText->text.substr(0, 7), "00 : 00");
    crates->Skip(60);
    crates->Run(2.5f);
    EXPECT_FALSE(RentCrateTimer::Locked());
    EXPECT_TRUE(RentCrateTimer::SavedEnd().IsEmpty());
    // The idle text has no spaces, unlike a running countdown such as "00 : 00 : 03 ".
    EXPECT_EQ(crates->rentTimer->rentCrateTimerText->text, "00:00:00");
    EXPECT_TRUE(crates->rentTimer->moneyObject->ActiveSelf());
    EXPECT_TRUE(crates->panel->CrateButtons[kRent]->interactable);
    EXPECT_TRUE(crates->ClaimShown(kRent));
}

TEST_F(CratePanel, TheRentCooldownEndsWhileTheGameIsClosed) {
    // Enough for exactly two rentals at 4000, one on each side of the restart.
    crates->Data().SetCash(8000);
    crates->panel->OnPressedClaimButton(kRent);
    ASSERT_TRUE(RentCrateTimer::Locked());
    Restart();
    crates->Skip(10 * 60 + 1);
    // Locked goes by the time and not by whether an end is stored: the old end is still saved here
    // and is cleared only once the panel runs.
    EXPECT_FALSE(RentCrateTimer::Locked()) << "open to a claim before the panel shows";
    crates->Open();
    crates->panel->CrateButtonSelect(*crates->panel->CrateButtons[kRent]);
    EXPECT_TRUE(RentCrateTimer::SavedEnd().IsEmpty()) << "the ended cooldown is cleared at its first step";
    EXPECT_TRUE(crates->ClaimShown(kRent));
    EXPECT_TRUE(crates->rentTimer->moneyObject->ActiveSelf());
    crates->panel->OnPressedClaimButton(kRent);
    EXPECT_EQ(crates->Data().Cash(), 0) << "the second rental is paid";
    // Two different names are held, so the second rental must not hand out the weapon already
    // rented.
    EXPECT_EQ(crates->RentableHeld().size(), 2u);
}

TEST_F(CratePanel, ARentCrateWithoutTheCashChangesNothingAndCompletesNoTask) {
    foundation::GameData& g = crates->Data();
    // One below the price. The press may open the cash popup, but cash, weapons, cooldown and
    // claim event must all stay untouched.
    g.SetCash(3999);
    crates->Open();
    crates->panel->OnPressedClaimButton(kRent);
    EXPECT_TRUE(crates->hub->notEnoughCashPopup->Object().ActiveSelf());
    EXPECT_EQ(g.Cash(), 3999);
    EXPECT_TRUE(crates->RentableHeld().empty());
    EXPECT_FALSE(RentCrateTimer::Locked());
    EXPECT_EQ(crates->rentClaims, 0);
    EXPECT_FALSE(crates->popup->Object().ActiveSelf());
}

TEST_F(CratePanel, WithTheWholeRentListHeldTheRentCrateOffersAndChargesNothing) {
    foundation::GameData& g = crates->Data();
    // The names go only into Unlockgun, not into RentgunsList, so a weapon held in any way counts
    // as taken. The cash would be enough, which leaves the full list as the sole reason to refuse.
    for (const std::string& name : crates->phone.owner->rentableGunsFromCrate) g.Unlockgun.Add(name, true);
    g.SetCash(5000);
    crates->Open();
    crates->panel->CrateButtonSelect(*crates->panel->CrateButtons[kRent]);
    EXPECT_TRUE(crates->Selected(kRent));
    EXPECT_FALSE(crates->ClaimShown(kRent));
    crates->panel->OnPressedClaimButton(kRent);  // from a mission row
    EXPECT_EQ(g.Cash(), 5000);
    EXPECT_FALSE(RentCrateTimer::Locked());
    EXPECT_EQ(crates->rentClaims, 0);
}

TEST_F(CratePanel, TheFreeCrateDrawsEachRowOfTheTableAboutOnceInSix) {
    foundation::GameData& g = crates->Data();
    const std::vector<std::string>& specials = crates->phone.owner->specialGunName;
    const std::vector<std::string> messages = {"5 Med-kits", "400 Cash", "80 Gold", "5 Remoter", "5 Grenade"};
    constexpr int kDraws = 180;
    int counts[6] = {};
    for (int i = 0; i < kDraws; ++i) {
        // No special weapon is held, so a first draw of the weapon row is never drawn again.
        for (const std::string& name : specials) {
            g.Unlockgun.Remove(name);
            g.RentgunsList.Remove(name);
        }
        // Both outputs are emptied before the draw, so a text or weapon name left by the previous
        // one cannot be counted again.
        crates->popup->giftGunName.clear();
        crates->popup->textMessage->text.clear();
        // Called directly and with the panel closed, this is expected to pay at every call, which
        // allows 180 draws in a row without waiting out a lock.
        crates->panel->OnPressedClaimButton(kFree);
        const auto row = std::find(messages.begin(), messages.end(), crates->popup->textMessage->text);
        // The five plain prizes are told by their message. Anything else must name a special
        // weapon and counts as row 6, at index 5.
        if (row != messages.end()) {
            ++counts[row - messages.begin()];
        } else {
            ASSERT_NE(std::find(specials.begin(), specials.end(), crates->popup->giftGunName), specials.end())
                << crates->popup->textMessage->text;
            ++counts[5];
        }
    }
    EXPECT_EQ(crates->freeClaims, kDraws);
    // 30 expected for each; 10 lies four deviations below.
    for (int row = 0; row < 6; ++row) EXPECT_GE(counts[row], 10) << "row " << row + 1;
}

TEST_F(CratePanel, TheAdCratePaysAfterTheVideoOrItsRetryAndCompletesNoTask) {
    foundation::GameData& g = crates->Data();
    // The hub must know this popup before the first press, since with no ads to play the panel
    // answers by opening it.
    auto& noVideoObject = engine::SceneObject::Create("NoVideo");
    noVideoObject.SetActive(false);
    auto& noVideo = noVideoObject.AddComponent<frontend::VideoNotAvailablePopup>();
    crates->hub->videoNotAvailablePopup = &noVideo;
    crates->Open();
    auto shownPrize = [&] { return crates->popup->Object().ActiveSelf() && crates->popup->openCrateColor == "Blue"; };

    // No advertising at all: the popup with its retry, and nothing until a video completes.
    crates->panel->OnPressedClaimButton(kAd);
    EXPECT_TRUE(noVideoObject.ActiveSelf());
    EXPECT_FALSE(crates->popup->Object().ActiveSelf());
    ASSERT_TRUE(noVideo.methodRetrySucess);
    // Calling the stored callback stands for a completed retry. It must both pay the prize and
    // close the popup that offered it.
    noVideo.methodRetrySucess();  // the retried video was watched
    EXPECT_TRUE(shownPrize());
    EXPECT_FALSE(noVideoObject.ActiveSelf());
    crates->popup->Object().SetActive(false);

    // A video that plays to its end.
    auto& ads = engine::SceneObject::Create("Ads").AddComponent<services::HeyzapAdManager>();
    services::HeyzapAdManager::Instance = &ads;
    // A few frames let the new ad manager start before the panel asks it for a video.
    crates->Run(0.1f);
    // The colour is still "Blue" from the retry; emptied here, it can match again only through a
    // new prize.
    crates->popup->openCrateColor.clear();
    crates->panel->OnPressedClaimButton(kAd);
    EXPECT_FALSE(crates->popup->Object().ActiveSelf()) << "nothing while the video plays";
    // Long enough for the video to finish, so the prize must have come by then.
    crates->Run(8);
    EXPECT_TRUE(shownPrize());
    // Neither claimed event may fire for the ad crate, since the tasks would count it as one of
    // the other two.
    EXPECT_EQ(crates->freeClaims + crates->rentClaims, 0);
    EXPECT_TRUE(g.playerProfile.haveFreeCrate) << "the free crate is untouched";

    // Both prizes are kept.
    const int cash = g.Cash(), gold = g.Gold(), medKits = g.MedKit();
    const std::vector<std::string> rented = g.RentgunsList.customList;
    Restart();
    EXPECT_EQ(crates->Data().Cash(), cash);
    EXPECT_EQ(crates->Data().Gold(), gold);
    EXPECT_EQ(crates->Data().MedKit(), medKits);
    EXPECT_EQ(crates->Data().RentgunsList.customList, rented);
}

TEST(CrateCountdown, ShowsHoursMinutesAndSecondsBeyondWholeDays) {
    struct Case {
        engine::TimeSpan left;
        const char* shown;
    };
    // Whole days drop out, so 24 hours read as zero and 25 hours as 01. Fractions are cut off, not
    // rounded: 25 h 3 min 4.9 s gives "01 : 03 : 04 ". The trailing space is part of the text.
    const Case cases[] = {
        {engine::TimeSpan::FromSeconds(12 * 3600 - 1), "11 : 59 : 59 "},
        {engine::TimeSpan::FromHours(24), "00 : 00 : 00 "},
        {engine::TimeSpan::FromSeconds(25 * 3600 + 3 * 60 + 4.9), "01 : 03 : 04 "},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCountdown(c.left), c.shown);
}

}  // namespace crates_test
