// A sound player on an object: its clip, volume, loop and priority, plus one-shots on top.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// Sounds are not placed in space: what is heard is volume x (the listener volume unless the
// source ignores it), times the volume scale for a one-shot. Every source of every loaded scene
// is found with FindObjectsOfType<AudioSource>() (Find.h).
class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClip* GetClip() const { return m_Clip; }
    // A different clip stops the clip playing (one-shots go on).
    void SetClip(AudioClip* clip);
    // 0..1 (clamped); applies at once to everything the source plays.
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    // 0 most important .. 256 least (clamped), 128 by default: decides which sound gives way
    // when every voice is busy (see AudioMixer).
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority);
    bool GetIgnoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore);
    // Plays the clip each time the source is enabled on an active object.
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    // Plays the clip from the start (or from the time set while stopped), restarting it when it
    // plays. Nothing without a clip; refused (logged) while disabled or inactive, and when every
    // voice holds a more important sound. Also ends a pause.
    void Play();
    // Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    // Pauses the clip and the one-shots where they are; nothing when nothing plays.
    void Pause();
    // Goes on from where Pause left off; nothing when not paused.
    void UnPause();
    // The clip or a one-shot sounds (paused sounds do not count).
    bool IsPlaying() const;
    bool IsPaused() const { return m_Paused; }
    // Seconds into the clip playing (or paused); while stopped, where the next Play starts.
    float GetTime() const;
    // Clamped to the clip's length.
    void SetTime(float seconds);
    // Plays clip once on top of whatever the source plays, at volume x volumeScale (the scale is
    // clamped to 0..1). Stop and Pause act on it; SetClip and Play do not.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fields of data files (values are clamped where they are used).
    static void DescribeFields(FieldTable<AudioSource>& f) {
        ENGINE_FIELD(f, m_Clip);
        ENGINE_FIELD(f, m_Volume);
        ENGINE_FIELD(f, m_Loop);
        ENGINE_FIELD(f, m_Priority);
        ENGINE_FIELD(f, m_IgnoreListenerVolume);
        ENGINE_FIELD(f, m_PlayOnAwake);
    }

    // Internal, for the audio module: drops finished voices (true while some remain) and
    // re-applies the gains after a listener volume change.
    bool PruneVoices();
    void ApplyGains();

private:
    struct OneShot {
        AudioMixer::VoiceId voice;
        float scale;
    };
    float Gain(float scale) const;
    void StopVoices();
    void Sounding();

    AudioClip* m_Clip = nullptr;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    int m_Priority = 128;
    bool m_IgnoreListenerVolume = false;
    bool m_PlayOnAwake = true;

    AudioMixer::VoiceId m_Voice = 0;
    std::vector<OneShot> m_OneShots;
    int64_t m_StartFrame = 0;
    bool m_Paused = false;
    bool m_Sounding = false;  // listed by the audio module
};

}  // namespace engine
