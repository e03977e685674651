// Clip decoding from WAV bytes, refusals of broken files, and the generated sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Checks the way from WAV bytes to playable samples: conversion to the clip's own rate and channel
// limit, refusal of bad input with a reason, and decoding put off until a file clip is first used.
// Inputs are built in memory by audiotest::Wav and, for the file tests, written to the temporary
// directory. The last test loads the generated sounds through Resources and measures length,
// loudness and how each one ends.
struct DecodeCase {
    const char* name;
    int frames, channels, bits, rate;
    // Frames count one sample per channel, taken after conversion to the clip rate.
    int64_t expectFrames;
    int expectChannels;
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeWav : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeWav, ConvertsToTheClipRate) {
    const DecodeCase& c = GetParam();
    std::string error;
    auto clip = engine::AudioClip::Decode(audiotest::Wav(c.frames, c.channels, c.bits, c.rate), "x", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->GetChannels(), c.expectChannels);
    // Resampling may round the length by a few frames.
    EXPECT_NEAR(static_cast<double>(clip->GetFrameCount()), static_cast<double>(c.expectFrames),
                c.expectFrames * 0.01 + 2);
    EXPECT_EQ(clip->GetName(), "x");
    // Samples are stored for all channels in one array, so 1000 stereo frames make 2000 values.
    EXPECT_EQ(clip->GetSamples()->data.size(),
              static_cast<size_t>(clip->GetFrameCount() * clip->GetChannels()));
}

