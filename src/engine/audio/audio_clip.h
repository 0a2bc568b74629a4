#pragma once
// Sound data on the CPU side: float PCM, mono or stereo (interleaved), at a sample rate. Clips are
// made in code by the synthesiser or read from WAV files under the asset root. A synthesised clip
// may wait to be made until something reads it (most of a game's sounds never play in a given
// match). The sound service uploads a clip to its output the first time it plays and keeps that
// copy while the clip lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

class AudioClip : public Asset {
public:
    /// `samples` holds channels * frames values in -1..1, interleaved for stereo.
    AudioClip(std::vector<float> samples, int channels, int frequency, std::string name = {});
    /// A clip whose samples `make` gives the first time they, or the clip's length, are read; they
    /// are kept from then on.
    AudioClip(std::function<std::vector<float>()> make, int channels, int frequency, std::string name = {});

    /// Reads a RIFF/WAVE image (8, 16, 24 or 32 bit integer PCM, or 32 bit float; mono or stereo);
    /// null when the bytes are not one of those.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name = {});
    /// The clip of a WAV file under the current device's asset root, kept by path after the first
    /// load; null when it is missing, unreadable or outside the root.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    /// The clip as a 16 bit PCM WAV image.
    std::string ToWav() const;

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }  ///< samples per second per channel
    int Frames() const { return static_cast<int>(Samples().size()) / channels_; }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(frequency_); }  ///< seconds
    const std::vector<float>& Samples() const;
    /// False while the samples of a clip made on first read are still unmade.
    bool Made() const { return !make_; }

private:
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    int channels_;
    int frequency_;
    std::string name_;
};

}  // namespace engine
