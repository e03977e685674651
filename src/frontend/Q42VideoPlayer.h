// The front end's video component: a clip into a render texture shown by a texture widget, with a
// preparation state machine so that playback may be asked for before the clip is ready.
#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UITexture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

class Q42VideoPlayer : public engine::Component {
public:
    enum class VideoPlayerState { Uninitialized = 0, Initialized = 1, Preparing = 2, Prepared = 3 };
    // Paused is never entered.
    enum class PlaybackState { Stopped = 0, Paused = 1, Playing = 2 };

    engine::Ref<engine::VideoPlayer> m_videoPlayer;
    engine::Ref<engine::AudioSource> m_audioSource;
    engine::Ref<engine::UITexture> m_videoUITexture;
    // Raised each time a preparation succeeds.
    engine::Event<> OnPreparedEvent;
    VideoPlayerState m_videoPlayerState = VideoPlayerState::Uninitialized;
    PlaybackState m_playbackState = PlaybackState::Stopped;

    bool IsPlaying() const;
    bool HasRenderTexture() const;
    bool HasVideoClip() const;
    // Seconds into the clip; 0 without a player.
    double Time() const;

    // Once, from Uninitialized; Initialized when valid.
    void Initialize();
    bool Validate();
    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture);
    std::shared_ptr<engine::RenderTexture> ReturnRenderTexture();
    void SetVideoClip(engine::VideoClip* clip);
    // True when the clip is ready now; otherwise the preparation is answered in a later frame.
    bool Prepare();
    void OnPrepareCompleted(engine::VideoPlayer* player);
    void Play();
    void Stop();
    void SetVolume(float volume);
    void SetAlpha(float alpha);
    void PlayInternal();
    void StopInternal();
    void PauseInternal();

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<Q42VideoPlayer>& f);

private:
    engine::EventKey m_PrepareKey = 0;  // the subscription to the player's notice
};

const char* ToString(Q42VideoPlayer::VideoPlayerState state);
