// The two music streams: playing together and cross-fading on unscaled time.
#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "TestApp.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Time.h"

namespace {

// Checks how the audio module shares music between two streams, on a headless app stepped in
// frames of 1/60 s. CrossFadeMusic picks the stream for a clip and makes it the current one, while
// the other fades out and is then stopped. The tests step the app partway through a fade and
// compare volumes and positions with the share of the fade that has passed.
class MusicStreamTest : public testing::Test {
protected:
    engine::AudioModule& Audio() { return *engine::AudioModule::Get(); }
    test::TestApp m_App;
    std::unique_ptr<engine::AudioClip> m_Day = audiotest::Tone("Day", 8.0f);
    std::unique_ptr<engine::AudioClip> m_Night = audiotest::Tone("Night", 10.0f);
};

TEST_F(MusicStreamTest, CrossFadeReachesItsTargetsOnUnscaledTimeAtTimeScaleZero) {
    Audio().CrossFadeMusic(m_Day.get(), 0.0f, 0.0f);
    // The reference stays with stream 0. After the next cross-fade the current stream is another
    // one, and day still reads the stream that is fading out.
    engine::MusicStream& day = Audio().GetCurrentMusicStream();
    EXPECT_EQ(day.GetIndex(), 0);
    EXPECT_FLOAT_EQ(day.GetVolume(), 1.0f) << "a fade of 0 s starts at full volume";
    m_App.Frames(30);

    engine::Time::SetTimeScale(0.0f);
    Audio().CrossFadeMusic(m_Night.get(), 2.0f, 2.0f, 0.8f);
    engine::MusicStream& night = Audio().GetCurrentMusicStream();
    ASSERT_EQ(night.GetIndex(), 1);
    EXPECT_FLOAT_EQ(night.GetVolume(), 0.0f);
    m_App.Frames(60);
    // 60 frames are half of the 2 s fade: day has gone from 1 to 0.5, and night from 0 to half of
    // its target 0.8, which is 0.4.
    EXPECT_NEAR(day.GetVolume(), 0.5f, 1e-3f);
    EXPECT_NEAR(night.GetVolume(), 0.4f, 1e-3f);
    EXPECT_EQ(Audio().GetAudibleSounds().size(), 2u) << "both streams sound during the fade";
    m_App.Frames(60);
    EXPECT_FLOAT_EQ(night.GetVolume(), 0.8f);
    EXPECT_FALSE(night.IsFading());
    EXPECT_FALSE(day.IsPlaying()) << "the faded-out stream stops";
    EXPECT_EQ(day.GetClip(), nullptr);
    EXPECT_NEAR(night.GetTime(), 2.0f, 1e-3f) << "the music moved on while the game stood still";
    auto heard = Audio().GetAudibleSounds();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].clip, "Night");
    EXPECT_FLOAT_EQ(heard[0].volume, 0.8f);
}

TEST_F(MusicStreamTest, CrossFadesTurnBackAndRepeatQuietly) {
    Audio().CrossFadeMusic(m_Day.get(), 0.0f, 0.0f);
    Audio().CrossFadeMusic(m_Night.get(), 2.0f, 2.0f);
    m_App.Frames(30);  // a quarter of the way
    const float nightAt = Audio().GetMusicStream(1).GetTime();
    // 30 frames are 0.5 s of the 2 s fade, so day has dropped to 0.75. The new fade starts from
    // there, on the stream that already holds the clip.
    Audio().CrossFadeMusic(m_Day.get(), 1.0f, 1.0f);
    engine::MusicStream& day = Audio().GetCurrentMusicStream();
    EXPECT_EQ(day.GetIndex(), 0) << "the day music was still fading out: it comes back";
    EXPECT_NEAR(day.GetVolume(), 0.75f, 1e-3f) << "from where it was";
    EXPECT_NEAR(day.GetTime(), 0.5f, 1e-3f) << "without restarting";
    m_App.Frames(60);
    EXPECT_FLOAT_EQ(day.GetVolume(), 1.0f);
    EXPECT_FALSE(Audio().GetMusicStream(1).IsPlaying());
    EXPECT_GT(nightAt, 0.0f);

    // Asking for the music already playing does not restart it.
    Audio().CrossFadeMusic(m_Day.get(), 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(Audio().GetCurrentMusicStream().GetIndex(), 0);
    m_App.Frames(60);
    EXPECT_FLOAT_EQ(day.GetVolume(), 0.5f);
    // The position adds up over the whole test: 0.5 s + 1 s + 1 s = 2.5 s, which a restart at any
    // of the calls would have cut short.
    EXPECT_NEAR(day.GetTime(), 2.5f, 1e-3f);

    // A null clip fades out what is playing and starts nothing, so after 0.5 s both streams are
    // empty.
    Audio().CrossFadeMusic(nullptr, 0.5f, 0.5f);
    m_App.Frames(30);
    EXPECT_TRUE(Audio().GetPlayingSounds().empty());
}

TEST_F(MusicStreamTest, VolumeSetsEndFadesAndStopForgets) {
    engine::MusicStream& m = Audio().GetMusicStream(0);
    m.Play(m_Day.get(), 0.3f);
    m.FadeTo(1.0f, 1.0f);
    m_App.Frames(30);
    m.SetVolume(0.2f);
    EXPECT_FALSE(m.IsFading());
    // Runs past the time at which the cancelled fade would have ended, to show that it no longer
    // moves the volume.
    m_App.Frames(30);
    EXPECT_FLOAT_EQ(m.GetVolume(), 0.2f);
    m.FadeTo(0.6f, -1.0f);
    EXPECT_FLOAT_EQ(m.GetVolume(), 0.6f) << "no time: at once";
    m.Stop();
    EXPECT_FALSE(m.IsPlaying());
    EXPECT_EQ(m.GetClip(), nullptr);
    // An index beyond the two streams gives the first one. It does not wrap round, as 7 % 2 would
    // give stream 1.
    EXPECT_EQ(&Audio().GetMusicStream(7), &Audio().GetMusicStream(0));
}

}  // namespace
