// ./run bench [NAME [MAZE]]: prints name=value lines from an optimised build; a maze's name limits
// the benches that go through every maze to that one.

#include <spawn.h>
#include <sys/epoll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "content/install.h"
#include "content/mazes/mazes.h"
#include "drive/driver.h"
#include "engine/core/device.h"
#include "engine/net/wire/endpoint.h"
#include "engine/net/wire/relay_protocol.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene.h"
#include "server/relay/region_host.h"

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

/// Processor seconds this process has used on all its threads, the drawing threads included: on
/// a machine that others share, the steadier measure of what a frame costs.
double CpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The process's resident memory now, in megabytes.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The value below which `percent` of `values` lie (sorts them).
double Percentile(std::vector<double>& values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<std::size_t>(percent) / 100)];
}

/// The mazes a bench goes through: all of them, or the one named on the command line.
std::string gOnlyMaze;
std::vector<std::string> Mazes() {
    std::vector<std::string> names;
    for (const std::string& name : content::mazes::MazeNames())
        if (gOnlyMaze.empty() || name == gOnlyMaze) names.push_back(name);
    return names;
}

/// Starts an offline deathmatch in `maze` with the player standing by and seven bots, and plays
/// past the spawning, the freeze time and the first seconds.
bool StartMatch(drive::Driver& driver, const std::string& maze) {
    if (!driver.Run("match " + maze + " DeathMatch").ok) {
        std::fprintf(stderr, "%s: the match did not start\n", maze.c_str());
        return false;
    }
    driver.Advance(12);
    return true;
}

/// Process start to the first finished picture of a fresh device, drawn at 1280x720 and read back.
void Load() {
    engine::Device device({.name = "bench", .seed = 1, .headless = false});
    engine::DeviceScope scope(device);
    engine::Screen::SetSize(1280, 720);
    if (!engine::RenderService::Of(device).StartOffscreen(1280, 720)) {
        std::fprintf(stderr, "no drawing context: first_frame_s not measured\n");
        return;
    }
    content::Install(device);
    device.Scenes().LoadNow(content::kStartScene);
    device.Step(1.f / 60);
    engine::Texture picture;
    engine::Screenshot::CaptureTexture(picture);
    std::printf("first_frame_s=%.3f\n", Seconds(kProcessStart));
}

/// Seconds from asking for each maze's scene to having it built: geometry, light-map bake,
/// batching, navigation mesh and minimap, on a headless device.
void MazeLoads() {
    double slowest = 0;
    for (const std::string& name : Mazes()) {
        engine::Device device({.name = "bench", .seed = 1});
        engine::DeviceScope scope(device);
        content::Install(device);
        auto start = Clock::now();
        const double cpuBefore = CpuSeconds();
        device.Scenes().LoadNow(name);
        double s = Seconds(start);
        slowest = std::max(slowest, s);
        std::printf("maze_load_s.%s=%.3f\nmaze_load_cpu_s.%s=%.3f\n", name.c_str(), s, name.c_str(),
                    CpuSeconds() - cpuBefore);
    }
    std::printf("maze_load_s=%.3f\n", slowest);
}
/// Plays `frames` frames at `fps`, running `afterFrame` after each and `atEnd` after the last, and
/// gives the wall-clock seconds they took; each frame's milliseconds go to `frameMs`, and
/// `residentMb` keeps the highest resident memory sampled once a second.
double PlayFrames(drive::Driver& driver, int frames, int fps, std::vector<double>& frameMs, double& residentMb,
                  const std::function<void()>& afterFrame = {}, const std::function<void()>& atEnd = {}) {
    const auto start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        const auto frame = Clock::now();
        driver.Advance(1.f / static_cast<float>(fps));
        if (afterFrame) afterFrame();
        if (atEnd && f + 1 == frames) atEnd();
        frameMs.push_back(Seconds(frame) * 1000);
        if (f % fps == 0) residentMb = std::max(residentMb, ResidentMb());
    }
    return Seconds(start);
}

