// The clan requests as they leave the device (path, fields in order, the guards that send
// nothing), what each reply does to the player's clan, and the clan events of push messages.

#include "game/clans/clan_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "../../engine/fixture.h"
#include "../form_backend.h"
#include "engine/online/services_client.h"
#include "engine/storage/preferences.h"
#include "game/clans/clan_panel.h"
#include "game/clans/server.h"
#include "game/foundation/data_manager.h"
#include "game/lobby/user_profile_info.h"
#include "game/services/fire_base_handler.h"

namespace clan_manager_test {

namespace {

using gametest::Fields;

/// A backend on loopback that keeps each request and answers each path with a scripted body.
class Backend {
public:
    using Request = gametest::FormBackend::Request;

    std::string Address() const { return http_.Address(); }
    std::vector<Request> Requests() { return http_.Requests(); }
    // A later answer for the same path replaces the earlier one, so a test can change the reply
    // between two requests.
    void Answer(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex_);
        replies_[path] = body;
    }

private:
    // Guards the replies, which the test writes while the server's handler may be reading them.
    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    // Declared after the mutex and the map because its handler uses both. Members are built in
    // this order and destroyed in reverse, so the server is gone before what it reads.
    gametest::FormBackend http_{[this](const Request& request) {
        std::lock_guard lock(mutex_);
        const auto it = replies_.find(request.path);
        // A path without a script gets an empty body, which the manager does not take as success,
        // so no follow-up request results.
        return it == replies_.end() ? std::string() : it->second;
    }};
};

/// Paths in sorted order, for requests that travel side by side and arrive in either order.
std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Runs a real manager against the loopback backend. A test signs in, scripts replies, makes calls
// and then awaits requests, which also steps the frames in which replies reach the manager. State
// left by a reply is therefore checked only after awaiting.
class ClanManagerTest : public enginetest::DeviceTest {
protected:
    ClanManagerTest() {
        // The address is set before the manager exists, so nothing it sends can go anywhere but
        // the loopback backend.
        engine::ServicesClient::Of(device_).SetAddress(backend.Address());
        data = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        auto& object = engine::SceneObject::Create("Backend");
        object.AddComponent<clans::Server>();
        clan = &object.AddComponent<clans::ClanManager>();
        // Pointers to members give each request its own short path, so a test can tell from the
        // path alone which call sent it.
        for (auto [field, path] : std::initializer_list<std::pair<std::string clans::ClanManager::*, const char*>>{
                 {&clans::ClanManager::createclanRequest, "/create"},
                 {&clans::ClanManager::joinclanRequest, "/join"},
                 {&clans::ClanManager::userclanidRequest, "/userclan"},
                 {&clans::ClanManager::clandataRequest, "/data"},
                 {&clans::ClanManager::removeclanRequest, "/remove"},
                 {&clans::ClanManager::clanrankRequest, "/rank"},
                 {&clans::ClanManager::topclansRequest, "/top"},
                 {&clans::ClanManager::kickandleaveRequest, "/kick"},
                 {&clans::ClanManager::quickjoinRequest, "/qjoin"},
                 {&clans::ClanManager::quickjoinstopRequest, "/qjoinstop"},
                 {&clans::ClanManager::quickfetchRequest, "/qfetch"},
                 {&clans::ClanManager::quickfetchstopRequest, "/qfetchstop"},
                 {&clans::ClanManager::startWarRequest, "/war"},
                 {&clans::ClanManager::sendclantimeRequest, "/time"},
                 {&clans::ClanManager::warMatchRequest, "/match"},
                 {&clans::ClanManager::updateClanScoreWinRequest, "/win"},
                 {&clans::ClanManager::updateClanScoreLoseRequest, "/loss"},
             }) {
            clan->*field = path;
        }
        // The clan window, so that replies have screens to move.
        auto& window = engine::SceneObject::Create("ClanWindow");
        auto& registry = window.AddComponent<clans::UIManager>();
        registry.clanPanel = &window.AddComponent<clans::ClanPanel>();
        create = &window.AddComponent<clans::CreateClanPanel>();
        // The price that a successful creation takes from the player's cash: 1000 becomes 700.
        create->createClanPrice = 300;
        registry.clanPanel->createClanPanel = create;
        // One frame lets the new components start before a test uses them.
        Frame();
    }
    void SignIn(const std::string& uid = "111") { lobby::UserProfileInfo::SetUid(uid); }
    /// Steps until `count` requests arrived, then a little longer, for any that should not.
    std::vector<Backend::Request> Await(std::size_t count) {
        // The count is the total since the test began, not the number of new arrivals. After 5 s
        // the wait ends without failing, so the caller has to check what it got.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (backend.Requests().size() < count && std::chrono::steady_clock::now() < giveUp) Step();
        // At least 40 ms more, which also gives replies time to be handled. With a count of 0 this
        // is the whole wait, and it is how a test shows that nothing was sent.
        for (int i = 0; i < 20; ++i) Step();
        return backend.Requests();
    }
    void Step() {
        // A frame lets the manager take in finished replies, and the short sleep gives the
        // server's side time to work between frames.
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    static std::vector<std::string> Paths(const std::vector<Backend::Request>& requests) {
        std::vector<std::string> paths;
        for (const auto& r : requests) paths.push_back(r.path);
        return paths;
    }
    /// The fields after the signature.
    static Fields Own(const Fields& fields) {
        // Strips the three leading fields only when all of them are there in this order. Anything
        // else comes back whole, so a malformed signature shows up as a mismatch in the
        // comparison.
        if (fields.size() >= 3 && fields[0].first == "ah" && fields[1].first == "uu" && fields[2].first == "rnd")
            return Fields(fields.begin() + 3, fields.end());
        return fields;
    }

    Backend backend;
    foundation::DataManager* data = nullptr;
    clans::ClanManager* clan = nullptr;
    clans::CreateClanPanel* create = nullptr;
};

TEST_F(ClanManagerTest, EachRequestCarriesItsFieldsInOrderAfterTheSignature) {
    SignIn();
    struct Case {
        std::function<void(clans::ClanManager&)> call;
        std::string path;
        Fields fields;
    };
    // A score of 0 is a valid rank query and goes out, unlike a top list of 0 entries, which the
    // guard test expects to be dropped.
    const Case cases[] = {
        {[](auto& c) { c.CreateClan("111", "Wolves", 4); },
         "/create",
         {{"uid", "111"}, {"display_name", "Wolves"}, {"iconid", "4"}}},
        {[](auto& c) { c.JoinClan("111", "222"); }, "/join", {{"uid", "111"}, {"clanid", "222"}}},
        {[](auto& c) { c.GetUserClanID("111"); }, "/userclan", {{"uid", "111"}}},
        {[](auto& c) { c.GetClanData("222"); }, "/data", {{"clanid", "222"}}},
        {[](auto& c) { c.RemoveClan("222"); }, "/remove", {{"clanid", "222"}}},
        {[](auto& c) { c.GetClanRank(0); }, "/rank", {{"clanscore", "0"}}},
        {[](auto& c) { c.TopClans(10); }, "/top", {{"topcounts", "10"}}},
        {[](auto& c) { c.KickorLeave("333", "222"); }, "/kick", {{"uid", "333"}, {"clanid", "222"}}},
        {[](auto& c) { c.QuickJoin("111"); }, "/qjoin", {{"uid", "111"}}},
        {[](auto& c) { c.StopQuickJoin("111"); }, "/qjoinstop", {{"uid", "111"}}},
        {[](auto& c) { c.StopQuickFetch("222"); }, "/qfetchstop", {{"clanid", "222"}}},
        {[](auto& c) { c.StartWar("222"); }, "/war", {{"clanid", "222"}}},
        {[](auto& c) { c.SendClanTime(R"(["1","2"])", "2027-01-01"); },
         "/time",
         {{"uid", R"(["1","2"])"}, {"timer", "2027-01-01"}}},
        {[](auto& c) { c.UpdateClanScoreWin("222"); }, "/win", {{"clanid", "222"}}},
        {[](auto& c) { c.UpdateClanScoreLose("222"); }, "/loss", {{"clanid", "222"}}},
    };
    // All calls go out before any frame is stepped, so arrival order is not fixed and each request
    // is looked up by its path. The replies are empty, so the total must match the number of cases
    // exactly.
    for (const auto& c : cases) c.call(*clan);
    const auto requests = Await(std::size(cases));
    ASSERT_EQ(requests.size(), std::size(cases));
    for (const auto& c : cases) {
        const auto it = std::find_if(requests.begin(), requests.end(), [&](const auto& r) { return r.path == c.path; });
        ASSERT_NE(it, requests.end()) << c.path;
        EXPECT_EQ(it->method, "POST") << c.path;
        // Stops the test before the signature is indexed below, which would read past the end of a
        // shorter list.
        ASSERT_GE(it->fields.size(), 3u) << c.path;
        EXPECT_EQ(it->fields[1], (std::pair<std::string, std::string>{"uu", "111"})) << c.path;
        // Fields are compared as an ordered list, so the right names and values in another order
        // also fail.
        EXPECT_EQ(Own(it->fields), c.fields) << c.path;
    }
}

TEST_F(ClanManagerTest, AFailedGuardSendsNothing) {
    // Signed in, so that the empty or zero argument in each call is the only reason left for
    // sending nothing.
    SignIn();
    clan->CreateClan("", "Wolves", 0);
    clan->CreateClan("111", "", 0);
    clan->JoinClan("111", "");
    clan->GetUserClanID("");
    clan->GetClanData("");
    clan->RemoveClan("");
    clan->TopClans(0);
    clan->KickorLeave("", "222");
    clan->QuickFetch("");
    clan->SendClanTime("[]", "");
    // An empty id must neither put the player in a clan nor trigger the load that setting a real
    // id does.
    clan->SetMyClanId("");
    EXPECT_TRUE(Await(0).empty());
    EXPECT_FALSE(clan->isInClan());
}

TEST_F(ClanManagerTest, SignedOutTheRequestsGoOutUnsigned) {
    clan->TopClans(5);
    clan->GetClanRank(3);
    const auto requests = Await(2);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        ASSERT_FALSE(r.fields.empty());
        EXPECT_NE(r.fields[0].first, "ah") << r.path;
        // The one field left is the request's own, so the signature is dropped as a whole and not
        // sent with empty values.
        EXPECT_EQ(r.fields.size(), 1u) << r.path;
    }
}

TEST_F(ClanManagerTest, ACreatedClanIsTheCreatorsOwnAndCostsItsPrice) {
    SignIn("111");
    data->Gamedata().SetCash(1000);
    backend.Answer("/create", "success");
    clan->CreateClan("111", "Wolves", 1);
    // The second request is the load that follows the reply to the first, so waiting for both also
    // makes sure the reply was handled.
    Await(2);
    // A clan carries its creator's user id, which is also how the manager recognises an owner
    // later.
    EXPECT_EQ(clan->MyClanId(), std::optional<std::string>("111"));
    EXPECT_EQ(data->Gamedata().Cash(), 700);
    EXPECT_EQ(Paths(backend.Requests()), (std::vector<std::string>{"/create", "/data"})) << "the new clan is loaded";
}

TEST_F(ClanManagerTest, UnexpectedRepliesChangeNothing) {
    SignIn("111");
    data->Gamedata().SetCash(1000);
    // The reply has to match exactly: another capital or a trailing newline is enough to be
    // refused, with no cash taken.
    for (const char* reply : {"fail", "Success", "success\n", "", "<html>oops</html>"}) {
        backend.Answer("/create", reply);
        backend.Answer("/remove", reply);
        clan->CreateClan("111", "Wolves", 1);
        Await(backend.Requests().size() + 1);
        EXPECT_FALSE(clan->isInClan()) << reply;
        EXPECT_EQ(data->Gamedata().Cash(), 1000) << reply;
        // Being in a clan is the precondition for seeing a refused removal. Setting the id also
        // loads the clan, so two requests are expected here.
        clan->SetMyClanId("555");
        clan->RemoveClan("555");
        Await(backend.Requests().size() + 2);
        EXPECT_EQ(clan->MyClanId(), std::optional<std::string>("555")) << reply;
        clan->SetMyClanId(std::nullopt);
    }
    // Only a bare id is accepted. The right number with a newline after it, or wrapped in JSON,
    // leaves the player without a clan.
    for (const char* reply : {"null", "fail", "", "<html>oops</html>", "222\n", "{\"clanid\":\"222\"}"}) {
        backend.Answer("/userclan", reply);
        clan->GetUserClanID("111");
        Await(backend.Requests().size() + 1);
        EXPECT_FALSE(clan->isInClan()) << "a user's clan of " << reply;
    }
}

TEST_F(ClanManagerTest, TheUsersClanIsRestoredUnlessTheBackendSaysNull) {
    SignIn("111");
    backend.Answer("/userclan", "null");
    clan->GetUserClanID("111");
    Await(1);
    EXPECT_FALSE(clan->isInClan());
    backend.Answer("/userclan", "222");
    clan->GetUserClanID("111");
    // Three in total: the two queries and the load that the second reply sets off. The "null"
    // reply caused none.
    const auto requests = Await(3);
    EXPECT_EQ(clan->MyClanId(), std::optional<std::string>("222"));
    EXPECT_EQ(Paths(requests).back(), "/data");
}

TEST_F(ClanManagerTest, KickOrLeaveTellsTheOwnerFromAMemberWhenTheReplyComes) {
    SignIn("111");
    backend.Answer("/kick", "success");
    // The clan id equals the signed-in user id, which makes the player its owner. Setting it
    // already sends one load.
    clan->SetMyClanId("111");  // the player's own clan
    clan->KickorLeave("333", "111");
    auto requests = Await(3);
    EXPECT_EQ(clan->MyClanId(), std::optional<std::string>("111")) << "an owner who removed a member stays";
    // The clan's load and the kick travel side by side; the reply to the kick loads it again.
    EXPECT_EQ(Sorted(Paths(requests)), (std::vector<std::string>{"/data", "/data", "/kick"}));
    // Only the last place is certain, because this load is sent after the reply to the kick has
    // been read.
    EXPECT_EQ(Paths(requests).back(), "/data");

    clan->SetMyClanId("222");  // someone else's clan
    // Here the player's own id is the one leaving, and the clan id differs from it. The same
    // "success" reply now clears the clan.
    clan->KickorLeave("111", "222");
    requests = Await(5);
    EXPECT_FALSE(clan->isInClan()) << "a member who left is in no clan";
    // Three from before, the load for clan 222 and the kick. A sixth would mean that a clan just
    // left was loaded again.
    EXPECT_EQ(requests.size(), 5u);
}

TEST_F(ClanManagerTest, AReplyAfterTheManagerIsDeactivatedIsNotRead) {
    SignIn("111");
    backend.Answer("/userclan", "222");
    clan->GetUserClanID("111");
    // The request is already on its way, so it still reaches the backend. Only the handling of its
    // reply is given up.
    clan->Object().SetActive(false);
    Await(1);
    clan->Object().SetActive(true);
    // The extra steps after reactivation show that the reply is dropped for good and not held back
    // until the manager is active again.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FALSE(clan->isInClan());
}

TEST_F(ClanManagerTest, QuickFetchAndWarMatchingPromptTheBackendsUnsignedPairings) {
    SignIn("111");
    backend.Answer("/qfetch", "success");
    clan->QuickFetch("111");
    clan->StartWarMatching();
    const auto requests = Await(3);
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        // The fetch itself is skipped, leaving the two pairing calls, which are plain GETs without
        // a single field.
        if (r.path == "/qfetch") continue;
        EXPECT_EQ(r.method, "GET") << r.path;
        EXPECT_TRUE(r.fields.empty()) << r.path;
    }
    const auto paths = Paths(requests);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/fetchAndJoin"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/match"), paths.end());
}

