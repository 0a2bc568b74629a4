// The web backend: signed forms that also need the named user's sign-in, records that only their
// owner changes, the status handshake carried by push to friends, and exact replies.

#include "server/services/backend.h"

#include "server/services/push.h"
#include "services_fixture.h"

namespace backend_test {

namespace {

using nlohmann::json;

// Percent-escapes every byte but letters and digits, as a form body wants.
std::string Escape(const std::string& text) {
    std::string out;
    // Each byte is taken as unsigned: one above 127 held in a plain char may be negative, which
    // std::isalnum must not be given and which would index kHex below its start.
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            static const char* const kHex = "0123456789ABCDEF";
            out += '%';
            // High half first, then the low half: '[' is 0x5B, so 5 and 11 pick '5' and 'B' and
            // the byte becomes "%5B".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Gives each test users with real sign-ins, signed forms, and push devices whose messages it can
// read back. The form and the bearer are separate arguments, so that a test can send one user's
// form with another's token.
class Backend : public services_test::ServicesFixture {
protected:
    struct User {
        std::string token, uid;
    };
    User Make(const std::string& name) {
        User u;
        u.token = SignIn(name);
        u.uid = UidOf(u.token);
        return u;
    }
    /// "ah", "uu", "rnd" for `uid`, signed with `key`, then `fields`, as the game sends them.
    static std::string Form(const std::string& uid, const std::string& fields,
                            const std::string& key = "test-signing-key") {
        const std::string rnd = "AB12CD34EF";
        return "ah=" + server::services::BackendSignature(uid, rnd, key) + "&uu=" + uid + "&rnd=" + rnd +
               (fields.empty() ? "" : "&" + fields);
    }
    httplib::Result Post(const char* path, const std::string& body, const std::string& bearer) {
        return client_->Post(path, Bearer(bearer), body, "application/x-www-form-urlencoded");
    }
    // Registers a device, then binds it to the owner by sending the whole reply back under the
    // owner's bearer. The secret stays in secrets_ because Poll must send it along with the token.
    std::string Register(const User& owner) {
        const auto reply = json::parse(client_->Post("/push/register", "{}", "application/json")->body);
        client_->Post("/push/bind", Bearer(owner.token), reply.dump(), "application/json");
        secrets_[reply["token"]] = reply["secret"];
        return reply["token"];
    }
    // Asks from 0 each time, so every call gives the device's whole history and later counts add
    // up. The token must come from Register: for any other, operator[] would add an empty secret.
    json Poll(const std::string& token) {
        auto r = client_->Post("/push/poll", json{{"token", token}, {"secret", secrets_[token]}, {"after", 0}}.dump(),
                               "application/json");
        EXPECT_EQ(r->status, 200) << r->body;
        const auto reply = json::parse(r->body);
        json out = json::array();
        for (const auto& m : reply["messages"]) out.push_back(m["data"]);
        return out;
    }
    std::map<std::string, std::string> secrets_;
};

TEST_F(Backend, TheSignatureIsLowerCaseHexMd5OfUidRndAndKey) {
    EXPECT_EQ(server::services::BackendSignature("", "", ""), "d41d8cd98f00b204e9800998ecf8427e");
    // The three parts are joined with no separator, so both calls hash "12ABk".
    EXPECT_EQ(server::services::BackendSignature("12", "AB", "k"), server::services::BackendSignature("12AB", "", "k"));
}

TEST_F(Backend, OneUserCannotReadOrChangeAnothersRecord) {
    const auto ada = Make("Ada"), bob = Make("Bob");
    // The stored state decodes to {"a":1}. The refused writes below would replace it with {}, so
    // the read after the loop shows whether one of them got through.
    ASSERT_EQ(Post("/backend/setuserstate",
                   Form(ada.uid, "uid=" + ada.uid + "&gamestate=%7B%22a%22%3A1%7D&token=success&kills=7"), ada.token)
                  ->body,
              "success");
    struct Case {
        const char* what;
        std::string body, bearer;
        int status;
    };
    // 401 stands for no sign-in, 400 for a malformed form, and 403 for a well-formed one whose
    // key, signer or uid does not fit.
    const Case cases[] = {
        {"no sign-in", Form(ada.uid, "uid=" + ada.uid), "", 401},
        {"Bob's token with Ada's uu", Form(ada.uid, "uid=" + ada.uid), bob.token, 403},
        {"Bob signed, asking for Ada", Form(bob.uid, "uid=" + ada.uid), bob.token, 403},
        {"wrong key", Form(ada.uid, "uid=" + ada.uid, "guessed"), ada.token, 403},
        {"no signature", "uid=" + ada.uid, ada.token, 400},
        {"short rnd", "ah=" + std::string(32, '0') + "&uu=" + ada.uid + "&rnd=AB&uid=" + ada.uid, ada.token, 400},
        {"a field twice", Form(ada.uid, "uid=" + ada.uid + "&uid=" + bob.uid), ada.token, 400},
    };
    for (const auto& c : cases) {
        const auto r = Post("/backend/getuserstate", c.body, c.bearer);
        EXPECT_EQ(r->status, c.status) << c.what;
        EXPECT_EQ(r->body, "fail") << c.what;
        // Appending the write's fields leaves the signature as right or wrong as it was, since it
        // covers only uid, rnd and key.
        const auto w = Post("/backend/setuserstate", c.body + "&gamestate=%7B%7D&token=success&kills=0", c.bearer);
        EXPECT_EQ(w->body, "fail") << c.what;
    }
    EXPECT_EQ(Post("/backend/getuserstate", Form(ada.uid, "uid=" + ada.uid), ada.token)->body, R"({"a":1})");
    EXPECT_EQ(Post("/backend/getuserstate", Form(bob.uid, "uid=" + bob.uid), bob.token)->body, "");
}

TEST_F(Backend, RecordsCountRankAndSurviveARestart) {
    const auto ada = Make("Ada"), bob = Make("Bob");
    for (int i = 0; i < 3; ++i) Post("/backend/userkills", Form(bob.uid, "uid=" + bob.uid), bob.token);
    // In a form body '+' stands for a blank, so the stored name is "Ada L". The empty name refused
    // below must leave it as it is.
    EXPECT_EQ(Post("/backend/setuser", Form(ada.uid, "uid=" + ada.uid + "&uname=Ada+L"), ada.token)->body, "success");
    EXPECT_EQ(Post("/backend/displayname", Form(bob.uid, "uid=" + bob.uid + "&displayname=Bobby"), bob.token)->body,
              "success");
    EXPECT_EQ(Post("/backend/setuser", Form(ada.uid, "uid=" + ada.uid + "&uname="), ada.token)->status, 400);
    RestartServer();
    // Rank is one more than the number of players with more kills than the score: Bob's 3 beats 0,
    // giving 2, but only equals 3, giving 1.
    EXPECT_EQ(Post("/backend/userrank", Form(ada.uid, "score=0"), ada.token)->body, "2");
    EXPECT_EQ(Post("/backend/userrank", Form(ada.uid, "score=3"), ada.token)->body, "1");
    EXPECT_EQ(Post("/backend/userrank", Form(ada.uid, "score=-1"), ada.token)->status, 400);
    const auto top = json::parse(client_->Post("/backend/topusers", "", "application/x-www-form-urlencoded")->body);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], json::parse(R"({"uid":{"S":")" + bob.uid + R"("},"uname":{"S":"Bobby"},"kills":{"N":"3"}})"));
    EXPECT_EQ(top[1]["uname"]["S"], "Ada L");

