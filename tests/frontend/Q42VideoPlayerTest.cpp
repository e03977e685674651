// The front end's video component on the test decoder: preparation states, requests made before
// the clip is ready, the texture widget's visibility and the exact logs.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/video/FakeVideoBackend.h"
#include "frontend/Q42VideoPlayer.h"

namespace {

using State = Q42VideoPlayer::VideoPlayerState;

// These tests drive the video component frame by frame against a fake decoder whose delay and
// failure they set. Make builds an object with or without a player and an audio source, then wakes
// it; a test calls Play, Stop or Prepare and runs frames until the decoder reports back. Results
// are read from the component's state fields, the widget, the decoder's count of opens and the
// captured log. Decoder settings have to be in place before the Play that starts a preparation.
class Q42VideoPlayerTest : public testing::Test {
protected:
    // The component is added inactive, its references set, then woken.
    Q42VideoPlayer* Make(bool withPlayer = true, bool withSource = true) {
        auto* go = engine::GameObject::Create("Preview");
        go->SetActive(false);
        auto* q = go->AddComponent<Q42VideoPlayer>();
        if (withPlayer) {
            m_Player = go->AddComponent<engine::VideoPlayer>();
            m_Player->SetClip(m_Clip.get());
            q->m_videoPlayer = m_Player;
        }
        if (withSource) {
            m_Source = go->AddComponent<engine::AudioSource>();
            // Turned off so that a source found playing later was started by the component and not
            // by its own waking.
            m_Source->SetPlayOnAwake(false);
            q->m_audioSource = m_Source;
        }
        m_Widget = go->AddComponent<engine::UITexture>();
        q->m_videoUITexture = m_Widget;
        q->OnPreparedEvent.Add([this] { ++m_Prepared; });
        // Waking validates the references: with a player the state becomes Initialized, without
        // one it stays Uninitialized and an error is logged.
        go->SetActive(true);
        return q;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start, so this keeps the component's own lines
        // and other log entries can't disturb an exact comparison.
        for (const auto& e : m_Log.Entries())
            if (e.message.rfind("[MapPreviewVideo::", 0) == 0) out.push_back(e.message);
        return out;
    }

    // Declared first, so it is built before the log, decoder and clip and destroyed after them.
    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
    engine::FakeVideoBackend m_Fake;
    std::unique_ptr<engine::VideoClip> m_Clip = engine::VideoClip::FromBytes("Clip", {});
    // This and m_Source are set only when Make adds that component; a call without one leaves the
    // earlier value.
    engine::VideoPlayer* m_Player = nullptr;
    engine::AudioSource* m_Source = nullptr;
    engine::UITexture* m_Widget = nullptr;
    int m_Prepared = 0;
};

TEST_F(Q42VideoPlayerTest, PlayBeforeReadyStartsOnePreparationAndPlaysWhenItEnds) {
    m_Fake.readyAfterFrames = 3;
    m_Fake.soundSeconds = 1.0f;
    Q42VideoPlayer* q = Make();
    EXPECT_EQ(q->m_videoPlayerState, State::Initialized);
    EXPECT_EQ(m_Player->GetTargetAudioSource(0), m_Source);
    q->Play();
    EXPECT_EQ(q->m_videoPlayerState, State::Preparing);
    // One of the three frames passes here, so the next Play lands in the middle of the
    // preparation. The two frames after it complete the three.
    m_App.Frames(1);
    q->Play();  // still preparing
    m_App.Frames(2);
    // Two calls to Play but one open: the second joins the preparation already running.
    EXPECT_EQ(m_Fake.opens, 1);
    EXPECT_EQ(q->m_videoPlayerState, State::Prepared);
    EXPECT_EQ(m_Prepared, 1);
    EXPECT_TRUE(q->IsPlaying());
    EXPECT_TRUE(m_Source->IsPlaying());
    // Order matters: Play starts the preparation before it logs its own call, so the Prepare line
    // comes first. The second Play adds only its call line.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "[MapPreviewVideo::Prepare] Preparing VideoPlayer",
                              "[MapPreviewVideo::play] Play called",
                              "[MapPreviewVideo::play] Play called",
                              "[MapPreviewVideo::OnPrepareCompleted] VideoPlayer prepared",
                          }));
    // Ready now: Prepare says so at once.
    EXPECT_TRUE(q->Prepare());
    q->Stop();
    EXPECT_FALSE(q->IsPlaying());
    EXPECT_FALSE(m_Source->IsPlaying());
    EXPECT_EQ(Messages().back(), "[MapPreviewVideo::Stop] Stop called");
}

