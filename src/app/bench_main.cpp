// ./run bench [NAME]: prints name=value lines from an optimised build.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "content/install.h"
#include "content/mazes/mazes.h"
#include "drive/driver.h"
#include "engine/core/device.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene.h"

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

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
    // TODO: issue 14 adds the drawing and relay timings once those subsystems run together.
}

/// Seconds from asking for each maze's scene to having it built: geometry, light-map bake,
/// batching, navigation mesh and minimap, on a headless device.
void Mazes() {
    double slowest = 0;
    for (const std::string& name : content::mazes::MazeNames()) {
        engine::Device device({.name = "bench", .seed = 1});
        engine::DeviceScope scope(device);
        content::Install(device);
        auto start = Clock::now();
        device.Scenes().LoadNow(name);
        double s = Seconds(start);
        slowest = std::max(slowest, s);
        std::printf("maze_load_s.%s=%.3f\n", name.c_str(), s);
    }
    std::printf("maze_load_s.slowest=%.3f\n", slowest);
}
/// A minute of an offline deathmatch in each maze, the player standing by and seven bots
/// fighting, on a headless device at 60 frames a second: simulated seconds per wall-clock second,
/// and how much fighting the minute held.
void Sim() {
    constexpr float kSimSeconds = 60;
    double slowest = 1e9, simulated = 0, wall = 0;
    for (const std::string& name : content::mazes::MazeNames()) {
        drive::Driver driver({.seed = 1, .fps = 60});
        if (!driver.Run("match " + name + " DeathMatch").ok) {
            std::fprintf(stderr, "%s: the match did not start\n", name.c_str());
            continue;
        }
        driver.Advance(12);  // the spawning, the freeze time and the first seconds
        auto start = Clock::now();
        driver.Advance(kSimSeconds);
        const double s = Seconds(start);
        int kills = 0, deaths = 0;
        const nlohmann::json state = nlohmann::json::parse(driver.Run("state").json, nullptr, false);
        if (state.is_object() && state.contains("players"))
            for (const auto& p : state["players"]) {
                kills += p.value("kills", 0);
                deaths += p.value("deaths", 0);
            }
        const double ratio = kSimSeconds / std::max(s, 1e-6);
        slowest = std::min(slowest, ratio);
        simulated += kSimSeconds;
        wall += s;
        std::printf("sim_x_realtime.%s=%.1f\nsim_kills.%s=%d\nsim_deaths.%s=%d\n", name.c_str(), ratio, name.c_str(),
                    kills, name.c_str(), deaths);
    }
    std::printf("sim_x_realtime.slowest=%.1f\n", slowest);
    std::printf("sim_x_realtime=%.1f\n", simulated / std::max(wall, 1e-6));
}
}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void()>> benches = {{"load", Load}, {"mazes", Mazes}, {"sim", Sim}};
    if (argc > 1) {
        auto it = benches.find(argv[1]);
        if (it == benches.end()) {
            std::fprintf(stderr, "no bench named %s\n", argv[1]);
            return 2;
        }
        it->second();
        return 0;
    }
    for (auto& [name, run] : benches) run();
    return 0;
}
