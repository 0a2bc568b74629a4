// The game as it ships, in separate processes on loopback: the relay server's own program and three
// drive programs pointed at it with --server. The test feeds each drive its commands in turn, so
// that all three keep stepping, plays a quick-play round across them to its end, and checks that
// the three agree on the players, their teams and their counts.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "squad_fixture.h"

namespace play::processes_test {
namespace {

using nlohmann::json;

/// A program of this build started with pipes: commands on its standard input, one line of
/// answer on its standard output; its standard error is dropped.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            BecomeProgram(std::move(args));
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Program() {
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return pid_ > 0; }
    /// Sends one command and reads its answer; null when none came within `seconds`.
    json Run(const std::string& line, double seconds = 60) {
        const std::string sent = line + "\n";
        if (::write(to_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) return nullptr;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                const std::string answer = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return json::parse(answer, nullptr, false);
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return nullptr;
            pollfd p{from_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return nullptr;
            char chunk[65536];
            const ssize_t n = ::read(from_, chunk, sizeof chunk);
            if (n <= 0) return nullptr;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

/// Three drive programs on one relay, stepped in turn.
class Players {
public:
    explicit Players(const std::string& server) {
        // Seeds of their own, so that the players are named apart.
        for (int i = 0; i < 3; ++i) {
            // Profiles of their own that have the first-run tour behind them: the drives play the
            // menu's ordinary roads.
            const std::filesystem::path profile =
                std::filesystem::temp_directory_path() /
                ("qm-processes-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            std::filesystem::remove_all(profile);
            std::filesystem::create_directories(profile);
            engine::Preferences(profile / "preferences.json").SetInt("Tutorial", 1);
            profiles_.push_back(profile);
            drives_.push_back(std::make_unique<Program>(std::vector<std::string>{
                QM_DRIVE_PROGRAM, "--server", server, "--seed", std::to_string(i + 1), "--profile", profile.string()}));
        }
    }
    ~Players() {
        drives_.clear();
        std::error_code ec;
        for (const auto& profile : profiles_) std::filesystem::remove_all(profile, ec);
    }
    bool Started() const {
        for (auto& d : drives_)
            if (!d->Started()) return false;
        return true;
    }
    int Count() const { return static_cast<int>(drives_.size()); }

    /// Runs a command on drive `i`; a failed one fails the test.
    json On(int i, const std::string& line) {
        const json answer = drives_[static_cast<std::size_t>(i)]->Run(line);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", true)) << "drive " << i << ": " << line << ": " << answer;
        return answer.is_object() ? answer : json::object();
    }
    /// Every drive runs `seconds` of game time, a little at a time, in turn.
    void Step(double seconds) {
        for (double done = 0; done < seconds; done += kStep)
            for (int i = 0; i < Count(); ++i) On(i, "wait " + std::to_string(kStep));
    }
    /// Steps every drive until `done(i)` holds for each; false after `limit` seconds of game time.
    template <class F>
    bool Until(F done, double limit) {
        for (double waited = 0; waited < limit; waited += kStep) {
            bool all = true;
            for (int i = 0; i < Count(); ++i) all = all && done(i);
            if (all) return true;
            if (::testing::Test::HasFailure()) return false;
            Step(kStep);
        }
        return false;
    }
    std::optional<json> Widget(int i, const std::string& name) {
        const json ui = On(i, "ui");
        for (const json& w : ui.value("widgets", json::array()))
            if (w["name"] == name) return w;
        return std::nullopt;
    }
    bool Pressable(int i, const std::string& name) {
        const auto w = Widget(i, name);
        return w && (*w)["pressable"].get<bool>();
    }
    /// Taps the widget on drive `i` once it can be pressed, stepping every drive meanwhile; a
    /// daily-bonus panel that covers the dashboard is closed as a player would.
    void Tap(int i, const std::string& name, double limit = 20) {
        for (double waited = 0; !Pressable(i, name); waited += kStep) {
            ASSERT_LT(waited, limit) << "drive " << i << ": " << name;
            if (Pressable(i, "CloseDailyBonus")) On(i, "tap CloseDailyBonus");
            Step(kStep);
        }
        On(i, "tap " + name);
    }
    /// What every drive knows and shows, for a failure's report.
    void Report() {
        for (int i = 0; i < Count(); ++i) {
            std::string shown;
            for (const json& w : On(i, "ui").value("widgets", json::array()))
                shown += w["name"].get<std::string>() + "=" + w.value("text", json("")).dump() + " ";
            std::cerr << "drive " << i << ": " << On(i, "state").dump() << "\n  shows " << shown << "\n";
        }
    }
    /// The players of drive `i` by id, with the fields every device must agree on.
    std::map<int, json> Agreed(int i) {
        std::map<int, json> out;
        const json state = On(i, "state");
        for (const json& p : state.value("players", json::array()))
            out[p["id"].get<int>()] = {p["name"], p["team"], p["kills"], p["deaths"]};
        return out;
    }

private:
    static constexpr double kStep = 0.1;
    std::vector<std::unique_ptr<Program>> drives_;
    std::vector<std::filesystem::path> profiles_;
};

/// Seconds left on a round clock's "MM:SS".
int ClockSeconds(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return -1;
    return std::atoi(text.substr(0, colon).c_str()) * 60 + std::atoi(text.substr(colon + 1).c_str());
}

TEST(Processes, ThreeDrivesOnTheRelayServerPlayAQuickPlayRoundToItsEndAndAgree) {
    const std::uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);
    Program server({QM_SERVER_PROGRAM, "--listen", "127.0.0.1", "--port", std::to_string(port), "--region", "0",
                    "--services-port", "0"});
    ASSERT_TRUE(server.Started());
    Players players("127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(players.Started());

    for (int i = 0; i < players.Count(); ++i) {
        players.Tap(i, "OkButton");  // the language box, in the language it offers first
        if (HasFatalFailure()) return;
    }
    for (int i = 0; i < players.Count(); ++i) {
        players.Tap(i, "BattleButton", 40);
        players.Tap(i, "QuickPlayButton");
        players.Tap(i, "DeathMatchButton");
        if (HasFatalFailure()) return;
        players.Step(1);
    }
    // Three players and a bot of each in the room's match, everywhere.
    ASSERT_TRUE(players.Until([&](int i) { return players.Agreed(i).size() == 6; }, 60)) << "all in the match";
    ASSERT_TRUE(players.Until([&](int i) { return players.Widget(i, "ClockPlate").has_value(); }, 30))
        << "the round clock runs";

    // The bots fight for a while; then every clock is moved on to the round's last seconds. A
    // player the bots have just killed sees the respawn screen in place of the clock: that drive
    // is moved on as far as the others, whose clocks run within a second of its own.
    players.Step(5);
    std::vector<int> left;
    for (int i = 0; i < players.Count(); ++i)
        if (const auto clock = players.Widget(i, "ClockPlate")) left.push_back(ClockSeconds((*clock)["text"]));
    ASSERT_FALSE(left.empty()) << "a round clock shows somewhere";
    const int least = *std::min_element(left.begin(), left.end());
    ASSERT_GT(least, 5);
    for (int i = 0; i < players.Count(); ++i) {
        const auto clock = players.Widget(i, "ClockPlate");
        const int mine = clock ? ClockSeconds((*clock)["text"]) : least;
        players.On(i, "skip " + std::to_string((mine - 4) / 3600.0));
    }
    // The round ends on every drive: the scoreboard offers the doubled reward.
    const bool ended = players.Until([&](int i) { return players.Widget(i, "TwoXClaimButton").has_value(); }, 30);
    if (!ended) players.Report();
    ASSERT_TRUE(ended) << "the scoreboard everywhere";
    // A kill in the round's last moments reaches the other drives a little later on a loaded
    // machine: they come to agree within a few seconds of game time.
    std::map<int, json> first;
    const bool agree = players.Until(
        [&](int i) {
            if (i == 0) first = players.Agreed(0);
            return players.Agreed(i) == first;
        },
        10);
    EXPECT_EQ(first.size(), 6u);
    EXPECT_TRUE(agree);
    if (!agree) players.Report();
    for (int i = 1; i < players.Count(); ++i) EXPECT_EQ(players.Agreed(i), first) << "drive " << i;
}

}  // namespace
}  // namespace play::processes_test
