// The backend's clans: who may change a clan, the member limit under racing joins, the pushes
// that tell members what happened, the pairings, and what survives a restart.

#include "server/services/clans.h"

#include <atomic>
#include <thread>

#include "engine/net/wire/services_api.h"
#include "server/services/backend.h"
#include "services_fixture.h"

namespace clans_test {

namespace {

using nlohmann::json;
namespace routes = engine::services_api;

// Every user made here has a sign-in and a push device bound to it, so a test can check both the
// reply to a request and what other users are told. A clan goes by its owner's uid, which the
// helpers rely on.
class Clans : public services_test::ServicesFixture {
protected:
    struct User {
        std::string token, uid, pushToken;
    };
    // The order matters: the sign-in gives the bearer for the bind, and the registration gives the
    // device token and secret that the bind sends. Without the bind, no push for this user would
    // reach the device. Names must differ within a test, since signing in under a known name finds
    // the same account.
    User Make(const std::string& name) {
        User u;
        u.token = SignIn(name);
        u.uid = UidOf(u.token);
        const auto reply = json::parse(client_->Post("/push/register", "{}", "application/json")->body);
        client_->Post("/push/bind", Bearer(u.token), reply.dump(), "application/json");
        u.pushToken = reply["token"].get<std::string>();
        secrets_[u.pushToken] = reply["secret"].get<std::string>();
        return u;
    }
    /// The signed form of `who`, then `fields`, as the game sends it.
    static std::string Form(const std::string& uid, const std::string& fields) {
        const std::string rnd = "AB12CD34EF";
        return "ah=" + server::services::BackendSignature(uid, rnd, "test-signing-key") + "&uu=" + uid + "&rnd=" + rnd +
               (fields.empty() ? "" : "&" + fields);
    }
    /// Posts `fields` signed by `who`; gives "status body".
    std::string Ask(const char* path, const User& who, const std::string& fields) {
        // Signature and bearer both come from `who`, so they fit each other; a mismatch has to be
        // built by hand. Joining status and body lets one comparison check both, and a lost
        // connection reads "no answer" instead of dereferencing an empty result.
        auto r = client_->Post(path, Bearer(who.token), Form(who.uid, fields), "application/x-www-form-urlencoded");
        return r ? std::to_string(r->status) + " " + r->body : "no answer";
    }
    std::string Get(const char* path) {
        auto r = client_->Get(path);
        return r ? std::to_string(r->status) + " " + r->body : "no answer";
    }
    /// The push messages that reached `who` so far, each as its data object.
    json Pushes(const User& who) {
        // Polling from 0 gives the full history on every call, so tests compare the whole list or
        // take its last entry.
        auto r = client_->Post("/push/poll",
                               json{{"token", who.pushToken}, {"secret", secrets_[who.pushToken]}, {"after", 0}}.dump(),
                               "application/json");
        const json reply = json::parse(r->body);
        json out = json::array();
        for (const auto& m : reply["messages"]) out.push_back(m["data"]);
        return out;
    }
    std::string Create(const User& owner, const std::string& name = "Wolves") {
        return Ask(routes::kClanCreate, owner, "uid=" + owner.uid + "&display_name=" + name + "&iconid=2");
    }
    std::string Join(const User& who, const User& owner) {
        return Ask(routes::kClanJoin, who, "uid=" + who.uid + "&clanid=" + owner.uid);
    }
    std::string ClanOf(const User& who) { return Ask(routes::kClanOfUser, who, "uid=" + who.uid); }
    // A reply is "200 " plus the body, so four characters mean an empty body, as for an unknown
    // clan, and give a null json. The ask must not be refused: "403 fail" is longer, and
    // json::parse would throw on "fail".
    json Record(const User& asker, const User& owner) {
        const std::string reply = Ask(routes::kClanData, asker, "clanid=" + owner.uid);
        return reply.size() > 4 ? json::parse(reply.substr(4)) : json();
    }
    // The arrays are spelled out because nlohmann::json turns a braced list of pairs that start
    // with strings into an object, which would not equal the pushed list.
    static json Event(const std::string& key, const std::string& value) {
        // Each message's data is a list of [key, value] pairs, in order.
        return json::array({json::array({"req", "clan"}), json::array({key, value})});
    }
    std::map<std::string, std::string> secrets_;
};

TEST_F(Clans, AClanIsMadeJoinedAndReadAsTheGameReadsIt) {
    const auto ada = Make("Adam"), bob = Make("Bert");
    EXPECT_EQ(ClanOf(ada), "200 null");
    EXPECT_EQ(Create(ada), "200 success");
    EXPECT_EQ(Create(ada, "Again"), "409 fail") << "one clan a player";
    EXPECT_EQ(Join(bob, ada), "200 success");
    EXPECT_EQ(ClanOf(bob), "200 " + ada.uid);
    EXPECT_EQ(ClanOf(ada), "200 " + ada.uid);
    const json record = Record(bob, ada);
    EXPECT_EQ(record["clanid"]["S"], ada.uid);
    EXPECT_EQ(record["display_name"]["S"], "Wolves");
    EXPECT_EQ(record["iconid"]["N"], "2");
    EXPECT_EQ(record["member_count"]["N"], "2");
    EXPECT_EQ(record["warwin"]["N"], "0");
    // The owner stands first, then the one who joined. Here the braces are meant to make objects:
    // {{"S", uid}} becomes {"S": uid}.
    EXPECT_EQ(record["members"]["L"], json::array({{{"S", ada.uid}}, {{"S", bob.uid}}}));
    EXPECT_EQ(Ask(routes::kClanData, bob, "clanid=999999"), "200 ") << "no such clan: an empty reply";
}

TEST_F(Clans, RacingJoinsNeverPassTheMemberLimit) {
    const auto owner = Make("Owner");
    ASSERT_EQ(Create(owner), "200 success");
    std::vector<User> joiners;
    // All users are made before a thread starts, because Make uses the shared client_ and
    // secrets_. The joiners must outnumber the free places to test the limit: with a limit of 3,
    // six players would race for two places and four would be refused.
    for (int i = 0; i < 6; ++i) joiners.push_back(Make("Joiner" + std::to_string(i)));
    std::atomic<int> joined = 0;
    std::vector<std::thread> threads;
    for (const auto& who : joiners) {
        threads.emplace_back([&, who] {
            // Each thread has its own client, so the requests can overlap. `who` is copied; owner
            // and joined are shared, but owner is only read and joined is atomic.
            httplib::Client client("127.0.0.1", host_->Port());
            auto r = client.Post(routes::kClanJoin, Bearer(who.token),
                                 Form(who.uid, "uid=" + who.uid + "&clanid=" + owner.uid),
                                 "application/x-www-form-urlencoded");
            if (r && r->body == "success") ++joined;
        });
    }
    for (auto& t : threads) t.join();
    // The owner takes one place, hence the minus one. Checking the replies and then the record
    // shows that no extra join got in and that no player was told of a success that was not
    // stored.
    EXPECT_EQ(joined, routes::kClanMaxMembers - 1);
    EXPECT_EQ(Record(owner, owner)["member_count"]["N"], std::to_string(routes::kClanMaxMembers));
}

TEST_F(Clans, OnlyTheOwnerDeletesOrKicksAndMembersHearIt) {
    const auto ada = Make("Adam"), bob = Make("Bert"), cy = Make("Cyra"), eve = Make("Evan");
    ASSERT_EQ(Create(ada), "200 success");
    ASSERT_EQ(Join(bob, ada), "200 success");
    ASSERT_EQ(Join(cy, ada), "200 success");
    struct Case {
        const char* what;
        const char* path;
        const User& who;
        std::string fields;
    };
    // Kicking and leaving share one route, told apart by whether uid is the signer's own. In the
    // last row Evan's form is properly signed, but it names Bert's uid, and as the clan Evan's own
    // uid, though he has made none.
    const Case refused[] = {
        {"a member deletes", routes::kClanRemove, bob, "clanid=" + ada.uid},
        {"an outsider deletes", routes::kClanRemove, eve, "clanid=" + ada.uid},
        {"a member kicks another", routes::kClanKickOrLeave, bob, "uid=" + cy.uid + "&clanid=" + ada.uid},
        {"a member kicks the owner", routes::kClanKickOrLeave, bob, "uid=" + ada.uid + "&clanid=" + ada.uid},
        {"one signs as another", routes::kClanKickOrLeave, eve, "uid=" + bob.uid + "&clanid=" + eve.uid},
    };
    for (const auto& c : refused) EXPECT_FALSE(Ask(c.path, c.who, c.fields).starts_with("200")) << c.what;
    // The signature of one with the token of another.
    auto forged = client_->Post(routes::kClanRemove, Bearer(bob.token), Form(ada.uid, "clanid=" + ada.uid),
                                "application/x-www-form-urlencoded");
    // Ask cannot build this one: the form is validly signed for Adam, the owner, but the bearer is
    // Bert's, and both must name the same user.
    EXPECT_EQ(forged->status, 403);
    EXPECT_EQ(Record(ada, ada)["member_count"]["N"], "3") << "nothing refused changed the clan";

    EXPECT_EQ(Ask(routes::kClanKickOrLeave, ada, "uid=" + cy.uid + "&clanid=" + ada.uid), "200 success");
    EXPECT_EQ(Pushes(cy), json::array({Event("kickme", ada.uid)}));
    EXPECT_EQ(ClanOf(cy), "200 null");
    EXPECT_EQ(Ask(routes::kClanKickOrLeave, ada, "uid=" + ada.uid + "&clanid=" + ada.uid), "409 fail")
        << "the owner deletes the clan rather than leave it";

    EXPECT_EQ(Ask(routes::kClanRemove, ada, "clanid=" + ada.uid), "200 success");
    // A delete sends members the same "kickme" message as a kick. This is Bert's whole history, so
    // Cyra's kick was not announced to him either.
    EXPECT_EQ(Pushes(bob), json::array({Event("kickme", ada.uid)}));
    EXPECT_EQ(Pushes(ada), json::array()) << "the owner is not told of their own delete";
    EXPECT_EQ(ClanOf(bob), "200 null");
    EXPECT_EQ(Ask(routes::kClanData, ada, "clanid=" + ada.uid), "200 ");
}

TEST_F(Clans, AMemberLeavesWithoutAWordToAnyone) {
    const auto ada = Make("Adam"), bob = Make("Bert");
    ASSERT_EQ(Create(ada), "200 success");
    ASSERT_EQ(Join(bob, ada), "200 success");
    // Signer and uid are the same player, which makes this a leave, so no "kickme" follows. The
    // second leave below finds no membership and gets 404.
    EXPECT_EQ(Ask(routes::kClanKickOrLeave, bob, "uid=" + bob.uid + "&clanid=" + ada.uid), "200 success");
    EXPECT_EQ(ClanOf(bob), "200 null");
    EXPECT_EQ(Pushes(bob), json::array());
    EXPECT_EQ(Ask(routes::kClanKickOrLeave, bob, "uid=" + bob.uid + "&clanid=" + ada.uid), "404 fail");
}

TEST_F(Clans, MembershipSurvivesARestart) {
    const auto ada = Make("Adam"), bob = Make("Bert");
    ASSERT_EQ(Create(ada), "200 success");
    ASSERT_EQ(Join(bob, ada), "200 success");
    // The users keep their tokens from before, so the asks below also need the sign-ins to outlast
    // the restart.
    RestartServer();
    EXPECT_EQ(ClanOf(bob), "200 " + ada.uid);
    EXPECT_EQ(Record(bob, ada)["member_count"]["N"], "2");
}

TEST_F(Clans, TopClansAndRankAnswerSignedOutCallersToo) {
    const auto ada = Make("Adam"), bob = Make("Bert"), cy = Make("Cyra");
    for (const auto* owner : {&ada, &bob, &cy}) ASSERT_EQ(Create(*owner, "C" + owner->uid), "200 success");
    // Each ask adds one win: Bert's clan gets 2, Cyra's 1 and Adam's none. Were Adam's refused ask
    // below counted, the top list would show 3 for Bert.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Ask(routes::kClanWarWin, bob, "clanid=" + bob.uid), "200 success");
    ASSERT_EQ(Ask(routes::kClanWarWin, cy, "clanid=" + cy.uid), "200 success");
    EXPECT_TRUE(Ask(routes::kClanWarWin, ada, "clanid=" + bob.uid).starts_with("403")) << "another clan's score";

    // Sent without bearer or signature. Only two of the three clans are asked for, so Adam's, with
    // no wins, is cut off.
    auto top = client_->Post(routes::kClanTop, "topcounts=2", "application/x-www-form-urlencoded");
    ASSERT_EQ(top->status, 200);
    const json list = json::parse(top->body);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["clanid"]["S"], bob.uid);
    EXPECT_EQ(list[0]["warwin"]["N"], "2");
    EXPECT_EQ(list[1]["clanid"]["S"], cy.uid);
    // Only clans with more wins push the rank down: Bert's 2 beats 1, Cyra's 1 merely equals it,
    // so the answer is 2.
    auto rank = client_->Post(routes::kClanRank, "clanscore=1", "application/x-www-form-urlencoded");
    EXPECT_EQ(rank->body, "2");
    EXPECT_EQ(client_->Post(routes::kClanTop, "topcounts=0", "application/x-www-form-urlencoded")->status, 400);
}

TEST_F(Clans, QuickJoinPlacesAWaitingPlayerInAWaitingClan) {
    const auto ada = Make("Adam"), bob = Make("Bert"), cy = Make("Cyra"), dee = Make("Dora");
    ASSERT_EQ(Create(ada), "200 success");
    EXPECT_TRUE(Ask(routes::kClanQuickFetch, bob, "clanid=" + ada.uid).starts_with("403")) << "not bob's clan";
    ASSERT_EQ(Ask(routes::kClanQuickFetch, ada, "clanid=" + ada.uid), "200 success");
    ASSERT_EQ(Ask(routes::kClanQuickJoin, bob, "uid=" + bob.uid), "200 success");
    EXPECT_EQ(ClanOf(bob), "200 " + ada.uid) << "a quick join pairs at once";
    // Both sides are told: the player gets the clan's id, the owner gets the player's uid.
    EXPECT_EQ(Pushes(bob), json::array({Event("clanid", ada.uid)}));
    EXPECT_EQ(Pushes(ada), json::array({Event("uid", bob.uid)}));

    // While no clan fetches, players wait; one who stopped waiting is not placed later.
    ASSERT_EQ(Ask(routes::kClanQuickFetchStop, ada, "clanid=" + ada.uid), "200 success");
    ASSERT_EQ(Ask(routes::kClanQuickJoin, cy, "uid=" + cy.uid), "200 success");
    ASSERT_EQ(Ask(routes::kClanQuickJoinStop, cy, "uid=" + cy.uid), "200 success");
    ASSERT_EQ(Ask(routes::kClanQuickJoin, dee, "uid=" + dee.uid), "200 success");
    EXPECT_EQ(ClanOf(dee), "200 null") << "no clan fetches";
    // Dora has been waiting since before the clan came back, while Cyra has withdrawn, so only
    // Dora is placed. Adam, Bert and Dora then make three, which fills the clan for the last
    // check.
    ASSERT_EQ(Ask(routes::kClanQuickFetch, ada, "clanid=" + ada.uid), "200 success");
    EXPECT_EQ(Get(routes::kClanFetchAndJoin), "200 success");
    EXPECT_EQ(ClanOf(dee), "200 " + ada.uid);
    EXPECT_EQ(ClanOf(cy), "200 null");
    EXPECT_EQ(Ask(routes::kClanQuickFetch, ada, "clanid=" + ada.uid), "409 fail") << "the clan is full";
}

TEST_F(Clans, WarTimesReachClanMatesOnlyAndWarsPairTwoClans) {
    const auto ada = Make("Adam"), bob = Make("Bert"), cy = Make("Cyra"), dee = Make("Dora");
    ASSERT_EQ(Create(ada), "200 success");
    ASSERT_EQ(Join(bob, ada), "200 success");
    ASSERT_EQ(Create(cy), "200 success");
    const std::string ids = "%5B%22" + bob.uid + "%22%2C%22" + dee.uid + "%22%5D";  // ["bob","dee"]
    EXPECT_TRUE(Ask(routes::kClanTime, bob, "uid=" + ids + "&timer=2027-01-01T10%3A00%3A00Z").starts_with("403"))
        << "a member does not set the war time";
    EXPECT_EQ(Ask(routes::kClanTime, ada, "uid=" + ids + "&timer=2027-01-01T10%3A00%3A00Z"), "200 success");
    EXPECT_EQ(Pushes(bob), json::array({Event("clantime", "2027-01-01T10:00:00Z")}));
    EXPECT_EQ(Pushes(dee), json::array()) << "listed, but no clan mate";

    EXPECT_TRUE(Ask(routes::kClanStartWar, dee, "clanid=" + ada.uid).starts_with("403"));
    // Bert is a plain member: he may start a war for his clan though he may not set its time.
    ASSERT_EQ(Ask(routes::kClanStartWar, bob, "clanid=" + ada.uid), "200 success");
    EXPECT_EQ(Get(routes::kClanWarMatch), "200 success");
    EXPECT_EQ(Pushes(cy), json::array()) << "one clan waits alone";
    // The second start pairs the clans by itself: the game's matching ask may come before it.
    ASSERT_EQ(Ask(routes::kClanStartWar, cy, "clanid=" + cy.uid), "200 success");
    // The room's name is the two clan ids joined by an underscore, with Adam's first, whose clan
    // was already waiting. Members of both clans are sent the same name.
    const json room = Event("roomname", ada.uid + "_" + cy.uid);
    EXPECT_EQ(Pushes(ada), json::array({room}));
    // Bert already holds the war time message, so only his last entry is compared; the lists of
    // Adam and Cyra hold the room alone.
    EXPECT_EQ(Pushes(bob).back(), room);
    EXPECT_EQ(Pushes(cy), json::array({room}));
    EXPECT_EQ(Get(routes::kClanWarMatch), "200 success");
    EXPECT_EQ(Pushes(ada), json::array({room})) << "a paired clan waits no more";
}

TEST_F(Clans, MalformedOrUnsignedFormsChangeNothing) {
    const auto ada = Make("Adam");
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        bool signedIn;
    };
    // The odd clan id decodes to text that begins with a digit, so looking at its first character
    // would not be enough to refuse it: the whole value has to be an id.
    const Case cases[] = {
        {"no signature", routes::kClanCreate, "uid=" + ada.uid + "&display_name=X&iconid=1", true},
        {"no sign-in", routes::kClanCreate, Form(ada.uid, "uid=" + ada.uid + "&display_name=X&iconid=1"), false},
        {"another's uid", routes::kClanCreate, Form(ada.uid, "uid=1&display_name=X&iconid=1"), true},
        {"no name", routes::kClanCreate, Form(ada.uid, "uid=" + ada.uid + "&iconid=1"), true},
        {"a name with a newline", routes::kClanCreate, Form(ada.uid, "uid=" + ada.uid + "&display_name=a%0Ab&iconid=1"),
         true},
        {"a word for an icon", routes::kClanCreate, Form(ada.uid, "uid=" + ada.uid + "&display_name=X&iconid=two"),
         true},
        {"a field twice", routes::kClanCreate,
         Form(ada.uid, "uid=" + ada.uid + "&display_name=X&display_name=Y&iconid=1"), true},
        {"a clan id that is no id", routes::kClanData, Form(ada.uid, "clanid=1%27%20OR%201%3D1"), true},
        {"a time list that is no list", routes::kClanTime, Form(ada.uid, "uid=x&timer=t"), true},
    };
    for (const auto& c : cases) {
        auto r = c.signedIn ? client_->Post(c.path, Bearer(ada.token), c.body, "application/x-www-form-urlencoded")
                            : client_->Post(c.path, c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r) << c.what;
        EXPECT_GE(r->status, 400) << c.what;
        EXPECT_EQ(r->body, "fail") << c.what;
    }
    // A clan made by one of the create rows would show here as Adam's uid instead of null.
    EXPECT_EQ(ClanOf(ada), "200 null");
}

}  // namespace

}  // namespace clans_test
