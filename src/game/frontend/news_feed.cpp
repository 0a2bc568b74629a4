/*
 * Builds the news feed's list of offers, runs its slides and carries a chosen weapon over to the
 * weapon screen. Enabling the panel loads its atlas and then checks ten offer cases in order
 * against the progress record, adding rows for those that apply; many press actions change the
 * record and rebuild the list. Weapon rows go through goToDirectGunSelect to
 * MainMenuRecommendItem, which swaps the feed for the weapon screen and selects the gun after a
 * delay. The slides fill themselves separately from a remotely configured text split at bars.
 */
#include "game/frontend/news_feed.h"

#include <algorithm>

#include "engine/kit/ui_theme.h"
#include "engine/system/system_links.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/crates.h"
#include "game/economy/player_customization.h"
#include "game/economy/weapon_shop.h"
#include "game/economy/propack_timer.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/game_links.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/services/analytics.h"
#include "game/services/my_fb.h"
#include "game/services/update_checker.h"

namespace frontend {

engine::Static<engine::Ref<MainMenuRecommendItem>> MainMenuRecommendItem::Instance;

namespace {

// Loading and removing the atlas both use this path, so the two calls name the same atlas.
constexpr const char* kFeedAtlas = "GUI/NewsFeed";

std::string Term(std::string_view term) { return engine::Device::Current().Texts().Get(term); }

MainMenuManager* Hub() { return MainMenuManager::Instance.Get().Get(); }
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

/// Removes the names of `drop` (each list in turn) and repeats, keeping the first of each name.
void RemoveNames(std::vector<std::string>& names, std::initializer_list<const std::vector<std::string>*> drop) {
    // The order of the survivors is kept, which matters because callers take names from the front
    // or the back. With names A, B, A, C and a drop list holding C, the result is A, B.
    std::vector<std::string> kept;
    for (auto& n : names) {
        bool gone = Holds(kept, n);
        for (auto* list : drop) gone = gone || Holds(*list, n);
        if (!gone) kept.push_back(n);
    }
    names = std::move(kept);
}

/// The glyph that stands for an offer's picture.
char32_t OfferGlyph(const std::string& spriteName) {
    namespace Icon = engine::kit::Icon;
    if (spriteName == "Facebook") return Icon::Friends;
    if (spriteName == "ProPack") return Icon::Shield;
    if (spriteName == "XP") return Icon::Star;
    if (spriteName == "GunUnlock") return Icon::Lock;
    if (spriteName == "GunUpgrade") return Icon::Plus;
    if (spriteName == "FreeCrate" || spriteName == "AdsCrate") return Icon::Crate;
    if (spriteName == "Granade") return Icon::Crosshairs;
    if (spriteName == "Medkit") return Icon::Heart;
    if (spriteName == "GunRent") return Icon::Cart;
    // An unlisted name falls back to this glyph, so a new offer still shows a symbol when the
    // atlas has no sprite for it.
    return Icon::Information;
}

void ShowDashboard() {
    if (auto* hub = Hub()) {
        hub->EnableInUi();
        if (hub->mainMenuHeading) hub->mainMenuHeading->Object().SetActive(true);
    }
}

}  // namespace

// --- the panel ------------------------------------------------------------------------------------

void NewsFeedPanel::OnEnable() {
    services::Analytics::LogScreenView("NewsFeed");
    // The atlas has to be in place before onRefreshConditions below, because each row decides
    // between sprite and glyph while it is being built.
    if (auto* atlases = foundation::AtlasManager::Instance.Get().Get())
        newsFeedAtlas = atlases->LoadAtlasAtPath(kFeedAtlas);
    // Both limits start at 2 for every opening, since the unlock and rent cases lower them to the
    // number of guns found and a refresh does not raise them again.
    rentGuns = 2;
    _sliderNo = 0;
    unlockGuns = 2;
    SlideMovement(0);
    onRefreshConditions();
}

void NewsFeedPanel::OnDisable() {
    // The atlas is given back only if this opening got one, so loads and removals stay paired.
    if (newsFeedAtlas)
        if (auto* atlases = foundation::AtlasManager::Instance.Get().Get()) atlases->RemoveAtlas(kFeedAtlas);
    newsFeedAtlas = nullptr;
    // Row actions that look up a gun by position check these lists' sizes, so a press that arrives
    // after the clearing does nothing.
    unlockGun.clear();
    rentGun.clear();
    upgradeGun.clear();
}

void NewsFeedPanel::OnEnableUI() { Object().SetActive(true); }

void NewsFeedPanel::OnDisableUI() {
    Object().SetActive(false);
    if (!content) return;
    auto& rows = content->GetTransform();
    // Stepping forward by index needs the child count to hold steady while the rows are being
    // destroyed.
    for (int i = 0; i < rows.ChildCount(); ++i) engine::Destroy(rows.GetChild(i).Object());
}

void NewsFeedPanel::onRefreshConditions() {
    // Rows go first, so a refresh replaces the list instead of adding to it. A row's own press
    // action can call this, which means the row is destroyed while its handler is still running.
    if (content) {
        auto& rows = content->GetTransform();
        for (int i = 0; i < rows.ChildCount(); ++i) engine::Destroy(rows.GetChild(i).Object());
    }
    // The member carries the case number into CheckAllConditions. Rows are appended, so the case
    // order is also the order on the screen.
    for (_notification = 0; _notification <= 9; ++_notification) CheckAllConditions();
}

void NewsFeedPanel::CheckAllConditions() {
    // Without a progress record no case adds a row, and the feed's list stays empty.
    auto* owner = Owner();
    if (!owner) return;
    auto& data = owner->Gamedata();
    auto* hub = Hub();
    switch (_notification) {
        case 0:
            // Without the social-network object there is no login to run: the row would leave the
            // loading screen up for good.
            if (services::MyFB::IsLoggedIn() || !services::MyFB::Instance.Get().Get()) return;
            NotificationInstantiat(
                Term("Not1"), Term("Not2"),
                [this] {
                    services::Analytics::LogFeedItemClick("FBConnect");
                    // The connect row starts the multiplayer action without a region, then closes
                    // the feed and brings the dashboard back beneath whatever that action shows.
                    if (auto* h = Hub()) h->OnMultiplayerButtonPressAction(MainMenuManager::kRegionNone);
                    OnDisableUI();
                    ShowDashboard();
                },
                "Facebook", false, false, true);
            return;
        case 1:
            // An active pack and one owned but not yet started both suppress the offer.
            if (data.playerProfile.hasProPackActivated || data.playerProfile.hasPropackOwned) return;
            NotificationInstantiat(
                Term("Not3"), Term("Not4"),
                [this] {
                    services::Analytics::LogFeedItemClick("ActivatePropack");
                    if (auto* h = Hub(); h && h->propackTimer) h->propackTimer->OnProPackActivated();
                    onRefreshConditions();
                },
                "ProPack", true, false, false);
            return;
        case 2:
            if (data.playerProfile.hasXp150BoostActivated || data.XpBoosterOwned() != 0) return;
            NotificationInstantiat(
                Term("Not5"), Term("Not6"),
                [this] {
                    services::Analytics::LogFeedItemClick("ActivateXPBooster");
                    if (auto* h = Hub(); h && h->xpandBonusTimer) h->xpandBonusTimer->onActivatedButtonClicked();
                    onRefreshConditions();
                    // The second refresh belongs to this opening: it ends when the panel closes,
                    // before the rows' atlas is released.
                    foundation::BehaviourExtension::InvokeActionCancelOnDisable(
                        *this, [this] { onRefreshConditions(); }, 0.75f);
                },
                "XP", true, false, false);
            return;
        case 3: {
            // The search refills unlockGun from the current record, so a gun bought since the last
            // refresh drops out.
            FindUnlockableItem();
            int n = static_cast<int>(unlockGun.size());
            if (n == 0) return;
            // At most two rows: with five guns found the limit stays 2, with one it becomes 1.
            if (n < unlockGuns) unlockGuns = n;
            // Names are read from the back of the list: with five guns, rows 0 and 1 show entries
            // 4 and 3.
            for (int i = 0; i < unlockGuns; ++i) {
                NotificationInstantiat(
                    Term("Unlock") + " " + unlockGun[n - 1 - i], Term("Not7"),
                    [this, i] {
                        services::Analytics::LogFeedItemClick("UnlockGun");
                        // The row remembers its distance from the end, not the name, and works out
                        // the entry when pressed. The list may have been cleared by then, which
                        // makes the result negative, hence the range check.
                        int at = static_cast<int>(unlockGun.size()) - 1 - i;
                        if (at >= 0 && at < static_cast<int>(unlockGun.size())) goToDirectGunSelect(unlockGun[at]);
                    },
                    "GunUnlock", false, true, false);
            }
            return;
        }
        case 4:
            // FindUpgradeItem writes upgradeGun only on success, so an empty string means the
            // search goes on: first the equipped primary, then the equipped secondary, then the
            // unlocked guns.
            FindUpgradeItem(data.equipedPrimaryGunName);
            if (upgradeGun.empty()) FindUpgradeItem(data.equipedSecondaryGunName);
            if (upgradeGun.empty()) {
                auto held = data.Unlockgun.customList;
                // Runs from the last name in the unlocked list to the first and stops at the first
                // gun that can be upgraded.
                for (auto it = held.rbegin(); it != held.rend() && upgradeGun.empty(); ++it) FindUpgradeItem(*it);
            }
            if (upgradeGun.empty()) return;
            NotificationInstantiat(
                Term("Upgrade") + " " + upgradeGun, Term("Not8"),
                [this] {
                    services::Analytics::LogFeedItemClick("UpgradeGun");
                    goToDirectGunSelect(upgradeGun);
                },
                "GunUpgrade", false, true, false);
            return;
        case 5:
            if (!data.playerProfile.haveFreeCrate) return;
            NotificationInstantiat(
                Term("Not9"), Term("Not10"),
                [this] {
                    services::Analytics::LogFeedItemClick("FreeCrateClaim");
                    if (auto* h = Hub(); h && h->cratePanelScript) {
                        h->cratePanelScript->OnPressedClaimButton(1);
                        if (auto* timer = h->cratePanelScript->FreeCrateTimer()) timer->ClaimCreate();
                    }
                    // The refresh comes after the claim so that the haveFreeCrate check above sees
                    // the state the claim left behind.
                    onRefreshConditions();
                },
                "FreeCrate", false, true, false);
            return;
        case 6: {
            // A missing hub or a missing grenade record counts as no grenades, so the offer can
            // still appear.
            int grenades = 0;
            if (hub) {
                if (economy::GunWeaponUpgrader* frag = hub->weaponUpgraderDictionary->Get("FragGrenade"))
                    grenades = frag->ammo;
            }
            // The purchase below takes five times 10 cash, so 50 must be there. With 4 grenades
            // and 120 cash the row shows, and pressing it leaves 70.
            if (grenades > 4 || data.Cash() < 50) return;
            NotificationInstantiat(
                Term("Not11"), Term("Not12"),
                [this] {
                    services::Analytics::LogFeedItemClick("GrenadeBuy");
                    auto* o = Owner();
                    // Each grenade is paid for, saved and reported to the hub separately. The
                    // owner is read once before the loop, while the hub is looked up again in each
                    // round.
                    for (int i = 0; o && i < 5; ++i) {
                        o->Gamedata().SetCash(o->Gamedata().Cash() - 10);
                        o->SaveDataProcess(false);
                        if (auto* h = Hub()) h->OnWeaponAmmoPurchased("FragGrenade", 1);
                    }
                    onRefreshConditions();
                },
                "Granade", false, true, false);
            return;
        }
        case 7:
            if (data.MedKit() > 4 || data.Cash() < 50) return;
            NotificationInstantiat(
                Term("Not13"), Term("Not14"),
                [this] {
                    services::Analytics::LogFeedItemClick("MedkitBuy");
                    if (auto* o = Owner()) {
                        o->Gamedata().SetCash(o->Gamedata().Cash() - 10);
                        o->Gamedata().SetMedKit(o->Gamedata().MedKit() + 5);
                        o->SaveDataProcess(false);
                    }
                    onRefreshConditions();
                },
                "Medkit", false, true, false);
            return;
        case 8: {
            FindRentItem();
            int n = static_cast<int>(rentGun.size());
            if (n == 0) return;
            // Works like the unlock limit above, but these rows take their names from the front of
            // the list.
            if (n < rentGuns) rentGuns = n;
            for (int i = 0; i < rentGuns; ++i) {
                NotificationInstantiat(
                    Term("Rent") + " " + rentGun[i], Term("Not15"),
                    [this, i] {
                        services::Analytics::LogFeedItemClick("RentGun");
                        // The name is looked up by position when pressed; if the list was cleared
                        // meanwhile, the press does nothing beyond the analytics entry.
                        if (i < static_cast<int>(rentGun.size())) goToDirectGunSelect(rentGun[i]);
                    },
                    "GunRent", false, true, false);
            }
            return;
        }
        case 9:
            // This offer has no condition of its own, so it closes the list whenever a progress
            // record is there.
            NotificationInstantiat(
                Term("Not16"), Term("Not17"),
                [this] {
                    services::Analytics::LogFeedItemClick("AdCrateClaim");
                    if (auto* h = Hub(); h && h->cratePanelScript) h->cratePanelScript->OnPressedClaimButton(2);
                    onRefreshConditions();
                },
                "AdsCrate", true, false, false);
            return;
        default:
            return;
    }
}

void NewsFeedPanel::NotificationInstantiat(const std::string& heading, const std::string& description,
                                           std::function<void()> pressAction, const std::string& spriteName,
                                           bool watchIcon, bool goIcon, bool loginIcon) {
    if (!notificationPrefab || !content) return;
    auto& copy = engine::Instantiate(notificationPrefab->Object(), &content->GetTransform(), false);
    // Makes the copy visible whatever active state the prefab itself was left in.
    copy.SetActive(true);
    // Appending each row as the last child keeps the list in case order even while rows being
    // replaced are still attached.
    copy.GetTransform().SetAsLastSibling();
    auto* row = copy.GetComponent<NotificationPrefab>();
    if (!row) return;
    if (row->headingText) row->headingText->text = heading;
    if (row->descriptionText) row->descriptionText->text = description;
    // The panel is passed along with the action as the listener's owner; the actions themselves
    // capture this panel.
    if (row->clickBtn) row->clickBtn->onClick.Add(this, std::move(pressAction));
    if (row->watchIcon) row->watchIcon->Object().SetActive(watchIcon);
    if (row->goIcon) row->goIcon->Object().SetActive(goIcon);
    if (row->loginIcon) row->loginIcon->Object().SetActive(loginIcon);
    // False when the atlas did not load or has no sprite of that name. The glyph then takes the
    // picture's place, so exactly one of the two is meant to show.
    bool drawn = newsFeedAtlas && newsFeedAtlas->GetSprite(spriteName);
    if (row->notificationIcon && drawn) newsFeedAtlas->AssignSprite(*row->notificationIcon, spriteName);
    if (row->iconGlyph) {
        row->iconGlyph->Object().SetActive(!drawn);
        row->iconGlyph->text = engine::kit::IconText(OfferGlyph(spriteName));
    }
}

void NewsFeedPanel::FindUnlockableItem() {
    auto* owner = Owner();
    if (!owner) return;
    auto& data = owner->Gamedata();
    auto& catalogue = foundation::WeaponUpgradeDataHolder::Instance();
    // Starts from nothing on each call, unlike FindRentItem, which adds to the list it already
    // has.
    unlockGun.clear();
    for (auto& n : catalogue.GetWeaponsDownAtLevel(data.Level()))
        if (!Holds(unlockGun, n)) unlockGun.push_back(n);
    // Guns that are unlocked, rented or listed as special are not offered for unlocking.
    if (!unlockGun.empty())
        RemoveNames(unlockGun, {&data.Unlockgun.customList, &data.RentgunsList.customList, &owner->specialGunName});
    // The loop walks a copy because it erases from unlockGun as it goes.
    auto copy = unlockGun;
    for (auto& n : copy) {
        auto* weapon = catalogue.GetWeaponUpgradeDataOf(n);
        weaponCategory = weapon ? weapon->weaponCategory : foundation::WeaponCategory::None;
        // A name without catalogue data has the category None, so the test is settled before the
        // price is read through the null pointer. A price equal to the player's cash still passes.
        if (weaponCategory == foundation::WeaponCategory::None ||
            weaponCategory == foundation::WeaponCategory::Explosive || !weapon ||
            weapon->weaponUnlockParameters.price > data.Cash())
            std::erase(unlockGun, n);
    }
}

void NewsFeedPanel::FindUpgradeItem(const std::string& weaponName) {
    auto* owner = Owner();
    auto* hub = Hub();
    if (!owner || !hub) return;
    auto& data = owner->Gamedata();
    // A rented gun is not offered for an upgrade.
    if (data.RentgunsList.Contains(weaponName)) return;
    auto it = hub->weaponUpgraderDictionary->find(weaponName);
    if (it == hub->weaponUpgraderDictionary->end() || !it->second) return;
    weaponUpgrader = it->second;
    // The upgrader's stored state is loaded before its level is read, so the check below does not
    // work on an outdated level.
    weaponUpgrader->LoadData();
    // The step test comes first because it makes sure that a next step exists before its price is
    // asked for. With 5 steps, level 3 passes (4 < 5) and level 4, the last, does not. Upgrades
    // are paid in gold, unlike unlocking and renting, which compare with cash.
    if (weaponUpgrader->upgradeLevel + 1 < weaponUpgrader->StepCount() &&
        data.Gold() >= weaponUpgrader->GetNextUpgradeParameters().price)
        upgradeGun = weaponName;
}

void NewsFeedPanel::FindRentItem() {
    auto* owner = Owner();
    if (!owner) return;
    auto& data = owner->Gamedata();
    auto& catalogue = foundation::WeaponUpgradeDataHolder::Instance();
    // Rentals reach two levels past the player's own: at level 5 this gathers levels 0 to 7. The
    // list is not cleared first; names left from an earlier refresh come up twice and RemoveNames
    // below keeps one of each.
    for (int level = 0; level <= data.Level() + 2; ++level)
        for (auto& n : catalogue.GetWeaponsAtLevel(level)) rentGun.push_back(n);
    if (!rentGun.empty())
        RemoveNames(rentGun, {&data.Unlockgun.customList, &owner->specialGunName, &data.RentgunsList.customList});
    // As with the unlockable guns, a copy is walked because entries are erased, and here the rent
    // price has to be within the player's cash.
    auto copy = rentGun;
    for (auto& n : copy) {
        auto* weapon = catalogue.GetWeaponUpgradeDataOf(n);
        weaponCategory = weapon ? weapon->weaponCategory : foundation::WeaponCategory::None;
        if (weaponCategory == foundation::WeaponCategory::None ||
            weaponCategory == foundation::WeaponCategory::Explosive || !weapon ||
            weapon->weaponUnlockParameters.rentPrice > data.Cash())
            std::erase(rentGun, n);
    }
}

void NewsFeedPanel::goToDirectGunSelect(const std::string& weaponName) {
    // The name is captured by value because the hand-over can run later, from the loading screen,
    // when the row or the list it came from may have changed.
    auto handOver = [weaponName] {
        if (auto* item = MainMenuRecommendItem::Instance.Get().Get()) item->onNewsFeedItemClicked(weaponName);
    };
    if (auto* screens = StartScreenUIManager::Instance.Get().Get())
        screens->EnableLoadingScreen(true, {}, 0.5f, 0.5f, handOver, 9, "");
    else
        handOver();
}

void NewsFeedPanel::SlideMovement(int slideIndex) {
    for (int i = 0; i < static_cast<int>(slidePanel.size()); ++i) {
        // An unset slide is skipped but still takes up its number.
        if (!slidePanel[i]) continue;
        slidePanel[i]->SetActive(i == slideIndex);
        if (i == slideIndex && selecterSliderImage && i < static_cast<int>(panelSlider.size()) && panelSlider[i]) {
            auto& mark = selecterSliderImage->GetTransform();
            // The mark is hung under the matching tab without keeping its world placement, then
            // its scale and position are reset so that it sits on the tab's origin. A slide
            // without a tab leaves the mark where it was.
            mark.SetParent(&panelSlider[i]->GetTransform(), false);
            mark.SetLocalScale(engine::Vector3::One());
            mark.SetLocalPosition(engine::Vector3::Zero());
        }
    }
    // Stored as given, with no range check; NextSlide and PreviousSlide wrap the number before
    // calling.
    _sliderNo = slideIndex;
}

void NewsFeedPanel::NextSlide() {
    int count = static_cast<int>(slidePanel.size());
    if (count == 0) return;
    // With four slides, 3 is followed by 0, and PreviousSlide goes from 0 back to 3.
    SlideMovement(_sliderNo + 1 >= count ? 0 : _sliderNo + 1);
}

void NewsFeedPanel::PreviousSlide() {
    int count = static_cast<int>(slidePanel.size());
    if (count == 0) return;
    SlideMovement(_sliderNo - 1 < 0 ? count - 1 : _sliderNo - 1);
}

void NewsFeedPanel::BackButton() {
    engine::Ref<NewsFeedPanel> self(this);
    // A feed already gone, handed over to the weapon screen by one of its rows while the fade ran,
    // leaves that screen up: the dashboard would come back beneath it, its exit in place of back.
    auto back = [self] {
        if (!self || !self->Object().ActiveSelf()) return;
        self->OnDisableUI();
        ShowDashboard();
    };
    if (auto* fader = foundation::ScreenFader::Instance.Get().Get())
        fader->StartFadeInOut(0.1f, 0.5f, {}, back);
    else
        back();
}

void NewsFeedPanel::FacebookButtonClicked() {
    services::Analytics::LogFeedItemClick("FacebookPage");
    GameLinks::Open(GameLinks::Facebook);
}

void NewsFeedPanel::InstagramButtonCalled() {
    services::Analytics::LogFeedItemClick("InstagramPage");
    GameLinks::Open(GameLinks::Instagram);
}

void NewsFeedPanel::ForumButtonClicked() {
    services::Analytics::LogFeedItemClick("ForumPage");
    GameLinks::Open(GameLinks::Forum);
}

void NewsFeedPanel::GameWebsiteButtonClicked() {
    services::Analytics::LogFeedItemClick("GameWebsite");
    GameLinks::Open(GameLinks::Website);
}

void NewsFeedPanel::YoutubeChannelButtonClicked() {
    services::Analytics::LogFeedItemClick("YoutubeChannel");
    GameLinks::Open(GameLinks::VideoChannel);
}

void NewsFeedPanel::SupportButtonClicked() {
    services::Analytics::LogFeedItemClick("SupportPage");
    GameLinks::Open(GameLinks::Support);
}

// --- the slides -----------------------------------------------------------------------------------

void NewsScreens::Awake() {
    if (newsScreen >= 1 && newsScreen <= 4) {
        std::string page;
        // Without the remote settings object the page stays empty and the slide keeps the texts it
        // already has.
        if (auto* remote = services::UpdateChecker::Instance.Get().Get()) {
            switch (newsScreen) {
                case 1:
                    page = remote->FeedPage1Links();
                    break;
                case 2:
                    page = remote->FeedPage2Links();
                    break;
                case 3:
                    page = remote->FeedPage3Links();
                    break;
                default:
                    page = remote->FeedPage4Links();
                    break;
            }
        }
        if (!page.empty()) {
            // The old parts go first, so a remote page replaces the whole set even if it has fewer
            // parts.
            newsInfo.clear();
            std::size_t from = 0;
            for (;;) {
                auto bar = page.find('|', from);
                // Empty parts are kept so that later ones hold their positions: "A||C" gives "A",
                // an empty part and "C", and a bar at the end adds one last empty part.
                newsInfo.push_back(page.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
        }
    }
    // Runs for each slide, including those numbered outside 1 to 4, which show the parts already
    // in newsInfo.
    newsScreenSet();
}

void NewsScreens::newsScreenSet() {
    // A shorter page fills what it has; the rest keeps the slide's own texts.
    auto part = [this](std::size_t i) -> const std::string* { return i < newsInfo.size() ? &newsInfo[i] : nullptr; };
    // The parts are, in order, the title, the description, the button text, the button's address
    // and a two-digit switch for logo and icon.
    if (auto* p = part(0); p && titleText) titleText->text = *p;
    if (auto* p = part(1); p && descriptionText) descriptionText->text = *p;
    // Both labels get the same text because the switch below decides which of them is visible.
    if (auto* p = part(2)) {
        if (watchButtonText) watchButtonText->text = *p;
        if (iconLessWatchButtonText) iconLessWatchButtonText->text = *p;
    }
    if (auto* p = part(3)) buttonURL = *p;
    // An address part that is present but empty also lands here and takes the built-in page. The
    // range test keeps the index within 0 to 3.
    if (buttonURL.empty() && newsScreen >= 1 && newsScreen <= 4)
        buttonURL = GameLinks::Address(GameLinks::NewsPages[newsScreen - 1]);
    // A slide left without an address hides its button, so there is no press that leads nowhere.
    if (engine::SceneObject* button = watchButton.Get()) button->SetActive(!buttonURL.empty());
    if (auto* p = part(4)) logoBoolean = *p;
    // With another value the logo, icon and labels keep their present visibility. The test also
    // guarantees the two characters that are read below.
    if (logoBoolean != "00" && logoBoolean != "01" && logoBoolean != "10" && logoBoolean != "11") return;
    // The first digit is the logo, the second the icon: "01" hides the logo, shows the icon with
    // its label and hides the label meant for a button without an icon.
    bool logo = logoBoolean[0] == '1';
    bool icon = logoBoolean[1] == '1';
    if (youtubLogo) youtubLogo->Object().SetActive(logo);
    if (youtubeIcon) youtubeIcon->Object().SetActive(icon);
    if (watchButtonText) watchButtonText->Object().SetActive(icon);
    if (iconLessWatchButtonText) iconLessWatchButtonText->Object().SetActive(!icon);
}

void NewsScreens::OnWatchButtonClick() {
    services::Analytics::LogFeedItemClick("WatchButton");
    // The address comes from remote configuration: only a web page is opened, never a file or
    // another scheme.
    if (!buttonURL.empty())
        engine::SystemLinks::Of(engine::Device::Current()).Open(buttonURL, engine::SystemLinks::Kinds::Web);
}

// --- the recommended weapon ---------------------------------------------------------------------

void MainMenuRecommendItem::Awake() {
    // The first copy keeps the slot; a later one leaves it alone and, unlike GUIManager, does not
    // destroy itself.
    if (!Instance.Get().Get()) Instance = this;
}

std::string MainMenuRecommendItem::SetRecommendedItem(int gunLevel, engine::SceneObject* disableObject, bool repeat) {
    auto* owner = Owner();
    auto& catalogue = foundation::WeaponUpgradeDataHolder::Instance();
    // Overwritten at each level the search visits, so after the call the list belongs to the last
    // level tried.
    currentLevelGun = catalogue.GetWeaponsAtLevel(gunLevel);
    if (owner && !currentLevelGun.empty()) {
        auto& data = owner->Gamedata();
        // Guns the player has unlocked, special ones and both equipped ones are taken out, leaving
        // only guns worth recommending.
        RemoveNames(currentLevelGun, {&data.Unlockgun.customList, &owner->specialGunName});
        std::erase(currentLevelGun, data.equipedPrimaryGunName);
        std::erase(currentLevelGun, data.equipedSecondaryGunName);
    }
    // The limit is inclusive: starting at level 19 with a limit of 21, the search tries 19, 20 and
    // 21 and then gives up.
    int limit = owner ? owner->maxLevelNoForBuyAllGun : 21;
    engine::Ref<engine::SceneObject> hide(disableObject);
    // Giving up also hides the caller's object, so an empty recommendation does not stay on the
    // screen.
    auto giveUp = [&]() -> std::string {
        if (hide) hide->SetActive(false);
        return {};
    };
    if (!currentLevelGun.empty()) {
        // Only the first remaining gun of a level is judged. If it is neither primary nor
        // secondary, the search moves to the next level without looking at the others.
        weaponCategory = catalogue.GetCategoryOfWeapon(currentLevelGun.front());
        if (weaponCategory == foundation::WeaponCategory::Primary ||
            weaponCategory == foundation::WeaponCategory::Secondary)
            return currentLevelGun.front();
        // A single-level search that ends on another category returns nothing but leaves the
        // caller's object visible; one that finds no gun at all hides it.
        if (!repeat) return {};
        if (gunLevel + 1 <= limit) return SetRecommendedItem(gunLevel + 1, disableObject, true);
        return giveUp();
    }
    if (repeat && gunLevel + 1 <= limit) return SetRecommendedItem(gunLevel + 1, disableObject, true);
    return giveUp();
}

void MainMenuRecommendItem::RecommendItems(const std::string& gunName) {
    auto* hub = Hub();
    if (!hub || !hub->gunSelectScript) return;
    auto& catalogue = foundation::WeaponUpgradeDataHolder::Instance();
    // A name missing from the catalogue leaves the weapon screen on its present choice.
    if (!catalogue.GetWeaponUpgradeDataOf(gunName)) return;
    auto& screen = *hub->gunSelectScript;
    auto white = engine::Color::White();
    switch (catalogue.GetCategoryOfWeapon(gunName)) {
        case foundation::WeaponCategory::Secondary:
            // The type key and the tab colours are set before GunSelectButton below, so the screen
            // is already on the gun's category when the gun is chosen.
            screen.weaponTypeKey = "SecondaryWeapon";
            screen.HeaddingButtonManager(white, screen.selectedChatagoryColor, white);
            break;
        case foundation::WeaponCategory::Primary:
            screen.weaponTypeKey = "PrimaryWeapon";
            screen.HeaddingButtonManager(screen.selectedChatagoryColor, white, white);
            break;
        default:
            // Other categories, explosives among them, leave without selecting anything.
            return;
    }
    screen.GunSelectButton(gunName);
}

void MainMenuRecommendItem::onNewsFeedItemClicked(const std::string& gunName) {
    auto* hub = Hub();
    if (hub) {
        // The feed closes first, which destroys its rows and releases its atlas, before the weapon
        // screen comes up.
        if (hub->newsFeedUiPanel) hub->newsFeedUiPanel->OnDisableUI();
        // The feed's back, pressed while this hand-over faded in, may have shown the dashboard
        // again: it steps aside as for the weapon button, and the top bar's back leads home.
        if (hub->Object().ActiveSelf()) hub->DisableInUi();
        hub->OnWeaponCameraMovement();
        if (hub->gunSelectScript) hub->gunSelectScript->Object().SetActive(true);
        if (hub->mainMenuHeading) hub->mainMenuHeading->Object().SetActive(true);
        hub->SetBackButtonPressEvent(
            [] {
                // The hub is looked up when the button is pressed, not captured. Back closes the
                // weapon screen and then enables the dashboard, reversing the steps above.
                if (auto* h = Hub()) {
                    if (h->gunSelectScript) h->gunSelectScript->DisableInUi();
                    h->EnableInUi();
                }
            },
            false);
    }
    // The gun is selected two seconds after the weapon screen was activated, not in the same step.
    // The action captures this, so it must not outlive the object.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this, gunName] { RecommendItems(gunName); }, 2);
    // Passes the same 2 as the selection's delay above; if one is changed, check the other, since
    // the loading screen covers the change of screens.
    if (auto* screens = StartScreenUIManager::Instance.Get().Get()) screens->DisableLodingScreen(2);
}

}  // namespace frontend
