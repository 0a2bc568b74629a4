#pragma once
// A device whose sound is mixed into buffers on request, with a listener at the origin facing +Z.

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/fixture.h"

namespace enginetest {

/// A sine tone, mono, at 44.1 kHz.
inline std::shared_ptr<engine::AudioClip> Tone(float seconds, float hz = 440, float amplitude = 0.5f) {
    const int rate = 44100;
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
    return std::make_shared<engine::AudioClip>(std::move(s), 1, rate, "tone");
}

/// Root mean square of a block of samples.
inline float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class AudioTest : public DeviceTest {
protected:
    AudioTest() : audio(device_.Add<engine::AudioSystem>(engine::AudioOutput::Loopback)) {
        listener = &engine::SceneObject::Create("ear").AddComponent<engine::AudioListener>();
    }

    /// Runs a frame (so the mix picks up changes), lets the mixer's gain ramps settle, then the
    /// level of the next 50 ms of output.
    float Level() {
        Frame();
        audio.Render(1024);
        return Rms(audio.Render(2205));
    }

    engine::AudioSystem& audio;
    engine::AudioListener* listener = nullptr;
};

}  // namespace enginetest
