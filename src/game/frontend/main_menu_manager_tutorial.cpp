// The first-run menu tutorial of the hub: the progress reset of stage zero, the repair of stage
// one after a restart, the daily gift hand-over and the chain of overlays that walks a new player
// from the weapon screen to the first mission's match.

#include <algorithm>

#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "engine/storage/preferences.h"
#include "engine/ui/selectable.h"
#include "game/economy/daily_bonus.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/game_mode_manager.h"

namespace frontend {

namespace {

/// Where an overlay goes among the hub's siblings: above the screens it covers.
constexpr int kOverlaySiblingIndex = 13;
/// Seconds after the tutorial match's return before the hidden daily gift reloads.
constexpr float kGiftRefreshDelay = 1.2f;
/// The weapon the tour shows and upgrades, and the gold a restart gives back for undoing that
/// upgrade.
constexpr const char* kTourWeapon = "MK18";
constexpr int kTourUpgradeRefund = 200;
constexpr const char* kLevelUpPopup = "LevelUpgradePopup";
/// The first mission is played as a team deathmatch against bots.
constexpr const char* kFirstMissionMode = "TeamdeathMatch";

engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }

bool TutorialFinished() { return Prefs().GetInt("Tutorial", 0) != 0; }

/// The daily gift panel: the parent of the daily gift.
engine::SceneObject* GiftPanel(const engine::Ref<economy::DailyGiftController>& gift) {
    return gift ? gift->Object().Parent() : nullptr;
}

/// The button `depth` first children below `root` (0 is the root's first child), or null.
engine::Button* OverlayButton(engine::SceneObject& root, int depth) {
    engine::Transform* at = &root.GetTransform();
    for (int i = 0; i <= depth; ++i) {
        if (at->ChildCount() == 0) return nullptr;
        at = &at->GetChild(0);
    }
    return at->Object().GetComponent<engine::Button>();
}

}  // namespace

void MainMenuManager::PlaceTutorialOverlay(const engine::Ref<engine::SceneObject>& overlay, int depth,
                                           std::function<void()> step) {
    if (TutorialFinished() || !overlay) return;
    engine::SceneObject& copy = engine::Instantiate(*overlay, Object().GetTransform().Parent());
    copy.GetTransform().SetLocalScale({1, 1, 1});
    copy.GetTransform().SetSiblingIndex(kOverlaySiblingIndex);
    copy.SetActive(true);
    engine::Button* button = OverlayButton(copy, depth);
    if (!button) return;
    engine::Ref<engine::SceneObject> placed(copy);
    std::erase_if(placedOverlays_, [](const engine::Ref<engine::SceneObject>& each) { return !each; });
    placedOverlays_.push_back(placed);
    button->onClick.Add(this, [placed, step = std::move(step)] {
        step();
        if (placed) engine::Destroy(*placed);
    });
}

void MainMenuManager::EndTutorialTour() {
    Prefs().SetInt("Tutorial", 1);
    for (const engine::Ref<engine::SceneObject>& overlay : placedOverlays_)
        if (overlay) engine::Destroy(*overlay);
    placedOverlays_.clear();
}

void MainMenuManager::TutorialLevelZero() {
    if (Prefs().GetInt("NewTutorial", 0) != 0 || TutorialFinished()) return;
    if (foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get()) {
        foundation::GameData& data = owner->Gamedata();
        data.SetDayCount(0);
        // The daily gift reads its last claim from the progress record when it is shown.
        const engine::DateTime yesterday = engine::DateTime::Now().AddDays(-1);
        data.SetLastGiftDateTime(yesterday);
        if (dailyGiftController) dailyGiftController->LastGiftDateTime = yesterday;
        data.SetCash(0);
        data.SetGold(0);
        data.SetLevel(1);
        data.SetExperience(0);
        owner->SaveDataProcess(false);
    }
    Prefs().SetInt("OldLevel", 1);
    Prefs().SetInt("NewLevel", 1);
    if (popupSequencers) {
        std::vector<std::string>& queued = popupSequencers->popups;
        if (auto found = std::find(queued.begin(), queued.end(), kLevelUpPopup); found != queued.end())
            queued.erase(found);
    }
    if (engine::SceneObject* panel = GiftPanel(dailyGiftController)) panel->SetActive(false);
    engine::Ref<MainMenuManager> self(*this);
    PlaceTutorialOverlay(battleTutorial, 0, [self] {
        if (self) self->OnTutorialBattleClicked();
    });
}

