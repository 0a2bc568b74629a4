/*
 * Carries the player through the social login, the profile, the cloud login, the friends' scores
 * and the logout. FbInit starts the chain: initialise the service, log in with read permissions,
 * then fetch the profile, start the cloud login and ask for publish permissions if wanted. The
 * logout removes the push token from the server first, then ends the session, and clears the local
 * data last. The steps are joined by callbacks that hold a Ref to this object and do nothing once
 * it is gone. Follow-up actions wait in single member slots, so a new request of the same kind
 * replaces the one still waiting.
 */
#include "game/services/my_fb.h"

#include <algorithm>

#include "engine/text/localization.h"
#include "engine/online/social_graph.h"
#include "engine/online/social_login.h"
#include "engine/storage/preferences.h"
#include "game/clans/clan_manager.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/lobby/profile_pictures.h"
#include "game/lobby/send_to_db.h"
#include "game/lobby/user_profile_info.h"
#include "game/services/aws_manager.h"
#include "game/services/fb_leaderboard.h"

namespace services {

namespace {

constexpr const char* kLoginPref = "isFBLogin";
constexpr const char* kLoginSuccess = "success";
constexpr const char* kNameSetPref = "fbNameSet";
constexpr const char* kNoInternetTerm = "showInternetDefualt";
// The profile reply is read for id and name only; the picture shown is fetched by a second request
// built with GetPictureQuery.
constexpr const char* kProfileQuery = "me?fields=id,name,picture.fields(url).height(256).width(256)";
constexpr const char* kScoresQuery = "/app/scores";
constexpr std::size_t kMaxScores = 10;
constexpr int kLogoutLoadingSet = 9;
constexpr float kLogoutFadeIn = 0.2f;
constexpr float kFade = 0.5f;
constexpr float kLoginErrorDelay = 1;  ///< seconds before the loading screen goes after a failed login
constexpr float kLogoutPoll = 1;       ///< seconds between the logout's checks

engine::SocialLogin& Login() { return engine::SocialLogin::Of(engine::Device::Current()); }
engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }

// True only if the current token carries every name in the list: with "public_profile" and "email"
// asked for, a token holding just the first fails. Without a token the answer is false, even for
// an empty list.
bool Granted(const std::vector<std::string>& names) {
    const auto token = Login().CurrentAccessToken();
    if (!token) return false;
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::find(token->permissions.begin(), token->permissions.end(), name) != token->permissions.end();
    });
}

void HideLoadingScreen() {
    if (frontend::StartScreenUIManager* screens = frontend::StartScreenUIManager::Instance.Get().Get())
        screens->EnableLoadingScreen(false, {}, kFade, kFade, {}, -1, "");
}

bool LoadingScreenShown() {
    frontend::StartScreenUIManager* screens = frontend::StartScreenUIManager::Instance.Get().Get();
    return screens && screens->IsLoadingScreenShown();
}

/// A read login that did not go through leaves the menu as before it: the dashboard that the
/// profile's connect button hid for the login shows again. Left hidden, the menu would keep only
/// its top bar, whose back button has nowhere to go. A screen that set a way back, or a match,
/// keeps the dashboard hidden.
void ShowDashboardAgain() {
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    if (!hub || hub->Object().ActiveSelf() || !hub->backButtonDelegate.Empty()) return;
    if (hub->inGamePlayui && hub->inGamePlayui->Object().ActiveInHierarchy()) return;
    hub->EnableInUi();
}

// Null when there is no main menu or it has no heading, so callers must test the result.
frontend::MainmenuHeading* Heading() {
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    return hub ? hub->mainMenuHeading.Get() : nullptr;
}

}  // namespace

engine::Static<engine::Ref<MyFB>> MyFB::Instance;

