// Every route, given a value of the wrong type anywhere in a body that is otherwise right, answers
// with a 4xx and changes nothing in the store. The JSON bodies are mutated at every place, to every
// other JSON type; the web backend's forms have a word or a number out of range where a number, an
// id or a list is due.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "server/services/backend.h"
#include "server/services/database.h"
#include "services_fixture.h"

namespace wrong_types_test {

namespace {

using nlohmann::json;

/// Every other type's value for one place: what a hostile client might put there.
std::vector<json> OtherTypes(const json& right) {
    const std::vector<json> all = {json("1"),     json(1),       json(-1),       json(1.5),        json(true),
                                   json(nullptr), json::array(), json::object(), json::array({1}), json({{"S", 1}})};
    std::vector<json> out;
    for (const json& v : all) {
        const bool same = v.type() == right.type() || (v.is_number_integer() && right.is_number_integer()) ||
                          (v.is_object() && right.is_object() && v.empty() == right.empty() && !v.empty());
        if (!same) out.push_back(v);
    }
    return out;
}

/// `body` with each place in turn (a member, an element, the whole) replaced by each other type.
std::vector<json> Mutations(const json& body) {
    std::vector<json> out;
    std::function<void(const json::json_pointer&, const json&)> walk = [&](const json::json_pointer& at,
                                                                           const json& here) {
        for (const json& other : OtherTypes(here)) {
            json changed = body;
            changed[at] = other;
            out.push_back(changed);
        }
        if (here.is_object()) {
            for (const auto& [key, value] : here.items()) walk(at / key, value);
        } else if (here.is_array()) {
            for (std::size_t i = 0; i < here.size(); ++i) walk(at / i, here[i]);
        }
    };
    walk(json::json_pointer(), body);
    return out;
}

class WrongTypes : public services_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        settings_.pushServerKey = "push-key";
        RestartServer();
        ada_ = SignIn("Adam");
        adaUid_ = UidOf(ada_);
        bob_ = SignIn("Bobby");
        bobUid_ = UidOf(bob_);
        device_ = json::parse(client_->Post("/push/register", "{}", "application/json")->body);
        client_->Post("/push/bind", Bearer(ada_), device_.dump(), "application/json");
        // The caller's identities and records exist before: a refused request must not make them.
        for (const auto& who : {Bearer(ada_), httplib::Headers{{"Device-Key", std::string(64, 'a')}}}) {
            client_->Post("/sync/identity", who, "{}", "application/json");
        }
        client_->Post("/backend/userkills", Bearer(ada_), Form(adaUid_, "uid=" + adaUid_),
                      "application/x-www-form-urlencoded");
    }

    std::string Form(const std::string& uid, const std::string& fields) const {
        const std::string rnd = "AB12CD34EF";
        return "ah=" + server::services::BackendSignature(uid, rnd, settings_.cryptoKey) + "&uu=" + uid +
               "&rnd=" + rnd + "&" + fields;
    }

    /// Every row of every table, as text.
    std::string Store() {
        server::services::Database db(folder_ / "services.db");
        auto use = db.Lock();
        std::vector<std::string> tables;
        auto names = use.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (names.Step()) tables.push_back(names.Text(0));
        std::string all;
        for (const auto& table : tables) {
            std::string row = "''";
            auto columns = use.Prepare("SELECT name FROM pragma_table_info(?)");
            columns.Bind(1, table);
            while (columns.Step()) row += " || ',' || quote(\"" + columns.Text(0) + "\")";
            auto rows = use.Prepare("SELECT " + row + " FROM \"" + table + "\" ORDER BY rowid");
            all += table + ":";
            while (rows.Step()) all += rows.Text(0) + ";";
        }
        return all;
    }

    std::string ada_, adaUid_, bob_, bobUid_;
    json device_;
};

