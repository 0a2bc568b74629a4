// The clan invitations that the reader turns into rows: one row a clan, invitations of other
// kinds and broken ones skipped, rows kept until a row's own buttons remove them.

#include "game/clans/clan_requests.h"

#include <gtest/gtest.h>

#include "../../engine/fixture.h"
#include "game/clans/clan_panel.h"

namespace clan_requests_test {

namespace {

using clans::FBClanRequestReader;

// Wires a reader to a loading indicator, a parent for the rows and a hidden row template, all
// below one inactive object. Tests pass replies to ReadAllRequest by hand and look at the rows
// through Row.
class ClanRequestsTest : public enginetest::DeviceTest {
protected:
    ClanRequestsTest() {
        auto& list = engine::SceneObject::Create("Invitations");
        list.SetActive(false);  // no polling: the test hands the replies over itself
        reader = &list.AddComponent<FBClanRequestReader>();
        auto& loadingObject = engine::SceneObject::Create("Loading", &list.GetTransform());
        reader->loadingPanel = &loadingObject.AddComponent<clans::LoadingImage>();
        reader->content = &engine::SceneObject::Create("Rows", &list.GetTransform()).GetTransform();
        auto& row = engine::SceneObject::Create("RowTemplate", &list.GetTransform());
        // The template stays hidden, so a row made from it has to be switched on by the reader;
        // the first test checks that.
        row.SetActive(false);
        row.AddComponent<clans::JoinClanRequestPrefab>();
        reader->joinclanrequestPrefab = &row;
    }
    // With no entries this gives an empty data array, which is not the same reply as one without
    // apprequests.
    static std::string Reply(const std::string& entries) {
        return R"({"id":"5","apprequests":{"data":[)" + entries + "]}}";
    }
    // The arguments go into the JSON unescaped, so they must hold no quotes or backslashes. The
    // data text carries kind, clan id and clan name, parted by commas.
    static std::string Entry(const std::string& id, const std::string& data, const std::string& from = "Ada") {
        return R"({"id":")" + id + R"(","data":")" + data + R"(","message":"m","from":{"id":"1","name":")" + from +
               R"("}})";
    }
    // Gives null both when the clan has no entry and when its entry holds no object, so callers
    // can test for a row with one check.
    clans::JoinClanRequestPrefab* Row(const std::string& clanId) {
        const auto it = reader->currentClanRequestDict.find(clanId);
        if (it == reader->currentClanRequestDict.end() || !it->second) return nullptr;
        return it->second->GetComponent<clans::JoinClanRequestPrefab>();
    }
    bool Loading() const { return reader->loadingPanel->Object().ActiveSelf(); }

    // Borrowed from the Invitations object, which holds the component.
    FBClanRequestReader* reader = nullptr;
};

TEST_F(ClanRequestsTest, EachClanGetsOneRowWithItsSenderAndRequest) {
    // Of six entries two make rows: r1 for clan 222 and r6 for 444. r2 repeats clan 222, r3 is of
    // another kind, r4 lacks the name, and r5 lacks both id and name.
    reader->ReadAllRequest(Reply(Entry("r1", "clanrequest,222,Wolves", "Ada") + "," +
                                 Entry("r2", "clanrequest,222,Wolves", "Bob") + "," + Entry("r3", "room1,DeathMatch") +
                                 "," + Entry("r4", "clanrequest,333") + "," + Entry("r5", "clanrequest") + "," +
                                 Entry("r6", "clanrequest,444,Owls,extra")));
    EXPECT_EQ(reader->currentClanRequestDict.size(), 2u) << "a room invitation and the broken ones make no row";
    ASSERT_TRUE(Row("222"));
    EXPECT_EQ(Row("222")->clanName, "Wolves");
    EXPECT_EQ(Row("222")->memberName, "Ada") << "the first invitation read wins";
    EXPECT_EQ(Row("222")->apprequestid, "r1");
    EXPECT_EQ(Row("222")->Object().Name(), "222");
    EXPECT_TRUE(Row("222")->Object().ActiveSelf());
    ASSERT_TRUE(Row("444"));
    EXPECT_EQ(Row("444")->clanName, "Owls") << "a clan name is cut at its first comma";
    EXPECT_FALSE(Loading());
}

TEST_F(ClanRequestsTest, ARemovedRowComesBackWhileItsRequestIsPending) {
    const std::string reply = Reply(Entry("r1", "clanrequest,222,Wolves"));
    reader->ReadAllRequest(reply);
    ASSERT_TRUE(Row("222"));
    // The row is removed by clan id, not by the request id r1. The reader keeps no memory of the
    // removal, so the same reply makes the row again.
    reader->SetRequest("222");
    EXPECT_FALSE(Row("222"));
    reader->ReadAllRequest(reply);
    EXPECT_TRUE(Row("222"));
}

TEST_F(ClanRequestsTest, NoPendingRequestsShowTheLoadingIndicatorAndKeepTheRows) {
    reader->ReadAllRequest(Reply(Entry("r1", "clanrequest,222,Wolves")));
    // Nothing pending comes in two shapes, no apprequests at all or an empty data array, and both
    // must be handled alike.
    for (const std::string& reply : {std::string(R"({"id":"5"})"), Reply("")}) {
        reader->ReadAllRequest(reply);
        EXPECT_TRUE(Loading()) << reply;
        EXPECT_TRUE(Row("222")) << reply;
    }
    // Text that cannot be parsed must not clear the rows either.
    reader->ReadAllRequest("not json");
    EXPECT_TRUE(Row("222"));
}

}  // namespace

}  // namespace clan_requests_test
