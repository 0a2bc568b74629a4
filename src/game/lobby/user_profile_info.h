#pragma once
// UserProfileInfo: who is signed in (the user id the backend knows the player by, the display name,
// the profile picture, and a guest picture for players without one). Cryptography: the signature
// fields "ah", "uu" and "rnd" that every signed backend request carries first.

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/online/http_client.h"
#include "engine/render/texture.h"

namespace lobby {

class UserProfileInfo {
public:
    UserProfileInfo() = delete;

    /// The preference "fbUid", or empty. The first non-empty id saved on the device stays for good.
    static std::string Uid();
    /// Keeps the id in memory and saves it under "fbUid" only when that key is absent and the id
    /// is not empty.
    static void SetUid(const std::string& uid);
    /// The display name, in memory only.
    static std::string& UserName();
    /// The player's own picture, in memory only; none until one is loaded.
    static std::shared_ptr<engine::Texture>& ProfilePicture();
    /// The fallback avatar, the resource "GPP", loaded on first use while unset.
    static std::shared_ptr<engine::Texture> GuestPicture();
    static void SetGuestPicture(std::shared_ptr<engine::Texture> picture);
    /// Clears the in-memory id, name and picture; the saved "fbUid" and the guest picture stay.
    static void ResetData();
};

class Cryptography {
public:
    Cryptography() = delete;

    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    /// The nonce of the most recent signature; empty at start.
    static std::string& number();
    /// `length` characters, each the alphabet's character at the shared generator's next index.
    static std::string RandomString(int length);
    /// The MD5 of the UTF-8 bytes of `input`, as 32 lower-case hexadecimal digits.
    static std::string GetMd5Hash(std::string_view input);
    /// Whether GetMd5Hash(input) equals `hash`, ignoring case.
    static bool VerifyMd5Hash(std::string_view input, std::string_view hash);
    /// Draws a new 10-character nonce into number() and signs uid + nonce + the backend's key.
    static std::string GenerateMD5(const std::string& uid);
};

/// Adds "ah", "uu" and "rnd", in that order, before any field of the request; nothing when no user
/// id is saved, and the request goes out unsigned. Every backend client signs through this one.
void AddAuthenticationData(engine::WebForm& form);

}  // namespace lobby