/// A minute of an offline deathmatch in each maze, the player standing by and seven bots
/// fighting, on a headless device at 60 frames a second: simulated seconds per wall-clock second,
/// the slowest 1 % of frames, the resident memory, and how much fighting the minute held.
void Sim() {
    constexpr int kFps = 60;
    constexpr int kFrames = 60 * kFps;
    double slowest = 1e9, simulated = 0, wall = 0, residentMb = 0;
    std::vector<double> frameMs;
    frameMs.reserve(Mazes().size() * kFrames);
    for (const std::string& name : Mazes()) {
        drive::Driver driver({.seed = 1, .fps = kFps});
        if (!StartMatch(driver, name)) continue;
        const double s = PlayFrames(driver, kFrames, kFps, frameMs, residentMb);
        int kills = 0, deaths = 0;
        const nlohmann::json state = nlohmann::json::parse(driver.Run("state").json, nullptr, false);
        if (state.is_object() && state.contains("players"))
            for (const auto& p : state["players"]) {
                kills += p.value("kills", 0);
                deaths += p.value("deaths", 0);
            }
        const double seconds = static_cast<double>(kFrames) / kFps;
        const double ratio = seconds / std::max(s, 1e-6);
        slowest = std::min(slowest, ratio);
        simulated += seconds;
        wall += s;
        std::printf("sim_x_realtime.%s=%.1f\nsim_kills.%s=%d\nsim_deaths.%s=%d\n", name.c_str(), ratio, name.c_str(),
                    kills, name.c_str(), deaths);
    }
    std::printf("sim_x_realtime.slowest=%.1f\n", slowest);
    std::printf("sim_x_realtime=%.1f\n", simulated / std::max(wall, 1e-6));
    std::printf("sim_p99_ms=%.2f\n", Percentile(frameMs, 99));
    std::printf("sim_rss_mb=%.0f\n", residentMb);
}

/// Ten seconds of frames of that match in each maze, drawn offscreen at 1280x720 with the HUD
/// by the same service as the window's, as fast as they come: each frame is finished before the
/// next one is drawn, as a window that runs late shows it. Frames per second, the slowest 1 % of
/// frames and the resident memory.
void Render() {
    constexpr int kFps = 60;
    constexpr int kFrames = 10 * kFps;
    double slowest = 1e9, frames = 0, wall = 0, residentMb = 0;
    std::vector<double> frameMs;
    for (const std::string& name : Mazes()) {
        drive::Driver driver({.seed = 1, .width = 1280, .height = 720, .fps = kFps});
        if (!StartMatch(driver, name)) continue;
        engine::Device& device = driver.Current();
        engine::RenderService* render = nullptr;
        {
            engine::DeviceScope scope(device);
            render = &engine::RenderService::Of(device);
            if (!render->StartOffscreen(1280, 720)) {
                std::fprintf(stderr, "no drawing context: render not measured\n");
                return;
            }
        }
        const std::uint64_t drawnBefore = render->FramesDrawn();
        const double cpuBefore = CpuSeconds();
        double trianglesDrawn = 0;
        const double s = PlayFrames(
            driver, kFrames, kFps, frameMs, residentMb,
            [&] {
                engine::DeviceScope scope(device);
                trianglesDrawn += render->LastTriangles();
            },
            [&] {
                engine::DeviceScope scope(device);
                render->Show();
            });
        const auto drawn = static_cast<double>(render->FramesDrawn() - drawnBefore);
        const double cpuMs = (CpuSeconds() - cpuBefore) * 1000 / std::max(drawn, 1.0);
        int triangles = 0, drawCalls = 0;
        {
            engine::DeviceScope scope(device);
            triangles = render->LastTriangles();
            drawCalls = render->LastDrawCalls();
        }
        const double fps = drawn / std::max(s, 1e-6);
        slowest = std::min(slowest, fps);
        frames += drawn;
        wall += s;
        std::printf("render_fps.%s=%.1f\nrender_cpu_ms.%s=%.1f\nrender_triangles.%s=%d\nrender_draw_calls.%s=%d\n",
                    name.c_str(), fps, name.c_str(), cpuMs, name.c_str(), triangles, name.c_str(), drawCalls);
        // What the frames held on average: unlike the timings, the same on any machine.
        std::printf("render_triangles_mean.%s=%.0f\n", name.c_str(), trianglesDrawn / kFrames);
    }
    std::printf("render_fps.slowest=%.1f\n", slowest);
    std::printf("render_fps=%.1f\n", frames / std::max(wall, 1e-6));
    std::printf("render_p99_ms=%.2f\n", Percentile(frameMs, 99));
    std::printf("render_rss_mb=%.0f\n", residentMb);
}

