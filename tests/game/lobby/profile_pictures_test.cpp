// Pictures of players: fetched through the graph and downloaded as textures; logged out, or with
// nothing to ask, the caller gets none at once and shows the guest picture.

#include "game/lobby/profile_pictures.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "graph_fixture.h"

namespace profile_pictures_test {

namespace {

using lobby::FBGraphUtility;
using lobby::FBProfilePicture;

class Pictures : public graph_test::GraphFixture {};

TEST_F(Pictures, APlayersPictureArrivesThroughItsGraphAddress) {
    std::shared_ptr<engine::Texture> got;
    {
        engine::DeviceScope scope(ada);
        FBProfilePicture::FbProfilePictureHelper helper;
        helper.GetProfilePictureHelper(Uid(bob), [&](std::shared_ptr<engine::Texture> t) { got = std::move(t); });
    }
    ASSERT_TRUE(StepUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->Width(), 50);

    // A download that fails leaves the caller's picture as it was.
    bool called = false;
    {
        engine::DeviceScope scope(ada);
        FBGraphUtility::Get().LoadImgFromURL("http://127.0.0.1:" + std::to_string(host_.Port()) + "/graph/1/picture",
                                             [&](std::shared_ptr<engine::Texture>) { called = true; });
    }
    StepFrames(1);
    StepUntil([&] { return engine::HttpClient::Of(ada).OpenTransfers() == 0; });
    StepFrames(2);
    EXPECT_FALSE(called);
}

TEST_F(Pictures, LoggedOutOrWithNothingToAskTheCallerGetsNoneAtOnce) {
    engine::DeviceScope scope(ada);
    engine::ServicesClient::Of(ada).DropSession();  // Ada's login ends on this device
    int nones = 0;
    auto none = [&](std::shared_ptr<engine::Texture> t) { nones += t ? 100 : 1; };
    FBProfilePicture::GetProfilePictureByWebUrl("", none);
    FBProfilePicture::GetProfilePictureByWebUrl("http://127.0.0.1/x.png", none);  // not logged in to the network
    FBProfilePicture::GetProfilePictureByGraphUrl("", none);
    FBProfilePicture::GetProfilePicture(Uid(bob), none);
    FBProfilePicture::GetProfilePictureBySize(Uid(bob), none, 64, 64);
    FBGraphUtility::Get().LoadImgFromGraphURL("", none);
    EXPECT_EQ(nones, 6);
}

TEST(PictureAddress, IsReadFromPictureDataUrlOrNone) {
    const struct {
        const char* json;
        std::optional<std::string> url;
    } cases[] = {
        {R"({"id":"1","picture":{"data":{"url":"http://h/p"}}})", "http://h/p"},
        {R"({"id":"1"})", std::nullopt},
        {R"({"picture":{}})", std::nullopt},
        {R"({"picture":{"data":{"url":5}}})", std::nullopt},
        {R"({"picture":"x"})", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FBGraphUtility::DeserializePictureURL(engine::Json::Parse(c.json)), c.url) << c.json;
}

}  // namespace

}  // namespace profile_pictures_test