TEST_F(Q42VideoPlayerTest, StopBeforeReadyLeavesTheClipPreparedButStill) {
    Q42VideoPlayer* q = Make();
    q->Play();
    // Stop withdraws the wish to play but not the preparation, which still finishes and still
    // raises its event once.
    q->Stop();
    m_App.Frames(2);
    EXPECT_EQ(q->m_videoPlayerState, State::Prepared);
    EXPECT_EQ(m_Prepared, 1);
    EXPECT_FALSE(q->IsPlaying());
    EXPECT_EQ(q->m_playbackState, Q42VideoPlayer::PlaybackState::Stopped);
}

TEST_F(Q42VideoPlayerTest, AFailedPreparationGoesBackAndPlayTriesAgain) {
    m_Fake.fail = true;
    Q42VideoPlayer* q = Make();
    q->Play();
    m_App.Frames(1);
    EXPECT_EQ(q->m_videoPlayerState, State::Initialized);
    EXPECT_EQ(m_Prepared, 0);
    EXPECT_FALSE(q->IsPlaying());
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error,
                               "[MapPreviewVideo::OnPrepareCompleted] VideoPlayer failed to prepared"));
    // The failure put the state back to Initialized instead of leaving it at Preparing. That lets
    // this second Play open the clip again, which brings opens to 2.
    m_Fake.fail = false;
    q->Play();
    m_App.Frames(1);
    EXPECT_EQ(m_Fake.opens, 2);
    EXPECT_EQ(q->m_videoPlayerState, State::Prepared);
    EXPECT_TRUE(q->IsPlaying());
}

TEST_F(Q42VideoPlayerTest, MissingReferences) {
    Q42VideoPlayer* none = Make(false, false);
    EXPECT_EQ(none->m_videoPlayerState, State::Uninitialized);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "[MapPreviewVideo::Validate] VideoPlayer is null"));
    none->Play();
    EXPECT_FALSE(none->Prepare());
    EXPECT_EQ(none->m_playbackState, Q42VideoPlayer::PlaybackState::Stopped);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error,
                               "[MapPreviewVideo::Play] play called before the VideoPlayer was initialize"));
    EXPECT_TRUE(m_Log.Contains(
        engine::LogLevel::Error,
        "[MapPreviewVideo::Prepare] Can't Prepare the video player in its curent state: Uninitialized"));
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_FALSE(none->HasVideoClip());
    EXPECT_FALSE(none->HasRenderTexture());
    // Nothing is asserted: the call only has to return with neither a player nor a source present.
    none->SetVolume(0.5f);

    // Cleared before the second Make, because waking logs the warning and the check below must see
    // the new component's entries only.
    m_Log.Clear();
    Q42VideoPlayer* silent = Make(true, false);
    EXPECT_EQ(silent->m_videoPlayerState, State::Initialized);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Warning,
                               "[MapPreviewVideo::Validate] AudioSource is null, no audio will be played"));
    silent->Play();
    m_App.Frames(1);
    EXPECT_TRUE(silent->IsPlaying());
}

TEST_F(Q42VideoPlayerTest, TheWidgetIsHiddenAtAlphaFiveHundredthsUntilPlay) {
    Q42VideoPlayer* q = Make();
    q->SetAlpha(0.05f);
    EXPECT_FALSE(m_Widget->IsEnabled());
    EXPECT_FLOAT_EQ(m_Widget->GetAlpha(), 0.05f);
    // Play uses a different limit from SetAlpha: at 0.05 SetAlpha hides the widget yet Play shows
    // it, while at 0 Play leaves it hidden.
    q->Play();
    EXPECT_TRUE(m_Widget->IsEnabled());
    q->SetAlpha(0.051f);
    EXPECT_TRUE(m_Widget->IsEnabled());
    q->SetAlpha(0.0f);
    q->Play();
    EXPECT_FALSE(m_Widget->IsEnabled());
}

TEST_F(Q42VideoPlayerTest, TheRenderTextureIsLentAndReturned) {
    Q42VideoPlayer* q = Make();
    auto rt = engine::RenderTexture::Create(4, 2);
    q->SetRenderTexture(rt);
    EXPECT_TRUE(q->HasRenderTexture());
    EXPECT_EQ(m_Widget->GetMainTexture(), rt);
    // Returning hands back the same texture and also clears the widget, so it no longer draws from
    // a texture the component has given up.
    EXPECT_EQ(q->ReturnRenderTexture(), rt);
    EXPECT_FALSE(q->HasRenderTexture());
    EXPECT_EQ(m_Widget->GetMainTexture(), nullptr);
}

}  // namespace
