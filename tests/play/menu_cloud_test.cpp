// The cloud progress against the real services: progress made on one phone arrives on a second
// phone of the same account, also after the server was killed and restarted; a value changed on
// both phones keeps the cloud's; another account neither reads nor changes it; the global rank
// counts the devices with more kills; what the server took outlasts the server being killed; the friends ranking window
// lists the players; and with the server down or silent the login gives the menu back and the game plays offline. With
// QM_MENU_SHOTS set, pictures of the ranking window in English and Russian.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "daily_bonus_fixture.h"
#include "engine/online/cloud_sync.h"
#include "engine/online/http_client.h"
#include "engine/online/services_client.h"
#include "engine/online/social_graph.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/level_up_popup.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/services/aws_manager.h"
#include "game/services/fb_leaderboard.h"
#include "match_fixture.h"
#include "online_services.h"
#include "programs.h"

namespace play::menu_cloud_test {
namespace {

constexpr const char* kPassword = "password1";

/// Game time in small steps, with the server's real time moving on too.
bool Until(MatchRun& run, const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.05) {
        if (done()) return true;
        CloseDailyBonus(run.driver);
        run.Run("wait 0.05");
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    return done();
}

services::AWSManager& Cloud() { return *services::AWSManager::Instance.Get().Get(); }
foundation::GameData& Progress() { return foundation::DataManager::Instance.Get()->Gamedata(); }

bool Loading() {
    const frontend::StartScreenUIManager* screens = frontend::StartScreenUIManager::Instance.Get().Get();
    return screens && screens->IsLoadingScreenShown();
}

/// Whether every local change of the dataset has been taken by the server.
bool Acknowledged() {
    engine::CloudDataset* data = Cloud().playerData ? Cloud().playerData->Backing() : nullptr;
    if (!data) return false;
    const auto records = data->Records();
    return !records.empty() &&
           std::none_of(records.begin(), records.end(), [](const engine::DatasetRecord& r) { return r.dirty; });
}

/// A first start of the named device on a new profile, up to the dashboard, in that language.
void StartPhone(MatchRun& run, const std::string& device, const std::string& language = "English") {
    run.Run("device " + device);
    SkipFirstRunTour(run.driver);
    run.Run("until OkButton 15");
    run.Run("tap " + language);
    run.Run("tap OkButton");
    run.Run("until BattleButton 40");
}

/// Signs the current device in (making the account when it is new) and logs the cloud in as that
/// account, as the social login does after every sign-in; gives the user id.
std::string LogIn(MatchRun& run, const std::string& name) {
    engine::Device& device = run.driver.Current();
    engine::DeviceScope scope(device);
    auto& services = engine::ServicesClient::Of(device);
    bool done = false;
    services.SignIn(name, kPassword, [&](const engine::SignInResult& r) {
        EXPECT_TRUE(r.ok) << r.error;
        done = true;
    });
    EXPECT_TRUE(Until(
        run, [&] { return done; }, 15))
        << name << " signs in";
    const engine::ServiceSession* session = services.Session();
    if (!session) return {};
    const std::string uid = session->userId;
    Cloud().InitCognitoLogin(uid, session->token);
    EXPECT_TRUE(Until(
        run, [&] { return Cloud().isUserAuthorized && Acknowledged(); }, 20))
        << name << "'s progress reaches the cloud";
    return uid;
}

/// Taps the named control once the login's fade, its reward popup and the daily gifts have gone.
void TapWhenFree(MatchRun& run, const std::string& name) {
    ASSERT_TRUE(Until(
        run,
        [&] {
            if (run.Pressable("PopupOk")) run.Run("tap PopupOk");
            return run.Pressable(name);
        },
        10))
        << name;
    run.Run("tap " + name);
}

/// A compulsory sync run to its end, as a purchase or a reward asks for one.
void SyncNow(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    bool done = false;
    Cloud().SynchronizeCognitoData([&](services::CloudDataset&) { done = true; }, true);
    EXPECT_TRUE(Until(
        run, [&] { return done; }, 20));
    Cloud()._syncCallback = nullptr;
}

/// A picture for a person to look at, when QM_MENU_SHOTS names a folder.
void Shot(MatchRun& run, const std::string& what) {
    const char* folder = std::getenv("QM_MENU_SHOTS");
    if (folder) run.Run("shot " + (std::filesystem::path(folder) / (what + ".png")).string());
}

/// A raw request to the services as the signed-in player of the current device.
engine::HttpResponse AsPlayer(MatchRun& run, const char* path, const std::string& body) {
    engine::Device& device = run.driver.Current();
    engine::DeviceScope scope(device);
    auto& services = engine::ServicesClient::Of(device);
    engine::HttpRequest request{.method = "POST", .url = path, .body = body};
    request.headers.emplace_back("Content-Type", "application/json");
    engine::HttpResponse answer;
    bool done = false;
    services.Send(std::move(request), [&](const engine::HttpResponse& r) {
        answer = r;
        done = true;
    });
    EXPECT_TRUE(Until(
        run, [&] { return done; }, 15));
    return answer;
}

/// Sets progress values of the current device, as play would.
void Earn(MatchRun& run, const std::function<void(foundation::GameData&)>& earn) {
    engine::DeviceScope scope(run.driver.Current());
    earn(Progress());
}

/// Another player's phone seen from the server's side only: an account with its kills in its
/// dataset, and a device of its own with an item in the leaderboard.
class OtherPlayer {
public:
    OtherPlayer(const OnlineServices& online, const std::string& name) : http_(online.Address()) {
        auto signedIn = http_.Post("/auth/signin", nlohmann::json{{"name", name}, {"password", kPassword}}.dump(),
                                   "application/json");
        EXPECT_TRUE(signedIn && signedIn->status == 200) << name;
        if (signedIn) token_ = nlohmann::json::parse(signedIn->body).value("token", "");
        static int devices = 0;
        deviceKey_ = std::string(60, 'a') + std::to_string(1000 + ++devices);
    }
    void DatasetKills(int kills) {
        const nlohmann::json body{{"dataset", "PlayerDatabase"},
                                  {"records", {{{"key", "kill"}, {"value", std::to_string(kills)}, {"syncCount", 0}}}}};
        auto r = http_.Post("/sync/push", {{"Authorization", "Bearer " + token_}}, body.dump(), "application/json");
        EXPECT_TRUE(r && r->status == 200);
    }
    void LeaderboardKills(int kills) {
        const nlohmann::json item{{"uid", {{"S", deviceKey_.substr(48)}}},
                                  {"gametitle", {{"S", "q"}}},
                                  {"kills", {{"N", std::to_string(kills)}}}};
        auto r = http_.Post("/sync/tables/put", {{"Device-Key", deviceKey_}},
                            nlohmann::json{{"table", "leaderboard"}, {"item", item}}.dump(), "application/json");
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    }

private:
    httplib::Client http_;
    std::string token_, deviceKey_;
};

TEST(MenuCloud, ProgressMadeOnOnePhoneArrivesOnTheSecondAndStaysAfterAServerRestart) {
    OnlineServices online;
    MatchRun run(online.Options());
    StartPhone(run, "phone");
    Earn(run, [](foundation::GameData& g) {
        g.SetCash(4321);
        g.SetKills(17);
    });
    const std::string ada = LogIn(run, "Ada");
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_EQ(Cloud().playerData->Get("uid"), ada);
        // Progress made after the login goes up with the next compulsory sync, a reward's say.
        Progress().SetGold(999);
    }
    SyncNow(run);
    online.Restart();

