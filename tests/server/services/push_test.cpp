// Push: messages queued per device, for every device of a user, in order and once; invitations
// to friends only; the direct send only with the server's key; and nothing lost on a restart.

#include <cstdlib>
#include <fstream>

#include "server/services/accounts.h"
#include "server/services/push.h"
#include "services_fixture.h"

namespace push_test {

namespace {

using nlohmann::json;

// Devices act over HTTP as a game client would, while Queue reaches the store directly to put in
// messages that no request of a player could.
class Push : public services_test::ServicesFixture {
protected:
    struct DeviceAddress {
        std::string token, secret;
    };
    // Registering takes no sign-in: the device gets a token and secret but belongs to no account
    // until Bind.
    DeviceAddress Register() {
        auto r = client_->Post("/push/register", "{}", "application/json");
        EXPECT_TRUE(r && r->status == 200);
        const auto reply = json::parse(r->body);
        return {reply["token"], reply["secret"]};
    }
    // Gives the bare status instead of expecting 200, so that tests can also check refusals: 403
    // for a wrong secret, 401 for a bad sign-in.
    int Bind(const DeviceAddress& d, const std::string& bearer) {
        return client_
            ->Post("/push/bind", Bearer(bearer), json{{"token", d.token}, {"secret", d.secret}}.dump(),
                   "application/json")
            ->status;
    }
    /// The messages after `after`, as {key: value} objects (their order checked apart).
    json Poll(const DeviceAddress& d, std::int64_t after = 0) {
        // The id in `after` is exclusive: passing the id of the last message seen gives only what
        // was queued later, and 0 gives everything still waiting.
        auto r = client_->Post("/push/poll", json{{"token", d.token}, {"secret", d.secret}, {"after", after}}.dump(),
                               "application/json");
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
        return json::parse(r->body)["messages"];
    }
    // Opens a second connection to the file that the running server uses. db_ keeps it open after
    // the return, but another call destroys the Database that the earlier queue was built on, so
    // finish with one queue before asking for the next.
    server::services::PushQueue Queue() {
        db_ = std::make_unique<server::services::Database>(folder_ / "services.db");
        return server::services::PushQueue(*db_);
    }
    std::unique_ptr<server::services::Database> db_;
};

TEST_F(Push, AUsersMessageReachesEveryBoundDeviceInOrderAndOnceAndWaitsAcrossARestart) {
    const std::string ada = SignIn("Ada");
    const auto phone = Register(), tablet = Register(), stranger = Register();
    EXPECT_EQ(Bind(phone, ada), 200);
    EXPECT_EQ(Bind(tablet, ada), 200);
    auto queue = Queue();
    queue.ToUser(UidOf(ada), {{"cash", "500"}, {"title", "Hi"}});
    queue.ToUser(UidOf(ada), {{"gold", "5"}});

    // Also replaces client_, since the new server listens on a new port; the device tokens and
    // bindings must come from the store as well.
    RestartServer();  // queued pushes are on disk
    const auto first = Poll(phone);
    ASSERT_EQ(first.size(), 2u);
    // Data travels as an array of pairs, not as an object, because a JSON object would not keep
    // the order of its keys.
    EXPECT_EQ(first[0]["data"], json::parse(R"([["cash","500"],["title","Hi"]])"));  // keys keep their order
    EXPECT_EQ(first[1]["data"], json::parse(R"([["gold","5"]])"));
    EXPECT_LT(first[0]["id"].get<std::int64_t>(), first[1]["id"].get<std::int64_t>());
    EXPECT_EQ(Poll(phone).size(), 2u);  // not yet taken: asked again, given again
    EXPECT_TRUE(Poll(phone, first[1]["id"]).empty());
    // The phone has already moved past both messages, yet the tablet still gets its two.
    EXPECT_EQ(Poll(tablet).size(), 2u);  // the other device has its own copies
    EXPECT_TRUE(Poll(stranger).empty());
}

TEST_F(Push, AMessageForAUserWithoutADeviceWaitsForTheFirstOneBound) {
    const std::string bob = SignIn("Bob");
    Queue().ToUser(UidOf(bob), {{"diamond", "3"}});
    const auto phone = Register();
    // Registering alone does not release the message; it goes to the phone once Bind ties it to
    // Bob.
    EXPECT_TRUE(Poll(phone).empty());
    Bind(phone, bob);
    EXPECT_EQ(Poll(phone).size(), 1u);
}

TEST_F(Push, ADeviceIsProvedByItsSecretAndBoundOnlyWithASignIn) {
    const auto phone = Register();
    const std::string ada = SignIn("Ada");
    // A wrong secret of 64 characters is well formed, so it gets as far as the comparison and
    // gives 403. The malformed bodies below stop earlier, with 400.
    EXPECT_EQ(
        client_
            ->Post("/push/poll", json{{"token", phone.token}, {"secret", std::string(64, 'a')}, {"after", 0}}.dump(),
                   "application/json")
            ->status,
        403);
    EXPECT_EQ(Bind({phone.token, std::string(64, 'a')}, ada), 403);
    EXPECT_EQ(Bind(phone, "nobody"), 401);
    for (const char* body : {"[]", R"({"token":"x","secret":"y","after":0})", R"({"token":5})"}) {
        EXPECT_EQ(client_->Post("/push/poll", body, "application/json")->status, 400) << body;
    }
    // Unbound again, the device no longer hears the account.
    Bind(phone, ada);
    // Unbinding carries no Bearer header: the device's own token and secret are enough.
    EXPECT_EQ(
        client_->Post("/push/unbind", json{{"token", phone.token}, {"secret", phone.secret}}.dump(), "application/json")
            ->body,
        "success");
    Queue().ToUser(UidOf(ada), {{"cash", "1"}});
    EXPECT_TRUE(Poll(phone).empty());
}

TEST_F(Push, AnInvitationReachesFriendsInTheSendersOwnName) {
    const std::string ada = SignIn("Ada"), bob = SignIn("Bob");
    const auto bobsPhone = Register(), adasPhone = Register();
    Bind(bobsPhone, bob);
    Bind(adasPhone, ada);
    // The list names Bob, the sender herself and an id without an account. The last two are
    // skipped without failing the request, and the uname sent here gives way to the name of the
    // signed-in account.
    const json invite{{"uids", UidOf(bob) + "," + UidOf(ada) + ",999"},
                      {"uname", "Someone Else"},
                      {"data", "DeathMatch-x,eu"},
                      {"title", "Ada sent you a play request"},
                      {"body", "Challenge you to Play!"}};
    EXPECT_EQ(client_->Post("/push/invite", invite.dump(), "application/json")->status, 401);
    EXPECT_EQ(client_->Post("/push/invite", Bearer(ada), invite.dump(), "application/json")->body, "success");
    const auto got = Poll(bobsPhone);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["data"], json::parse(R"([["roomregion","DeathMatch-x,eu"],["username","Ada"]])"));
    EXPECT_TRUE(Poll(adasPhone).empty());  // not to herself

