// The tutorial match's end: the final counts, the scoreboard with its double-reward lesson, the
// name popup and the way back to the menu.

#include "engine/core/device.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/virtual_controls.h"
#include "game/bots/tutorial.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/name_rate_exit_popups.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/hud/scoreboard_panel.h"
#include "game/player/player_manager.h"

namespace bots {

namespace {

constexpr float kPanelFade = 0.5f;  ///< seconds
// TrijoPlayerMariGayo fades this panel in when the third enemy dies, and EndOfMatch fades it out.
constexpr int kLastPanel = 10;
constexpr int kLoadingSet = 9;
constexpr int kMenuLoadingSet = 8;
constexpr std::size_t kDashboard = 1;  ///< index of the dashboard in the menu's panels
constexpr const char* kMenuScene = "Mainmenu";

// A missing key reads as 0, so a device with no stored value counts as not done.
bool TutorialDone() { return engine::Device::Current().Prefs().GetInt("Tutorial", 0) != 0; }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

/// The button of an overlay: its first child's first child.
engine::Button* OverlayButton(engine::SceneObject& overlay) {
    engine::Transform& root = overlay.GetTransform();
    if (root.ChildCount() == 0 || root.GetChild(0).ChildCount() == 0) return nullptr;
    return root.GetChild(0).GetChild(0).Object().GetComponent<engine::Button>();
}

}  // namespace

// Step 12 of the tutorial leads here. The controls are locked first, then the counts are written
// before the scoreboard is switched on. The double-reward overlay comes after that, because it is
// created as a child of the scoreboard. Without a hub the enemies' counts and the stored totals
// are still written, while the scoreboard, the overlay and the back button are skipped.
void TutorialGamePlay::EndOfMatch() {
    Object().SetActive(false);
    if (movementJoystick) movementJoystick->interactable = false;
    if (rotationJoystick) rotationJoystick->interactable = false;
    if (fireButton) fireButton->Object().SetActive(false);
    FadePanelOut(kLastPanel);
    MethodSetKillValue();
    frontend::MainMenuManager* hub = Hub();
    if (hub && hub->scoreboardPanel) {
        hub->scoreboardPanel->Object().SetActive(true);
        hub->scoreboardPanel->TutorialInScoreboard();
    }
    TwoXClaimScreenProcess();
    BackButtonProcess();
}

// Enemy counts are set outright, but the stored totals are raised by one, so this must run once
// per match: 4 victories in 6 games become 5 in 7, and a second call would make them 6 in 8.
void TutorialGamePlay::MethodSetKillValue() {
    frontend::MainMenuManager* hub = Hub();
    if (hub && hub->scoreboardPanel) hub->scoreboardPanel->IsGameVictory = true;
    for (const auto& enemy : targetPlayer) {
        if (!enemy) continue;
        enemy->playerMissionProgress.SetNoOfDeaths(1);
    }
    // The fourth enemy is the shooter in FireFromLastPlayer, so it gets the kill that matches the
    // third enemy's death.
    if (player::PlayerManager* last = Enemy(3)) {
        last->playerMissionProgress.SetNoOfKills(1);
        last->playerMissionProgress.SetNoOfHeadShots(1);
    }
    if (foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get()) {
        foundation::GameData& data = owner->Gamedata();
        data.SetVictories(data.Victories() + 1);
        data.SetGamesPlayed(data.GamesPlayed() + 1);
    }
}

// The lesson is a chain of two overlays: the click on the first grants the bonus and puts up the
// second, whose click runs OnClickNextButton. Nothing is shown once the tutorial is done.
void TutorialGamePlay::TwoXClaimScreenProcess() {
    if (TutorialDone()) return;
    frontend::MainMenuManager* hub = Hub();
    if (!hub || !hub->scoreboardPanel || !tutorial2xButtonScreen) return;
    engine::SceneObject& overlay = engine::Instantiate(*tutorial2xButtonScreen, &hub->scoreboardPanel->GetTransform());
    // Kept in a member so that the click listener can destroy the overlay later.
    tutorial2xScreen = overlay.GetComponent<engine::RectTransform>();
    overlay.GetTransform().SetLocalScale({1, 1, 0});
    engine::Button* button = OverlayButton(overlay);
    if (!button) return;
    // The click comes after this method has returned, so the listener holds a Ref and looks the
    // hub up again rather than keeping pointers from here.
    engine::Ref<TutorialGamePlay> self(*this);
    button->onClick.Add(this, [self] {
        frontend::MainMenuManager* menu = Hub();
        if (!self || !menu || !menu->scoreboardPanel) return;
        menu->scoreboardPanel->On2xBonusProcess();
        if (self->tutorialNextButtonScreen) {
            engine::SceneObject& next =
                engine::Instantiate(*self->tutorialNextButtonScreen, &menu->scoreboardPanel->GetTransform());
            self->tutorialNextButton = next.GetComponent<engine::RectTransform>();
            if (engine::Button* nextButton = OverlayButton(next))
                nextButton->onClick.Add(self.Get(), &TutorialGamePlay::OnClickNextButton);
        }
        // The overlay goes last, since the button whose click is being handled sits inside it.
        if (self->tutorial2xScreen) engine::Destroy(self->tutorial2xScreen->Object());
    });
}

// Both the name popup and the removal of the overlay depend on the tutorial not being done yet.
void TutorialGamePlay::OnClickNextButton() {
    if (TutorialDone()) return;
    frontend::MainMenuManager* hub = Hub();
    if (hub && hub->enternamePopup) hub->enternamePopup->OpenPopup(false);
    if (tutorialNextButton) engine::Destroy(tutorialNextButton->Object());
}

// The handler captures nothing from this object and finds the hub afresh, so it does not depend on
// the tutorial object still existing when the player goes back.
void TutorialGamePlay::BackButtonProcess() {
    frontend::MainMenuManager* hub = Hub();
    if (!hub) return;
    hub->SetBackButtonPressEvent(
        [] {
            auto back = [] {
                frontend::MainMenuManager* menu = Hub();
                if (!menu) return;
                if (menu->scoreboardPanel) menu->scoreboardPanel->Object().SetActive(false);
                menu->EnableInUi();
                if (menu->mainMenuHeading) menu->mainMenuHeading->Object().SetActive(true);
                // Index 1 needs at least two panels, and the slot itself may be empty.
                if (menu->mainmenuPanels.size() > kDashboard && menu->mainmenuPanels[kDashboard])
                    menu->mainmenuPanels[kDashboard]->SetActive(true);
                menu->TutorialCompleted();
                menu->LoadSceneForGamePlay(kMenuScene, nullptr, kMenuLoadingSet);
                menu->TutorialLevelUpgradePopupEnable();
            };
            // With a loading screen the return to the menu is handed over as its callback; without
            // one it runs at once, so the player gets back either way.
            if (frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get())
                loading->EnableLoadingScreen(true, nullptr, kPanelFade, kPanelFade, back, kLoadingSet, "");
            else
                back();
        },
        true);
}

}  // namespace bots
