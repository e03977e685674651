// The thumbnail cross-fade over a video.
#include "frontend/Q42VideoWithThumbnail.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// One number, m_fadePercent, drives the effect: Update moves it towards 1 or 0 by frame time, and
// UpdateFade turns it into the picture's alpha and the volumes of video and music. Play arms the
// delay timer, starts at once or waits for the player's prepared notice, and each way leads to
// PlayInternal. Stop cancels a pending start and turns the fade round, so a running video goes on
// until the percent is back at 0. At most one subscription is held, in m_PreparedKey, where 0
// means none.
ENGINE_REGISTER_COMPONENT(Q42VideoWithThumbnail)

void Q42VideoWithThumbnail::DescribeFields(engine::FieldTable<Q42VideoWithThumbnail>& f) {
    ENGINE_FIELD(f, m_videoThumbnail);
    ENGINE_FIELD(f, m_playbackDelay);
    ENGINE_FIELD(f, m_fadeInDuration);
    ENGINE_FIELD(f, m_fadeOutDuration);
}

float Q42VideoWithThumbnail::FrameTime() const {
    return engine::Time::DeltaTime();
}

void Q42VideoWithThumbnail::Awake() {
    m_previewVideo = GetGameObject()->GetComponentInChildren<Q42VideoPlayer>(true);
    if (!m_previewVideo)
        engine::Log::Error("[" + GetClassName() + "::Awake] no Q42VideoPlayer on the object or its children",
                           GetName());
}

void Q42VideoWithThumbnail::OnDestroy() {
    DropListener();
}

void Q42VideoWithThumbnail::DropListener() {
    if (m_PreparedKey && m_previewVideo) m_previewVideo->OnPreparedEvent.Remove(m_PreparedKey);
    // Cleared even when the player is gone, so a later Play can subscribe again.
    m_PreparedKey = 0;
}

void Q42VideoWithThumbnail::Play(bool delay) {
    if (!m_previewVideo) return;
    if (delay && !IsPlaying()) {
        m_playbackDelayTimer = m_playbackDelay;
        return;
    }
    if (m_previewVideo->Prepare()) {
        PlayInternal();
    } else if (!m_PreparedKey) {
        // The key test above keeps a repeated Play from adding a second listener while the clip is
        // still preparing.
        m_PreparedKey = m_previewVideo->OnPreparedEvent.Add(this, &Q42VideoWithThumbnail::OnPrepared);
    }
}

void Q42VideoWithThumbnail::OnPrepared() {
    // The notice comes with each successful preparation, so it is dropped after one start;
    // otherwise a later clip would start by itself.
    DropListener();
    PlayInternal();
}

void Q42VideoWithThumbnail::PlayInternal() {
    // The percent is not reset: a fade-out caught at 0.4 climbs from there and needs 0.6 seconds
    // of a 1 second fade.
    m_fadeState = FadeState::FadingIn;
    if (m_previewVideo) m_previewVideo->Play();
}

void Q42VideoWithThumbnail::Stop() {
    // A card passed within its delay stays still: the pending start goes with the stop.
    if (m_playbackDelayTimer > 0.0f) m_playbackDelayTimer = -1.0f;
    DropListener();
    // Even at percent 0 this goes through FadeOut, which clamps on its next step and halts the
    // player.
    m_fadeState = FadeState::FadingOut;
}

void Q42VideoWithThumbnail::ForceStop() {
    m_fadeState = FadeState::None;
    m_playbackDelayTimer = -1.0f;
    DropListener();
    m_fadePercent = 0.0f;
    UpdateFade();
    if (m_previewVideo) m_previewVideo->Stop();
    if (UsesBackgroundAudio() && m_backgroundAudio) m_backgroundAudio->SetVolume(1.0f);
    if (UsesBackgroundAudio() && m_backgroundMusic) m_backgroundMusic->SetVolume(m_backgroundMusicVolume);
}

void Q42VideoWithThumbnail::SetVideoClip(engine::VideoClip* clip) {
    if (m_previewVideo) m_previewVideo->SetVideoClip(clip);
}

void Q42VideoWithThumbnail::SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) {
    if (m_previewVideo) m_previewVideo->SetRenderTexture(std::move(texture));
}

std::shared_ptr<engine::RenderTexture> Q42VideoWithThumbnail::ReturnRenderTexture() {
    return m_previewVideo ? m_previewVideo->ReturnRenderTexture() : nullptr;
}

void Q42VideoWithThumbnail::Update() {
    if (m_playbackDelayTimer > 0.0f) {
        m_playbackDelayTimer -= FrameTime();
        // The fades stand still during the wait. With a delay of 0.25 and frames of 0.1 the timer
        // runs 0.15, 0.05, -0.05, so the third frame starts the video.
        if (m_playbackDelayTimer > 0.0f) return;
        Play(false);
    }
    if (m_fadeState == FadeState::FadingOut) {
        FadeOut();
    } else if (m_fadeState == FadeState::FadingIn) {
        FadeIn();
    }
}

void Q42VideoWithThumbnail::FadeIn() {
    m_fadePercent += FrameTime() / m_fadeInDuration;
    if (m_fadePercent >= 1.0f) {
        m_fadePercent = 1.0f;
        m_fadeState = FadeState::None;
    }
    UpdateFade();
}

void Q42VideoWithThumbnail::FadeOut() {
    m_fadePercent -= FrameTime() / m_fadeOutDuration;
    if (m_fadePercent <= 0.0f) {
        m_fadePercent = 0.0f;
        m_fadeState = FadeState::None;
        FadeOutComplete();
    }
    UpdateFade();
}

void Q42VideoWithThumbnail::FadeOutComplete() {
    if (m_previewVideo) m_previewVideo->Stop();
    m_playbackDelayTimer = -1.0f;
}

void Q42VideoWithThumbnail::UpdateFade() {
    // At percent 0.25 and a music volume of 0.8 the background audio gets 0.75, the music 0.6, the
    // video 0.25 and the picture an alpha of 0.75.
    if (UsesBackgroundAudio() && m_backgroundAudio) m_backgroundAudio->SetVolume(1.0f - m_fadePercent);
    if (UsesBackgroundAudio() && m_backgroundMusic)
        m_backgroundMusic->SetVolume(m_backgroundMusicVolume * (1.0f - m_fadePercent));
    if (m_previewVideo) m_previewVideo->SetVolume(m_fadePercent);
    if (m_videoThumbnail) {
        engine::Color c = m_videoThumbnail->GetColor();
        c.a = 1.0f - m_fadePercent;
        m_videoThumbnail->SetColor(c);
    }
}
