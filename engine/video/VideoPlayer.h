// Plays a video clip into a render texture, its sound through an audio source, on real time.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoBackend.h"
#include "engine/video/VideoClip.h"

namespace engine {

// Preparation opens the clip through VideoBackend::Current() (the sound decoded whole) and is
// answered in a later frame by prepareCompleted, prepared or not; it never answers inside the
// call. Time runs on the unscaled frame time, so a paused game still plays and a fixed frame time
// shorter than a video frame shows frames repeatedly. Each frame shown is drawn into the target
// texture (scaled to its size).
class VideoPlayer final : public Component {
public:
    // Where the clip's sound goes: nowhere (a silent picture) or the target audio source.
    enum class AudioOutputMode { None = 0, AudioSource = 1 };

    VideoPlayer() = default;
    ~VideoPlayer() override;

    VideoClip* GetClip() const { return m_Clip; }
    // A different clip stops playback and drops the preparation (one pending goes on with the
    // new clip; without a clip it is dropped unanswered).
    void SetClip(VideoClip* clip);
    bool IsLooping() const { return m_IsLooping; }
    void SetLooping(bool loop) { m_IsLooping = loop; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    AudioOutputMode GetAudioOutputMode() const { return m_AudioOutputMode; }
    // Takes effect at the next preparation.
    void SetAudioOutputMode(AudioOutputMode mode) { m_AudioOutputMode = mode; }

    // Starts preparing (nothing when prepared or already preparing, or without a clip).
    void Prepare();
    bool IsPrepared() const { return m_Stream != nullptr; }
    bool IsPreparing() const { return m_PrepareDue > 0; }
    // Raised once per preparation, when it ends; IsPrepared tells whether it succeeded.
    Event<VideoPlayer*> prepareCompleted;
    // Raised when a clip that does not loop shows its last frame out, and at each loop.
    Event<VideoPlayer*> loopPointReached;

    // Plays from where it was paused, else from the start; prepares first when needed.
    void Play();
    // Stops; the time goes back to 0 and the preparation is kept.
    void Stop();
    void Pause();
    bool IsPlaying() const { return m_Playing; }
    bool IsPaused() const { return m_Paused; }

    // Seconds into the clip.
    double GetTime() const { return m_Time; }
    // Seconds; 0 until prepared.
    double GetLength() const { return m_Format.Length(); }
    int64_t GetFrameCount() const { return m_Format.frameCount; }
    double GetFrameRate() const { return m_Format.frameRate; }
    int GetWidth() const { return m_Format.width; }
    int GetHeight() const { return m_Format.height; }
    // The frame shown; -1 before the first.
    int64_t GetFrame() const { return m_Shown; }

    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_Target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    // Track 0 alone carries sound; other tracks are ignored.
    void SetTargetAudioSource(uint16_t track, AudioSource* source);
    AudioSource* GetTargetAudioSource(uint16_t track) const;
    // The clip's decoded sound; null until prepared or for a silent clip.
    AudioClip* GetSound() const { return m_Sound.get(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DescribeFields(FieldTable<VideoPlayer>& f);

private:
    void FinishPreparation();
    void Begin();
    void ShowFrame(int64_t index);
    void Unprepare();
    void SoundStop();

    VideoClip* m_Clip = nullptr;
    bool m_IsLooping = false;
    bool m_PlayOnAwake = false;
    AudioOutputMode m_AudioOutputMode = AudioOutputMode::AudioSource;

    std::unique_ptr<VideoStream> m_Stream;
    std::unique_ptr<AudioClip> m_Sound;
    VideoFormat m_Format;
    std::shared_ptr<RenderTexture> m_Target;
    Ref<AudioSource> m_AudioSource;
    int m_PrepareDue = 0;  // the frame count at which a pending preparation is answered; 0 = none
    bool m_PlayWhenPrepared = false;
    bool m_Playing = false;
    bool m_Paused = false;
    double m_Time = 0.0;
    int m_StartFrame = 0;    // the frame count when playback started: time runs from the next
    int64_t m_Decoded = -1;  // the stream's position
    int64_t m_Shown = -1;
};

ENGINE_ENUM_NAMES(VideoPlayer::AudioOutputMode, None, AudioSource)

}  // namespace engine