// ---- the relay under load ----

namespace relaybench {

using namespace engine::relay;
using engine::net::Reader;
using engine::net::Writer;

constexpr int kRooms = 100;
constexpr int kPerRoom = 8;
constexpr int kClients = kRooms * kPerRoom;
constexpr int kThreads = 4;
constexpr double kStreamHz = 20;
constexpr int kCallsEach = 10;  ///< one reliable call a second for ten seconds
constexpr double kRunSeconds = 10;

/// What every client thread shares: the start of the run, the rooms that exist, and per call how
/// many others received it.
struct Shared {
    Clock::time_point start = Clock::now();
    std::atomic<int> inRoom{0};
    std::atomic<bool> go{false}, stop{false};
    /// The measured ten seconds are over: what arrives later is not counted as throughput.
    std::atomic<bool> measured{false};
    std::vector<std::atomic<bool>> roomMade = std::vector<std::atomic<bool>>(kRooms);
    std::vector<std::atomic<int>> received = std::vector<std::atomic<int>>(kClients * kCallsEach);
    std::atomic<long> streams{0};
    std::mutex mutex;
    std::vector<double> latenciesMs;

    std::int32_t Micros() const {
        return static_cast<std::int32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }
};

/// One raw relay client: its own endpoint, speaking the protocol directly.
struct Client {
    int index = 0;
    int room = 0;
    std::unique_ptr<engine::net::Endpoint> endpoint;
    engine::net::PeerId server = 0;
    enum class Stage { Connecting, Greeting, Master, Joining, Room } stage = Stage::Connecting;
    int actor = 0;
    double joinAt = 0;  ///< seconds of the run: when to ask again for a room not made yet
    double nextStream = 0, nextCall = 0;
    bool talking = false;
    int callsSent = 0;
    std::vector<double> latenciesMs;

    bool Creator() const { return index % kPerRoom == 0; }
    std::string RoomName() const { return "bench-" + std::to_string(room); }

    void Send(const Writer& w, bool reliable = true) {
        endpoint->Send(server, reliable ? kReliableChannel : kStreamChannel, w.Bytes(),
                       reliable ? engine::net::Delivery::Reliable : engine::net::Delivery::Unreliable);
    }
    static Writer Op(ClientOp op) {
        Writer w;
        w.U8(static_cast<std::uint8_t>(op));
        return w;
    }

    void Join(Shared& shared, double now) {
        if (Creator()) {
            Writer w = Op(ClientOp::CreateRoom);
            w.Text(RoomName());
            w.U8(kPerRoom);
            w.Bool(true);
            w.Bool(true);
            w.Int(0);
            w.Int(0);
            WriteProperties(w, {});
            w.Packed(0);
            w.Text("");
            w.U8(static_cast<std::uint8_t>(LobbyType::Default));
            Send(w);
        } else {
            if (!shared.roomMade[room]) {
                joinAt = now + 0.01;
                return;
            }
            Writer w = Op(ClientOp::JoinRoom);
            w.Text(RoomName());
            Send(w);
        }
        stage = Stage::Joining;
        joinAt = 0;
    }

