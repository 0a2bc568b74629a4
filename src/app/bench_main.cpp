// ./run bench [NAME]: prints name=value lines from an optimised build.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "content/install.h"
#include "content/mazes/mazes.h"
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
    // TODO: issue 14 adds the match simulation, drawing and relay timings once those subsystems run together.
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
}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void()>> benches = {{"load", Load}, {"mazes", Mazes}};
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