const std::vector<std::string> MyFB::readPermission{"public_profile", "email"};
// Both lists hold the same names, so a token that passes HaveReadPermissions passes
// HavePublishPermission too, and PublishStep then has nothing to ask for. If the lists are made to
// differ, the second login starts to appear.
const std::vector<std::string> MyFB::publishPermission{"public_profile", "email"};

void MyFB::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

// ---- the login chain ----

void MyFB::FbInit(bool requestPublishPermission) {
    // Kept in a member because the initialisation callback carries no arguments; InitCallback
    // reads it back.
    _requestPublishPermission = requestPublishPermission;
    engine::SocialLogin& login = Login();
    // Nothing else can be asked of the service before it is initialised, so the chain stops here
    // and goes on in InitCallback.
    if (!login.IsInitialized()) {
        engine::Ref<MyFB> self(*this);
        login.Init(
            [self] {
                if (self) self->InitCallback();
            },
            [self](bool shown) {
                if (self) self->OnHideGame(shown);
            });
        return;
    }
    login.ActivateApp();
    // With a session already running and its read permissions in place, the profile and the cloud
    // login are not started again here, unlike in InitCallback.
    if (login.IsLoggedIn()) {
        PermissionCheck(requestPublishPermission);
        return;
    }
    engine::Ref<MyFB> self(*this);
    LoginWithReadPermission([self, requestPublishPermission] {
        if (self) self->PublishStep(requestPublishPermission);
    });
}

void MyFB::InitCallback() {
    engine::SocialLogin& login = Login();
    // A failed initialisation ends the chain here; a later FbInit tries the initialisation again.
    if (!login.IsInitialized()) return;
    login.ActivateApp();
    // Copied now, so that another FbInit before the login reply cannot change what this chain asks
    // for.
    const bool publish = _requestPublishPermission;
    if (!login.IsLoggedIn()) {
        engine::Ref<MyFB> self(*this);
        LoginWithReadPermission([self, publish] {
            if (self) self->PublishStep(publish);
        });
        return;
    }
    // A login kept from an earlier run: the menu opens with it at once.
    PermissionCheck(publish);
    if (frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get()) {
        start->UserLoggedIn();
        start->EnableMainUI();
    }
    GetPlayerInfo();
    // The argument true matters: the profile reply may not have come yet, so the user id can still
    // be empty, and with false that would lead straight back into FbInit.
    LoginTOAWSCognito(true);
}

// A session can exist without the needed permissions. In that case the read login runs again and
// the publish step waits for its reply.
void MyFB::PermissionCheck(bool requestPublish) {
    if (HaveReadPermissions()) {
        PublishStep(requestPublish);
        return;
    }
    engine::Ref<MyFB> self(*this);
    LoginWithReadPermission([self, requestPublish] {
        if (self) self->PublishStep(requestPublish);
    });
}

void MyFB::PublishStep(bool requestPublish) {
    // The login test is needed because this also runs as the callback of a read login that ended
    // without an error but also without a session.
    if (IsLoggedIn() && requestPublish && !HavePublishPermission()) LoginWithPublishPermission();
}

void MyFB::LoginWithReadPermission(std::function<void()> callback) {
    // The callback is stored before the request goes out, so a reply that comes at once finds it.
    // There is one slot: a second request before the reply replaces the first callback.
    _loginCallback = std::move(callback);
    engine::Ref<MyFB> self(*this);
    Login().LogInWithReadPermissions(readPermission, [self](const engine::LoginResult& result) {
        if (self) self->AuthCallBackRead(result);
    });
}

void MyFB::LoginWithPublishPermission(std::function<void()> callback) {
    _publishLoginCallback = std::move(callback);
    engine::Ref<MyFB> self(*this);
    Login().LogInWithPublishPermissions(publishPermission, [self](const engine::LoginResult& result) {
        if (self) self->AuthCallbackPublish(result);
    });
}

