// Audio source playback on the mixer's voices.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

// Turns a source's calls into mixer voices that it tracks by id: one for the clip and one for each
// one-shot. The mixer can end a voice on its own, so a kept id may be stale; setters ignore such
// ids and GetInfo tells whether one is still live. Play and PlayOneShot list the source with the
// audio module, which then calls PruneVoices each frame until no voice is left. A single pause
// flag covers the clip and the one-shots together.
ENGINE_REGISTER_COMPONENT(AudioSource)

AudioSource::~AudioSource() {
    // Prototypes and sources of a finished application hold no voices.
    if (m_Voice || !m_OneShots.empty() || m_Sounding) StopVoices();
}

void AudioSource::Awake() {
    m_Volume = Mathf::Clamp01(m_Volume);
    m_Priority = Mathf::Clamp(m_Priority, 0, 256);
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    StopVoices();
}

// The volume is clamped again because a data file can set the field directly. Volume 0.5 with
// scale 0.5 and listener volume 0.8 gives 0.2.
float AudioSource::Gain(float scale) const {
    float listener = 1.0f;
    if (!m_IgnoreListenerVolume) {
        AudioModule* m = AudioModule::Get();
        listener = m ? m->GetListenerVolume() : 1.0f;
    }
    return Mathf::Clamp01(m_Volume) * scale * listener;
}

void AudioSource::ApplyGains() {
    AudioModule* m = AudioModule::Get();
    if (!m) return;
    m->GetMixer().SetGain(m_Voice, Gain(1.0f));
    for (const OneShot& o : m_OneShots) m->GetMixer().SetGain(o.voice, Gain(o.scale));
}

// The flag keeps the source in the module's list once, however many sounds it starts.
void AudioSource::Sounding() {
    if (m_Sounding) return;
    if (AudioModule* m = AudioModule::Get()) {
        m->AddSounding(this);
        m_Sounding = true;
    }
}

// Resets the source's own state even when the module is gone. m_StartFrame is left alone; Stop
// clears it.
void AudioSource::StopVoices() {
    AudioModule* m = AudioModule::Get();
    if (m) {
        m->GetMixer().Stop(m_Voice);
        for (const OneShot& o : m_OneShots) m->GetMixer().Stop(o.voice);
        if (m_Sounding) m->RemoveSounding(this);
    }
    m_Voice = 0;
    m_OneShots.clear();
    m_Sounding = false;
    m_Paused = false;
}

bool AudioSource::PruneVoices() {
    AudioModule* m = AudioModule::Get();
    if (!m) return false;
    AudioMixer::VoiceInfo info;
    // Paused voices still count as live here, so a paused source stays listed.
    if (m_Voice && !m->GetMixer().GetInfo(m_Voice, info)) m_Voice = 0;
    std::erase_if(m_OneShots, [&](const OneShot& o) { return !m->GetMixer().GetInfo(o.voice, info); });
    if (!m_Voice && m_OneShots.empty()) {
        // The module erases the list entry itself when this returns false, so RemoveSounding is
        // not called from inside its loop.
        m_Sounding = false;
        m_Paused = false;
        return false;
    }
    return true;
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == m_Clip) return;
    if (m_Voice) {
        if (AudioModule* m = AudioModule::Get()) m->GetMixer().Stop(m_Voice);
        m_Voice = 0;
    }
    m_Clip = clip;
    // A start time set for the old clip means nothing in the new one.
    m_StartFrame = 0;
}

void AudioSource::SetVolume(float volume) {
    m_Volume = Mathf::Clamp01(volume);
    ApplyGains();
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    if (AudioModule* m = AudioModule::Get()) m->GetMixer().SetLoop(m_Voice, loop);
}

void AudioSource::SetPriority(int priority) {
    // Takes effect at the next Play or PlayOneShot; voices already started keep the priority they
    // were given.
    m_Priority = Mathf::Clamp(priority, 0, 256);
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    m_IgnoreListenerVolume = ignore;
    ApplyGains();
}