TEST_F(WrongTypes, EveryJsonRouteRefusesAWrongTypeAnywhereAndChangesNothing) {
    const httplib::Headers signedIn = Bearer(ada_), deviceKey = {{"Device-Key", std::string(64, 'a')}};
    httplib::Headers pushKey = {{"Authorization", "key=push-key"}, {"Sender", "id=1"}};
    const json kills = {{"N", "4"}};
    struct Route {
        const char* path;
        httplib::Headers headers;
        json body;
    };
    const std::vector<Route> routes = {
        {"/auth/signin", {}, {{"name", "Adam"}, {"password", "password1"}}},
        {"/sync/pull", deviceKey, {{"dataset", "PlayerDatabase"}, {"since", 0}}},
        {"/sync/push",
         deviceKey,
         {{"dataset", "PlayerDatabase"}, {"records", {{{"key", "cash"}, {"value", "5"}, {"syncCount", 0}}}}}},
        {"/sync/tables/put",
         deviceKey,
         {{"table", "leaderboard"},
          {"item", {{"uid", {{"S", "dev-a"}}}, {"gametitle", {{"S", "quella"}}}, {"kills", kills}}}}},
        {"/sync/tables/count",
         deviceKey,
         {{"table", "leaderboard"},
          {"index", "gametitle-kills-index"},
          {"condition", "gametitle = :v_hash and kills > :v_range"},
          {"values", {{":v_hash", {{"S", "quella"}}}, {":v_range", {{"N", "3"}}}}},
          {"select", "COUNT"}}},
        {"/push/bind", signedIn, {{"token", device_["token"]}, {"secret", device_["secret"]}}},
        {"/push/unbind", {}, {{"token", device_["token"]}, {"secret", device_["secret"]}}},
        {"/push/poll", {}, {{"token", device_["token"]}, {"secret", device_["secret"]}, {"after", 0}}},
        {"/push/invite",
         signedIn,
         {{"uids", bobUid_}, {"uname", "Adam"}, {"data", "DeathMatch-b,Europe"}, {"title", "t"}, {"body", "b"}}},
        {"/push/send", pushKey, {{"to", device_["token"]}, {"data", {{"uid", bobUid_}, {"handshakenumber", "7"}}}}},
        {"/graph/me/apprequests", signedIn, {{"message", "m"}, {"to", {bobUid_}}, {"data", "d"}, {"title", "t"}}},
    };
    const std::string before = Store();
    int tried = 0;
    for (const auto& route : routes) {
        for (const json& body : Mutations(route.body)) {
            const auto r = client_->Post(route.path, route.headers, body.dump(), "application/json");
            ASSERT_TRUE(r) << route.path;
            EXPECT_TRUE(r->status >= 400 && r->status < 500) << r->status << " " << route.path << " " << body.dump();
            ++tried;
        }
    }
    EXPECT_GT(tried, 200);
    EXPECT_EQ(Store(), before);
}

TEST_F(WrongTypes, EveryFormRouteRefusesAWordOrAnOutOfRangeNumberWhereANumberOrAListIsDue) {
    struct Field {
        const char* path;
        std::string fields;  ///< the form but for the field under test, which comes last
        const char* name;
    };
    const std::string me = adaUid_, token = device_["token"];
    const std::vector<Field> cases = {
        {"/backend/userstatus", "me_uid=" + me + "&me_token=" + token + "&all_uid=" + bobUid_, "handshake"},
        {"/backend/userstatus", "me_uid=" + me + "&me_token=" + token + "&handshake=7", "all_uid"},
        {"/backend/userstatusanswer", "token=" + token + "&isopen=true", "handshake"},
        {"/backend/userstatusanswer", "token=" + token + "&handshake=7&room=r&mapid=1&isopen=true", "players"},
        {"/backend/userstatusanswer", "token=" + token + "&handshake=7", "isopen"},
        {"/backend/userdata", "me_token=" + token + "&handshake=7", "uid"},
        {"/backend/userrank", "", "score"},
        {"/backend/userkills", "", "uid"},
        {"/backend/setuserstate", "uid=" + me + "&gamestate=%7B%7D&token=success", "kills"},
        {"/backend/joinclan", "uid=" + me, "clanid"},
        {"/backend/createclan", "uid=" + me + "&display_name=Clan", "iconid"},
        {"/backend/clanrank", "", "clanscore"},
        {"/backend/topclans", "", "topcounts"},
        {"/backend/sendclantime", "timer=10", "uid"},
        {"/backend/clanwarwin", "", "clanid"},
    };
    const char* const wrong[] = {"abc",           "1.5",    "-1",   "99999999999999999999999",
                                 "%5B%22x%22%5D", "%7B%7D", "1%00", "yes"};
    const std::string before = Store();
    for (const auto& c : cases) {
        for (const char* value : wrong) {
            const std::string body = Form(me, c.fields + (c.fields.empty() ? "" : "&") + c.name + "=" + value);
            const auto r = client_->Post(c.path, Bearer(ada_), body, "application/x-www-form-urlencoded");
            ASSERT_TRUE(r) << c.path;
            EXPECT_TRUE(r->status >= 400 && r->status < 500)
                << r->status << " " << r->body << " " << c.path << " " << c.name << "=" << value;
        }
    }
    EXPECT_EQ(Store(), before);
}

}  // namespace

}  // namespace wrong_types_test