// Handles three outcomes: an error, a finished login, and a reply without an error that still
// leaves no session. The main interface is enabled in all three, so the player is not left on the
// start screen.
void MyFB::AuthCallBackRead(const engine::LoginResult& result) {
    if (frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get()) start->EnableMainUI();
    if (!result.error.empty()) {
        // The pending callback stays kept and unrun.
        ShowLoginError();
        StartCoroutine(HideLoadingLater(kLoginErrorDelay, true));
        return;
    }
    // An empty error does not prove a login, so the session itself is asked. Without one, the
    // heading and the menu come back but no error popup appears.
    if (IsLoggedIn()) {
        GetPlayerInfo();
        LoginTOAWSCognito(true);
        if (frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get()) start->UserLoggedIn();
        // Compared first, so that a repeated login does not write the same value again.
        if (Prefs().GetString(kLoginPref) != kLoginSuccess) Prefs().SetString(kLoginPref, kLoginSuccess);
    } else {
        ShowHeading();
        StartCoroutine(HideLoadingLater(kLoginErrorDelay, true));
    }
    // The slot is emptied before the callback runs, because the callback may start another login
    // that stores its own callback there; clearing afterwards would wipe the new one.
    auto callback = std::move(_loginCallback);
    _loginCallback = nullptr;
    if (callback) callback();
}

void MyFB::AuthCallbackPublish(const engine::LoginResult& result) {
    if (!result.error.empty()) {
        ShowLoginError();
        // Passing false takes only the loading screen away; the dashboard and the heading stay as
        // they are.
        StartCoroutine(HideLoadingLater(kLoginErrorDelay, false));
        return;
    }
    auto callback = std::move(_publishLoginCallback);
    _publishLoginCallback = nullptr;
    if (callback) callback();
    AWSManager* aws = AWSManager::Instance.Get().Get();
    // The loading screen stays up while the cloud login is still running; WaitForCloudLogin takes
    // it away if that login does not finish in time.
    if (aws && aws->isUserAuthorized) HideLoadingScreen();
}

void MyFB::ShowHeading() {
    if (frontend::MainmenuHeading* heading = Heading()) heading->Object().SetActive(true);
}

void MyFB::ShowLoginError() {
    ShowHeading();
    if (frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get())
        start->ShowInternetPopup({}, false, false, kNoInternetTerm);
}

engine::Sequence MyFB::HideLoadingLater(float seconds, bool refreshHeading) {
    co_await engine::Seconds(seconds);
    HideLoadingScreen();
    // The steps below are for a read login that did not go through, where the menu has to be
    // brought back and its heading redrawn.
    if (!refreshHeading) co_return;
    ShowDashboardAgain();
    if (frontend::MainmenuHeading* heading = Heading()) heading->Refresh();
}

// ---- permissions and the token ----

bool MyFB::IsLoggedIn() { return Login().IsLoggedIn(); }
bool MyFB::HaveReadPermissions() { return Granted(readPermission); }
bool MyFB::HavePublishPermission() { return Granted(publishPermission); }
bool MyFB::HavePermission(const std::string& name) { return Granted({name}); }

// Without a token the result is empty rather than an error, so callers can read the user id or
// token string without a test of their own.
MyFB::AccessToken MyFB::CurrentAccessToken() {
    const auto token = Login().CurrentAccessToken();
    if (!token) return {};
    return {token->userId, token->tokenString, token->permissions};
}

std::string MyFB::RelayTicket() { return Login().RelayTicket(); }

// Without a token the player's own id is empty, so no id with text in it matches.
bool MyFB::IsMyId(const std::string& id) { return id == CurrentAccessToken().userId; }

// Only the options given are added: id 42 with width and height 128 gives
// "/42/picture?g&width=128&height=128", and with no options just "/42/picture".
std::string MyFB::GetPictureQuery(const std::string& facebookID, std::optional<int> width, std::optional<int> height,
                                  std::optional<std::string> type, bool onlyURL) {
    std::string query = "/" + facebookID + "/picture";
    if (!width && !height && !type && !onlyURL) return query;
    // The bare "g" opens the query, so each option can begin with "&" whichever one comes first.
    query += "?g";
    if (width) query += "&width=" + std::to_string(*width);
    if (height) query += "&height=" + std::to_string(*height);
    if (type) query += "&type=" + *type;
    if (onlyURL) query += "&redirect=false";
    return query;
}

