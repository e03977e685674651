// A still picture over a video: after a short delay the video starts and fades in as the picture
// fades out; on stop it fades back to the picture and halts. Music may be faded against it.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UISprite.h"
#include "frontend/Q42VideoPlayer.h"

class Q42VideoWithThumbnail : public engine::Component {
public:
    enum class FadeState { None = 0, FadingIn = 1, FadingOut = 2 };

    engine::Ref<engine::UISprite> m_videoThumbnail;
    float m_playbackDelay = 0.25f;
    float m_fadeInDuration = 1.0f;
    float m_fadeOutDuration = 2.0f;
    engine::Ref<engine::AudioSource> m_backgroundAudio;
    engine::MusicStream* m_backgroundMusic = nullptr;
    float m_backgroundMusicVolume = 1.0f;
    float m_playbackDelayTimer = 0.0f;  // -1 after a stop
    float m_fadePercent = 0.0f;         // 0 picture only, 1 video only
    engine::Ref<Q42VideoPlayer> m_previewVideo;
    FadeState m_fadeState = FadeState::None;

    bool IsPlaying() const { return m_previewVideo && m_previewVideo->IsPlaying(); }
    bool HasRenderTexture() const { return m_previewVideo && m_previewVideo->HasRenderTexture(); }
    bool HasVideoClip() const { return m_previewVideo && m_previewVideo->HasVideoClip(); }

    // With delay, starts after m_playbackDelay unless the video still runs (a fade-out fades back in).
    void Play(bool delay);
    // Fades out, then halts. A start still waiting for its delay or its preparation is cancelled.
    void Stop();
    // The picture at once, the video halted, the music back to full volume.
    void ForceStop();
    void SetVideoClip(engine::VideoClip* clip);
    void SetBackgroundAudio(engine::AudioSource* source) { m_backgroundAudio = source; }
    // Music faded against the video from the volume it has now (the player's music volume).
    void SetBackgroundMusic(engine::MusicStream* music) {
        m_backgroundMusic = music;
        m_backgroundMusicVolume = music ? music->GetVolume() : 1.0f;
    }
    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture);
    std::shared_ptr<engine::RenderTexture> ReturnRenderTexture();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<Q42VideoWithThumbnail>& f);

protected:
    // Seconds of this frame for the delay and the fades: the game's scaled time.
    virtual float FrameTime() const;
    // Whether the music is faded against the video.
    virtual bool UsesBackgroundAudio() const { return true; }

    void PlayInternal();
    void OnPrepared();
    void UpdateFade();
    void FadeIn();
    void FadeOut();
    void FadeOutComplete();

private:
    void DropListener();
    engine::EventKey m_PreparedKey = 0;
};
