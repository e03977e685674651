// The mixer's arithmetic: summing voices, gains, loops, the limiter and the end of a clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "TestApp.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SampleStream.h"
#include "engine/core/Resources.h"

namespace {

std::shared_ptr<const engine::AudioSamples> Samples(std::vector<int16_t> data, int channels) {
    auto s = std::make_shared<engine::AudioSamples>();
    s->channels = channels;
    s->frames = static_cast<int64_t>(data.size()) / channels;
    s->data = std::move(data);
    return s;
}

TEST(AudioMixer, SumsVoicesAtTheirGains) {
    engine::AudioMixer mixer;
    engine::AudioMixer::Start mono{Samples({100, 200, 300, 400}, 1), 0.5f};
    engine::AudioMixer::Start stereo{Samples({1000, -1000, 2000, -2000}, 2), 1.0f};
    stereo.loop = true;
    mixer.Play(mono);
    mixer.Play(stereo);
    std::vector<int16_t> out(12);
    mixer.Mix(out.data(), 6);
    // Mono goes to both sides at half gain and ends after 4 frames; the stereo clip loops.
    std::vector<int16_t> expect = {1050, -950,  2100, -1900, 1150, -850,
                                   2200, -1800, 1000, -1000, 2000, -2000};
    EXPECT_EQ(out, expect);
    EXPECT_EQ(mixer.GetVoiceCount(), 1) << "the mono clip has ended";
}

TEST(AudioMixer, LoudSumsAreLimitedBelowFullScaleAndQuietOnesComeBackWhole) {
    engine::AudioMixer mixer;
    // Three voices of a square wave at 30000 sum to 90000; then a quiet tail at 1000.
    std::vector<int16_t> loud;
    for (int i = 0; i < 4410; ++i) loud.push_back(i % 50 < 25 ? 30000 : -30000);
    for (int i = 0; i < 3; ++i) mixer.Play({Samples(loud, 1), 1.0f});
    std::vector<int16_t> tail(engine::AudioMixer::kRate, 1000);
    const engine::AudioMixer::Start quiet{Samples(tail, 1), 1.0f};
    std::vector<int16_t> out(2 * 1024);
    int peak = 0;
    for (int at = 0; at < 4410; at += 1024) {
        mixer.Mix(out.data(), 1024);
        for (size_t i = 0; i + 1 < out.size() && at + static_cast<int>(i / 2) < 4410; i += 2) {
            peak = std::max(peak, std::abs(static_cast<int>(out[i])));
            ASSERT_EQ(out[i], out[i + 1]) << "a mono sum stays in the middle";
            ASSERT_EQ(out[i] > 0, (at + static_cast<int>(i / 2)) % 50 < 25) << "the wave keeps its sign";
        }
    }
    EXPECT_LE(peak, static_cast<int>(engine::AudioMixer::kLimitLevel));
    EXPECT_GT(peak, 25000) << "turned down to the limit, not below it";
    // A quarter of a second on, a quiet sound plays at its own level again.
    for (int k = 0; k < 11; ++k) mixer.Mix(out.data(), 1024);
    mixer.Play(quiet);
    mixer.Mix(out.data(), 1024);
    EXPECT_NEAR(out[2000], 1000, 10);
}

// Music and the loudest sound effects at once, at full volume, as the bell rings over a fight:
// the sum reaches the limit, and no sample reaches full scale.
TEST(AudioMixer, MusicWithTheLoudestEffectsNeverReachesFullScale) {
    test::TestApp app;
    engine::AudioClip* music = engine::Resources::Load<engine::AudioClip>("Music/RollCall");
    ASSERT_NE(music, nullptr) << "was the sound generator run by the build?";
    std::string error;
    auto stream = engine::SampleStream::Open(music->GetStreamSamples()->file, error);
    ASSERT_NE(stream, nullptr) << error;

    engine::AudioMixer mixer;
    mixer.SetPulled(true);
    engine::AudioMixer::Start m{music->GetStreamSamples(), 1.0f, true};
    m.reserved = true;
    m.stream = std::move(stream);
    mixer.Play(m);
    std::vector<std::shared_ptr<const engine::AudioSamples>> effects;
    for (const char* name : {"Sounds/PunchHeavy", "Sounds/Punch", "Sounds/RoutineBell", "Sounds/MineBlast",
                             "Sounds/Door", "Sounds/KnockedOut"}) {
        engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        effects.push_back(clip->GetSamples());
    }
    // The effects start together, and again every 0.3 s, over three seconds of music.
    std::vector<int16_t> out(2 * 1024);
    int fullScale = 0, peak = 0;
    for (int buffer = 0; buffer < 130; ++buffer) {
        if (buffer % 13 == 0) {
            for (const auto& e : effects) mixer.Play({e, 1.0f});
        }
        mixer.Mix(out.data(), 1024);
        for (int16_t x : out) {
            fullScale += x >= 32767 || x <= -32767;
            peak = std::max(peak, std::abs(static_cast<int>(x)));
        }
    }
    EXPECT_EQ(fullScale, 0) << "samples at full scale";
    EXPECT_GE(peak, static_cast<int>(engine::AudioMixer::kLimitLevel) - 1) << "the sum reached the limit";
}

TEST(AudioMixer, GainChangesRampOverOneBuffer) {
    engine::AudioMixer mixer;
    engine::AudioMixer::Start s{Samples(std::vector<int16_t>(16, 1000), 1), 0.0f};
    s.loop = true;
    auto id = mixer.Play(s);
    mixer.SetGain(id, 1.0f);
    std::vector<int16_t> out(8);
    mixer.Mix(out.data(), 4);
    EXPECT_EQ(out, (std::vector<int16_t>{250, 250, 500, 500, 750, 750, 1000, 1000}));
    mixer.Mix(out.data(), 4);
    EXPECT_EQ(out[0], 1000);
}

TEST(AudioMixer, PausedVoicesHoldAndFinishedIdsAreForgotten) {
    engine::AudioMixer mixer;
    auto a = mixer.Play({Samples(std::vector<int16_t>(100, 1), 1)});
    auto b = mixer.Play({Samples(std::vector<int16_t>(100, 1), 1)});
    mixer.SetPaused(a, true);
    mixer.Advance(100);
    engine::AudioMixer::VoiceInfo info;
    ASSERT_TRUE(mixer.GetInfo(a, info));
    EXPECT_EQ(info.frame, 0);
    EXPECT_FALSE(mixer.GetInfo(b, info));
    mixer.Seek(a, 1000);
    ASSERT_TRUE(mixer.GetInfo(a, info));
    EXPECT_EQ(info.frame, 99);
    EXPECT_EQ(mixer.Play({nullptr}), 0u);
    auto c = mixer.Play({Samples(std::vector<int16_t>(100, 1), 1)});
    EXPECT_GT(c, b) << "ids are never reused";
}

}  // namespace
