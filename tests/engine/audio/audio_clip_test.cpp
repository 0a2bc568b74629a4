/*
 * Checks AudioClip's WAV reading and writing, its loading by path below the asset root, and clips
 * whose samples come from a callback. Wav builds images in memory, so each format field can be
 * given good or bad values. The loading test instead writes real files to a temporary directory
 * and reads them through a device made current by a DeviceScope.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/device.h"

namespace audio_clip_test {

using namespace engine;

namespace {

/// A WAV image with the given format fields and raw data bytes.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
    // Appends the low n bytes of v, lowest first, as WAV stores its numbers, whatever the byte
    // order of the host.
    auto le = [](std::string& o, unsigned v, int n) {
        for (int i = 0; i < n; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    std::string o = "RIFF";
    // The size counts what follows this field: 4 bytes of form type, 24 of format chunk and 8 of
    // data chunk header make 36, plus the data.
    le(o, 36 + static_cast<unsigned>(data.size()), 4);
    o += "WAVEfmt ";
    le(o, 16, 4);
    le(o, static_cast<unsigned>(format), 2);
    le(o, static_cast<unsigned>(channels), 2);
    le(o, static_cast<unsigned>(rate), 4);
    // Bytes per second, then bytes per frame: 22050 Hz stereo at 16 bits gives 88200 and 4.
    le(o, static_cast<unsigned>(rate * channels * bits / 8), 4);
    le(o, static_cast<unsigned>(channels * bits / 8), 2);
    le(o, static_cast<unsigned>(bits), 2);
    o += "data";
    le(o, static_cast<unsigned>(data.size()), 4);
    return o + data;
}

}  // namespace

TEST(AudioClip, ReadsTheCommonWavFormats) {
    struct Case {
        int format, bits;
        std::string data;  ///< two samples: full negative, then half positive
    };
    // The explicit lengths are needed because the data holds zero bytes, where a plain C string
    // would end.
    const Case cases[] = {
        {1, 8, std::string("\x00\xc0", 2)},
        {1, 16, std::string("\x00\x80\x00\x40", 4)},
        {1, 24, std::string("\x00\x00\x80\x00\x00\x40", 6)},
        {3, 32, std::string("\x00\x00\x80\xbf\x00\x00\x00\x3f", 8)},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWav(Wav(c.format, 1, 8000, c.bits, c.data));
        // Stops the test before a null clip is dereferenced below.
        ASSERT_TRUE(clip) << c.bits;
        ASSERT_EQ(clip->Frames(), 2);
        EXPECT_FLOAT_EQ(clip->Samples()[0], -1.f) << c.bits;
        EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f) << c.bits;
        EXPECT_FLOAT_EQ(clip->Length(), 2.f / 8000);
    }
    // A stereo frame of 16-bit samples takes 4 bytes, so 8 bytes are 2 frames.
    auto stereo = AudioClip::FromWav(Wav(1, 2, 22050, 16, std::string(8, '\0')));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->Frames(), 2);
}

TEST(AudioClip, RejectsWhatItCannotRead) {
    // In order: a header cut short, plain text, three channels, a format and bit depth outside the
    // four accepted above, and a sample rate of zero.
    for (const std::string& bad :
         {std::string("RIFF"), std::string("not a wav at all"), Wav(1, 3, 8000, 16, std::string(6, '\0')),
          Wav(2, 1, 8000, 4, "ab"), Wav(1, 1, 0, 16, "ab")})
        EXPECT_EQ(AudioClip::FromWav(bad), nullptr);
}

TEST(AudioClip, RoundTripsThroughWav) {
    AudioClip clip({0.f, 0.25f, -0.5f, 1.f}, 2, 48000, "x");
    auto back = AudioClip::FromWav(clip.ToWav());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Channels(), 2);
    EXPECT_EQ(back->Frequency(), 48000);
    // ToWav stores two bytes a sample, so values come back rounded to steps of about 0.00003,
    // inside the tolerance.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(back->Samples()[i], clip.Samples()[i], 1e-4f);
}

TEST(AudioClip, LoadsFromTheAssetRootOnly) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto base = std::filesystem::temp_directory_path() / ("qm_audio_" + std::to_string(::getpid()));
    const auto root = base / "assets";
    std::filesystem::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds" / "beep.wav", std::ios::binary) << AudioClip({0.1f, 0.2f}, 1, 8000).ToWav();
    std::ofstream(base / "outside.wav", std::ios::binary) << AudioClip({0.1f}, 1, 8000).ToWav();
    {
        // The inner block ends the device's life before the directory it reads from is removed.
        Device d({.assets = root});
        DeviceScope scope(d);
        auto clip = AudioClip::Load("Sounds/beep.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), "beep");
        EXPECT_EQ(clip->Path(), "Sounds/beep.wav");
        EXPECT_EQ(AudioClip::Load("Sounds/beep.wav"), clip) << "kept after the first load";
        EXPECT_EQ(AudioClip::Load("Sounds/missing.wav"), nullptr);
        EXPECT_FALSE(d.Assets().Exists("Sounds/missing.wav")) << "a miss leaves nothing behind";
        // This file does exist, one level above the root, so the null is not due to a missing
        // file.
        EXPECT_EQ(AudioClip::Load("../outside.wav"), nullptr);
    }
    std::filesystem::remove_all(base);
}

TEST(AudioClip, AClipMadeOnFirstReadIsMadeOnceWithItsLength) {
    int made = 0;
    AudioClip clip(
        [&made] {
            ++made;
            // 8821 samples in two channels make 4410 whole frames and one spare, and 4410 / 44100
            // is 0.1 s.
            return std::vector<float>(4410 * 2 + 1, 0.5f);
        },
        2, 44100, "later");
    EXPECT_FALSE(clip.Made());
    EXPECT_EQ(made, 0) << "nothing is rendered before it is read";
    // Asking for the length is the first read and runs the callback, so the checks that nothing
    // was made yet have to come before it.
    EXPECT_FLOAT_EQ(clip.Length(), 0.1f) << "an odd sample left over from stereo is dropped";
    EXPECT_TRUE(clip.Made());
    EXPECT_EQ(clip.Samples().size(), 4410u * 2);
    // A 44-byte header, then 8820 samples of two bytes each.
    EXPECT_EQ(clip.ToWav().size(), 44u + 4410 * 2 * 2);
    EXPECT_EQ(made, 1);
}

}  // namespace audio_clip_test
