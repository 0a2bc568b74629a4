/*
 * Holds a sound as float samples and converts between that form and WAV bytes. Samples are either
 * given at construction or made by a function on the first call to Samples(), which ToWav and the
 * length getters go through. Load registers a loader with the device's resources, and that loader
 * passes the file's bytes to FromWav. However a clip is made, its samples are cut to whole frames.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/device.h"
#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::vector<float> samples, int channels, int frequency, std::string name)
    : samples_(std::move(samples)), channels_(channels), frequency_(frequency), name_(std::move(name)) {
    // The channel check must come before the modulo below, or a count of 0 would divide by zero.
    // The resize drops a partial frame: 5 stereo samples become 4.
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("an audio clip is mono or stereo");
    if (frequency_ <= 0) throw std::invalid_argument("an audio clip needs a positive sample rate");
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClip::AudioClip(std::function<std::vector<float>()> make, int channels, int frequency, std::string name)
    : make_(std::move(make)), channels_(channels), frequency_(frequency), name_(std::move(name)) {
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("an audio clip is mono or stereo");
    if (frequency_ <= 0) throw std::invalid_argument("an audio clip needs a positive sample rate");
}

const std::vector<float>& AudioClip::Samples() const {
    // Concurrent first readers wait here for a single run of make_. If make_ throws, the flag
    // stays unset and the next call tries again. A clip built from samples has no make_, so its
    // run does nothing.
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
        // Frees whatever the function captured, and is what turns Made() true.
        make_ = nullptr;
    });
    return samples_;
}

namespace {

std::uint32_t ReadLe(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

constexpr int kPcm = 1, kFloat = 3, kExtensible = 0xfffe;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view b, std::string name) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return nullptr;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::string_view data;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string_view id = b.substr(at, 4);
        std::size_t size = ReadLe(b, at + 4, 4);
        std::size_t body = at + 8;
        if (size > b.size() - body) size = b.size() - body;  // a truncated last chunk keeps what is there
        if (id == "fmt " && size >= 16) {
            format = static_cast<int>(ReadLe(b, body, 2));
            channels = static_cast<int>(ReadLe(b, body + 2, 2));
            rate = static_cast<int>(ReadLe(b, body + 4, 4));
            bits = static_cast<int>(ReadLe(b, body + 14, 2));
            // The extensible form keeps the real format code in the two bytes at offset 24, so the
            // chunk must hold at least 26 bytes.
            if (format == kExtensible && size >= 26) format = static_cast<int>(ReadLe(b, body + 24, 2));
        } else if (id == "data") {
            data = b.substr(body, size);
            haveData = true;
        }
        // Chunks are padded to an even size: a 5 byte body moves the position on by 6.
        at = body + size + (size & 1);
    }
    if (!haveData || (channels != 1 && channels != 2) || rate <= 0) return nullptr;
    const bool isFloat = format == kFloat && bits == 32;
    const bool isInt = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!isFloat && !isInt) return nullptr;
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    const std::size_t count = data.size() / width;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t raw = ReadLe(data, i * width, static_cast<int>(width));
        float v;
        if (isFloat) {
            std::memcpy(&v, &raw, sizeof v);
        } else if (bits == 8) {
            v = (static_cast<float>(raw) - 128.f) / 128.f;  // 8 bit WAV is unsigned
        } else {
            // Sign-extend from the sample's width.
            const int shift = 32 - bits;
            // Moving the sample's top bit to bit 31 lets the right shift copy the sign down: 16
            // bit 0xC000 becomes -16384, and dividing by 32768 gives -0.5.
            const auto s = static_cast<std::int32_t>(raw << shift) >> shift;
            v = static_cast<float>(s) / static_cast<float>(1u << (bits - 1));
        }
        // Float data may hold NaN, which clamp would let through, so non-finite values become
        // silence.
        samples[i] = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
    }
    return std::make_shared<AudioClip>(std::move(samples), channels, rate, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    Resources& res = Device::Current().Assets();
    if (!res.Exists(path)) {
        auto file = res.Resolve(path);
        std::error_code ec;
        if (!file || !std::filesystem::is_regular_file(*file, ec)) return nullptr;
        std::string key(path);
        res.Register(key, [&res, key]() -> std::shared_ptr<Asset> {
            auto bytes = res.ReadText(key);
            if (!bytes) return nullptr;
            auto clip = FromWav(*bytes, std::filesystem::path(key).stem().string());
            if (!clip) Log::Warning("sound file {} is not a WAV image this engine reads", key);
            return clip;
        });
    }
    return res.Load<AudioClip>(path);
}

std::string AudioClip::ToWav() const {
    // Calling Samples() here makes a waiting clip's data; the loop further down reads samples_
    // directly and relies on it.
    const auto dataBytes = static_cast<std::uint32_t>(Samples().size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, kPcm, 2);
    PutLe(out, static_cast<std::uint32_t>(channels_), 2);
    PutLe(out, static_cast<std::uint32_t>(frequency_), 4);
    PutLe(out, static_cast<std::uint32_t>(frequency_ * channels_ * 2), 4);
    PutLe(out, static_cast<std::uint32_t>(channels_ * 2), 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float s : samples_) {
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        PutLe(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

}  // namespace engine