// ---- the profile and the display name ----

void MyFB::GetPlayerInfo() {
    // Without this permission no request is sent, and the stored name, id and picture stay as they
    // are.
    if (!HavePermission("public_profile")) return;
    engine::Ref<MyFB> self(*this);
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(kProfileQuery, engine::GraphMethod::Get, [self](const engine::GraphResult& result) {
            if (self) self->GetPlayerInfoCallback(result);
        });
}

void MyFB::GetPlayerInfoCallback(const engine::GraphResult& result) {
    // A failed request changes nothing; values from an earlier reply stay in use.
    if (!result.error.empty()) return;
    const engine::Json& reply = result.resultDictionary;
    if (const engine::Json* name = reply.Find("name"); name && name->IsString())
        lobby::UserProfileInfo::UserName() = name->AsString();
    const engine::Json* id = reply.Find("id");
    const bool hasId = id && id->IsString();
    if (hasId) {
        // The token's id, not the reply's; the first id saved on this device stays its user id.
        lobby::UserProfileInfo::SetUid(CurrentAccessToken().userId);
        // Each sign-in, new or kept from an earlier run, looks up the player's clan once.
        if (clans::ClanManager* clan = clans::ClanManager::Instance.Get().Get())
            clan->GetUserClanID(lobby::UserProfileInfo::Uid());
    }
    // This runs even if the reply had no id, using the saved one. The handler writes to shared
    // profile data and captures nothing, so it may finish after this object is gone; a failed load
    // keeps the old picture.
    lobby::FBGraphUtility::Get().LoadImgFromGraphURL(
        GetPictureQuery(lobby::UserProfileInfo::Uid()), [](std::shared_ptr<engine::Texture> picture) {
            if (picture) lobby::UserProfileInfo::ProfilePicture() = std::move(picture);
        });
    // Passing false saves the name only if none has been saved since the last logout, so later
    // sign-ins do not overwrite it.
    if (hasId && !id->AsString().empty()) SaveUserDisplayName(lobby::UserProfileInfo::UserName(), false);
}

void MyFB::SaveUserDisplayName(const std::string& name, bool compulsary) {
    // The preference marks that a name has been saved. An automatic save stops here once it is
    // set, while SaveCurrentDisplayName passes true and gets through. LogoutCleanUp deletes the
    // mark, so the next account's name is taken again.
    if (Prefs().GetInt(kNameSetPref, 0) != 0 && !compulsary) return;
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    if (data) data->Gamedata().playerProfile.playerName = name;
    Prefs().SetInt(kNameSetPref, 1);
    StartCoroutine(ShowNameWhenMenuExists(name));
}

// The name is taken by value because the sequence lives on after its caller has returned; a
// reference could dangle while it waits.
engine::Sequence MyFB::ShowNameWhenMenuExists(std::string name) {
    // The name is saved before the wait, so it is kept even if the menu never appears during this
    // run.
    if (foundation::DataManager* data = foundation::DataManager::Instance.Get().Get()) {
        data->Gamedata().playerProfile.playerName = name;
        data->SaveGameData(true);
    }
    while (!frontend::MainMenuManager::Instance.Get().Get()) co_await engine::Frames(2);
    if (frontend::MainmenuHeading* heading = Heading()) heading->SetTextInUI(name);
}

void MyFB::SaveCurrentDisplayName() { SaveUserDisplayName(lobby::UserProfileInfo::UserName(), true); }

// ---- the cloud login ----

