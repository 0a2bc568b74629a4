// The signed-in user and the signature of backend requests.

#include "game/lobby/user_profile_info.h"

#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/text/digest.h"
#include "game/clans/server.h"

namespace user_profile_info_test {

namespace {

using lobby::AddAuthenticationData;
using lobby::Cryptography;
using lobby::UserProfileInfo;

std::string FieldOf(const engine::WebForm& form, const std::string& name) {
    for (const auto& [n, v] : form.Fields())
        if (n == name) return v;
    return "<none>";
}

// The scope needs a living device, so `device` must stay declared before `scope`: members are
// built in order and destroyed in reverse. Each test gets a new fixture and so starts with no
// saved user.
class Signing : public ::testing::Test {
protected:
    engine::Device device;
    engine::DeviceScope scope{device};

    // AddAuthenticationData takes just the form, so the key has to be put in the scene of the
    // current device, on its Server component, before a request is signed.
    void SetKey(const std::string& key) {
        engine::SceneObject::Create("Server").AddComponent<clans::Server>().cryptoKey = key;
    }
};

TEST_F(Signing, WithNoSavedUserARequestGoesOutUnsigned) {
    engine::WebForm form;
    AddAuthenticationData(form);
    form.AddField("clanid", "7");
    ASSERT_EQ(form.Fields().size(), 1u);
    EXPECT_EQ(form.Fields()[0].first, "clanid");
}

TEST_F(Signing, TheThreeFieldsComeFirstAndSignUidNonceAndKey) {
    SetKey("k3y");
    UserProfileInfo::SetUid("123456789012345");
    engine::WebForm first, second;
    AddAuthenticationData(first);
    first.AddField("uid", "123456789012345");
    AddAuthenticationData(second);
    ASSERT_EQ(first.Fields().size(), 4u);
    EXPECT_EQ(first.Fields()[0].first, "ah");
    EXPECT_EQ(first.Fields()[1].first, "uu");
    EXPECT_EQ(first.Fields()[2].first, "rnd");
    EXPECT_EQ(FieldOf(first, "uu"), "123456789012345");
    const std::string rnd = FieldOf(first, "rnd"), ah = FieldOf(first, "ah");
    ASSERT_EQ(rnd.size(), 10u);
    EXPECT_EQ(rnd.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    ASSERT_EQ(ah.size(), 32u);
    EXPECT_EQ(ah.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The digest covers user id, nonce and key joined in this order with nothing between them. The
    // backend's check depends on that exact text.
    EXPECT_EQ(ah, engine::Md5Hex("123456789012345" + rnd + "k3y"));
    EXPECT_EQ(Cryptography::number(), FieldOf(second, "rnd"));  // the latest signature's nonce
    EXPECT_NE(FieldOf(second, "rnd"), rnd);
    EXPECT_NE(FieldOf(second, "ah"), ah);
}

TEST_F(Signing, DigestsAreMd5OfTheUtf8Bytes) {
    EXPECT_EQ(Cryptography::GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Cryptography::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Cryptography::GetMd5Hash("\xC3\xA9"), engine::Md5Hex("\xC3\xA9"));  // "é" as its two bytes
    // Hex digits compare without regard to case, but the length must match: the last call drops
    // the final digit and fails.
    EXPECT_TRUE(Cryptography::VerifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(Cryptography::VerifyMd5Hash("abd", "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_FALSE(Cryptography::VerifyMd5Hash("abc", "900150983cd24fb0d6963f7d28e17f7"));
}

TEST_F(Signing, TheFirstSavedIdStaysAndResetKeepsIt) {
    // The first id saved wins, so an empty one must leave no key behind, or it would block the
    // real id that follows.
    UserProfileInfo::SetUid("");
    EXPECT_FALSE(device.Prefs().HasKey("fbUid"));  // an empty id is not saved
    UserProfileInfo::SetUid("111");
    UserProfileInfo::SetUid("222");
    EXPECT_EQ(UserProfileInfo::Uid(), "111");
    UserProfileInfo::UserName() = "Ada";
    UserProfileInfo::ProfilePicture() = std::make_shared<engine::Texture>(2, 2);
    UserProfileInfo::ResetData();
    EXPECT_EQ(UserProfileInfo::Uid(), "111");
    EXPECT_TRUE(UserProfileInfo::UserName().empty());
    EXPECT_EQ(UserProfileInfo::ProfilePicture(), nullptr);
}

}  // namespace

}  // namespace user_profile_info_test
