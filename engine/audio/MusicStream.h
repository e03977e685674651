// One of the two music streams: a looping clip with a volume that can fade on unscaled time.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// A streamed clip (see AudioClip) is read from its file while a device plays it; with no device
// the stream keeps its clip and time without opening the file. Music streams play on voices of their own, so
// sound effects never take them, and they are no AudioSource, so pausing every source leaves the music
// playing. They ignore the listener volume. Fades move on at the end of each frame by its unscaled time, so
// they go on at time scale 0.
class MusicStream {
public:
    MusicStream(AudioMixer& mixer, int index) : m_Mixer(mixer), m_Index(index) {}
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    int GetIndex() const { return m_Index; }
    // Loops clip from its start at volume (0..1, clamped), replacing what played; a null clip
    // stops. Ends a fade.
    void Play(AudioClip* clip, float volume = 1.0f);
    // Stops and forgets the clip; ends a fade.
    void Stop();
    bool IsPlaying() const;
    AudioClip* GetClip() const { return m_Clip; }
    float GetVolume() const { return m_Volume; }
    // 0..1 (clamped); ends a fade.
    void SetVolume(float volume);
    // Moves the volume linearly to target (0..1, clamped) over seconds of unscaled time; 0
    // seconds or less sets it at once. With stopAtEnd the stream stops when the fade ends.
    void FadeTo(float target, float seconds, bool stopAtEnd = false);
    bool IsFading() const { return m_Fading; }
    float GetFadeTarget() const { return m_Fading ? m_To : m_Volume; }
    // Seconds into the clip.
    float GetTime() const;

    // Internal: the audio module's step at the end of each frame.
    void Step(double unscaledSeconds);

private:
    void Apply();

    AudioMixer& m_Mixer;
    int m_Index;
    AudioMixer::VoiceId m_Voice = 0;
    AudioClip* m_Clip = nullptr;
    float m_Volume = 1.0f;
    bool m_Fading = false;
    bool m_StopAtEnd = false;
    float m_From = 0.0f;
    float m_To = 0.0f;
    double m_Duration = 0.0;
    double m_Elapsed = 0.0;
};

}  // namespace engine
