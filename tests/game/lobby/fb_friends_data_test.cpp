// The two friend files: their XML form field by field, what a load refuses, the priority merge of
// a refresh, and a reader that never meets half a file while another thread writes it.

#include "game/lobby/fb_friends_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/core/device.h"
#include "engine/storage/file_io.h"
#include "engine/storage/xml.h"

namespace fb_friends_data_test {

namespace {

using lobby::FBFriendsData;
using lobby::FBInvitableFriendsData;
using lobby::Friend;

// The files live in the current device's profile folder, so each test gets a device of its own and
// keeps it current for the whole test.
class FriendFiles : public ::testing::Test {
protected:
    engine::Device device;
    // Declared after `device` on purpose: members are built in order and destroyed in reverse, so
    // the scope never outlives the device it refers to.
    engine::DeviceScope scope{device};

    // Replaces what the file held. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next load.
    void WriteRaw(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(FriendFiles, FriendsWhoPlaySaveAsTheirXmlForm) {
    FBFriendsData data{{{.FName = "Ada", .FId = "111"}, {.FName = "Bob", .FId = "222", .FPriority = 2}}};
    data.Save();
    ASSERT_TRUE(FBFriendsData::IsFileExists());
    EXPECT_EQ(FBFriendsData::FilePath(), device.ProfileFolder() / "FBFriends.xml");

    const auto text = engine::ReadFile(FBFriendsData::FilePath());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("<?xml")) << *text;
    const engine::XmlElement root = engine::ParseXml(*text);
    EXPECT_EQ(root.name, "FacebookFriend");
    ASSERT_EQ(root.children.size(), 1u);
    const auto& friends = root.children[0];
    EXPECT_EQ(friends.name, "Friends");
    ASSERT_EQ(friends.children.size(), 2u);
    const auto& first = friends.children[0];
    EXPECT_EQ(first.name, "Friend");
    EXPECT_EQ(first.Attribute("name"), "Ada");
    // The two are the id and the priority. A priority of 0 is still written, while an unset
    // picture leaves no element at all.
    ASSERT_EQ(first.children.size(), 2u);  // no FPicURL when unset
    EXPECT_EQ(first.children[0].name, "FId");
    EXPECT_EQ(first.children[0].text, "111");
    EXPECT_EQ(first.children[1].name, "FPriority");
    EXPECT_EQ(first.children[1].text, "0");

    // The way back must keep unset apart from empty: Bob's picture was never written and has to
    // come back without a value.
    const auto back = FBFriendsData::Load();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Friends.size(), 2u);
    EXPECT_EQ(back->Friends[1].FName, "Bob");
    EXPECT_EQ(back->Friends[1].FPriority, 2);
    EXPECT_FALSE(back->Friends[1].FPicURL);
}

TEST_F(FriendFiles, InvitableFriendsKeepTheirPictureAndAnUnsetNameStaysUnset) {
    FBInvitableFriendsData data{{{.FId = "tok1", .FPicURL = "http://127.0.0.1/p.png", .FPriority = 5}}};
    data.Save();
    const engine::XmlElement root = engine::ParseXml(*engine::ReadFile(FBInvitableFriendsData::FilePath()));
    EXPECT_EQ(root.name, "FacebookInvitableFriend");
    const auto& element = root.children[0].children[0];
    EXPECT_FALSE(element.Attribute("name"));
    // With a picture set, the element sits between the id and the priority, which makes three.
    ASSERT_EQ(element.children.size(), 3u);
    EXPECT_EQ(element.children[1].name, "FPicURL");

    const auto back = FBInvitableFriendsData::Load();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Friends[0].FName);
    EXPECT_EQ(back->Friends[0].FPicURL, "http://127.0.0.1/p.png");
    EXPECT_EQ(back->Friends[0].FPriority, 5);
}

TEST_F(FriendFiles, ALoadRefusesAMissingMalformedOrForeignFile) {
    EXPECT_FALSE(FBFriendsData::Load());  // missing
    // One bad value refuses the whole file: a priority of "x" is not read as 0, and the friend is
    // not merely skipped.
    const struct {
        const char* text;
        bool loads;
    } cases[] = {
        {"<FacebookInvitableFriend><Friends/></FacebookInvitableFriend>", false},  // the other file's root
        {"<FacebookFriend><Friends><Friend name=\"A\">", false},                   // cut off
        {"<FacebookFriend><Friends><Friend><FPriority>x</FPriority></Friend></Friends></FacebookFriend>", false},
        {"\x01\x02garbage", false},
        // Unknown elements and attributes are skipped; the root may carry namespaces.
        {"<FacebookFriend xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><Extra/><Friends>"
         "<Friend name=\"A\" age=\"3\"><Other>1</Other><FId>9</FId><FPriority>4</FPriority></Friend>"
         "</Friends></FacebookFriend>",
         true},
    };
    // Every case overwrites the same file, so the order of the cases does not matter.
    for (const auto& c : cases) {
        WriteRaw(FBFriendsData::FilePath(), c.text);
        const auto loaded = FBFriendsData::Load();
        EXPECT_EQ(loaded.has_value(), c.loads) << c.text;
        // The values below belong to the single case that loads. Another accepted case would need
        // the same one friend, with id 9 and priority 4.
        if (loaded) {
            ASSERT_EQ(loaded->Friends.size(), 1u);
            EXPECT_EQ(loaded->Friends[0].FId, "9");
            EXPECT_EQ(loaded->Friends[0].FPriority, 4);
        }
    }
}

// Friends are matched by id. Id 1 is in both lists and takes over 3, id 3 is new and gets 0, and
// id 2 is gone from the fresh list and is not brought back.
TEST_F(FriendFiles, AMergeKeepsThePrioritiesOfFriendsStillThereAndGivesNewOnesNone) {
    const std::vector<Friend> previous{{.FId = "1", .FPriority = 3}, {.FId = "2", .FPriority = 1}};
    std::vector<Friend> fresh{{.FName = "Cleo", .FId = "3"}, {.FName = "Ada", .FId = "1"}};
    // Works in place and leaves the fresh order alone, so Cleo stays at index 0 and Ada at index
    // 1.
    lobby::TakeOverPriorities(fresh, &previous);
    EXPECT_EQ(fresh[0].FPriority, 0);
    EXPECT_EQ(fresh[1].FPriority, 3);
    // Ada enters this call with the 3 she just took over. Without a previous list it goes back to
    // 0 rather than staying.
    lobby::TakeOverPriorities(fresh, nullptr);  // no previous file
    EXPECT_EQ(fresh[1].FPriority, 0);
}

TEST_F(FriendFiles, AReaderMeetsTheOldOrTheNewFileWhileAWorkerWritesIt) {
    // Resolved once on the test's thread and passed to each save and load, so the worker does not
    // have to look up a current device.
    const auto file = FBFriendsData::FilePath();
    FBFriendsData small{{{.FName = "A", .FId = "1"}}};
    // The two versions differ widely in size, 1 friend against 2000, so a truncated or mixed file
    // would show in the count.
    FBFriendsData large;
    for (int i = 0; i < 2000; ++i)
        large.Friends.push_back({.FName = "Friend " + std::to_string(i), .FId = std::to_string(i)});
    // Saved before the worker starts, so that even the first load finds a complete file.
    small.Save(file);
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        // Even rounds write the large version and odd rounds the small one, so the content changes
        // with each save.
        for (int i = 0; !stop; ++i) (i % 2 ? small : large).Save(file);
    });
    int loads = 0;
    for (; loads < 200; ++loads) {
        const auto got = FBFriendsData::Load(file);
        ASSERT_TRUE(got);
        ASSERT_TRUE(got->Friends.size() == 1 || got->Friends.size() == 2000) << got->Friends.size();
    }
    stop = true;
    writer.join();
}

}  // namespace

}  // namespace fb_friends_data_test