void AudioSource::Play() {
    if (!m_Clip) return;
    AudioModule* m = AudioModule::Get();
    if (!m) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("cannot play a disabled audio source", GetName());
        return;
    }
    AudioMixer& mixer = m->GetMixer();
    // Stopping first frees the old voice for the restart. If the mixer then refuses the start,
    // m_Voice becomes 0 and the clip is silent.
    mixer.Stop(m_Voice);
    AudioMixer::Start start;
    start.samples = m_Clip->GetSamples();
    start.gain = Gain(1.0f);
    start.loop = m_Loop;
    start.priority = Mathf::Clamp(m_Priority, 0, 256);
    start.startFrame = m_StartFrame;
    start.owner = this;
    start.tag = kVoiceClip;
    m_Voice = mixer.Play(start);
    // The set time serves one start only; the next Play begins at 0 unless SetTime is called
    // again.
    m_StartFrame = 0;
    if (m_Paused) {
        // The new clip voice starts unpaused, so paused one-shots must resume too or the shared
        // flag would be wrong for them.
        for (const OneShot& o : m_OneShots) mixer.SetPaused(o.voice, false);
        m_Paused = false;
    }
    if (m_Voice) Sounding();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) return;
    AudioModule* m = AudioModule::Get();
    if (!m) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("cannot play a disabled audio source", GetName());
        return;
    }
    const float scale = Mathf::Clamp01(volumeScale);
    AudioMixer::Start start;
    start.samples = clip->GetSamples();
    start.gain = Gain(scale);
    start.priority = Mathf::Clamp(m_Priority, 0, 256);
    start.owner = this;
    start.tag = kVoiceOneShot;
    AudioMixer::VoiceId id = m->GetMixer().Play(start);
    if (!id) return;
    // A one-shot started during a pause waits with the others until UnPause or Play.
    if (m_Paused) m->GetMixer().SetPaused(id, true);
    m_OneShots.push_back({id, scale});
    Sounding();
}

void AudioSource::Stop() {
    StopVoices();
    m_StartFrame = 0;
}

void AudioSource::Pause() {
    if (m_Paused || !IsPlaying()) return;
    // No null check is needed, since IsPlaying returned true and that takes a module.
    AudioModule* m = AudioModule::Get();
    m->GetMixer().SetPaused(m_Voice, true);
    for (const OneShot& o : m_OneShots) m->GetMixer().SetPaused(o.voice, true);
    m_Paused = true;
}

void AudioSource::UnPause() {
    if (!m_Paused) return;
    m_Paused = false;
    AudioModule* m = AudioModule::Get();
    if (!m) return;
    m->GetMixer().SetPaused(m_Voice, false);
    for (const OneShot& o : m_OneShots) m->GetMixer().SetPaused(o.voice, false);
}

bool AudioSource::IsPlaying() const {
    if (m_Paused) return false;
    AudioModule* m = AudioModule::Get();
    if (!m) return false;
    AudioMixer::VoiceInfo info;
    if (m->GetMixer().GetInfo(m_Voice, info)) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [&](const OneShot& o) { return m->GetMixer().GetInfo(o.voice, info); });
}

float AudioSource::GetTime() const {
    AudioModule* m = AudioModule::Get();
    AudioMixer::VoiceInfo info;
    if (m && m->GetMixer().GetInfo(m_Voice, info)) return static_cast<float>(info.frame) / AudioMixer::kRate;
    // After a clip runs out this reads 0, because Play cleared m_StartFrame.
    return static_cast<float>(m_StartFrame) / AudioMixer::kRate;
}

void AudioSource::SetTime(float seconds) {
    if (!m_Clip) return;
    const int64_t last = std::max<int64_t>(m_Clip->GetFrameCount() - 1, 0);
    const double frames =
        std::isfinite(seconds) ? std::floor(static_cast<double>(seconds) * AudioMixer::kRate) : 0.0;
    // The inner clamp keeps the double within what int64_t can hold before the cast. The outer one
    // keeps it in the clip: with 1000 frames, a time past the end lands on frame 999, and an empty
    // clip gives 0.
    const int64_t frame = std::clamp<int64_t>(static_cast<int64_t>(std::clamp(frames, 0.0, 1e15)), 0, last);
    AudioModule* m = AudioModule::Get();
    AudioMixer::VoiceInfo info;
    if (m && m->GetMixer().GetInfo(m_Voice, info)) {
        // A paused voice is moved too, and stays paused.
        m->GetMixer().Seek(m_Voice, frame);
    } else {
        m_StartFrame = frame;
    }
}

}  // namespace engine