    // The uid list is JSON, so its brackets, quotes and comma need escaping. "42" names no account
    // and is left out of the reply, which is compared whole.
    const auto members =
        Post("/backend/userdata", Form(ada.uid, "uid=" + Escape(json{bob.uid, "42"}.dump()) + "&me_token=&handshake=3"),
             ada.token);
    EXPECT_EQ(json::parse(members->body),
              json::parse(R"([{"uid":{"S":")" + bob.uid +
                          R"("},"kills":{"N":"3"},"gamestate":{"S":""},"gametitle":{"S":""}}])"));
}

TEST_F(Backend, TheStatusQuestionReachesFriendsAndTheAnswerTheAskingDevice) {
    const auto ada = Make("Ada"), bob = Make("Bob");
    const std::string adasPhone = Register(ada), bobsPhone = Register(bob);
    // The list names Bob, Ada herself and an id without an account; the asker gets no copy of her
    // own question.
    const std::string question =
        "me_uid=" + ada.uid + "&me_token=" + adasPhone + "&handshake=5&all_uid=" + bob.uid + "%2C" + ada.uid + "%2C77";
    EXPECT_EQ(Post("/backend/userstatus", Form(ada.uid, question), ada.token)->body, "success");
    EXPECT_EQ(Poll(bobsPhone), json::parse(R"([[["usertoken",")" + adasPhone + R"("],["handshake","5"]]])"));
    EXPECT_TRUE(Poll(adasPhone).empty());
    // Answers would go to the token asked with, so it must be the asker's own.
    const std::string borrowed = "me_uid=" + ada.uid + "&me_token=" + bobsPhone + "&handshake=5&all_uid=" + bob.uid;
    EXPECT_EQ(Post("/backend/userstatus", Form(ada.uid, borrowed), ada.token)->status, 403);

    // Bob answers to the device token carried by Ada's question. The pushed message calls the
    // handshake "handshakenumber" and puts isopen before room, whatever the order in the form.
    const std::string answer = "me_uid=" + bob.uid + "&token=" + adasPhone +
                               "&handshake=5&room=DeathMatch-1&players=3&mapid=CanyonMaze&isopen=false";
    EXPECT_EQ(Post("/backend/userstatusanswer", Form(bob.uid, answer), bob.token)->body, "success");
    EXPECT_EQ(
        Poll(adasPhone)[0],
        json::parse(
            R"([["uid",")" + bob.uid +
            R"("],["handshakenumber","5"],["isopen","false"],["room","DeathMatch-1"],["players","3"],["mapid","CanyonMaze"]])"));

    // Token removal: the caller's own binding goes; another's stays.
    EXPECT_EQ(Post("/backend/deletetoken", Form(ada.uid, "uid=" + ada.uid + "&token=" + bobsPhone), ada.token)->body,
              "success");
    Post("/backend/userstatus", Form(ada.uid, question), ada.token);
    // Two in all: the first question and the one just asked. The refused question sent nothing,
    // and Ada's token removal left Bob's binding alone.
    EXPECT_EQ(Poll(bobsPhone).size(), 2u);
    EXPECT_EQ(Post("/backend/deletetoken", Form(bob.uid, "uid=" + bob.uid + "&token=" + bobsPhone), bob.token)->body,
              "success");
    // Bob's device can still be polled after this, since its token and secret open it, not the
    // binding.
    Post("/backend/userstatus", Form(ada.uid, question), ada.token);
    EXPECT_EQ(Poll(bobsPhone).size(), 2u);  // no longer bound: nothing new
}

}  // namespace

}  // namespace backend_test