void MainMenuManager::TutorialLevelOne() {
    if (Prefs().GetInt("NewTutorial", 0) != 1 || TutorialFinished()) return;
    economy::GunWeaponUpgrader* upgrader =
        gunSelectScript ? gunSelectScript->gunWeaponUpgraders->Get(kTourWeapon) : nullptr;
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (upgrader && upgrader->upgradeLevel >= 0) {
        upgrader->ReverseGunUpgrade();
        if (owner) {
            foundation::GameData& data = owner->Gamedata();
            data.SetGold(data.Gold() + kTourUpgradeRefund);
            owner->SaveDataProcess(false);
        }
    }
    InstantiateTutorialWeaponScreen();
}

void MainMenuManager::StartTutorialDailyGift() {
    if (TutorialFinished() || Prefs().GetInt("NewTutorial", 0) != 0 || !dailyGiftController) return;
    dailyGiftController->TutorialSetStatus();
    if (engine::SceneObject* panel = GiftPanel(dailyGiftController)) panel->SetActive(true);
    if (dailyGiftController->closeButton) dailyGiftController->closeButton->Object().SetActive(false);
}

void MainMenuManager::TutorialLevelUpgradePopupEnable() {
    if (TutorialFinished()) return;
    engine::Ref<MainMenuManager> self(*this);
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [self] {
            // Showing the panel for a moment runs the daily gift's enable step, which reloads its
            // state; it must not stay over the overlays that follow.
            if (engine::SceneObject* panel = self ? GiftPanel(self->dailyGiftController) : nullptr) {
                panel->SetActive(true);
                panel->SetActive(false);
            }
        },
        kGiftRefreshDelay);
}

void MainMenuManager::InstantiateTutorialWeaponScreen() {
    engine::Ref<MainMenuManager> self(*this);
    PlaceTutorialOverlay(tutorialWeaponButton, 0, [self] {
        if (!self) return;
        self->OnWeaponButtonPressed();
        // The tour upgrades the weapon whose first step is cheap and immediate.
        if (self->gunSelectScript) self->gunSelectScript->GunSelectButton(kTourWeapon);
        self->InstantiateTutorialUpgradeScreen();
    });
}

void MainMenuManager::InstantiateTutorialUpgradeScreen() {
    engine::Ref<MainMenuManager> self(*this);
    PlaceTutorialOverlay(tutorialUpgradeButton, 0, [self] {
        if (!self) return;
        if (self->gunSelectScript) self->gunSelectScript->OnUpgradeButtonPressed();
        self->InstantiateTutorialUpgradeCloseScreen();
    });
}

void MainMenuManager::InstantiateTutorialUpgradeCloseScreen() {
    engine::Ref<MainMenuManager> self(*this);
    PlaceTutorialOverlay(tutorialCloseButton, 1, [self] {
        if (!self) return;
        economy::GunSelectScripts* screen = self->gunSelectScript.Get();
        if (economy::GunUpgradePopup* result = screen ? screen->gunUpgradePopup.Get() : nullptr)
            result->Object().SetActive(false);
        self->InstantiateTutorialBack();
    });
}

void MainMenuManager::InstantiateTutorialBack() {
    engine::Ref<MainMenuManager> self(*this);
    PlaceTutorialOverlay(tutorialBackButton, 0, [self] {
        if (!self) return;
        self->BackButtonPressed();
        self->InstantiateTutorialBattel();
    });
}

void MainMenuManager::InstantiateTutorialBattel() {
    engine::Ref<MainMenuManager> self(*this);
    PlaceTutorialOverlay(battleTutorial, 0, [self] {
        if (!self) return;
        economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get();
        if (missions) missions->LoadCurrentMission();
        self->OnBatteleButtonPressed();
        self->InstantiateTutorialMissionIntro();
        if (self->missionPanelUi && missions && missions->CurrentMissionInPlay())
            self->missionPanelUi->LoadMissionTasks(missions->CurrentMissionInPlay()->missionId);
    });
}

void MainMenuManager::InstantiateTutorialMissionIntro() {
    engine::Ref<MainMenuManager> self(*this);
    PlaceTutorialOverlay(tutorialMissionIntro, 0, [self] {
        if (self) self->InstantiateTutorialMission();
    });
}

void MainMenuManager::InstantiateTutorialMission() {
    engine::Ref<MainMenuManager> self(*this);
    PlaceTutorialOverlay(tutorialMission, 0, [self] {
        if (!self) return;
        Prefs().SetInt("NewTutorial", 2);
        Prefs().SetInt("Tutorial", 1);
        self->isFromMission = true;
        if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get()) modes->UsingNetwork(false);
        self->SetGameMode(kFirstMissionMode);
        self->OfflineCampaignButtonClicked();
    });
}

}  // namespace frontend