// Expected lengths scale with the rate: 1000 frames at 22050 Hz become 2000 at 44100, and 4800 at
// 48000 Hz become 4410. Four channels are reduced to two.
INSTANTIATE_TEST_SUITE_P(Formats, DecodeWav,
                         testing::Values(DecodeCase{"mono16", 1000, 1, 16, 44100, 1000, 1},
                                         DecodeCase{"stereo16", 1000, 2, 16, 44100, 1000, 2},
                                         DecodeCase{"mono8_22k", 1000, 1, 8, 22050, 2000, 1},
                                         DecodeCase{"quad16_48k", 4800, 4, 16, 48000, 4410, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClip, BrokenFilesAreRefusedWithAReason) {
    std::vector<uint8_t> wav = audiotest::Wav(100, 1, 16, 44100);
    // Twenty bytes end right after the format chunk's own header in a standard WAV file, so the
    // format fields are missing.
    std::vector<uint8_t> header(wav.begin(), wav.begin() + 20);
    std::vector<uint8_t> noData = audiotest::Wav(0, 1, 16, 44100);
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    std::vector<uint8_t> fakeOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> badRate = wav;
    // Bytes 24 to 27 of a standard WAV header hold the sample rate; zero leaves no rate to convert
    // from.
    std::fill(badRate.begin() + 24, badRate.begin() + 28, 0);
    for (const auto* bytes : {&header, &noData, &text, &fakeOgg, &badRate, &header}) {
        // Declared inside the loop, so a reason left by one input cannot pass for the next.
        std::string error;
        EXPECT_EQ(engine::AudioClip::Decode(*bytes, "broken", error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_EQ(engine::AudioClip::Decode({}, "empty", error), nullptr);
}

// A WAV file's clip reads only the header at load and decodes on first use; a file broken past
// its header is logged then and plays as silence, one broken at the header is refused at load.
TEST(AudioClip, AWavFileDecodesOnFirstUseAndABrokenOneIsLoggedThen) {
    engine::MemoryLogSink log;
    std::vector<uint8_t> wav = audiotest::Wav(1000, 2, 16, 44100);
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    std::vector<uint8_t> badRate = wav;
    std::fill(badRate.begin() + 24, badRate.begin() + 28, 0);
    auto write = [](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = ::testing::TempDir() + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller opens the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    std::string error;
    auto good = engine::AudioClip::FromWavFile("Sounds/Good", write("good.wav", wav), error);
    ASSERT_NE(good, nullptr) << error;
    // Must come before the getters: asking for the shape of the clip counts as first use and
    // decodes it.
    EXPECT_FALSE(good->IsDecoded());
    EXPECT_EQ(good->GetFrameCount(), 1000);
    EXPECT_EQ(good->GetChannels(), 2);
    EXPECT_TRUE(good->IsDecoded());
    EXPECT_EQ(good->GetSamples()->data, engine::AudioClip::Decode(wav, "x", error)->GetSamples()->data);
    // The same sample object is returned, not an equal copy.
    EXPECT_EQ(good->GetStreamSamples(), good->GetSamples()) << "a music stream plays it whole";

    const std::string badPath = write("badrate.wav", badRate);
    auto broken = engine::AudioClip::FromWavFile("Sounds/Broken", badPath, error);
    ASSERT_NE(broken, nullptr) << "its header is sound";
    // Loading has logged nothing so far; the frame count on the next line triggers the decoding
    // that fails and logs.
    EXPECT_FALSE(log.Contains("badrate.wav"));
    EXPECT_EQ(broken->GetFrameCount(), 0);
    EXPECT_TRUE(broken->GetSamples()->data.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, badPath + ": "));

    // The second path is never written, so a missing file is covered along with one that is not a
    // WAV. Both messages must name the path.
    for (const std::string& path : {write("text.wav", text), ::testing::TempDir() + "missing.wav"}) {
        error.clear();
        EXPECT_EQ(engine::AudioClip::FromWavFile("Sounds/Text", path, error), nullptr) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST(AudioClip, CreateKeepsWholeFrames) {
    auto clip = engine::AudioClip::Create("odd", std::vector<int16_t>(9, 1), 2);
    EXPECT_EQ(clip->GetChannels(), 2);
    // Nine samples in two channels make four frames with one left over, which is dropped so that
    // the channels stay paired.
    EXPECT_EQ(clip->GetFrameCount(), 4);
    EXPECT_FLOAT_EQ(clip->GetLength(), 4.0f / engine::AudioClip::kSampleRate);
}

// The sounds the generator writes into the build tree load as clips of sensible shape.
struct GeneratedCase {
    const char* path;
    float minSeconds, maxSeconds;
    // Selects which ending is checked: a smooth seam for a loop, a quiet last sample for a
    // one-shot.
    bool loops;
};
void PrintTo(const GeneratedCase& c, std::ostream* os) {
    *os << c.path;
}
class GeneratedSounds : public testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedSounds, LoadAndSoundRight) {
    const GeneratedCase& c = GetParam();
    auto* clip = engine::Resources::Load<engine::AudioClip>(c.path);
    ASSERT_NE(clip, nullptr) << "was the sound generator run by the build?";
    EXPECT_GE(clip->GetLength(), c.minSeconds);
    EXPECT_LE(clip->GetLength(), c.maxSeconds);
    const auto& d = clip->GetSamples()->data;
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : d) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "too quiet";
    EXPECT_LT(peak, 32767) << "clipped";
    if (c.loops) {
        // The step across the loop point is no larger than the steps just before and after it.
        const int ch = clip->GetChannels();
        // 256 frames at each end, counted in samples. The clip must be longer than that, or the
        // subtraction from its size below would wrap around.
        const size_t near = 256 * static_cast<size_t>(ch);
        int largest = 0;
        // Starts at the second frame and looks back by the channel count, so each sample is
        // compared with the previous one of its own channel; in stereo, index 2 against 0 and 3
        // against 1.
        for (size_t i = ch; i < near; ++i) largest = std::max(largest, std::abs(d[i] - d[i - ch]));
        for (size_t i = d.size() - near; i < d.size(); ++i)
            largest = std::max(largest, std::abs(d[i] - d[i - ch]));
        for (int k = 0; k < ch; ++k) {
            // First frame against last, channel by channel: in stereo, k = 1 compares d[1] with
            // the very last sample.
            int seam = std::abs(d[k] - d[d.size() - ch + k]);
            EXPECT_LE(seam, largest) << "a click at the loop point";
        }
    } else {
        // One-shots fade out to silence.
        EXPECT_LT(std::abs(static_cast<int>(d.back())), 300);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, GeneratedSounds,
                         testing::Values(GeneratedCase{"Sounds/Bell", 0.8f, 4.0f, false},
                                         GeneratedCase{"Sounds/UIClick", 0.01f, 0.2f, false},
                                         GeneratedCase{"Sounds/Footstep", 0.05f, 0.4f, false},
                                         GeneratedCase{"Sounds/Punch", 0.1f, 0.6f, false},
                                         GeneratedCase{"Sounds/Door", 0.3f, 2.0f, false},
                                         GeneratedCase{"Music/TestLoopA", 8.0f, 16.0f, true},
                                         GeneratedCase{"Music/TestLoopB", 8.0f, 16.0f, true}),
                         [](const auto& info) {
                             std::string n = info.param.path;
                             // Test names may not contain a slash, so "Sounds/Bell" becomes
                             // "Sounds_Bell".
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

}  // namespace
