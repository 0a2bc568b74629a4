/*
 * Checks that ReadOrCreateSecret draws a secret once per file, keeps it as lowercase hex readable
 * and writable by the owner alone, and returns the same text on later calls. Loosened permissions
 * are tightened on the next read, and contents that do not fit are moved aside before a new secret
 * is drawn.
 */
#include <gtest/gtest.h>

#include "engine/storage/file_io.h"
#include "engine/storage/secret_file.h"
#include "temp_folder.h"

namespace secret_file_test {

using namespace engine;

namespace {

std::filesystem::perms PermsOf(const std::filesystem::path& file) {
    return std::filesystem::status(file).permissions();
}

constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

}  // namespace

TEST(SecretFile, IsMadeOnceOwnerOnlyAndReadBackTheSame) {
    TempFolder dir;
    std::string secret = ReadOrCreateSecret(dir / "key", 32);
    // The size argument counts bytes and each byte takes two hex digits, so 32 gives 64.
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(PermsOf(dir / "key"), kOwnerOnly);
    EXPECT_EQ(ReadOrCreateSecret(dir / "key", 32), secret);

    TempFolder other;
    EXPECT_NE(ReadOrCreateSecret(other / "key", 32), secret) << "every profile draws its own";
}

TEST(SecretFile, LoosePermissionsAreTightened) {
    TempFolder dir;
    std::string secret = ReadOrCreateSecret(dir / "key");
    std::filesystem::permissions(dir / "key", std::filesystem::perms::others_read | std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(ReadOrCreateSecret(dir / "key"), secret);
    EXPECT_EQ(PermsOf(dir / "key"), kOwnerOnly);
}

TEST(SecretFile, DamagedSecretIsMovedAsideAndReplaced) {
    TempFolder dir;
    // One byte is asked for, so two hex digits are expected: "short" has the wrong length, while
    // "ZZ" has the right length but is not hex.
    for (std::string_view damage : {"", "short", "ZZ"}) {
        Overwrite(dir / "key", damage);
        std::string secret = ReadOrCreateSecret(dir / "key", 1);
        EXPECT_EQ(secret.size(), 2u) << damage;
        EXPECT_EQ(ReadOrCreateSecret(dir / "key", 1), secret);
    }
    // Each of the three rounds leaves its own file, the first without a number and the third
    // ending in ".3", so earlier damage is not overwritten.
    EXPECT_EQ(*ReadFile(dir / "key.damaged"), "");
    EXPECT_EQ(*ReadFile(dir / "key.damaged.3"), "ZZ");
}

}  // namespace secret_file_test