void MyFB::LoginTOAWSCognito(bool actionAfterFBLogin) {
    // A call that does not follow a login, with no saved user id, starts the login chain instead.
    // That chain comes back here with true once the player is logged in.
    if (!actionAfterFBLogin && lobby::UserProfileInfo::Uid().empty()) {
        FbInit(true);
        return;
    }
    const AccessToken token = CurrentAccessToken();
    if (AWSManager* aws = AWSManager::Instance.Get().Get()) aws->InitCognitoLogin(token.userId, token.tokenString);
    // Started even if there is no cloud manager, so the loading screen is still taken away.
    StartCoroutine(WaitForCloudLogin());
}

engine::Sequence MyFB::WaitForCloudLogin() {
    // The cloud login hides the loading screen when it is through; with the services slow or
    // down the player gets the menu back all the same.
    co_await engine::Seconds(kCloudLoginWait);
    // The manager is looked up after the wait, since it may have been created or destroyed
    // meanwhile. Once the player is authorised the screen is left alone, because whatever it shows
    // by then belongs to another step.
    AWSManager* aws = AWSManager::Instance.Get().Get();
    if ((!aws || !aws->isUserAuthorized) && LoadingScreenShown()) HideLoadingScreen();
}

// ---- the friends score list ----

void MyFB::GetSocialLeaderboard(std::function<void(std::vector<UserScoreInfo>)> callback) {
    // When logged out the callback is dropped without being called, so a caller must not wait for
    // it.
    if (!IsLoggedIn()) return;
    _actionOnLeaderboardResult = std::move(callback);
    engine::Ref<MyFB> self(*this);
    engine::SocialGraph::Of(engine::Device::Current())
        .Request(kScoresQuery, engine::GraphMethod::Get, [self](const engine::GraphResult& result) {
            if (self) self->LeaderboardResult(result);
        });
}

void MyFB::LeaderboardResult(const engine::GraphResult& result) {
    // On failure the score panel is hidden and the callback is not run; the popup is the only
    // answer.
    if (!result.error.empty()) {
        frontend::MainmenuHeading* heading = Heading();
        if (heading && heading->fbLeaderboard) heading->fbLeaderboard->Object().SetActive(false);
        if (frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get())
            start->ShowInternetPopup({}, false, false, kNoInternetTerm);
        return;
    }
    // The callback is called in place and kept, unlike the login callbacks, which are moved out of
    // their slots first.
    if (_actionOnLeaderboardResult) _actionOnLeaderboardResult(ScoresOf(result.resultDictionary));
}

// Tolerates incomplete replies: without a "data" array the list is empty, and an entry lacking a
// name, id or score keeps that field's default.
std::vector<MyFB::UserScoreInfo> MyFB::ScoresOf(const engine::Json& reply) {
    std::vector<UserScoreInfo> scores;
    const engine::Json* data = reply.Find("data");
    if (data && data->IsArray()) {
        for (const engine::Json& entry : data->Items()) {
            // The limit counts in the reply's order, before the sort: of 12 entries the first 10
            // are kept, whatever the other two scored.
            if (scores.size() >= kMaxScores) break;
            UserScoreInfo info;
            if (const engine::Json* user = entry.Find("user"); user && user->IsObject()) {
                if (const engine::Json* name = user->Find("name"); name && name->IsString())
                    info.userName = name->AsString();
                if (const engine::Json* uid = user->Find("id"); uid && uid->IsString()) info.id = uid->AsString();
            }
            if (const engine::Json* score = entry.Find("score")) {
                // The score may come as a number or as text. The text "350" gives 350, text that
                // does not start with a number gives 0, and a number such as 12.9 is cut to 12.
                if (score->IsNumber()) {
                    info.score = static_cast<int>(score->AsNumber());
                } else if (score->IsString()) {
                    info.score = std::atoi(score->AsString().c_str());
                }
            }
            scores.push_back(std::move(info));
        }
    }
    // The order is that of UserScoreInfo's own comparison; entries it holds equal stay in the
    // reply's order.
    std::stable_sort(scores.begin(), scores.end());
    return scores;
}

