#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/file_io.h"
#include "temp_folder.h"

namespace file_io_test {

using namespace engine;

namespace {

std::size_t EntriesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

}  // namespace

TEST(FileIo, WriteReplacesWholeFileAndLeavesNothingElse) {
    TempFolder dir;
    auto file = dir / "save.bin";
    EXPECT_EQ(ReadFile(file), std::nullopt);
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
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_THROW(WriteFileAtomic(dir / "missing" / "save.bin", "bytes"), StoreError);
}

TEST(FileIo, UnreadableFileIsNotTakenForMissing) {
    TempFolder dir;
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
    std::uniform_int_distribution<int> delayMicroseconds(500, 40'000);
    for (int round = 0; round < 6; ++round) {
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int i = 0;; ++i) WriteFileAtomic(file, i % 2 ? first : second);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
        std::optional<std::string> left = ReadFile(file);
        ASSERT_TRUE(left);
        EXPECT_TRUE(*left == first || *left == second) << "round " << round << " left " << left->size() << " bytes";
    }
}

}  // namespace file_io_test
