// The mixer's arithmetic: summing voices, gains, loops, clipping and the end of a clip.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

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

TEST(AudioMixer, ClipsInsteadOfWrapping) {
    engine::AudioMixer mixer;
    for (int i = 0; i < 3; ++i) mixer.Play({Samples({30000, -30000}, 1), 1.0f});
    std::vector<int16_t> out(4);
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<int16_t>{32767, 32767, -32768, -32768}));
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
