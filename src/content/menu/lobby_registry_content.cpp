// The lobby registry and the match settings store, kept with the menu UI.

#include "content/menu/menu_scene.h"
#include "engine/net/wire/services_api.h"
#include "engine/scene/object.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_requests.h"
#include "game/clans/clan_room.h"
#include "game/clans/clan_timer.h"
#include "game/clans/server.h"
#include "game/clans/user_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/send_to_db.h"
#include "game/lobby/ui_manager.h"

namespace content::menu {

namespace {

namespace routes = engine::services_api;

// The web backend: where it is, its key (both from the services' settings), its clients and
// their request paths.
void BuildBackendClients(engine::SceneObject& kept, lobby::UIManager& registry) {
    engine::SceneObject& server = engine::SceneObject::Create("Server", &kept.GetTransform());
    server.AddComponent<clans::Server>();
    auto& users = server.AddComponent<clans::UserManager>();
    users.userrankRequest = routes::kBackendUserRank;
    users.getuserdataRequest = routes::kBackendUserData;
    users.setuserdataRequest = routes::kBackendSetUser;
    users.updateuserkillsRequest = routes::kBackendUserKills;
    users.updateuserdeathRequest = routes::kBackendUserDeath;
    users.topuserrequest = routes::kBackendTopUsers;
    users.upateuserroundwin = routes::kBackendUserRoundWin;
    users.updatedisplayname = routes::kBackendDisplayName;
    users.setuserstate = routes::kBackendSetUserState;
    users.getuserstate = routes::kBackendGetUserState;

    engine::SceneObject& posts = engine::SceneObject::Create("SendToDB", &kept.GetTransform());
    auto& send = posts.AddComponent<lobby::SendToDB>();
    send.DeleteRequestURL = routes::kBackendDeleteToken;
    send.UserStatusRequestURL = routes::kBackendStatusQuestion;
    send.UserStatusResponseURL = routes::kBackendStatusAnswer;
    registry.online_preStatusHandler = &posts.AddComponent<lobby::PreOnlineStatusHandler>();

    auto& clans = server.AddComponent<clans::ClanManager>();
    clans.createclanRequest = routes::kClanCreate;
    clans.joinclanRequest = routes::kClanJoin;
    clans.userclanidRequest = routes::kClanOfUser;
    clans.clandataRequest = routes::kClanData;
    clans.removeclanRequest = routes::kClanRemove;
    clans.clanrankRequest = routes::kClanRank;
    clans.topclansRequest = routes::kClanTop;
    clans.kickandleaveRequest = routes::kClanKickOrLeave;
    clans.quickjoinRequest = routes::kClanQuickJoin;
    clans.quickjoinstopRequest = routes::kClanQuickJoinStop;
    clans.quickfetchRequest = routes::kClanQuickFetch;
    clans.quickfetchstopRequest = routes::kClanQuickFetchStop;
    clans.startWarRequest = routes::kClanStartWar;
    clans.sendclantimeRequest = routes::kClanTime;
    clans.warMatchRequest = routes::kClanWarMatch;
    clans.updateClanScoreWinRequest = routes::kClanWarWin;
    clans.updateClanScoreLoseRequest = routes::kClanWarLoss;
}

// The clan side that lives beside the clan window whether it is shown or not: the war timer, the
// logo list, the clan's relay room and the clan invitations' reader.
void BuildClanServices(engine::SceneObject& kept) {
    engine::SceneObject& clans = engine::SceneObject::Create("Clans", &kept.GetTransform());
    clans.AddComponent<clans::ClanTimer>();
    clans.AddComponent<clans::ClanSupport>();
    clans.AddComponent<clans::NetworkManager>();
    clans.AddComponent<clans::FBClanRequestReader>();
}

}  // namespace

void BuildLobbyRegistry(MenuUi& ui) {
    engine::SceneObject& kept = ui.screen.object ? *ui.screen.object : ui.screen.root->Object();
    engine::SceneObject& registry = engine::SceneObject::Create("UIManager", &kept.GetTransform());
    ui.registry = &registry.AddComponent<lobby::UIManager>();
    ui.registry->mainmenu = ui.hub;
    ui.registry->mainmenuHeadding = ui.topBar;
    BuildBackendClients(kept, *ui.registry);
    BuildClanServices(kept);
    // The online and LAN lobby panels join the registry with their screens.
    engine::SceneObject& store = engine::SceneObject::Create("GameManager", &kept.GetTransform());
    ui.store = &store.AddComponent<lobby::GameManager>();
    // Both wake before the start chain, which may open the dashboard through the registry as it
    // wakes.
    store.GetTransform().SetAsFirstSibling();
    registry.GetTransform().SetAsFirstSibling();
}

}  // namespace content::menu
