#include "content/hud/match_hud.h"

#include "content/menu/menu_scene.h"
#include "engine/ui/canvas.h"
#include "game/foundation/constants.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_event_register.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/chat_panel.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/instruction_panel.h"
#include "game/hud/option_menu_panel.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/screen_marks.h"

namespace content::matchhud {

using engine::SceneObject;
namespace kit = engine::kit;

namespace {

/// Above the avatar's screens (21 and 22) and below the menu's (30).
constexpr int kPauseMenuOrder = 25;
/// Above the avatar's screens too, and below the pause menu.
constexpr int kScoreboardOrder = 23;

/// A full-screen panel object under `screen`, inactive while it is filled.
engine::RectTransform& PanelObject(const kit::UiScreen& screen, const char* name) {
    engine::RectTransform& rt = kit::Node(*screen.root, name);
    rt.Object().SetActive(false);
    return rt;
}

/// Leaving a match: its panels go and the menu comes back.
void ReturnToStart() {
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get()) {
        if (menu->inGamePlayui) {
            menu->inGamePlayui->Object().SetActive(false);
            if (menu->inGamePlayui->optionMenuPanel) menu->inGamePlayui->optionMenuPanel->Object().SetActive(false);
            if (menu->inGamePlayui->respawningUiPanel) menu->inGamePlayui->respawningUiPanel->DisableInUi();
        }
        if (menu->scoreboardPanel) menu->scoreboardPanel->Object().SetActive(false);
    }
    foundation::Utility::LoadScene(content::menu::kMenuScene, false);
}

}  // namespace

/// The sprite and atlas managers and the pool "inGame", each made once and kept across scenes.
engine::Pool& EnsureUiServices() {
    if (!foundation::SpriteManager::Instance.Get().Get() || !foundation::AtlasManager::Instance.Get().Get()) {
        SceneObject& managers = SceneObject::Create("UiSpriteManagers");
        engine::DontDestroyOnLoad(managers);
        if (!foundation::SpriteManager::Instance.Get().Get()) managers.AddComponent<foundation::SpriteManager>();
        if (!foundation::AtlasManager::Instance.Get().Get()) managers.AddComponent<foundation::AtlasManager>();
    }
    if (engine::Pool* pool = engine::FindPool(foundation::Constants::InGamePoolName)) return *pool;
    SceneObject& holder = SceneObject::Create("InGamePool");
    engine::DontDestroyOnLoad(holder);
    holder.SetActive(false);
    auto& pool = holder.AddComponent<engine::Pool>();
    pool.poolName = std::string(foundation::Constants::InGamePoolName);
    holder.SetActive(true);
    return pool;
}