    auto bad = invite;
    // One id that is not a number refuses the whole request, not just that entry.
    bad["uids"] = "12,abc";
    EXPECT_EQ(client_->Post("/push/invite", Bearer(ada), bad.dump(), "application/json")->status, 400);
    bad = invite;
    bad.erase("data");
    EXPECT_EQ(client_->Post("/push/invite", Bearer(ada), bad.dump(), "application/json")->status, 400);
    // The invitation without data was addressed to Bob, so an empty poll shows that a refused
    // request queued nothing for him.
    EXPECT_TRUE(Poll(bobsPhone, got[0]["id"]).empty());
}

TEST_F(Push, PushingToFriendsSkipsTheSenderStrangersAndRepeats) {
    const std::string ada = SignIn("Ada"), bob = SignIn("Bob"), cleo = SignIn("Cleo");
    const auto bobsPhone = Register(), cleosPhone = Register(), adasPhone = Register();
    Bind(bobsPhone, bob);
    Bind(cleosPhone, cleo);
    Bind(adasPhone, ada);
    auto queue = Queue();
    // Uses the connection that Queue opened, so it must come after that call.
    server::services::Accounts accounts(*db_, settings_);
    const server::services::PushData data{{"roomregion", "DeathMatch-x,Europe"}, {"username", "Ada"}};
    // Five ids go in and two count: Bob once despite his repeat, and Cleo. Ada is the sender and
    // 999 has no account.
    EXPECT_EQ(queue.ToFriendsOf(accounts, UidOf(ada), {UidOf(bob), UidOf(ada), "999", UidOf(bob), UidOf(cleo)}, data),
              2u);
    EXPECT_EQ(Poll(bobsPhone).size(), 1u);
    EXPECT_EQ(Poll(cleosPhone).size(), 1u);
    EXPECT_TRUE(Poll(adasPhone).empty());
}

TEST_F(Push, TheDirectSendNeedsTheServersKeyAndCarriesOnlyTheStatusFields) {
    const auto phone = Register();
    Bind(phone, SignIn("Ada"));
    // The cash field must be dropped on the way. This json type sorts its keys, so handshakenumber
    // is sent before uid; the order expected below, uid first, is therefore the server's and not
    // the sender's.
    const json message{{"to", phone.token}, {"data", {{"uid", "123"}, {"handshakenumber", "4"}, {"cash", "9"}}}};
    // Looks up client_ at each call, so it still works after RestartServer has replaced the
    // client.
    auto send = [&](const std::string& key) {
        return client_->Post("/push/send", {{"Authorization", "key=" + key}, {"Sender", "id=77"}}, message.dump(),
                             "application/json");
    };
    EXPECT_EQ(send("")->status, 401);  // no key is set: every send is refused
    // The settings are handed to the host when it is built, so the new key takes effect only
    // through the restart.
    settings_.pushServerKey = "operator-key";
    RestartServer();
    EXPECT_EQ(send("wrong-key")->status, 401);
    const auto r = send("operator-key");
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(json::parse(r->body)["success"], 1);
    const auto got = Poll(phone);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["data"], json::parse(R"([["uid","123"],["handshakenumber","4"]])"));
}

#ifdef QM_SERVER_PROGRAM
// The account was made as "Ada" and the command names "ada", so the lookup must ignore case.
TEST_F(Push, TheRewardSubCommandQueuesForTheNamedAccountWhileTheServerRuns) {
    const std::string ada = SignIn("Ada");
    const auto phone = Register();
    Bind(phone, ada);
    const std::string command = std::string("'") + QM_SERVER_PROGRAM +
                                "' push-reward --user ada --cash 500 --title Gift" + " --subtitle 'For you' --data '" +
                                folder_.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The running server must find what the other process queued, without a restart. The keys come
    // in the order cash, title, subtitle.
    const auto got = Poll(phone);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["data"], json::parse(R"([["cash","500"],["title","Gift"],["subtitle","For you"]])"));
    const std::string unknown = std::string("'") + QM_SERVER_PROGRAM + "' push-reward --user Nobody --cash 1 --data '" +
                                folder_.string() + "' 2>/dev/null";
    // An unknown account must show in the exit status, since the command's error output is thrown
    // away.
    EXPECT_NE(std::system(unknown.c_str()), 0);
}
#endif

}  // namespace

}  // namespace push_test
