#pragma once
// lobby::UIManager: the registry through which the lobby screens, the relay layer and the menu
// reach each other (every online and LAN lobby panel and a few menu objects), with the countdown
// tween the match HUD uses and a few button handlers.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "game/match/game_mode_manager.h"

namespace engine {
class Text;
}

namespace economy {
class DailyGiftController;
}

namespace frontend {
class MainMenuManager;
class MainmenuHeading;
class UIBackgroundCameraController;
}  // namespace frontend

namespace lobby {

/// The online match settings panel.
class OnlineGameDataSetPanel : public engine::Behaviour {
public:
    /// The image of the chosen maze; its sprite is released when the match starts.
    engine::Ref<engine::Image> SelectedMapImage;

    // TODO: issue 10 builds the maze buttons.
    /// Shows the maze as chosen; `received` when the choice came from the room.
    void MapSelectButtons(const std::string& mazeName, bool received) {}
};

/// The LAN lobby's player list.
class LANPlayerListPanel : public engine::Behaviour {
public:
    /// Hides the list.
    void DisableThisPanel() { Object().SetActive(false); }
};

/// The online dashboard: create, join and quick play.
class OnlineCreateJoinPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> regionCode;  ///< the server region line
    // TODO: issue 10 builds the online dashboard.
    /// Sets its back action, shows the online backdrop, the screen and the back button.
    void EnableInUi() {}
    /// With a network, a relay connection and the lobby joined, asks for a quick play.
    void OnQuickPlayButtonClicked() {}
};

/// A friends panel: friends who play (to join) or friends to invite.
class OnlineInviteFriendPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> regionText;
    // TODO: issue 10 builds the friends panels.
};

/// A game-mode choice; raises the chosen mode.
class OnlineModeSelectPanel : public engine::Behaviour {
public:
    std::string CurrentGamemode;
    engine::Event<void(match::GameMode)> gameModeSelected;
    // TODO: issue 10 builds the online mode screen.
};

class OnlinePlayerListPanel : public engine::Behaviour {
public:
    // TODO: issue 10 destroys the rows and waiting friends and empties the lists.
    void ForGameEndProcess() {}
};

class OnlineJoinPopupPanel : public engine::Behaviour {
public:
    // TODO: issue 10 builds the received-invitations list.
};

class OnlineTeamSelectionPanel : public engine::Behaviour {
public:
    // TODO: issue 10 builds the online team choice.
};

class PreOnlineStatusHandler : public engine::Behaviour {
public:
    // TODO: issue 10 builds the friends' online status.
};

class LANCreateJoinPanel : public engine::Behaviour {
public:
    // TODO: issue 10 sets its back action and shows the screen and the back button.
    void EnableInUi() {}
};

class LANJoinGamePanel : public engine::Behaviour {
public:
    // TODO: issue 10 builds the LAN host list.
};

class LANModeSelectPanel : public engine::Behaviour {
public:
    std::string CurrentGamemode;
    engine::Event<void(match::GameMode)> gameModeSelected;
    // TODO: issue 10 builds the LAN mode screen.
};

class LANGameDataSetPanel : public engine::Behaviour {
public:
    // TODO: issue 10 builds the LAN settings screen.
};

class LANTeamSelectionPanel : public engine::Behaviour {
public:
    // TODO: issue 10 builds the LAN team list.
};

class UIManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<UIManager>> Instance;

    engine::Ref<OnlineCreateJoinPanel> online_CreateJoinPanel;
    engine::Ref<OnlineModeSelectPanel> online_ModeSelectPanel;
    engine::Ref<OnlineGameDataSetPanel> online_GameDataSetPanel;
    engine::Ref<OnlinePlayerListPanel> online_playerListPanel;
    engine::Ref<OnlineInviteFriendPanel> online_JoinGamePanel;
    engine::Ref<OnlineInviteFriendPanel> online_InviteFriendListPanel;
    engine::Ref<OnlineJoinPopupPanel> online_JoinPopupPanel;
    engine::Ref<OnlineTeamSelectionPanel> online_TeamSelectionPanel;
    engine::Ref<PreOnlineStatusHandler> online_preStatusHandler;
    engine::Ref<frontend::MainMenuManager> mainmenu;
    engine::Ref<frontend::MainmenuHeading> mainmenuHeadding;
    engine::Ref<economy::DailyGiftController> dailyGiftBonus;
    engine::Ref<LANCreateJoinPanel> lan_CreateJoinPanel;
    engine::Ref<LANJoinGamePanel> lan_JoinGamePanel;
    engine::Ref<LANModeSelectPanel> lan_ModeSelectPanel;
    engine::Ref<LANGameDataSetPanel> lan_GameDataSetPanel;
    engine::Ref<LANPlayerListPanel> lan_PlayerListPanel;
    engine::Ref<LANTeamSelectionPanel> lan_TeamSelectionPanel;
    engine::Ref<frontend::UIBackgroundCameraController> uiBackGroundCameraControllerScript;
    std::vector<engine::Ref<engine::SceneObject>> allPanelsReferences;

    void Awake() override {
        if (!Instance.Get().Get()) Instance = this;
    }
    /// A value tween on this object from `duration` down to 0, reporting each step.
    engine::TweenHandle StartCountDown(float duration, std::function<void(float)> progress,
                                       std::function<void()> completion);
    void OnInviteFBButtonClicked();
    void OnDeleteButtonClicked();
    void OnCreateButtonClicked();
    void OnLeaveRoomButtonClicked();
    /// Shows that panel and hides every other listed one.
    void Enable_Particular_Object_At_A_Time(engine::SceneObject& panel);
};

}  // namespace lobby