namespace {

/// The kept object the HUD's screen hangs under: the menu's loading-screen root when it is not
/// itself drawn on a canvas (a canvas inside another draws in its parent's order), else none.
SceneObject* KeptUiRoot() {
    frontend::StartScreenUIManager* root = frontend::StartScreenUIManager::Instance.Get().Get();
    if (!root) return nullptr;
    for (SceneObject* o = &root->Object(); o; o = o->Parent())
        if (o->GetComponent<engine::Canvas>()) return nullptr;
    return &root->Object();
}

/// The match panels on their own screen, handed to `menu`.
void BuildMatchPanels(frontend::MainMenuManager& menu) {
    MatchHud hud;
    hud.menu = &menu;

    // The HUD draws over the view and the touch controls' own screen.
    hud.screen = kit::Screen("MatchHud", 20);
    // The pause menu has a screen of its own over the avatar's screens, which draw over the HUD
    // (the damage arrows, the kill reward): while it is open nothing of the match lies on it.
    kit::UiScreen pause = kit::Screen("PauseMenu", kPauseMenuOrder);
    // The end-of-round board has a screen of its own over them as well: what the round's last
    // moments left playing (a kill's banner on the HUD, its XP pill on the avatar) plays out
    // beneath it, and the board opens clean.
    hud.scoreboardScreen = kit::Screen("Scoreboard", kScoreboardOrder);
    for (SceneObject* screen : {hud.screen.object, hud.scoreboardScreen.object, pause.object}) {
        if (SceneObject* kept = KeptUiRoot())
            screen->GetTransform().SetParent(&kept->GetTransform(), false);
        else
            engine::DontDestroyOnLoad(*screen);
    }
    // The parameters of translated texts serve the menu and the HUD alike; they and the HUD's
    // register stay on while the dashboard is hidden.
    menu.globalLocalizationParam = &hud.screen.object->AddComponent<::hud::GlobalLocalizationParam>();
    // Marks placed on the screen by the frame's own code (a launcher's lock-on markers) lie
    // under every panel.
    auto& marks = kit::Node(*hud.screen.root, "ScreenMarks").Object().AddComponent<::hud::ScreenMarkLayer>();
    marks.labelFontSize = kit::UiTheme::Current().bodySize;
    marks.labelColour = kit::UiTheme::Current().text;

    hud.playRoot = &PanelObject(hud.screen, "InGamePlayUi");
    hud.play = &hud.playRoot->Object().AddComponent<::hud::InGamePlayUi>();
    // The pause menu holds the HUD's controls through this group while it is open.
    hud.playRoot->Object().AddComponent<engine::CanvasGroup>();
    hud.respawnRoot = &PanelObject(hud.screen, "RespawnPanel");
    hud.respawn = &hud.respawnRoot->Object().AddComponent<::hud::RespawningUIPanel>();
    hud.deathScreen = &hud.respawnRoot->Object().AddComponent<::hud::InGameRespawn>();
    hud.scoreboardRoot = &PanelObject(hud.scoreboardScreen, "ScoreboardPanel");
    hud.scoreboard = &hud.scoreboardRoot->Object().AddComponent<::hud::ScoreboardPanel>();
    hud.optionsRoot = &kit::Node(*pause.root, "OptionMenuPanel");
    hud.optionsRoot->Object().SetActive(false);
    hud.options = &hud.optionsRoot->Object().AddComponent<::hud::OptionMenuPanel>();
    hud.chatRoot = &PanelObject(hud.screen, "ChatPanel");
    hud.chat = &hud.chatRoot->Object().AddComponent<::hud::ChatPanel>();

    BuildInGamePlayUi(hud);
    BuildHudControls(hud);
    BuildRespawnPanel(hud);
    BuildDeathScreen(hud);
    BuildScoreboard(hud);
    BuildOptionMenu(hud);
    BuildChatPanel(hud);

    menu.inGamePlayui = hud.play;
    menu.inGameRespawn = hud.deathScreen;
    menu.scoreboardPanel = hud.scoreboard;
    menu.chatPanel = hud.chat;
    hud.play->respawningUiPanel = hud.respawn;
    hud.play->optionMenuPanel = hud.options;
    hud.screen.object->AddComponent<::hud::InGamePlayUiEventRegister>();

    // The chat stays on; the other four wait to be shown by the match.
    hud.chatRoot->Object().SetActive(true);
}

/// A hub without the menu (a match started on its own) leaves through the start scene.
bool StandsAlone(const frontend::MainMenuManager& menu) { return menu.mainmenuPanels.empty(); }

}  // namespace

frontend::MainMenuManager& EnsureMatchHud() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (menu && menu->inGamePlayui) {
        // The menu's own roads set the way out of a match they start.
        if (StandsAlone(*menu) && menu->backButtonDelegate.Empty()) menu->SetBackButtonPressEvent(ReturnToStart, true);
        return *menu;
    }
    EnsureUiServices();
    if (menu) {
        BuildMatchPanels(*menu);
        return *menu;
    }

    // No menu: the hub gets a kept object of its own, active from the start.
    auto& menuObject = SceneObject::Create("MainMenuManager");
    engine::DontDestroyOnLoad(menuObject);
    menuObject.SetActive(false);
    menu = &menuObject.AddComponent<frontend::MainMenuManager>();
    frontend::MainMenuManager::Instance = menu;
    BuildMatchPanels(*menu);
    // No start chain will register the menu's callbacks: this hub's own register does, at once,
    // so that the death screen and the scoreboard follow the progress record here too.
    menuObject.AddComponent<frontend::StartScreenUIEventRegister>().LateStartMethod();
    menu->SetBackButtonPressEvent(ReturnToStart, true);
    menuObject.SetActive(true);
    return *menu;
}

void BuildPlayerUi(::hud::PlayerUiManager& ui, SceneObject& avatar) {
    BuildPlayerIndicators(ui, avatar);
    BuildDamageHud(ui, avatar);
}

}  // namespace content::matchhud
