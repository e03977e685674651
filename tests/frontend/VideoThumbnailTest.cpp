// The thumbnail cross-fade over a video, in both variants: delay, fades, stops and paused time.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/video/FakeVideoBackend.h"
#include "frontend/MapPreview.h"
#include "frontend/Q42VideoWithThumbnail.h"

namespace {

using Fade = Q42VideoWithThumbnail::FadeState;

// Drives the thumbnail component frame by frame and reads its fade, timer and volumes after fixed
// frame counts. Make builds a card with a video child, and Prepared readies that video where a
// test wants the start to hang on the delay alone. Play then runs an optional delay and a fade-in,
// Stop a slower fade-out, and ForceStop ends at once. The tests work on the card made last, since
// Make overwrites the fixture's pointers.
class VideoThumbnailTest : public testing::Test {
protected:
    // A 1/16 s frame keeps the delay and fade sums exact.
    VideoThumbnailTest() : m_App(1.0 / 16.0) {}

    // Builds the card for either variant T. The object stays inactive while its parts are added,
    // so the component comes to life at the closing SetActive(true) with the thumbnail and the
    // child video already in place. m_previewVideo is not set here: the component finds the player
    // itself, as the first test checks.
    template <class T>
    T* Make() {
        auto* go = engine::GameObject::Create("Card");
        go->SetActive(false);
        m_Thumbnail = go->AddComponent<engine::UISprite>();
        auto* video = engine::GameObject::Create("Video");
        video->GetTransform()->SetParent(go->GetTransform());
        m_Player = video->AddComponent<engine::VideoPlayer>();
        m_Player->SetClip(m_Clip.get());
        m_Player->SetLooping(true);
        m_Source = video->AddComponent<engine::AudioSource>();
        m_Source->SetPlayOnAwake(false);
        m_Video = video->AddComponent<Q42VideoPlayer>();
        m_Video->m_videoPlayer = m_Player;
        m_Video->m_audioSource = m_Source;
        T* t = go->AddComponent<T>();
        t->m_videoThumbnail = m_Thumbnail;
        go->SetActive(true);
        return t;
    }
    void Prepared() {
        m_Video->Prepare();
        m_App.Frames(1);
        ASSERT_EQ(m_Video->m_videoPlayerState, Q42VideoPlayer::VideoPlayerState::Prepared);
    }

    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
    engine::FakeVideoBackend m_Fake;
    std::unique_ptr<engine::VideoClip> m_Clip = engine::VideoClip::FromBytes("Clip", {});
    engine::UISprite* m_Thumbnail = nullptr;
    engine::VideoPlayer* m_Player = nullptr;
    engine::AudioSource* m_Source = nullptr;
    Q42VideoPlayer* m_Video = nullptr;
};

TEST_F(VideoThumbnailTest, TheDelayEndsOnItsFrameAndTheVideoFadesIn) {
    auto* t = Make<Q42VideoWithThumbnail>();
    ASSERT_EQ(t->m_previewVideo.Get(), m_Video);
    Prepared();
    t->Play(true);
    // The delay is 0.25 s, four frames of 1/16 s, so after three of them 1/16 s is left and
    // nothing plays.
    m_App.Frames(3);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->m_fadePercent, 0.0f);
    m_App.Frames(1);  // the timer reaches exactly 0
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(t->m_fadeState, Fade::FadingIn);
    // The start and the first fade step share a frame. The fade-in takes 1 s, so one frame adds
    // 1/16.
    EXPECT_FLOAT_EQ(t->m_fadePercent, 1.0f / 16.0f);
    m_App.Frames(7);  // half the fade-in
    EXPECT_FLOAT_EQ(t->m_fadePercent, 0.5f);
    // The picture's alpha is one minus the fade while the sound follows the fade, so the two meet
    // at 0.5 here.
    EXPECT_FLOAT_EQ(m_Thumbnail->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(m_Source->GetVolume(), 0.5f);
    m_App.Frames(8);
    EXPECT_FLOAT_EQ(t->m_fadePercent, 1.0f);
    EXPECT_EQ(t->m_fadeState, Fade::None);

    // Stop fades out over 2 s, then halts the video.
    t->Stop();
    // 2 s are 32 frames, each taking 1/32 off the fade. After 31 there is still 1/32 left, and the
    // video has to run until the last step.
    m_App.Frames(31);
    EXPECT_TRUE(t->IsPlaying());
    m_App.Frames(1);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(m_Thumbnail->GetAlpha(), 1.0f);
    // -1 means no delay is running, distinct from the 0 at which the video starts.
    EXPECT_FLOAT_EQ(t->m_playbackDelayTimer, -1.0f);
}

TEST_F(VideoThumbnailTest, PlayWithDelayDuringAFadeOutFadesBackInAtOnce) {
    auto* t = Make<Q42VideoWithThumbnail>();
    Prepared();
    t->Play(false);
    m_App.Frames(16);
    t->Stop();
    m_App.Frames(8);  // 2 s fade-out: down to 0.75
    EXPECT_FLOAT_EQ(t->m_fadePercent, 0.75f);
    t->Play(true);
    // The video is still running, so the delay is skipped and the fade turns round where it
    // stands: 0.75 + 1/16 = 0.8125 one frame later.
    EXPECT_EQ(t->m_fadeState, Fade::FadingIn);
    m_App.Frames(1);
    EXPECT_FLOAT_EQ(t->m_fadePercent, 0.8125f);
}

TEST_F(VideoThumbnailTest, AStopDuringTheDelayOrThePreparationCancelsTheStart) {
    auto* t = Make<Q42VideoWithThumbnail>();
    t->Play(true);
    m_App.Frames(2);
    t->Stop();
    // Forty frames are ten times the delay, so a start that survived the stop would show.
    m_App.Frames(40);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->m_fadePercent, 0.0f);

