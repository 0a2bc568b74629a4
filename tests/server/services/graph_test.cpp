// The social graph: the game's own queries answered in the social network's shape, pictures,
// and requests that only their recipient reads and deletes, kept across a restart.

#include <cstdint>

#include "services_fixture.h"

namespace graph_test {

namespace {

using nlohmann::json;
using services_test::ServicesFixture;

// Checks the social endpoints as two signed-in accounts, each with its token and id at hand from
// the start. Queries go out as paths with a field list, and the answers are compared with the JSON
// shape the game's client reads. Requests between friends follow a path from sending, through the
// recipient's pending list, to deletion by the recipient. Several tests end by reading that list
// again, since a refused call must leave it as it was.
class Graph : public ServicesFixture {
protected:
    // The base SetUp comes first because signing in needs a running server.
    void SetUp() override {
        ServicesFixture::SetUp();
        ada_ = SignIn("Ada Lovelace");
        bob_ = SignIn("Bob");
        adaId_ = UidOf(ada_);
        bobId_ = UidOf(bob_);
    }

    // Parses the body only on a 200. After a refusal it gives a null value, so callers that expect
    // one should look at the status alone.
    json GetJson(const std::string& path, const std::string& token, int status = 200) {
        auto r = client_->Get(path, Bearer(token));
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, status) << path << ": " << r->body;
        return r->status == 200 ? json::parse(r->body) : json{};
    }
    // Returns the raw result, unlike GetJson, because callers check both accepted and refused
    // sends.
    httplib::Result Send(const std::string& token, const json& body) {
        return client_->Post("/graph/me/apprequests", Bearer(token), body.dump(), "application/json");
    }
    // Reading does not use the requests up: the same one is seen again until it is deleted.
    json Pending(const std::string& token) { return GetJson("/graph/me?fields=apprequests", token); }

    // Reads a big-endian number, as PNG stores them. The cast matters for bytes above 127: a width
    // of 200 is the byte 0xC8, which a signed char would extend to a negative number and spoil the
    // result.
    static std::uint32_t Be32(const std::string& bytes, std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    }

    std::string ada_, bob_, adaId_, bobId_;
};

TEST_F(Graph, MeFriendsAndPicturesAnswerInTheNetworksShape) {
    const json me = GetJson("/graph/me?fields=id,name,picture.fields(url).height(256).width(256)", ada_);
    EXPECT_EQ(me["id"], adaId_);
    EXPECT_EQ(me["name"], "Ada Lovelace");
    const std::string url = me["picture"]["data"]["url"];
    // The link is absolute and holds the port the server really got. It puts width before height
    // whatever order the query used.
    EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(host_->Port()) + "/graph/" + adaId_ +
                       "/picture?width=256&height=256");

    const json other = GetJson("/graph/" + bobId_ + "?fields=picture.fields(url)", ada_);
    // The id comes back although only the picture was asked for.
    EXPECT_EQ(other["id"], bobId_);
    EXPECT_TRUE(other["picture"]["data"]["url"].is_string());

    // Every other account is a friend; the caller is not its own.
    SignIn("Cleo");
    const json friends = GetJson("/graph/me?fields=friends.fields(id,name)", ada_);
    EXPECT_EQ(friends["id"], adaId_);
    // Three accounts exist by now, and the caller is left out, which leaves two.
    ASSERT_EQ(friends["friends"]["data"].size(), 2u);
    EXPECT_EQ(friends["friends"]["data"][0], json({{"id", bobId_}, {"name", "Bob"}}));
    EXPECT_EQ(friends["friends"]["data"][1]["name"], "Cleo");

    const json invitable =
        GetJson("/graph/me?fields=invitable_friends.limit(50000).fields(id,name,picture.fields(url))", ada_);
    // Here the friends to invite to the game are the same friends, each with a picture.
    const json& toInvite = invitable["invitable_friends"]["data"];
    ASSERT_EQ(toInvite.size(), 2u);
    EXPECT_EQ(toInvite[0]["id"], bobId_);
    EXPECT_EQ(toInvite[0]["name"], "Bob");
    // The query names no picture size here, so the link falls back to 50 by 50.
    EXPECT_EQ(toInvite[0]["picture"]["data"]["url"],
              "http://127.0.0.1:" + std::to_string(host_->Port()) + "/graph/" + bobId_ + "/picture?width=50&height=50");
}