    void Handle(Shared& shared, const std::vector<std::uint8_t>& bytes, double now) {
        Reader r(bytes, kMaxPropertyBytes);
        const auto op = static_cast<ServerOp>(r.U8());
        switch (op) {
            case ServerOp::Welcome:
                stage = Stage::Master;
                Join(shared, now);
                break;
            case ServerOp::JoinFailed:
                stage = Stage::Master;
                joinAt = now + 0.05;
                break;
            case ServerOp::RoomJoined: {
                r.Text();
                r.U8();
                r.Bool();
                r.Bool();
                ReadProperties(r);
                actor = r.Int();
                if (!r.Ok()) break;
                stage = Stage::Room;
                if (Creator()) shared.roomMade[room] = true;
                ++shared.inRoom;
                break;
            }
            case ServerOp::Rpc: {
                r.Int();
                r.Int();
                r.Text();
                const std::uint32_t n = r.Packed();
                if (n != 3) break;
                const Value from = ReadValue(r), seq = ReadValue(r), sent = ReadValue(r);
                if (!r.Ok() || !std::holds_alternative<std::int32_t>(from)) break;
                const int sender = std::get<std::int32_t>(from);
                const int k = std::get<std::int32_t>(seq);
                if (sender < 0 || sender >= kClients || k < 0 || k >= kCallsEach) break;
                ++shared.received[sender * kCallsEach + k];
                latenciesMs.push_back((shared.Micros() - std::get<std::int32_t>(sent)) / 1000.0);
                break;
            }
            case ServerOp::Stream:
                if (!shared.measured) ++shared.streams;
                break;
            default:
                break;
        }
    }

    void Talk(Shared& shared, double now) {
        if (stage != Stage::Room || !shared.go || shared.stop) return;
        if (!talking) {
            // Players' clocks are not in step: each starts at its own phase of the second.
            talking = true;
            const double phase = static_cast<double>(index) / kClients;
            nextStream = now + phase / kStreamHz;
            nextCall = now + phase;
            return;
        }
        const int view = actor * kViewsPerPlayer + 1;
        if (now >= nextStream) {
            nextStream = std::max(nextStream + 1 / kStreamHz, now);
            Writer w = Op(ClientOp::Stream);
            w.Int(view);
            w.Packed(2);
            WriteValue(w, Value(engine::Vector3{1.f * static_cast<float>(index), 0, static_cast<float>(now)}));
            WriteValue(w, Value(engine::Quaternion{0, 0, 0, 1}));
            Send(w, false);
        }
        if (callsSent < kCallsEach && now >= nextCall) {
            nextCall = std::max(nextCall + 1, now);
            Writer w = Op(ClientOp::Rpc);
            w.Int(view);
            w.Text("Ping");
            w.U8(static_cast<std::uint8_t>(RpcTarget::Others));
            w.Int(0);
            w.Packed(3);
            WriteValue(w, Value(std::int32_t{index}));
            WriteValue(w, Value(std::int32_t{callsSent}));
            WriteValue(w, Value(shared.Micros()));
            Send(w);
            ++callsSent;
        }
    }
};

/// One thread's clients. The thread sleeps until one of their sockets has traffic or one of them
/// is due to send, and polls only those: polling every endpoint in turn would cost more than the
/// relay it measures.
void RunClients(Shared& shared, std::uint16_t port, int first, int count) {
    std::vector<Client> clients(static_cast<std::size_t>(count));
    const int waiter = ::epoll_create1(EPOLL_CLOEXEC);
    for (int i = 0; i < count; ++i) {
        Client& c = clients[static_cast<std::size_t>(i)];
        c.index = first + i;
        c.room = c.index / kPerRoom;
        c.endpoint = engine::net::Endpoint::Open({.channels = 2, .maxPeers = 1, .timeoutMs = 10000});
        if (!c.endpoint) continue;
        c.server = c.endpoint->Connect({"127.0.0.1", port});
        epoll_event watch{.events = EPOLLIN, .data = {.u32 = static_cast<std::uint32_t>(i)}};
        ::epoll_ctl(waiter, EPOLL_CTL_ADD, c.endpoint->Descriptor(), &watch);
    }
    auto service = [&](Client& c, double now) {
        if (!c.endpoint || c.server == 0) return;
        for (engine::net::NetEvent e; c.endpoint->Poll(e);) {
            if (e.kind == engine::net::NetEvent::Kind::Connected) {
                Writer w = Client::Op(ClientOp::Hello);
                w.U32(kProtocolVersion);
                w.Text("bench");
                w.U8(static_cast<std::uint8_t>(AuthType::None));
                w.Text("");
                w.Text("");
                w.Text("bot-" + std::to_string(c.index));
                c.Send(w);
                c.stage = Client::Stage::Greeting;
            } else if (e.kind == engine::net::NetEvent::Kind::Received) {
                c.Handle(shared, e.bytes, now);
            } else {
                c.server = 0;
                return;
            }
        }
        if (c.stage == Client::Stage::Master && c.joinAt > 0 && now >= c.joinAt) c.Join(shared, now);
        c.Talk(shared, now);
        c.endpoint->Flush();
    };
    std::vector<epoll_event> ready(static_cast<std::size_t>(count));
    while (!shared.stop) {
        const int n = ::epoll_wait(waiter, ready.data(), count, 1);
        const double now = Seconds(shared.start);
        for (int k = 0; k < n; ++k) service(clients[ready[static_cast<std::size_t>(k)].data.u32], now);
        // Those due to send, and while the rooms fill, everyone (their handshakes run on polls).
        for (Client& c : clients)
            if (c.stage != Client::Stage::Room || now >= c.nextStream ||
                (c.callsSent < kCallsEach && now >= c.nextCall))
                service(c, now);
    }
    ::close(waiter);
    std::lock_guard lock(shared.mutex);
    for (Client& c : clients)
        shared.latenciesMs.insert(shared.latenciesMs.end(), c.latenciesMs.begin(), c.latenciesMs.end());
}

}  // namespace relaybench

