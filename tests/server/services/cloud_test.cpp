// The cloud over real loopback HTTP: identities, versioned datasets that only their identity
// reads, the two tables, the operator's remote values and the friends' scores. A restart keeps
// every write that was answered.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "services_fixture.h"

namespace cloud_test {

namespace {

using nlohmann::json;

// Exercises the cloud's endpoints by posting JSON over HTTP and checking both the status and the
// parsed answer. The request headers alone decide who is asking: a device key stands for one
// identity, a bearer token from SignIn for an account's. Pushes and pulls go through small helpers
// that fix the dataset name, so a test differs only in caller, records and base versions. State
// lives in the server, so most tests write first, then read back as the same or another caller to
// see what was kept or hidden. The remote values have their own fixture, because their file must
// be in place before the server comes up.
class CloudTest : public services_test::ServicesFixture {
protected:
    // Repeats one digit into a 64-character key, so 'a' and 'b' are two valid, distinct devices. A
    // key of another length, such as "short", gets 401.
    static httplib::Headers Device(char digit) { return {{"Device-Key", std::string(64, digit)}}; }

    // Failures are recorded without stopping the test: with no answer at all it returns a null
    // JSON value, on which a caller's at() then throws. The status is checked before the body is
    // looked at, so refusals can be tested through the same path by passing the expected code.
    json Call(const char* path, const json& body, const httplib::Headers& headers, int expected = 200) {
        auto r = client_->Post(path, headers, body.dump(), "application/json");
        EXPECT_TRUE(r) << path;
        if (!r) return {};
        EXPECT_EQ(r->status, expected) << path << ": " << r->body;
        // With exceptions off, a body that is not JSON parses to a discarded value. It is then
        // returned as a JSON string, so plain-text answers can still be compared.
        auto parsed = json::parse(r->body, nullptr, false);
        return parsed.is_discarded() ? json(r->body) : parsed;
    }
    // The first push gets version 1, so the default of 0 asks for the whole dataset.
    json Pull(const httplib::Headers& who, std::int64_t since = 0) {
        return Call("/sync/pull", {{"dataset", "PlayerDatabase"}, {"since", since}}, who);
    }
    json Push(const httplib::Headers& who, const std::vector<json>& records, int expected = 200) {
        return Call("/sync/push", {{"dataset", "PlayerDatabase"}, {"records", json(records)}}, who, expected);
    }
    // basedOn is the version of the key that the writer last saw, and 0 suits a key not yet
    // written. The server compares it with the stored version to detect a stale write.
    static json Record(const std::string& key, const std::string& value, std::int64_t basedOn = 0) {
        return {{"key", key}, {"value", value}, {"syncCount", basedOn}};
    }
    // Drops the versions and sorts by key, so a comparison depends neither on record order nor on
    // syncCount.
    static std::map<std::string, std::string> Values(const json& pulled) {
        std::map<std::string, std::string> out;
        for (const auto& r : pulled.at("records")) out[r.at("key")] = r.at("value");
        return out;
    }
    // Attributes carry a type tag, "S" for text and "N" for a number, and the number itself
    // travels as text. Kills tagged "S" are refused.
    json Leaderboard(const std::string& uid, const std::string& kills) {
        return {{"table", "leaderboard"},
                {"item", {{"uid", {{"S", uid}}}, {"gametitle", {{"S", "q"}}}, {"kills", {{"N", kills}}}}}};
    }
    // Asks how many players have strictly more kills than the given number. The condition is
    // matched as a whole: leaving out its kills half is answered with 400.
    json RankQuery(const std::string& kills) {
        return {{"table", "leaderboard"},
                {"index", "gametitle-kills-index"},
                {"condition", "gametitle = :v_hash and kills > :v_range"},
                {"values", {{":v_hash", {{"S", "q"}}}, {":v_range", {{"N", kills}}}}},
                {"select", "COUNT"}};
    }
};

TEST_F(CloudTest, AnAccountHasOneIdentityOnEveryDeviceAndADeviceItsOwn) {
    const std::string token = SignIn("Ada");
    const json phone = Call("/sync/identity", json::object(), Device('a'));
    const json tablet = Call("/sync/identity", json::object(), Device('b'));
    EXPECT_NE(phone.at("identity"), tablet.at("identity"));
    // Asking again with the same key must give the identity already made, not a new one.
    EXPECT_EQ(Call("/sync/identity", json::object(), Device('a')), phone);

    const json account = Call("/sync/identity", json::object(), Bearer(token));
    EXPECT_NE(account, phone);
    Push(Bearer(token), {Record("kill", "12")});
    // A second sign-in of the same account, as from another device, sees the same records.
    const std::string second = SignIn("Ada");
    EXPECT_EQ(Call("/sync/identity", json::object(), Bearer(second)), account);
    EXPECT_EQ(Values(Pull(Bearer(second))), (std::map<std::string, std::string>{{"kill", "12"}}));
}

TEST_F(CloudTest, AUserReadsAndWritesOnlyTheDatasetsOfTheirOwnIdentity) {
    const std::string ada = SignIn("Ada"), bob = SignIn("Bob");
    Push(Bearer(ada), {Record("cash", "500")});
    Push(Device('a'), {Record("cash", "7")});
    // An identity that has pushed nothing gets an empty list with status 200, not an error, so
    // this shows nothing of the other callers' data leaking in.
    EXPECT_TRUE(Pull(Bearer(bob)).at("records").empty());
    EXPECT_TRUE(Pull(Device('b')).at("records").empty());
    // Bob's push lands in Bob's dataset whatever it names.
    Push(Bearer(bob), {Record("cash", "1")});
    EXPECT_EQ(Values(Pull(Bearer(ada))).at("cash"), "500");
    EXPECT_EQ(Values(Pull(Device('a'))).at("cash"), "7");

    // Three ways to have no identity: no header, an unknown token and a device key of the wrong
    // length. Each is a 401.
    Call("/sync/pull", {{"dataset", "PlayerDatabase"}, {"since", 0}}, {}, 401);
    Call("/sync/pull", {{"dataset", "PlayerDatabase"}, {"since", 0}}, Bearer("not-a-token"), 401);
    Call("/sync/pull", {{"dataset", "PlayerDatabase"}, {"since", 0}}, {{"Device-Key", "short"}}, 401);
}

TEST_F(CloudTest, AStalePushIsRefusedWholeAndAPullSinceAVersionGivesOnlyLaterRecords) {
    const json first = Push(Device('a'), {Record("cash", "100"), Record("gold", "5")});
    // The version counts pushes, not records: two records in one push both get version 1.
    const std::int64_t v1 = first.at("syncCount");
    EXPECT_EQ(v1, 1);
    // Another device of the same identity wrote "cash" meanwhile; this one still bases it on 0.
    Push(Device('a'), {Record("cash", "150", v1)});
    // "gold" is correctly based on 1, but "cash" now stands at 2 and is based on 0. One stale
    // record refuses the whole push, so gold stays 5 and the dataset stays at version 2.
    Push(Device('a'), {Record("gold", "9", v1), Record("cash", "90", 0)}, 409);
    const json all = Pull(Device('a'));
    EXPECT_EQ(Values(all), (std::map<std::string, std::string>{{"cash", "150"}, {"gold", "5"}}));
    EXPECT_EQ(all.at("syncCount"), 2);
    // The bound is exclusive. Since 1 leaves out "gold", written at version 1, and returns "cash",
    // written at version 2.
    const json later = Pull(Device('a'), v1);
    ASSERT_EQ(later.at("records").size(), 1u);
    EXPECT_EQ(later.at("records")[0].at("key"), "cash");
    EXPECT_EQ(later.at("records")[0].at("syncCount"), 2);
}

TEST_F(CloudTest, MalformedRequestsAreRefusedAndChangeNothing) {
    // Puts "cash" at version 1, so the cases below that base it on 1 are not stale and can only be
    // refused for their malformed part.
    Push(Device('a'), {Record("cash", "100")});
    const std::string big(70 * 1024, 'x');
    // json::array is spelled out because a plain braced list of pairs that start with a string
    // would become an object. Each body has one thing wrong, among them a missing or spaced
    // dataset name, an oversized value, the same key twice in a push, and a number sent where text
    // is expected or the reverse.
    const std::vector<std::pair<const char*, json>> cases = {
        {"/sync/push", {{"records", json::array({Record("cash", "1", 1)})}}},
        {"/sync/push", {{"dataset", "a b"}, {"records", json::array({Record("cash", "1", 1)})}}},
        {"/sync/push", {{"dataset", "PlayerDatabase"}, {"records", "cash"}}},
        {"/sync/push", {{"dataset", "PlayerDatabase"}, {"records", json::array({Record("ca sh", "1")})}}},
        {"/sync/push", {{"dataset", "PlayerDatabase"}, {"records", json::array({Record("cash", big, 1)})}}},
        {"/sync/push", {{"dataset", "PlayerDatabase"}, {"records", json::array({{{"key", "cash"}, {"value", 5}}})}}},
        {"/sync/push",
         {{"dataset", "PlayerDatabase"}, {"records", json::array({Record("cash", "1", 1), Record("cash", "2", 1)})}}},
        {"/sync/pull", {{"dataset", "PlayerDatabase"}, {"since", -1}}},
        {"/sync/pull", {{"dataset", "PlayerDatabase"}, {"since", "0"}}},
        {"/sync/tables/put", {{"table", "accounts"}, {"item", json::object()}}},
        {"/sync/tables/put",
         {{"table", "leaderboard"},
          {"item", {{"uid", {{"S", "d1"}}}, {"gametitle", {{"S", "q"}}}, {"kills", {{"N", "1; DROP"}}}}}}},
        {"/sync/tables/put",
         {{"table", "leaderboard"},
          {"item", {{"uid", {{"S", "d1"}}}, {"gametitle", {{"S", "q"}}}, {"kills", {{"S", "3"}}}}}}},
        {"/sync/tables/put", {{"table", "statistics"}, {"item", {{"uid", {{"S", "d1"}}}}}}},
    };
    for (const auto& [path, body] : cases) {
        auto r = client_->Post(path, Device('a'), body.dump(), "application/json");
        ASSERT_TRUE(r);
        // The body is cut to 200 characters because one case carries a 70 KiB value.
        EXPECT_EQ(r->status, 400) << path << " " << body.dump().substr(0, 200);
    }
    auto notJson = client_->Post("/sync/push", Device('a'), "{nope", "application/json");
    EXPECT_EQ(notJson->status, 400);
    EXPECT_EQ(Values(Pull(Device('a'))), (std::map<std::string, std::string>{{"cash", "100"}}));
    // Had either refused leaderboard item been stored with kills of 1 or 3, it would count as more
    // than 0 here.
    EXPECT_EQ(Call("/sync/tables/count", RankQuery("0"), Device('a')).at("count"), 0);
}

TEST_F(CloudTest, TheLeaderboardKeepsOneItemADeviceAndCountsThoseWithMoreKills) {
    Call("/sync/tables/put", Leaderboard("dev-a", "10"), Device('a'));
    Call("/sync/tables/put", Leaderboard("dev-b", "30"), Device('b'));
    Call("/sync/tables/put", Leaderboard("dev-c", "30"), Device('c'));
    // With 10, 30 and 30 kills, two entries are above 10. None is above 30, because equal scores
    // do not count.
    EXPECT_EQ(Call("/sync/tables/count", RankQuery("10"), Device('a')).at("count"), 2);
    EXPECT_EQ(Call("/sync/tables/count", RankQuery("30"), Device('b')).at("count"), 0);
    // A later put replaces the kills; it never adds.
    Call("/sync/tables/put", Leaderboard("dev-a", "40"), Device('a'));
    // dev-a now has 40, the only entry above 30. Had the put added to the earlier 10, the total of
    // 50 would show up in the next count, above 40.
    EXPECT_EQ(Call("/sync/tables/count", RankQuery("30"), Device('b')).at("count"), 1);
    EXPECT_EQ(Call("/sync/tables/count", RankQuery("40"), Device('a')).at("count"), 0);
    // Another device cannot overwrite an entry it did not make.
    Call("/sync/tables/put", Leaderboard("dev-a", "0"), Device('b'), 403);
    EXPECT_EQ(Call("/sync/tables/count", RankQuery("39"), {}, 401).is_string(), true);
    // dev-a's 40 is still above 39, so the refused put of 0 changed nothing.
    EXPECT_EQ(Call("/sync/tables/count", RankQuery("39"), Device('c')).at("count"), 1);

    // Each variation starts from a valid query and spoils one part: the condition, the table, then
    // the type tag of the bound.
    json other = RankQuery("1");
    other["condition"] = "gametitle = :v_hash";
    Call("/sync/tables/count", other, Device('a'), 400);
    other = RankQuery("1");
    other["table"] = "statistics";
    Call("/sync/tables/count", other, Device('a'), 400);
    other = RankQuery("1");
    other["values"][":v_range"] = {{"S", "1"}};
    Call("/sync/tables/count", other, Device('a'), 400);

    // A statistics item needs more than its uid, since an item with the uid alone is refused as
    // malformed.
    const json stats = {{"table", "statistics"},
                        {"item",
                         {{"uid", {{"S", "dev-a"}}},
                          {"round", {{"N", "3"}}},
                          {"kills", {{"N", "4"}}},
                          {"cash", {{"N", "100"}}},
                          {"gold", {{"N", "2"}}},
                          {"diamond", {{"N", "0"}}},
                          {"level", {{"N", "1"}}},
                          {"gun", {{"S", "AK-47"}}}}}};
    // The answer is a bare text that Call hands back as a JSON string. Repeating the same put must
    // succeed as well.
    EXPECT_EQ(Call("/sync/tables/put", stats, Device('a')), "success");
    EXPECT_EQ(Call("/sync/tables/put", stats, Device('a')), "success");
}

TEST_F(CloudTest, EveryAnsweredWriteOutlivesARestart) {
    const std::string token = SignIn("Ada");
    Push(Bearer(token), {Record("kill", "12"), Record("uid", "1")});
    Push(Device('a'), {Record("cash", "3")});
    Call("/sync/tables/put", Leaderboard("dev-a", "12"), Device('a'));
    RestartServer();
    // The token from before the restart is used without signing in again, so the session must
    // survive along with the records.
    EXPECT_EQ(Values(Pull(Bearer(token))), (std::map<std::string, std::string>{{"kill", "12"}, {"uid", "1"}}));
    EXPECT_EQ(Values(Pull(Device('a'))).at("cash"), "3");
    EXPECT_EQ(Call("/sync/tables/count", RankQuery("11"), Device('b')).at("count"), 1);
    // Who made an entry is kept too: after the restart another device is still refused.
    Call("/sync/tables/put", Leaderboard("dev-a", "1"), Device('b'), 403);
}

TEST_F(CloudTest, FriendsScoresComeFromEachAccountsKillsBestFirst) {
    const std::string ada = SignIn("Ada"), bob = SignIn("Bob"), cy = SignIn("Cyd");
    Push(Bearer(ada), {Record("kill", "5")});
    Push(Bearer(bob), {Record("kill", "20")});
    Push(Device('a'), {Record("kill", "99")});  // a device's own identity is nobody's score
    auto r = client_->Get("/graph/app/scores", Bearer(cy));
    ASSERT_TRUE(r && r->status == 200);
    const json data = json::parse(r->body).at("data");
    // Three accounts are signed in, but Cyd has pushed no "kill" record and so has no row.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].at("user").at("name"), "Bob");
    EXPECT_EQ(data[0].at("user").at("id"), UidOf(bob));
    // The kills were pushed as text and come back as a number. The order must be numeric as well:
    // compared as texts, "5" would rank above "20".
    EXPECT_EQ(data[0].at("score"), 20);
    EXPECT_EQ(data[1].at("user").at("name"), "Ada");
    EXPECT_EQ(client_->Get("/graph/app/scores")->status, 401);
}

class RemoteValuesTest : public services_test::ServicesFixture {
protected:
    // The file and its path are set before the base SetUp, so that the server comes up with them.
    // The process id in the name keeps test processes running at once from sharing a file.
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() / ("remote-" + std::to_string(::getpid()) + ".json");
        Write(R"({"CognitoSyncTime": 60, "version_update": "2", "updateRoundStats": true, "nested": {"a": 1}})");
        settings_.remoteConfigFile = file_;
        ServicesFixture::SetUp();
    }
    // The server goes down first, so the file is not removed from under it.
    void TearDown() override {
        ServicesFixture::TearDown();
        std::filesystem::remove(file_);
    }
    // The temporary stream closes at the end of its statement, so the text is on file before the
    // time is set. The growing offset, 1 s and then 2 s ahead, gives each write a new modification
    // time even when two fall in the same clock tick.
    void Write(const std::string& text) {
        std::ofstream(file_) << text;
        // A new modification time even on coarse clocks.
        std::filesystem::last_write_time(
            file_, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++edits_));
    }
    // Sends no identity: these values are served to callers who have not signed in.
    json Fetch() { return json::parse(client_->Get("/sync/remote-config")->body); }

    std::filesystem::path file_;
    int edits_ = 0;
};

TEST_F(RemoteValuesTest, TheOperatorsFileIsServedAsTextsAndReadAgainWhenItChanges) {
    // Numbers and booleans become texts, 60 to "60" and true to "true", while the nested object is
    // left out.
    EXPECT_EQ(Fetch(), (json{{"CognitoSyncTime", "60"}, {"version_update", "2"}, {"updateRoundStats", "true"}}));
    Write(R"({"CognitoSyncTime": "1"})");
    EXPECT_EQ(Fetch(), (json{{"CognitoSyncTime", "1"}}));
    Write("{ broken");
    // A file that does not parse leaves the last good values in force.
    EXPECT_EQ(Fetch(), (json{{"CognitoSyncTime", "1"}}));
    std::filesystem::remove(file_);
    // A missing file differs from a broken one: the values are cleared rather than kept.
    EXPECT_EQ(Fetch(), json::object());
}

}  // namespace

}  // namespace cloud_test
