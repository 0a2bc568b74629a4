// ./run bench [NAME]: prints name=value lines from an optimised build.

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "content/install.h"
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
    // TODO: maze_load_s comes with the mazes; sim, render and relay with their subsystems.
}
}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void()>> benches = {{"load", Load}};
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