TEST_F(Graph, APictureIsAPngOfTheAskedSizeAndDiffersByUser) {
    // Sent without a token, so pictures are open to callers who are not signed in. The bare "g"
    // parameter must be accepted and ignored.
    auto a = client_->Get("/graph/" + adaId_ + "/picture?g&width=64&height=64");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->status, 200);
    EXPECT_EQ(a->get_header_value("Content-Type"), "image/png");
    // Guards the reads below. A PNG has an 8-byte signature, then the header chunk's 4-byte length
    // and 4-byte type, so the width is at offset 16 and the height at 20, ending at byte 24.
    ASSERT_GT(a->body.size(), 24u);
    EXPECT_EQ(a->body.substr(1, 3), "PNG");
    EXPECT_EQ(Be32(a->body, 16), 64u);
    EXPECT_EQ(Be32(a->body, 20), 64u);

    auto large = client_->Get("/graph/" + adaId_ + "/picture?type=large");
    // A named size stands in for numbers: "large" is 200 pixels wide.
    EXPECT_EQ(Be32(large->body, 16), 200u);
    auto b = client_->Get("/graph/" + bobId_ + "/picture?g&width=64&height=64");
    // Both pictures are 64 by 64, so the difference comes from the user and not from the size.
    EXPECT_NE(a->body, b->body);

    // With redirect=false the answer is JSON that describes the picture and links to it, instead
    // of the image itself.
    auto link = client_->Get("/graph/" + bobId_ + "/picture?g&width=16&height=16&redirect=false");
    const json data = json::parse(link->body)["data"];
    EXPECT_EQ(data["width"], 16);
    EXPECT_EQ(data["is_silhouette"], false);
    EXPECT_NE(data["url"].get<std::string>().find("/graph/" + bobId_ + "/picture?width=16&height=16"),
              std::string::npos);
}

TEST_F(Graph, MalformedQueriesAreRefused) {
    // A malformed or unsupported query is a 400, while an id that names no account is a 404,
    // whether it is made of digits or not. Even "id,name" is refused, though both fields are
    // allowed beside a picture: the field list must be one the server knows.
    const struct {
        std::string path;
        int status;
    } cases[] = {
        {"/graph/me?fields=id,name", 400},
        {"/graph/me", 400},
        {"/graph/me?fields=apprequests&limit=5", 400},
        {"/graph/" + bobId_ + "?fields=friends.fields(id,name)", 400},  // only about oneself
        {"/graph/123?fields=picture.fields(url)", 404},
        {"/graph/" + bobId_ + "/picture?width=0", 400},
        {"/graph/" + bobId_ + "/picture?width=99999", 400},
        {"/graph/" + bobId_ + "/picture?width=1e3", 400},
        {"/graph/" + bobId_ + "/picture?type=huge", 400},
        {"/graph/" + bobId_ + "/picture?path=/etc", 400},
        {"/graph/123/picture", 404},
        {"/graph/abc?fields=picture.fields(url)", 404},
    };
    // Each goes out with a valid token, so the refusal is about the query and not about the
    // caller.
    for (const auto& c : cases) {
        auto r = client_->Get(c.path, Bearer(ada_));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.path;
    }
    // The same query is answered for a signed-in caller, so the missing token is the sole cause.
    EXPECT_EQ(client_->Get("/graph/me?fields=friends.fields(id,name)")->status, 401);
}

