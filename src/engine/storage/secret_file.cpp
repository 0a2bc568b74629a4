/*
 * Returns a random secret that stays the same between runs by keeping it in a file as bare hex
 * text. Well-formed text is reused once the access of others to it is cut; anything else is moved
 * aside before a new secret is drawn and written in its place.
 */
#include "engine/storage/secret_file.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>
#include <sodium.h>

#include "engine/storage/file_io.h"

namespace engine {

namespace {

constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

bool IsHexSecret(const std::string& text, std::size_t bytes) {
    // For 32 bytes this wants exactly 64 digits; even a trailing newline makes 65 and has the file
    // replaced.
    return text.size() == 2 * bytes && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewSecret(std::size_t bytes) {
    if (sodium_init() < 0) throw StoreError("The random source for secrets could not start");
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    std::string hex(2 * bytes + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    sodium_memzero(raw.data(), raw.size());
    hex.pop_back();  // the terminating zero
    return hex;
}

}  // namespace

std::string ReadOrCreateSecret(const std::filesystem::path& file, std::size_t bytes) {
    if (bytes == 0) throw StoreError("A secret needs at least one byte");
    if (std::optional<std::string> held = ReadFile(file)) {
        if (IsHexSecret(*held, bytes)) {
            std::error_code ec;
            auto perms = std::filesystem::status(file, ec).permissions();
            // 0644 has bits beyond 0600 and is reset; a stricter 0400 is left alone.
            if (!ec && (perms & ~kOwnerOnly) != std::filesystem::perms::none) {
                std::filesystem::permissions(file, kOwnerOnly, std::filesystem::perm_options::replace, ec);
            }
            // Holds the failure of either call above, so a secret whose permissions are unknown is
            // not returned.
            if (ec) throw StoreError(fmt::format("Cannot make {} private: {}", file.string(), ec.message()));
            return std::move(*held);
        }
        MoveAside(file);
    }
    std::string secret = NewSecret(bytes);
    WriteFileAtomic(file, secret, 0600);
    return secret;
}

}  // namespace engine
