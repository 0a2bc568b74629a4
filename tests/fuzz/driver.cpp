// The plain driver of a fuzz target, for builds without libFuzzer: it runs the target's body over
// every input file it is given (files, or folders of them), then over random inputs and mutations
// of those files, and ends with status 0 when nothing crashed. Arguments as libFuzzer takes them:
//
//   region_fuzz -runs=3000 -seed=1 -max_len=4096 corpus/region

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

/// The input being run, for the crash handler.
const std::uint8_t* gInput = nullptr;
std::size_t gInputSize = 0;

/// Saves the input that brought the target down as ./crash-input, then lets the signal end the
/// process as it would have.
void OnCrash(int signal) {
    const int fd = ::open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (gInput && ::write(fd, gInput, gInputSize) < 0) {
        }
        ::close(fd);
    }
    static const char kSaid[] = "the target crashed; its input is in ./crash-input\n";
    if (::write(2, kSaid, sizeof kSaid - 1) < 0) {
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Run(const Bytes& input) {
    // A copy of exactly the input's size, so that the address sanitizer sees a read past its end.
    auto* copy = new std::uint8_t[input.size()];
    std::copy(input.begin(), input.end(), copy);
    gInput = copy;
    gInputSize = input.size();
    LLVMFuzzerTestOneInput(copy, input.size());
    gInput = nullptr;
    delete[] copy;
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// One to four random edits of a corpus input: flipped bits, bytes set to edge values, bytes
/// inserted, removed or repeated, or a splice with another input.
Bytes Mutate(const Bytes& base, const std::vector<Bytes>& corpus, std::mt19937& random, std::size_t maxLength) {
    Bytes b = base;
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    static constexpr std::uint8_t kEdges[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0xfe, 0x20, 0x40};
    const std::size_t edits = 1 + pick(4);
    for (std::size_t e = 0; e < edits; ++e) {
        switch (pick(7)) {
            case 0:
                if (!b.empty()) b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
                break;
            case 1:
                if (!b.empty()) b[pick(b.size())] = kEdges[pick(std::size(kEdges))];
                break;
            case 2:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)),
                         static_cast<std::uint8_t>(pick(256)));
                break;
            case 3:
                if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size())));
                break;
            case 4:
                if (!b.empty()) {
                    const std::size_t from = pick(b.size());
                    const std::size_t count = 1 + pick(std::min<std::size_t>(b.size() - from, 16));
                    Bytes chunk(b.begin() + static_cast<std::ptrdiff_t>(from),
                                b.begin() + static_cast<std::ptrdiff_t>(from + count));
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), chunk.begin(), chunk.end());
                }
                break;
            case 5:
                if (!b.empty()) b.resize(pick(b.size()));
                break;
            case 6: {
                const Bytes& other = corpus[pick(corpus.size())];
                if (other.empty()) break;
                const std::size_t cut = pick(b.size() + 1);
                const std::size_t from = pick(other.size());
                b.resize(cut);
                b.insert(b.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
        }
    }
    if (b.size() > maxLength) b.resize(maxLength);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    unsigned seed = 1;
    std::size_t maxLength = 4096;
    std::vector<Bytes> corpus;
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnCrash);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("-runs=")) {
            runs = std::atol(argv[i] + 6);
        } else if (arg.starts_with("-seed=")) {
            seed = static_cast<unsigned>(std::atol(argv[i] + 6));
        } else if (arg.starts_with("-max_len=")) {
            maxLength = static_cast<std::size_t>(std::atol(argv[i] + 9));
        } else if (arg.starts_with("-")) {
            // libFuzzer's other options mean nothing here.
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) corpus.push_back(ReadFile(entry.path()));
        } else if (std::filesystem::is_regular_file(arg)) {
            corpus.push_back(ReadFile(arg));
        } else {
            std::fprintf(stderr, "no input file or folder %s\n", argv[i]);
            return 2;
        }
    }
    for (const Bytes& input : corpus) Run(input);
    const std::size_t given = corpus.size();
    std::mt19937 random(seed);
    if (corpus.empty()) corpus.emplace_back();
    for (long k = 0; k < runs; ++k) {
        if (k % 4 == 0) {
            // Plain noise, of any length up to a few hundred bytes.
            Bytes noise(std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(maxLength, 512))(random));
            for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
            Run(noise);
        } else {
            Run(Mutate(corpus[random() % corpus.size()], corpus, random, maxLength));
        }
    }
    std::printf("%zu inputs of the corpus and %ld more ran\n", given, runs);
    return 0;
}