TEST_F(Graph, ARequestReachesItsRecipientAloneWhoDeletesIt) {
    EXPECT_EQ(Pending(bob_).count("apprequests"), 0u);  // absent when none
    // The inner braces around the id make a list of one, and the answer repeats that list. A bare
    // id in "to" is refused.
    auto sent = Send(ada_, {{"message", "Challenge you to play with me!!!"},
                            {"to", {bobId_}},
                            {"data", "Room7,TeamdeathMatch"},
                            {"title", "Quella Morne Challenge"}});
    ASSERT_EQ(sent->status, 200) << sent->body;
    EXPECT_EQ(json::parse(sent->body)["to"], json({bobId_}));

    const json got = Pending(bob_);
    ASSERT_EQ(got["apprequests"]["data"].size(), 1u);
    const json request = got["apprequests"]["data"][0];
    EXPECT_EQ(request["data"], "Room7,TeamdeathMatch");
    EXPECT_EQ(request["message"], "Challenge you to play with me!!!");
    EXPECT_EQ(request["from"], json({{"id", adaId_}, {"name", "Ada Lovelace"}}));
    EXPECT_EQ(request["to"]["id"], bobId_);
    // The time depends on the clock, so only its length is checked.
    EXPECT_EQ(request["created_time"].get<std::string>().size(), 24u);
    EXPECT_EQ(Pending(ada_).count("apprequests"), 0u);  // the sender holds none

    const std::string path = "/graph/" + request["id"].get<std::string>();
    EXPECT_EQ(client_->Delete(path, Bearer(ada_))->status, 403);                            // not its recipient
    // When the query carries a token as well, it must agree with the header: Bob's header does not
    // help beside Ada's token.
    EXPECT_EQ(client_->Delete(path + "?access_token=" + ada_, Bearer(bob_))->status, 401);  // another's token
    // Neither refused deletion may have removed the request.
    EXPECT_EQ(Pending(bob_)["apprequests"]["data"].size(), 1u);
    auto deleted = client_->Delete(path + "?access_token=" + bob_, Bearer(bob_));
    EXPECT_EQ(deleted->status, 200);
    EXPECT_EQ(json::parse(deleted->body)["success"], true);
    EXPECT_EQ(Pending(bob_).count("apprequests"), 0u);
    // It is gone now, so a second deletion finds nothing and is not reported as a success.
    EXPECT_EQ(client_->Delete(path, Bearer(bob_))->status, 404);
}

TEST_F(Graph, RequestsGoOnlyToFriendsAndMalformedOnesChangeNothing) {
    // Paired by index with the statuses below, so a new case needs an entry at the same place in
    // both. A well-formed id that is not a friend's gives 403, and a malformed body gives 400.
    const json bad[] = {
        {{"to", {"123456"}}, {"message", "hi"}},              // no such account
        {{"to", {adaId_}}, {"message", "hi"}},                // oneself
        {{"to", json::array()}, {"message", "hi"}},           // nobody
        {{"to", {bobId_}}, {"message", 5}},                   // not a text
        {{"to", {bobId_}}, {"message", "a\nb"}},              // control character
        {{"to", {bobId_}}, {"data", std::string(300, 'x')}},  // too long
        {{"to", {"12 OR 1=1"}}},                              // not digits
        {{"to", bobId_}},                                     // not a list
    };
    const int statuses[] = {403, 403, 400, 400, 400, 400, 400, 400};
    for (std::size_t i = 0; i < std::size(bad); ++i) EXPECT_EQ(Send(ada_, bad[i])->status, statuses[i]) << bad[i];
    EXPECT_EQ(client_->Post("/graph/me/apprequests", Bearer(ada_), "not json", "application/json")->status, 400);
    // The body would be accepted from a signed-in friend. Without a token it is a 401.
    EXPECT_EQ(client_->Post("/graph/me/apprequests", json({{"to", {bobId_}}}).dump(), "application/json")->status, 401);
    // Bob is the recipient named in several of the refused bodies, so an empty list shows that
    // none was stored.
    EXPECT_EQ(Pending(bob_).count("apprequests"), 0u);
}

TEST_F(Graph, PendingRequestsSurviveARestart) {
    ASSERT_EQ(Send(ada_, {{"to", {bobId_}}, {"data", "Room1,DeathMatch"}})->status, 200);
    // Neither request has a message, and this one's data is empty. Both are valid, and the empty
    // text must be kept rather than dropped.
    ASSERT_EQ(Send(ada_, {{"to", {bobId_}}, {"data", ""}})->status, 200);
    RestartServer();
    // Bob's token from before the restart still has to work here.
    const json got = Pending(bob_);
    ASSERT_EQ(got["apprequests"]["data"].size(), 2u);
    EXPECT_EQ(got["apprequests"]["data"][0]["data"], "");  // newest first
    EXPECT_EQ(got["apprequests"]["data"][1]["data"], "Room1,DeathMatch");
}

}  // namespace

}  // namespace graph_test