TEST_F(ClanManagerTest, PushedClanEventsActOnlyWithTheirRequestAndTheManager) {
    SignIn("111");
    using services::FireBaseHandler;
    FireBaseHandler::OnMessageReceived({{"clanid", "222"}});
    EXPECT_FALSE(clan->isInClan()) << "no \"req\" yet";
    // The id from the previous message was kept, so a later message with only the request value is
    // enough to act on it.
    FireBaseHandler::OnMessageReceived({{"req", "clan"}});
    EXPECT_EQ(clan->MyClanId(), std::optional<std::string>("222"));
    const auto requests = Await(2);
    EXPECT_EQ(Sorted(Paths(requests)), (std::vector<std::string>{"/data", "/qjoinstop"})) << "sent side by side";

    // One "req" is spent by the first event that finds its value; the other waits for the next.
    FireBaseHandler::OnMessageReceived({{"req", "clan"}, {"roomname", "222_333"}, {"kickme", "222"}});
    // The room name used up this message's request value, so the kick stays pending and the player
    // is still in clan 222.
    EXPECT_EQ(engine::Device::Current().Prefs().GetString("ClanRoomname"), "222_333");
    EXPECT_TRUE(clan->isInClan());
    FireBaseHandler::OnMessageReceived({{"req", "clan"}});
    EXPECT_FALSE(clan->isInClan());

    // Without the manager the events wait, and act once it is there again.
    clans::ClanManager::Instance = nullptr;
    // Both values are complete, but with no manager to act they are kept and not lost.
    FireBaseHandler::OnMessageReceived({{"req", "clan"}, {"clanid", "444"}});
    EXPECT_FALSE(clan->isInClan());
    clans::ClanManager::Instance = clan;
    // Any message makes the handler look at what is pending. This one carries no clan fields, so
    // the id 444 can only come from the message before.
    FireBaseHandler::OnMessageReceived({{"title", "anything"}});
    EXPECT_EQ(clan->MyClanId(), std::optional<std::string>("444"));
}

}  // namespace

}  // namespace clan_manager_test
