/*
 * Tests whole-file replacement, partly with real processes: a forked child saves in a loop until
 * SIGKILL hits it at a random moment, and the parent then looks at what is on disk. The two
 * contents differ in size and filler, so a mixture cannot pass for either. What killed saves leave
 * behind is cleared when ProfileLock::Acquire opens the profile folder, which the last test checks
 * together with the files that must survive. Each test works in its own TempFolder.
 */
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/file_io.h"
#include "engine/storage/profile_lock.h"
#include "temp_folder.h"

namespace file_io_test {

using namespace engine;

namespace {

// Counts direct entries only, so a subfolder is one however much it holds.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

/// Starts a process that saves `first` and `second` over `file` in turn for ever, kills it after a
/// random delay of up to `maxMicroseconds` and gives its wait status.
int KillASaverMidway(const std::filesystem::path& file, const std::string& first, const std::string& second,
                     std::mt19937& random, int maxMicroseconds) {
    pid_t writer = ::fork();
    if (writer < 0) return -1;
    if (writer == 0) {
        // The loop has no exit, so the child does not return into the test runner. The first write
        // is `second`, which differs from the file both callers prepared.
        for (int i = 0;; ++i) WriteFileAtomic(file, i % 2 ? first : second);
    }
    // The delay starts at an eightieth of the maximum, for example 500 to 40,000 microseconds, so
    // the child has some time to begin saving.
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(maxMicroseconds / 80, maxMicroseconds)(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    // Waiting until the child is gone means nothing writes to the file any more when the caller
    // reads it. A failed fork or wait gives -1.
    return ::waitpid(writer, &status, 0) == writer ? status : -1;
}

}  // namespace

TEST(FileIo, WriteReplacesWholeFileAndLeavesNothingElse) {
    TempFolder dir;
    auto file = dir / "save.bin";
    // A missing file gives nullopt, which stays distinct from the empty file written last in the
    // loop.
    EXPECT_EQ(ReadFile(file), std::nullopt);
    // Each version is shorter than the one before, so a leftover tail would show. The explicit
    // length 3 keeps the zero byte.
    for (std::string bytes : {std::string("a much longer first version"), std::string("b\0c", 3), std::string()}) {
        WriteFileAtomic(file, bytes);
        EXPECT_EQ(ReadFile(file), bytes);
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(FileIo, FailedWriteThrowsAndCleansUp) {
    TempFolder dir;
    // A folder in the way: rename cannot replace it.
    std::filesystem::create_directories(dir / "save.bin" / "inside");
    EXPECT_THROW(WriteFileAtomic(dir / "save.bin", "bytes"), StoreError);
    // The one entry is the blocking folder itself; a temporary left by the failed save would make
    // it two.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_THROW(WriteFileAtomic(dir / "missing" / "save.bin", "bytes"), StoreError);
}

TEST(FileIo, UnreadableFileIsNotTakenForMissing) {
    TempFolder dir;
    // A folder exists but cannot be read as a file. Giving nullopt here would make a caller treat
    // an existing save as absent.
    EXPECT_THROW(ReadFile(dir.Path()), StoreError);
}

TEST(FileIo, KilledWriterLeavesOldOrNewFileNeverAMix) {
    TempFolder dir;
    auto file = dir / "save.bin";
    // Different sizes and fillers, so that a torn write or a short one shows either way.
    const std::string first(300'000, 'a');
    const std::string second(200'000, 'b');
    WriteFileAtomic(file, first);
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 6; ++round) {
        const int status = KillASaverMidway(file, first, second, random, 40'000);
        ASSERT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own";
        std::optional<std::string> left = ReadFile(file);
        ASSERT_TRUE(left);
        EXPECT_TRUE(*left == first || *left == second) << "round " << round << " left " << left->size() << " bytes";
    }
}

TEST(FileIo, WhatKilledSavesLeftIsRemovedAtTheNextStartAndNothingElse) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "sub");
    auto file = dir / "sub" / "save.bin";
    // Big enough that most kills land while the temporary is being written.
    const std::string first(2'000'000, 'a'), second(1'500'000, 'b');
    WriteFileAtomic(file, first);
    const auto leftovers = [&] {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "sub")) {
            // The leading dot tells the temporaries apart from save.bin itself.
            count += entry.path().filename().string().starts_with(".save.bin.");
        }
        return count;
    };
    std::mt19937 random(std::random_device{}());
    // Where a kill lands is chance, so rounds repeat until two leftovers exist, or 150 have run;
    // one is enough to go on.
    for (int round = 0; round < 150 && leftovers() < 2; ++round) {
        ASSERT_NE(KillASaverMidway(file, first, second, random, 20'000), -1);
    }
    ASSERT_GE(leftovers(), 1u) << "no kill landed inside a save";
    // One of an earlier version's temporaries, and files of the player's that only look alike.
    WriteFileAtomic(dir / ".save.bin.a1B2c3", "half");
    for (const char* name : {"notes.saving", ".notes.a1B2c3", ".x.saving", "save.bin.a1B2c3"}) {
        WriteFileAtomic(dir / name, "the player's");
    }
    WriteFileAtomic(dir / "save.bin", "the save");

    std::string error;
    // Acquire gets the top folder while the leftovers lie in sub, so its cleanup has to reach into
    // subfolders.
    auto lock = ProfileLock::Acquire(dir.Path(), error);
    ASSERT_TRUE(lock) << error;
    EXPECT_EQ(leftovers(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / ".save.bin.a1B2c3"));
    for (const char* name : {"notes.saving", ".notes.a1B2c3", ".x.saving", "save.bin.a1B2c3", "save.bin"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
    const auto left = ReadFile(file);
    ASSERT_TRUE(left);
    EXPECT_TRUE(*left == first || *left == second);
}

}  // namespace file_io_test