    // Not prepared yet: the start waits on the preparation, which the stop leaves unheard.
    t->Play(false);
    t->Stop();
    m_App.Frames(4);
    EXPECT_EQ(m_Video->m_videoPlayerState, Q42VideoPlayer::VideoPlayerState::Prepared);
    EXPECT_FALSE(t->IsPlaying());
}

TEST_F(VideoThumbnailTest, ForceStopShowsThePictureAndGivesTheMusicBack) {
    auto* t = Make<Q42VideoWithThumbnail>();
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    t->SetBackgroundAudio(music);
    t->Play(false);  // waits on the preparation
    m_App.Frames(9);
    EXPECT_TRUE(t->IsPlaying());
    // The music gives way to the video, its volume being one minus the fade. Comparing the two
    // keeps the check independent of the frame on which the preparation ended.
    EXPECT_NEAR(music->GetVolume(), 1.0f - t->m_fadePercent, 1e-6);
    EXPECT_LT(music->GetVolume(), 1.0f);
    t->ForceStop();
    // No frame runs after ForceStop, so all of this must be settled by the time it returns.
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(music->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m_Thumbnail->GetAlpha(), 1.0f);
    EXPECT_EQ(t->m_fadeState, Fade::None);
}

TEST_F(VideoThumbnailTest, PausedTimeHoldsTheThumbnailButNotTheCard) {
    auto* t = Make<Q42VideoWithThumbnail>();
    Prepared();
    engine::Time::SetTimeScale(0.0f);
    t->Play(true);
    m_App.Frames(10);
    EXPECT_FLOAT_EQ(t->m_playbackDelayTimer, 0.25f);
    EXPECT_FALSE(t->IsPlaying());

    // This variant counts unscaled time: with the scale still at 0, four frames use up its delay
    // and bring the first fade step.
    auto* card = Make<MapPreview>();
    Prepared();
    card->Play(true);
    m_App.Frames(4);
    EXPECT_TRUE(card->IsPlaying());
    EXPECT_FLOAT_EQ(card->m_fadePercent, 1.0f / 16.0f);
    card->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(m_Source->GetVolume(), 0.3f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(VideoThumbnailTest, WithoutAPlayerNothingHappens) {
    auto* go = engine::GameObject::Create("Bare");
    auto* t = go->AddComponent<Q42VideoWithThumbnail>();
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "no Q42VideoPlayer"));
    t->Play(false);
    t->Stop();
    t->ForceStop();
    m_App.Frames(2);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(t->HasVideoClip());
}

}  // namespace
