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
#include "game/lobby/lan_panels.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/send_to_db.h"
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

/// A friends panel: friends who play (to join) or friends to invite.
class OnlineInviteFriendPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> regionText;
    // TODO: issue 12 builds the friends panels (friends who play, to join; friends to invite).
};

class OnlineJoinPopupPanel : public engine::Behaviour {
public:
    // TODO: issue 12 builds the received-invitations list.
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
