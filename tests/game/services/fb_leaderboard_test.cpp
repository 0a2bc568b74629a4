// The friends ranking window's rows: the best four in large rows, the others in plain rows, the
// player's own entry apart in the your-rank row and never again as a plain row, and a friend
// listed at most once per showing.

#include "game/services/fb_leaderboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/online/services_client.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/text.h"
#include "server/services/services_host.h"

namespace fb_leaderboard_test {

namespace {

using services::FBLeaderboard;
using services::FBLeaderboardPlayer;
using Score = services::MyFB::UserScoreInfo;

/// A row template: its picture, name, rank and kills texts.
FBLeaderboardPlayer& RowTemplate(const char* name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    // The template is switched off at once, so it never shows as a row itself. It is also made
    // without a parent, which keeps it out of the two containers whose children Ranks() reads.
    o.SetActive(false);
    auto& row = o.AddComponent<FBLeaderboardPlayer>();
    auto text = [&](const char* part) {
        return &engine::SceneObject::Create(part, &o.GetTransform()).AddComponent<engine::Text>();
    };
    row.playerNameText = text("Name");
    row.rankText = text("Rank");
    row.killsText = text("Kills");
    return row;
}

// Runs a real services host on loopback, one signed-in device, and a ranking window wired by hand
// from row templates. Declaration order matters: the host takes its folder from data_, the device
// from profile_, and scope_ needs device_. C++ destroys them in reverse, so each folder outlives
// its user.
class FBLeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so the address can only be put together once
        // the host has started.
        ASSERT_TRUE(host_.Start("127.0.0.1", 0)) << host_.Error();
        device_.Scenes().Register("Menu", [](engine::Scene&) {});
        device_.Scenes().LoadNow("Menu");
        auto& services = engine::ServicesClient::Of(device_);
        services.SetAddress("http://127.0.0.1:" + std::to_string(host_.Port()));
        // The answer comes through a callback while the device is stepped, hence the loop. It
        // gives up after ten seconds of wall time, so a silent server fails the test instead of
        // hanging it. A refused sign-in also sets `done`, which is why the session is asserted
        // separately.
        bool done = false;
        services.SignIn("Viewer", "password1", [&](const engine::SignInResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            done = true;
        });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < giveUp) {
            device_.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(services.Session());
        // The player's own entry is recognised by this id, so Friends() has to use the very id the
        // services gave.
        me_ = services.Session()->userId;

        engine::SceneObject& window = engine::SceneObject::Create("FBLeaderboard");
        // The window stays off while its pointers are filled in and is switched on last, so it
        // first becomes active with its containers, templates and your-rank row in place.
        window.SetActive(false);
        board_ = &window.AddComponent<FBLeaderboard>();
        board_->topFourContent = &engine::SceneObject::Create("TopFour", &window.GetTransform()).GetTransform();
        board_->commonContent = &engine::SceneObject::Create("Common", &window.GetTransform()).GetTransform();
        board_->topFourPrefab = &RowTemplate("LargeRow");
        board_->commonPrefab = &RowTemplate("PlainRow");
        board_->yourRank = &RowTemplate("YourRank");
        window.SetActive(true);
    }

    /// The rank texts of the rows under a container, in order.
    static std::vector<std::string> Ranks(engine::Transform& content) {
        std::vector<std::string> out;
        for (int i = 0; i < content.ChildCount(); ++i)
            out.push_back(content.GetChild(i).Object().GetComponent<FBLeaderboardPlayer>()->rankText->text);
        return out;
    }
    /// `count` friends best first, the player at `myPosition` (from 0).
    std::vector<Score> Friends(int count, int myPosition) const {
        // Kills fall by ten a place, and ids are "10" followed by the index: Friends(6, 2) gives
        // 100, 90, 80, 70, 60, 50 kills, with the 80 belonging to the viewer. A position of -1
        // matches no index and leaves the player out.
        std::vector<Score> out;
        for (int i = 0; i < count; ++i) {
            const bool mine = i == myPosition;
            out.push_back(
                {mine ? "Viewer" : "Friend" + std::to_string(i), mine ? me_ : "10" + std::to_string(i), 100 - i * 10});
        }
        return out;
    }

    TempFolder data_, profile_;
    server::services::ServicesHost host_{{.dataFolder = data_.Path(), .quickPasswordHashes = true}};
    engine::Device device_{{.profile = profile_.Path()}};
    engine::DeviceScope scope_{device_};
    std::string me_;
    FBLeaderboard* board_ = nullptr;
};

TEST_F(FBLeaderboardTest, ThePlayersOwnEntryShowsApartAndBeyondTheBestFourGetsNoPlainRow) {
    struct Case {
        int friends, myPosition;
        std::vector<std::string> plain;
    };
    // With six friends and the player third, the own entry lies within the large rows, so the
    // plain rows are 5 and 6. With seven and the player sixth, rank 6 is skipped there but not
    // handed on: the last friend keeps rank 7.
    const Case cases[] = {{6, 2, {"Rank - 5", "Rank - 6"}}, {7, 5, {"Rank - 5", "Rank - 7"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.myPosition);
        // Off and on starts a new showing. The two cases share friend ids, and within one showing
        // a friend who is already listed gets no second row.
        board_->Object().SetActive(false);
        board_->Object().SetActive(true);
        device_.Step(0.02f);  // the rows of the last showing are gone
        board_->ShowLeaderboard(Friends(c.friends, c.myPosition));
        EXPECT_EQ(Ranks(*board_->topFourContent),
                  (std::vector<std::string>{"Rank - 1", "Rank - 2", "Rank - 3", "Rank - 4"}));
        EXPECT_EQ(Ranks(*board_->commonContent), c.plain);
        ASSERT_TRUE(board_->yourRank->Object().ActiveSelf());
        // Positions count from 0 and ranks from 1: position 2 reads "Rank - 3" with 80 kills,
        // position 5 "Rank - 6" with 50.
        EXPECT_EQ(board_->yourRank->rankText->text, "Rank - " + std::to_string(c.myPosition + 1));
        EXPECT_EQ(board_->yourRank->playerNameText->text, "Viewer");
        EXPECT_EQ(board_->yourRank->killsText->text, "Kills - " + std::to_string(100 - c.myPosition * 10));
    }
}

TEST_F(FBLeaderboardTest, AFriendListedTwiceGetsOneRowRankedByTheFirstOccurrence) {
    std::vector<Score> friends = Friends(6, -1);
    // The list is now friends 0, 1, 2, 1, 4, 5. The repeat at index 3 gets no row but still uses
    // up rank 4, so the large rows stop at 3 and the plain ones begin at 5.
    friends[3] = friends[1];
    board_->ShowLeaderboard(friends);
    board_->ShowLeaderboard({friends[0]});  // a later list in the same showing adds nobody again
    const std::vector<std::string> large = Ranks(*board_->topFourContent);
    EXPECT_EQ(large, (std::vector<std::string>{"Rank - 1", "Rank - 2", "Rank - 3"}));
    EXPECT_EQ(Ranks(*board_->commonContent), (std::vector<std::string>{"Rank - 5", "Rank - 6"}));
    // Six entries hold five different people, and showing friend 0 again adds nobody.
    EXPECT_EQ(board_->usersListed.size(), 5u);
    EXPECT_FALSE(board_->yourRank->Object().ActiveSelf()) << "the player is not among them";
}

}  // namespace

}  // namespace fb_leaderboard_test