// ---- the logout ----

void MyFB::OnFBLogout(std::function<void()> onsuccess) {
    if (!IsLoggedIn()) return;
    _onSuccess = std::move(onsuccess);
    engine::Ref<MyFB> self(*this);
    // Handed to the loading screen as its callback, or called directly below when there is no such
    // screen, so the logout goes on either way.
    auto removeToken = [self] {
        if (self) self->RemovePushToken();
    };
    frontend::StartScreenUIManager* screens = frontend::StartScreenUIManager::Instance.Get().Get();
    if (!screens) {
        removeToken();
        return;
    }
    screens->EnableLoadingScreen(true, removeToken, kLogoutFadeIn, kFade, {}, kLogoutLoadingSet,
                                 engine::Device::Current().Texts().Get("LogoutTip"));
}

void MyFB::RemovePushToken() {
    std::string token;
    if (lobby::SendToDB* db = lobby::SendToDB::Instance.Get().Get()) token = db->fcmToken;
    // The preference is the fallback when the lobby object is gone or has no token yet.
    if (token.empty() && Prefs().HasKey("fcmToken")) token = Prefs().GetString("fcmToken");
    engine::Ref<MyFB> self(*this);
    auto goOn = [self](bool success) {
        if (self) self->PushTokenRemoved(success);
    };
    AWSManager* aws = AWSManager::Instance.Get().Get();
    if (!aws) {
        // With no cloud manager there is nothing to ask, so the removal counts as done and the
        // logout proceeds.
        goOn(true);
        return;
    }
    // This must come before the logout, because the user id is read from the access token, which
    // is empty once the session has ended.
    aws->DeleteFcmFromDynamoDb(CurrentAccessToken().userId, token, goOn);
}

void MyFB::PushTokenRemoved(bool removed) {
    if (removed) {
        StartCoroutine(LogOutAndWait());
        return;
    }
    // The token stays on the server: the player stays logged in and gets the menu back.
    HideLoadingScreen();
}

// The session may take a while to end, so it is polled once a second. With a logoutTimeout of 3
// there are three waits, and the fourth check gives up. In that case the success callback is not
// run and no local data is cleared.
engine::Sequence MyFB::LogOutAndWait() {
    Login().LogOut();
    for (int polls = 0; IsLoggedIn(); ++polls) {
        if (polls >= logoutTimeout) {
            HideLoadingScreen();
            co_return;
        }
        co_await engine::Seconds(kLogoutPoll);
    }
    auto done = std::move(_onSuccess);
    _onSuccess = nullptr;
    // The callback runs before the clean-up, so it still sees the profile and game data of the
    // player who is leaving.
    if (done) done();
    LogoutCleanUp();
    HideLoadingScreen();
}

void MyFB::LogoutCleanUp() {
    engine::Preferences& prefs = Prefs();
    // The saved user id stays: UserProfileInfo keeps the first one of the device for good.
    for (const char* key : {kLoginPref, "fcmToken", "fbFriendSyncTime", kNameSetPref}) prefs.DeleteKey(key);
    lobby::UserProfileInfo::ResetData();
    if (AWSManager* aws = AWSManager::Instance.Get().Get()) aws->PlayerLoggedOut();
    // The game data is cleared before the current mission is loaded, so the load does not start
    // from the data of the player who left.
    if (foundation::DataManager* data = foundation::DataManager::Instance.Get().Get()) data->ClearGameData();
    if (economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get())
        missions->LoadCurrentMission();
    if (frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get())
        hub->ManageOnlineMultiplayerButton();
}

// Hiding the game stops scaled time. Showing it again sets the scale to exactly 1, whatever it was
// before.
void MyFB::OnHideGame(bool gameShown) { engine::Time::SetScale(gameShown ? 1.f : 0.f); }

}  // namespace services
