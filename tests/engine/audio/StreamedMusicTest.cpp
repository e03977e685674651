// Music streamed from its Ogg Vorbis file: loading reads nothing, a device reads the file as it
// mixes (looping), and with no device the stream keeps time without opening the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Loads the generated test loop, the real Ogg file behind the tests that need readable music. The
// tests play streamed clips through a MusicStream, most of them on a mixer of their own that they
// step by hand with Mix or Advance. SetPulled decides what Play does with the file: on a pulled
// mixer it opens the file, otherwise the voice just counts time. It therefore has to be set before
// Play. Resources must be up before this is called, so each test creates its TestApp first.
engine::AudioClip* LoopA() {
    return engine::Resources::Load<engine::AudioClip>("Music/TestLoopA");
}

TEST(StreamedMusic, LoadingNotesTheFileAndTheMixerReadsItAsItPlaysRoundTheLoop) {
    test::TestApp app;
    engine::AudioClip* clip = LoopA();
    ASSERT_NE(clip, nullptr) << "was the sound generator run by the build?";
    ASSERT_TRUE(clip->IsStreamed());
    EXPECT_TRUE(clip->GetStreamSamples()->data.empty()) << "nothing decoded at load";

    std::string error;
    // Opens the file a second time, apart from the mixer, and decodes it whole. This gives the
    // reference that the mixed output is compared with.
    auto direct = engine::SampleStream::Open(clip->GetStreamSamples()->file, error);
    ASSERT_NE(direct, nullptr) << error;
    ASSERT_EQ(direct->GetChannels(), 2);
    const int64_t length = direct->GetFrames();
    ASSERT_GT(length, engine::AudioClip::kSampleRate * 8);
    std::vector<int16_t> expect(static_cast<size_t>(length) * 2);
    ASSERT_EQ(direct->Read(expect.data(), static_cast<int>(length)), length);

    engine::AudioMixer mixer;
    // Must come before Play, which opens the file for a pulled mixer.
    mixer.SetPulled(true);
    engine::MusicStream music(mixer, 0);
    music.Play(clip, 1.0f);
    ASSERT_TRUE(music.IsPlaying());
    // Past the loop's end in buffers of 1024 frames: the same samples, then the start again.
    const int64_t total = length + 3000;
    std::vector<int16_t> out(static_cast<size_t>(total) * 2), buf(2048);
    for (int64_t at = 0; at < total; at += 1024) {
        // The last buffer is cut to what is left, so exactly length + 3000 frames are mixed and
        // the position checked at the end is 3000 frames into the second round.
        const int n = static_cast<int>(std::min<int64_t>(1024, total - at));
        mixer.Mix(buf.data(), n);
        // Counts are in frames and the buffers hold interleaved stereo, hence the factor of 2 on
        // both the amount and the offset.
        std::copy_n(buf.begin(), 2 * n, out.begin() + 2 * at);
    }
    // Checks a sample of the frames. The step is odd, so the checked frames fall at shifting
    // places within the 1024-frame buffers, and it is short enough to hit the 3000 frames after
    // the wrap as well.
    for (int64_t f = 0; f < total; f += 997) {
        const int64_t src = f % length;
        ASSERT_EQ(out[2 * f], expect[2 * src]) << "frame " << f;
        ASSERT_EQ(out[2 * f + 1], expect[2 * src + 1]) << "frame " << f;
    }
    EXPECT_NEAR(music.GetTime(), 3000.0f / engine::AudioClip::kSampleRate, 1e-3f) << "round the loop";
    // The whole clip decodes only when something asks for its samples.
    EXPECT_EQ(clip->GetFrameCount(), length);
}

