// ./run drive [--profile DIR] [--seed N] [--size WxH] [--server HOST[:PORT]] [--services URL] [SCRIPT]
// Reads one command a line (standard input without SCRIPT) and answers each with a line of JSON;
// exits non-zero at the first command that fails.
//
// ./run drive --tap SEED [--minutes M]   taps at random through the game for M minutes of game time
// ./run drive --matches N                enters and leaves N offline matches in a row
// Both print a line of JSON for each sample and match, then their verdict, and exit non-zero on a
// fault, a dead end or growth.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "drive/driver.h"
#include "drive/tapper.h"
#include "engine/core/device.h"

int main(int argc, char** argv) {
    CLI::App app{"Plays Quella Morne from a script on a virtual clock"};
    drive::Options options;
    std::string size = "1280x720", script;
    app.add_option("--profile", options.profile, "profile folder of the first device");
    app.add_option("--seed", options.seed, "random seed");
    app.add_option("--size", size, "screen size, WxH");
    options.server = "127.0.0.1";  // this machine's relay unless another is named
    app.add_option("--server", options.server,
                   "the relay, HOST or HOST:PORT (region 0's port; this machine's by default)");
    app.add_option("--services", options.services, "the online services' address, http://HOST:PORT (none by default)");
    app.add_option("script", script, "script file; standard input without it");
    std::optional<std::uint64_t> tapSeed;
    double minutes = 60;
    int matches = 0;
    bool trace = false;
    app.add_option("--tap", tapSeed, "taps at random through the game from this seed");
    app.add_option("--minutes", minutes, "game minutes of random taps")->check(CLI::PositiveNumber);
    app.add_flag("--trace", trace, "tells every tap and key on standard error");
    app.add_option("--matches", matches, "offline matches to enter and leave in a row")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    // A secret comes from the environment, so it shows in no process list.
    if (const char* key = std::getenv("QM_BACKEND_KEY")) options.backendKey = key;
    if (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2) {
        std::cerr << "--size takes WxH, e.g. 1280x720\n";
        return 2;
    }
    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::cerr << "cannot read " << script << "\n";
            return 2;
        }
    }
    std::istream& in = script.empty() ? std::cin : file;
    if (tapSeed) options.seed = *tapSeed;  // the game's own chance follows the tapper's seed
    std::unique_ptr<drive::Driver> owned;
    try {
        owned = std::make_unique<drive::Driver>(options);
    } catch (const engine::DeviceError& e) {
        std::cerr << e.what() << "\n";  // the profile is in use, say
        return 1;
    }
    drive::Driver& driver = *owned;
    if (tapSeed || matches > 0) {
        drive::RunReport report;
        if (tapSeed) {
            report = drive::Tap(driver, {.seed = *tapSeed,
                                         .minutes = minutes,
                                         .picture = "tapper-dead-end.png",
                                         .log = &std::cout,
                                         .trace = trace ? &std::cerr : nullptr});
        } else {
            report = drive::LoopMatches(driver, {.matches = matches, .log = &std::cout});
        }
        std::cout << report.Json() << std::endl;
        return report.ok ? 0 : 1;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        drive::Reply r = driver.Run(line);
        std::cout << r.json << std::endl;
        if (!r.ok) {
            std::cerr << "line " << number << ": " << line << "\n";
            return 1;
        }
    }
    return 0;
}
