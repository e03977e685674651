// Output choice, listener volume, music cross-fades and the report of what plays.
#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

// Owns the mixer and ties it to one output, two music streams and the list of sources that hold
// voices. Once a frame, EndOfFrame moves the fades on, then the output, then drops sources whose
// voices have all ended. A listener volume change walks that same list, while a cross-fade swaps
// the two streams' roles through m_CurrentMusic. The reports are built from the mixer's voices
// alone, with a voice's tag telling what type its owner pointer has.
ENGINE_BUILTIN_MODULE(AudioModule, 700)

namespace {
AudioModule* s_Instance = nullptr;
}  // namespace

AudioModule::AudioModule() {
    s_Instance = this;
    Application* app = Application::CurrentOrNull();
    if (app && !app->GetOptions().headless) {
        std::string error;
        m_Output = SdlAudioOutput::Open(m_Mixer, error);
        if (!m_Output) Log::Warning("no audio device, sounds stay silent: " + error, "Audio");
    }
    // Covers a headless run, no application and a device that failed to open, so m_Output is set
    // from here on and EndOfFrame can use it without a check.
    if (!m_Output) m_Output = std::make_unique<NullAudioOutput>(m_Mixer);
    for (int i = 0; i < 2; ++i) m_Music[i] = std::make_unique<MusicStream>(m_Mixer, i);
}

// The streams go first because their destructors stop voices on the mixer; the mixer is a member
// and outlives this body.
AudioModule::~AudioModule() {
    m_Music[0].reset();
    m_Music[1].reset();
    m_Output.reset();
    if (s_Instance == this) s_Instance = nullptr;
}

AudioModule* AudioModule::Get() {
    return s_Instance;
}

void AudioModule::EndOfFrame() {
    Application* app = Application::CurrentOrNull();
    const double dt = app ? app->GetTime().unscaledDeltaTime : 0.0;
    for (auto& m : m_Music) m->Step(dt);
    m_Output->Step(dt);
    // A source drops out of the list once its voices have finished.
    for (size_t i = 0; i < m_Sounding.size();) {
        if (!m_Sounding[i]->PruneVoices()) {
            // The next source slides into slot i, so i stays. PruneVoices has already cleared the
            // source's own listed flag.
            m_Sounding.erase(m_Sounding.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void AudioModule::SetListenerVolume(float volume) {
    m_ListenerVolume = Mathf::Clamp01(volume);
    // Music voices are not in this list, so the listener volume leaves them alone.
    for (AudioSource* s : m_Sounding) s->ApplyGains();
}

MusicStream& AudioModule::GetMusicStream(int index) {
    return *m_Music[index == 1 ? 1 : 0];
}

void AudioModule::CrossFadeMusic(AudioClip* clip, float fadeOutSeconds, float fadeInSeconds, float volume) {
    MusicStream& current = *m_Music[m_CurrentMusic];
    MusicStream& other = *m_Music[1 - m_CurrentMusic];
    if (!clip) {
        if (current.IsPlaying()) current.FadeTo(0.0f, fadeOutSeconds, true);
        if (other.IsPlaying()) other.FadeTo(0.0f, fadeOutSeconds, true);
        return;
    }
    if (current.GetClip() == clip && current.IsPlaying()) {
        current.FadeTo(volume, fadeInSeconds);
        if (other.IsPlaying()) other.FadeTo(0.0f, fadeOutSeconds, true);
        return;
    }
    if (other.GetClip() == clip && other.IsPlaying()) {
        // A cross-fade turned back: that stream comes back from where it is.
        other.FadeTo(volume, fadeInSeconds);
        if (current.IsPlaying()) current.FadeTo(0.0f, fadeOutSeconds, true);
        m_CurrentMusic = 1 - m_CurrentMusic;
        return;
    }
    if (!current.IsPlaying()) {
        // Play must come before FadeTo: it cancels a running fade and sets the volume to 0, which
        // FadeTo takes as its starting point.
        current.Play(clip, 0.0f);
        current.FadeTo(volume, fadeInSeconds);
        if (other.IsPlaying()) other.FadeTo(0.0f, fadeOutSeconds, true);
        return;
    }
    current.FadeTo(0.0f, fadeOutSeconds, true);
    // Cuts off whatever the other stream was still fading out. With A fading out on stream 0 and B
    // current on 1, asking for C fades B out, ends A at once and starts C on 0.
    other.Play(clip, 0.0f);
    other.FadeTo(volume, fadeInSeconds);
    m_CurrentMusic = 1 - m_CurrentMusic;
}

std::vector<PlayingSound> AudioModule::GetPlayingSounds() const {
    std::vector<PlayingSound> out;
    for (const AudioMixer::VoiceInfo& v : m_Mixer.GetVoices()) {
        PlayingSound p{};
        p.clip = v.samples->name;
        p.musicStream = -1;
        if (v.tag == kVoiceMusic) {
            p.musicStream = static_cast<const MusicStream*>(v.owner)->GetIndex();
        } else {
            p.source = const_cast<AudioSource*>(static_cast<const AudioSource*>(v.owner));
            p.oneShot = v.tag == kVoiceOneShot;
        }
        // The gain already includes source volume, listener volume and one-shot scale.
        p.volume = v.gain;
        p.time = static_cast<float>(v.frame) / AudioMixer::kRate;
        p.loop = v.loop;
        p.paused = v.paused;
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<PlayingSound> AudioModule::GetAudibleSounds() const {
    std::vector<PlayingSound> out = GetPlayingSounds();
    out.erase(std::remove_if(out.begin(), out.end(), [](const PlayingSound& p) { return !p.IsAudible(); }),
              out.end());
    return out;
}

void AudioModule::AddSounding(AudioSource* source) {
    m_Sounding.push_back(source);
}

void AudioModule::RemoveSounding(AudioSource* source) {
    auto it = std::find(m_Sounding.begin(), m_Sounding.end(), source);
    if (it != m_Sounding.end()) m_Sounding.erase(it);
}

}  // namespace engine