/// 800 clients in 100 rooms of 8 on one in-process region over loopback: each streams at 20 Hz
/// and makes a reliable call to the others every second, for ten seconds. Reports the clients
/// that got in, the 99th percentile of a call's send-to-receive time, the calls some member did
/// not get, and the region thread's share of one processor.
void Relay() {
    using namespace relaybench;
    server::relay::RegionHost host({.region = 0, .name = "eu"});
    if (!host.Start("127.0.0.1", 0, kClients + 16)) {
        std::fprintf(stderr, "the relay region cannot listen: relay not measured\n");
        return;
    }
    Shared shared;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(RunClients, std::ref(shared), host.Port(), t * kClients / kThreads, kClients / kThreads);
    // Everyone into a room, for at most twenty seconds.
    const auto joining = Clock::now();
    while (shared.inRoom < kClients && Seconds(joining) < 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int joined = shared.inRoom;
    const double cpuBefore = host.CpuSeconds();
    const auto running = Clock::now();
    shared.go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(kRunSeconds));
    const double cpu = host.CpuSeconds() - cpuBefore;
    const double wall = Seconds(running);
    shared.measured = true;
    // A second more for the last calls to arrive.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    shared.stop = true;
    for (std::thread& t : threads) t.join();
    host.Stop();

    int lost = 0;
    for (int c = 0; c < kClients; ++c)
        for (int k = 0; k < kCallsEach; ++k)
            if (shared.received[c * kCallsEach + k] < kPerRoom - 1) ++lost;
    std::printf("relay_clients=%d\n", joined);
    std::printf("relay_p99_ms=%.1f\n", Percentile(shared.latenciesMs, 99));
    std::printf("relay_lost=%d\n", lost);
    std::printf("relay_cpu_percent=%.1f\n", 100 * cpu / std::max(wall, 1e-6));
    std::printf("relay_streams_per_s=%.0f\n", static_cast<double>(shared.streams) / std::max(wall, 1e-6));
}
}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void()>> benches = {
        {"load", Load}, {"mazes", MazeLoads}, {"relay", Relay}, {"render", Render}, {"sim", Sim}};
    if (argc > 1) {
        auto it = benches.find(argv[1]);
        if (it == benches.end()) {
            std::fprintf(stderr, "no bench named %s\n", argv[1]);
            return 2;
        }
        if (argc > 2) gOnlyMaze = argv[2];
        it->second();
        return 0;
    }
    // Each bench in a process of its own, so that none inherits another's memory, threads or
    // drawing context, and the first picture is timed from a real start.
    int failed = 0;
    for (const auto& entry : benches) {
        std::fflush(stdout);
        std::string name = entry.first;
        char* args[] = {argv[0], name.data(), nullptr};
        pid_t child = 0;
        int status = 0;
        if (::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args, environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the %s bench failed\n", name.c_str());
            failed = 1;
        }
    }
    return failed;
}