    StartPhone(run, "tablet");
    EXPECT_NE(run.State()["progress"]["cash"], 4321);
    EXPECT_EQ(LogIn(run, "Ada"), ada);
    const json progress = run.State()["progress"];
    EXPECT_EQ(progress["cash"], 4321);
    EXPECT_EQ(progress["gold"], 999);
    EXPECT_TRUE(Until(
        run,
        [&] {
            engine::DeviceScope scope(run.driver.Current());
            return !Loading();
        },
        5));

    // Another account on a third phone gets a dataset of its own and cannot reach Ada's, whatever
    // identity its requests name.
    StartPhone(run, "other");
    const std::string bob = LogIn(run, "Bob");
    ASSERT_NE(bob, ada);
    EXPECT_NE(run.State()["progress"]["cash"], 4321);
    std::string adaIdentity;
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_EQ(Cloud().playerData->Get("uid"), bob);
        EXPECT_EQ(Cloud().playerData->Get("kill"), "0");
    }
    run.Run("device tablet");
    {
        engine::DeviceScope scope(run.driver.Current());
        adaIdentity = engine::CloudSync::Of(run.driver.Current()).Credentials().GetCachedIdentityId();
        adaIdentity.erase(0, std::string(engine::CloudSync::kRegionPrefix).size());
    }
    ASSERT_FALSE(adaIdentity.empty());
    run.Run("device other");
    const engine::HttpResponse pulled =
        AsPlayer(run, "/sync/pull", R"({"dataset":"PlayerDatabase","since":0,"identity":")" + adaIdentity + R"("})");
    ASSERT_TRUE(pulled.Ok()) << pulled.status << " " << pulled.body;
    EXPECT_EQ(pulled.body.find("4321"), std::string::npos) << pulled.body;
    EXPECT_EQ(pulled.body.find(adaIdentity), std::string::npos) << pulled.body;
    AsPlayer(run, "/sync/push",
             R"({"dataset":"PlayerDatabase","identity":")" + adaIdentity +
                 R"(","records":[{"key":"cash","value":"1","syncCount":0}]})");

    run.Run("device tablet");
    SyncNow(run);
    EXPECT_EQ(run.State()["progress"]["cash"], 4321);
    engine::DeviceScope scope(run.driver.Current());
    EXPECT_EQ(Cloud().playerData->Get("cash"), "4321");
}

