// The audio slot of the frame: the mixer, its output, the listener volume and the two music streams.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Application.h"

namespace engine {

class AudioSource;

// What the mixer's voice tags say a voice plays.
enum AudioVoiceTag : int { kVoiceClip = 0, kVoiceOneShot = 1, kVoiceMusic = 2 };

// One sound the mixer plays, for tests and the developer's tools.
struct PlayingSound {
    std::string clip;     // the clip's resource path or name
    AudioSource* source;  // null for music
    int musicStream;      // 0 or 1 for music, else -1
    bool oneShot;
    float volume;  // what is heard: the source's volume x listener x scale
    float time;    // seconds into the clip
    bool loop;
    bool paused;
    bool IsAudible() const { return !paused && volume > 0.0f; }
};

// Headless runs use the null output, which plays nothing yet keeps every voice moving with the
// unscaled frame time; windowed runs open the device through SDL_mixer and fall back to the null
// output (logged) when no device opens. Either way the state below is the same.
class AudioModule final : public Module {
public:
    AudioModule();
    ~AudioModule() override;

    // The running application's module; null when no application runs.
    static AudioModule* Get();

    // At the end of each frame: music fades and (headless) voice positions move on by the
    // frame's unscaled time; finished one-shots are let go.
    void EndOfFrame() override;

    const AudioOutput& GetOutput() const { return *m_Output; }
    AudioMixer& GetMixer() { return m_Mixer; }

    float GetListenerVolume() const { return m_ListenerVolume; }
    void SetListenerVolume(float volume);

    // Index 0 or 1 (other values are taken as 0).
    MusicStream& GetMusicStream(int index);
    // The stream the last cross-fade faded in (0 at start).
    MusicStream& GetCurrentMusicStream() { return *m_Music[m_CurrentMusic]; }
    // Fades the current stream out and the other in with clip, which becomes the current one
    // (an idle current stream simply fades in with clip). When clip already plays on the current
    // stream it only fades to volume; when it still plays on the other one (a cross-fade turned
    // back) that one fades back in from where it is. A null clip fades both streams out.
    void CrossFadeMusic(AudioClip* clip, float fadeOutSeconds, float fadeInSeconds, float volume = 1.0f);

    // Every voice playing or paused, in the order they started.
    std::vector<PlayingSound> GetPlayingSounds() const;
    // Those that would be heard: not paused, volume above 0.
    std::vector<PlayingSound> GetAudibleSounds() const;

    // Internal: sources holding voices are listed so their finished one-shots are let go and
    // their gains follow the listener volume.
    void AddSounding(AudioSource* source);
    void RemoveSounding(AudioSource* source);

private:
    AudioMixer m_Mixer;
    std::unique_ptr<AudioOutput> m_Output;
    std::unique_ptr<MusicStream> m_Music[2];
    int m_CurrentMusic = 0;
    float m_ListenerVolume = 1.0f;
    std::vector<AudioSource*> m_Sounding;
};

}  // namespace engine
