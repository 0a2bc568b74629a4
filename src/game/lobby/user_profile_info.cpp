/*
 * Keeps the signed-in player's identity and signs backend requests with it. The user id is read
 * from the preferences, while the name and pictures live in one in-memory profile.
 * AddAuthenticationData reads the saved id, has Cryptography draw a nonce and hash it, then sends
 * that same nonce along. The nonce is shared state, so each new signature replaces the one before.
 */
#include "game/lobby/user_profile_info.h"

#include <algorithm>
#include <cctype>

#include "engine/core/device.h"
#include "engine/storage/preferences.h"
#include "engine/text/digest.h"
#include "game/clans/server.h"

namespace lobby {

namespace {

constexpr const char* kUidKey = "fbUid";
constexpr int kNonceLength = 10;

struct Profile {
    std::string uid;  ///< written by SetUid; never read back, since Uid reads the preference
    std::string userName;
    std::shared_ptr<engine::Texture> profilePicture, guestPicture;
};
engine::Static<Profile> gProfile;

struct Signing {
    std::string number;
    std::mt19937 random{std::random_device{}()};  ///< one per run, seeded by the platform
};
engine::Static<Signing> gSigning;

engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }

}  // namespace

std::string UserProfileInfo::Uid() { return Prefs().GetString(kUidKey, ""); }

void UserProfileInfo::SetUid(const std::string& uid) {
    gProfile.Get().uid = uid;
    // A later, different id changes only the in-memory copy; Uid and the signatures go on using
    // the first one saved.
    if (!Prefs().HasKey(kUidKey) && !uid.empty()) Prefs().SetString(kUidKey, uid);
}

// Returns a reference, so callers set the name by assigning to the result.
std::string& UserProfileInfo::UserName() { return gProfile.Get().userName; }

std::shared_ptr<engine::Texture>& UserProfileInfo::ProfilePicture() { return gProfile.Get().profilePicture; }

std::shared_ptr<engine::Texture> UserProfileInfo::GuestPicture() {
    auto& held = gProfile.Get().guestPicture;
    // A missing resource leaves it unset, and the next read tries again.
    if (!held) held = engine::Device::Current().Assets().Load<engine::Texture>("GPP");
    return held;
}

void UserProfileInfo::SetGuestPicture(std::shared_ptr<engine::Texture> picture) {
    gProfile.Get().guestPicture = std::move(picture);
}

// The saved id is untouched, so Uid still returns it after a reset and requests are still signed.
void UserProfileInfo::ResetData() {
    Profile& p = gProfile.Get();
    p.uid.clear();
    p.userName.clear();
    p.profilePicture.reset();
}

std::string& Cryptography::number() { return gSigning.Get().number; }

std::string Cryptography::RandomString(int length) {
    auto& random = gSigning.Get().random;
    // Both bounds are included, hence the minus one: 36 characters give indexes 0 to 35.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    std::string out;
    for (int i = 0; i < length; ++i) out += alphabet[static_cast<std::size_t>(pick(random))];
    return out;
}

std::string Cryptography::GetMd5Hash(std::string_view input) { return engine::Md5Hex(input); }

bool Cryptography::VerifyMd5Hash(std::string_view input, std::string_view hash) {
    const std::string mine = GetMd5Hash(input);
    // The lengths are compared first because std::equal reads as many characters from hash as mine
    // has. The casts matter too, since std::tolower is undefined for negative char values.
    return mine.size() == hash.size() && std::equal(mine.begin(), mine.end(), hash.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string Cryptography::GenerateMD5(const std::string& uid) {
    // The nonce is stored before hashing because AddAuthenticationData reads it back for "rnd".
    // The hashed text is the id, the nonce and the key in that order, with no separators.
    number() = RandomString(kNonceLength);
    return GetMd5Hash(uid + number() + clans::Server::Key());
}

void AddAuthenticationData(engine::WebForm& form) {
    const std::string uid = UserProfileInfo::Uid();
    if (uid.empty()) return;
    form.AddField("ah", Cryptography::GenerateMD5(uid));  // draws the nonce
    form.AddField("uu", uid);
    form.AddField("rnd", Cryptography::number());
}

}  // namespace lobby