TEST(StreamedMusic, WithoutADeviceTheFileStaysClosedAndABrokenFileIsLoggedWhenPlayed) {
    test::TestApp app;
    engine::MemoryLogSink log;
    auto broken = engine::AudioClip::Streamed("Music/Broken", "/nonexistent/Broken.ogg");
    engine::AudioMixer mixer;
    engine::MusicStream music(mixer, 0);
    music.Play(broken.get(), 1.0f);
    mixer.Advance(engine::AudioClip::kSampleRate * 100);
    EXPECT_TRUE(music.IsPlaying()) << "the stream keeps its clip and time";
    // The clip's length is not known while its file stays closed, so the time runs on to 100 s
    // without wrapping.
    EXPECT_NEAR(music.GetTime(), 100.0f, 1e-3f);
    EXPECT_FALSE(log.Contains("Broken.ogg")) << "the file was never opened";

    mixer.SetPulled(true);
    // Playing the same clip again on the mixer, now pulled, makes the stream try the file, and the
    // failure is logged at this point.
    music.Play(broken.get(), 1.0f);
    EXPECT_TRUE(log.Contains("/nonexistent/Broken.ogg: not a readable Ogg Vorbis file"));
    // Filled with 1 so that the zeros found afterwards must have been written by Mix.
    std::vector<int16_t> out(2048, 1);
    mixer.Mix(out.data(), 1024);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; })) << "silence";
    EXPECT_FALSE(music.IsPlaying());
}

// Outside files: bytes that are no Vorbis are refused at opening; a file cut short plays to the
// cut, and a looping voice starts again from the top.
TEST(StreamedMusic, ABrokenOrCutFileIsRefusedOrPlaysToItsCut) {
    test::TestApp app;
    test::ScratchFolder dir;
    std::ifstream in(LoopA()->GetStreamSamples()->file, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the cut below: a third of the file has to be long enough to hold some music.
    ASSERT_GT(whole.size(), 20000u);
    // The noise begins with the mark of an Ogg page, so a check of the first four bytes alone
    // would let it through. The temporary stream closes at the end of the statement, which puts
    // the bytes in the file before it is opened.
    std::ofstream(dir / "Noise.ogg", std::ios::binary) << "OggS" << std::string(5000, '\x5a');
    std::ofstream(dir / "Cut.ogg", std::ios::binary) << whole.substr(0, whole.size() / 3);
    std::string error;
    EXPECT_EQ(engine::SampleStream::Open(dir / "Noise.ogg", error), nullptr);
    EXPECT_NE(error.find("not a readable Ogg Vorbis file"), std::string::npos) << error;

    auto cut = engine::AudioClip::Streamed("Music/Cut", dir / "Cut.ogg");
    engine::AudioMixer mixer;
    mixer.SetPulled(true);
    engine::MusicStream music(mixer, 0);
    music.Play(cut.get(), 1.0f);
    ASSERT_TRUE(music.IsPlaying());
    std::vector<int16_t> buf(2048);
    int loud = 0;
    for (int i = 0; i < 2000; ++i) {  // about 46 s: past the cut more than once
        mixer.Mix(buf.data(), 1024);
        for (int16_t v : buf) loud = std::max(loud, std::abs(static_cast<int>(v)));
    }
    // Takes the peak over all buffers, since silence alone would also leave the voice playing and
    // satisfy the next check.
    EXPECT_GT(loud, 1000) << "it played";
    EXPECT_TRUE(music.IsPlaying()) << "the loop goes on from the top";
}

TEST(StreamedMusic, HeadlessTheMusicKeepsTimeWithoutItsFile) {
    test::TestApp app;
    engine::MemoryLogSink log;
    auto broken = engine::AudioClip::Streamed("Music/TestLoopA", "/nonexistent/TestLoopA.ogg");
    // Goes through the module this time, whose mixer is not pulled when headless. The clip bears
    // the name of a real one but is built directly on a path that does not exist, so opening it
    // would leave a line in the log.
    engine::AudioModule::Get()->CrossFadeMusic(broken.get(), 0.0f, 0.0f);
    app.Frames(120);
    const auto sounds = engine::AudioModule::Get()->GetPlayingSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "Music/TestLoopA");
    // 120 frames make 2 s, and the tolerance allows for three frames.
    EXPECT_NEAR(sounds[0].time, 2.0f, 0.05f);
    EXPECT_FALSE(log.Contains("TestLoopA.ogg")) << "headless, the file was never opened";
}

}  // namespace