/// The server's own program on a store folder, killed outright rather than asked to stop.
class ServerProgram {
public:
    ServerProgram(const std::filesystem::path& store, std::uint16_t servicesPort) {
        std::vector<std::string> args{QM_SERVER_PROGRAM,
                                      "--port",
                                      std::to_string(FreePort(SOCK_DGRAM)),
                                      "--region",
                                      "0",
                                      "--services-port",
                                      std::to_string(servicesPort),
                                      "--data",
                                      store.string()};
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            BecomeProgram(std::move(args));
        }
        httplib::Client probe("http://127.0.0.1:" + std::to_string(servicesPort));
        for (int i = 0; i < 100 && !ready_; ++i) {
            ready_ = static_cast<bool>(probe.Get("/sync/remote-config"));
            if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~ServerProgram() { Kill(); }
    bool Ready() const { return ready_; }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

TEST(MenuCloud, ProgressTheServerTookOutlastsTheServerBeingKilled) {
    TempFolder store;
    const std::uint16_t port = FreePort(SOCK_STREAM);
    auto server = std::make_unique<ServerProgram>(store.Path(), port);
    ASSERT_TRUE(server->Ready());
    MatchRun run(drive::Options{.services = "http://127.0.0.1:" + std::to_string(port)});
    StartPhone(run, "phone");
    Earn(run, [](foundation::GameData& g) { g.SetCash(2468); });
    LogIn(run, "Ada");
    Earn(run, [](foundation::GameData& g) { g.SetGold(135); });
    SyncNow(run);
    server->Kill();

    server = std::make_unique<ServerProgram>(store.Path(), port);
    ASSERT_TRUE(server->Ready());
    StartPhone(run, "tablet");
    LogIn(run, "Ada");
    const json progress = run.State()["progress"];
    EXPECT_EQ(progress["cash"], 2468);
    EXPECT_EQ(progress["gold"], 135);
}

TEST(MenuCloud, AValueChangedOnBothPhonesKeepsTheClouds) {
    OnlineServices online;
    MatchRun run(online.Options());
    StartPhone(run, "phone");
    LogIn(run, "Ada");
    StartPhone(run, "tablet");
    LogIn(run, "Ada");

    run.Run("device phone");
    Earn(run, [](foundation::GameData& g) { g.SetGold(777); });
    SyncNow(run);
    run.Run("device tablet");
    // Put in the tablet's copy; the cloud has another value by now.
    Earn(run, [](foundation::GameData& g) { g.SetGold(5); });
    SyncNow(run);
    EXPECT_TRUE(Until(
        run, [&] { return run.State()["progress"]["gold"] == 777; }, 3));
    engine::DeviceScope scope(run.driver.Current());
    EXPECT_EQ(Cloud().playerData->Get("gold"), "777");
}

TEST(MenuCloud, TheGlobalRankCountsThePhonesWithMoreKillsAndShowsInItsPanel) {
    OnlineServices online;
    OtherPlayer(online, "Ada").LeaderboardKills(40);
    OtherPlayer(online, "Bogdan").LeaderboardKills(25);
    OtherPlayer(online, "Chiara").LeaderboardKills(10);
    MatchRun run(online.Options());
    StartPhone(run, "phone");
    engine::DeviceScope scope(run.driver.Current());
    foundation::DataManager& owner = *foundation::DataManager::Instance.Get().Get();
    Progress().SetKills(25);
    Cloud().updateLeaderboard("25");
    run.Run("wait 0.5");
    Cloud().GetGlobalRank();
    ASSERT_TRUE(Until(
        run, [&] { return owner.currentGlobalRank != 0; }, 10));
    EXPECT_EQ(owner.currentGlobalRank, 2);  // one phone above; the equal one shares the rank

    frontend::GlobalRank* panel = frontend::MainMenuManager::Instance.Get()->globalRank.Get();
    ASSERT_NE(panel, nullptr);
    panel->EnableInUi();
    ASSERT_TRUE(Until(
        run, [&] { return panel->rankText && panel->rankText->text == "2"; }, 5));
    Shot(run, "global-rank");
}

/// Takes connections on a loopback port and never answers them.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd_, 64) == 0 &&
                     ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    bool Listening() const { return listening_; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
    bool listening_ = false;
};

/// The cloud login of a signed-in player whose server has gone (or goes silent): the loading
/// screen that the login put up comes down, the no-connection popup says why, and a match starts.
void LoginWithoutAServer(MatchRun& run, const std::function<void()>& serverGoes, double realSeconds) {
    StartPhone(run, "phone");
    engine::Device& device = run.driver.Current();
    engine::DeviceScope scope(device);
    auto& services = engine::ServicesClient::Of(device);
    bool done = false;
    services.SignIn("Ada", kPassword, [&](const engine::SignInResult&) { done = true; });
    ASSERT_TRUE(Until(
        run, [&] { return done; }, 15));
    ASSERT_TRUE(services.Session());
    const engine::ServiceSession session = *services.Session();
    serverGoes();

    frontend::StartGameUI::Instance.Get()->EnableLoadingScreen(true, {}, 0.1f, 0.1f);
    Progress().SetCash(1234);
    Cloud().InitCognitoLogin(session.userId, session.token);
    // Game time keeps pace with the wall clock, as on a phone.
    bool told = false;
    for (double waited = 0; waited < realSeconds && !told; waited += 0.1) {
        const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        run.Run("wait 0.1");
        told = run.Visible("NoInternetPopup");
        std::this_thread::sleep_until(next);
    }
    EXPECT_TRUE(told) << "the no-connection popup says why";
    EXPECT_TRUE(Until(
        run, [&] { return !Loading(); }, 2))
        << "the loading screen comes down";
    EXPECT_FALSE(Cloud().isUserAuthorized);
    EXPECT_EQ(run.State()["progress"]["cash"], 1234);
    run.Run("match CanyonMaze DeathMatch");
    EXPECT_TRUE(run.RunUntil([&] { return run.Local() != nullptr; }, 20));
}

TEST(MenuCloud, WithTheServerDownTheLoginGivesTheMenuBackAndTheGamePlaysOffline) {
    OnlineServices online;
    MatchRun run(online.Options());
    LoginWithoutAServer(
        run, [&] { online.Stop(); }, 3);
}

TEST(MenuCloud, WithTheServerSilentTheLoginGivesTheMenuBackWithinTheTimeOut) {
    OnlineServices online;
    SilentServer silent;
    ASSERT_TRUE(silent.Listening());
    MatchRun run(online.Options());
    LoginWithoutAServer(
        run,
        [&] {
            engine::ServicesClient::Of(run.driver.Current()).SetAddress(silent.Address());
            online.Stop();
        },
        engine::ServicesClient::kTimeoutSeconds + 5);
}

/// Signs the current device in as a player does, through the dashboard's dialog; the social
/// login then logs the cloud in, and the first login's reward is taken from its popup.
void SignInThroughTheDialog(MatchRun& run, const std::string& name) {
    TapWhenFree(run, "ConnectButton");
    TapWhenFree(run, "NameField");
    run.Run("type " + name);
    TapWhenFree(run, "PasswordField");
    run.Run(std::string("type ") + kPassword);
    TapWhenFree(run, "SignIn");
    engine::DeviceScope scope(run.driver.Current());
    EXPECT_TRUE(Until(
        run, [&] { return Cloud().isUserAuthorized && Acknowledged(); }, 20))
        << name << "'s progress reaches the cloud";
}

/// The friends ranking window, opened from the top bar's trophy after a sign-in, filled with the
/// server's scores.
void OpenRanking(const std::string& language, const std::string& shot) {
    OnlineServices online;
    MatchRun run(online.Options());
    const std::pair<const char*, int> scores[] = {{"Ada", 41},    {"Bogdan", 33}, {"Chiara", 27}, {"Dmitri", 19},
                                                  {"Eun-ji", 12}, {"Farida", 8},  {"Gustavo", 3}};
    for (const auto& [name, kills] : scores) OtherPlayer(online, name).DatasetKills(kills);

    StartPhone(run, "viewer", language);
    Earn(run, [](foundation::GameData& g) { g.SetKills(22); });
    SignInThroughTheDialog(run, "Viewer");
    TapWhenFree(run, "RankingButton");
    ASSERT_TRUE(Until(
        run, [&] { return run.Visible("FBLeaderboard"); }, 5));
    engine::DeviceScope scope(run.driver.Current());
    frontend::MainMenuManager& hub = *frontend::MainMenuManager::Instance.Get().Get();
    services::FBLeaderboard& board = *hub.mainMenuHeading->fbLeaderboard.Get();
    // The window asks for the scores itself: the best four with their medals, the next four
    // below, and the player's own row apart.
    auto filled = [&] { return board.topFourContent->ChildCount() == 4 && board.commonContent->ChildCount() == 4; };
    ASSERT_TRUE(Until(run, filled, 10));
    run.Run("wait 1");
    ASSERT_EQ(board.usersListed.size(), 8u);
    EXPECT_TRUE(run.Shows("Ada"));
    EXPECT_TRUE(run.Shows("Rank - 1"));
    EXPECT_TRUE(run.Shows("Kills - 41"));
    EXPECT_TRUE(run.Shows("Gustavo"));
    ASSERT_TRUE(board.yourRank);
    EXPECT_TRUE(board.yourRank->Object().ActiveInHierarchy());
    EXPECT_EQ(board.yourRank->rankText->text, "Rank - 4");
    EXPECT_EQ(board.yourRank->playerNameText->text, "Viewer");
    // A friend listed again gets no second row.
    board.ShowLeaderboard({{"Bogdan", board.usersListed[1], 33}});
    run.Run("wait 0.1");
    EXPECT_TRUE(filled());
    Shot(run, shot);
    engine::Ref<engine::Transform> shownRow(&board.topFourContent->GetChild(0));
    TapWhenFree(run, "FBLeaderboardClose");
    EXPECT_FALSE(run.Visible("FBLeaderboard"));

    // Open again: the rows are made anew, not added to the old ones, and the artwork is that of
    // the atlas loaded anew.
    TapWhenFree(run, "RankingButton");
    EXPECT_TRUE(Until(
        run, [&] { return !shownRow && filled(); }, 10));
    ASSERT_EQ(board.top4BG.size(), 4u);
    EXPECT_TRUE(board.top4BG[0] && board.top4Rank[3]);
    EXPECT_TRUE(board.leaderBoard);
}

TEST(MenuCloud, TheFriendsRankingWindowListsThePlayersInEnglish) { OpenRanking("English", "friends-ranking-en"); }

TEST(MenuCloud, TheFriendsRankingWindowListsThePlayersInRussian) { OpenRanking("Russian", "friends-ranking-ru"); }

}  // namespace
}  // namespace play::menu_cloud_test
