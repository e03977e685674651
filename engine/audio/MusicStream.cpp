// Music stream playback and fades.
#include "engine/audio/MusicStream.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {
// Frame times summed in float fall a hair short of the fade's length.
constexpr double kFadeSlack = 1e-4;
}  // namespace

MusicStream::~MusicStream() {
    // The voice names this stream as its owner, and the module's report reads through that
    // pointer, so the voice must not outlive the stream.
    m_Mixer.Stop(m_Voice);
}

void MusicStream::Play(AudioClip* clip, float volume) {
    m_Mixer.Stop(m_Voice);
    m_Voice = 0;
    // Drops a running fade, which would otherwise go on changing the new clip's volume.
    m_Fading = false;
    m_Clip = clip;
    m_Volume = Mathf::Clamp01(volume);
    if (!clip) return;
    AudioMixer::Start start;
    if (!clip->IsStreamed()) {
        start.samples = clip->GetSamples();
    } else if (!m_Mixer.IsPulled()) {
        // Nothing would hear it: the voice only keeps time, and the file stays closed.
        start.samples = clip->GetStreamSamples();
    } else {
        std::string error;
        start.stream = SampleStream::Open(clip->GetStreamSamples()->file, error);
        if (start.stream) {
            start.samples = clip->GetStreamSamples();
        } else {
            Log::Error(error + "; decoding it whole instead", "Audio");
            start.samples = clip->GetSamples();
        }
    }
    start.gain = m_Volume;
    start.loop = true;
    start.priority = 0;
    // The mixer keeps two reserved voices, one for each music stream, so busy sources do not crowd
    // music out.
    start.reserved = true;
    start.owner = this;
    start.tag = kVoiceMusic;
    m_Voice = m_Mixer.Play(start);
}

void MusicStream::Stop() {
    m_Mixer.Stop(m_Voice);
    m_Voice = 0;
    m_Clip = nullptr;
    m_Fading = false;
}

bool MusicStream::IsPlaying() const {
    AudioMixer::VoiceInfo info;
    return m_Mixer.GetInfo(m_Voice, info);
}

void MusicStream::SetVolume(float volume) {
    m_Fading = false;
    m_Volume = Mathf::Clamp01(volume);
    Apply();
}

void MusicStream::FadeTo(float target, float seconds, bool stopAtEnd) {
    // Starts from the volume reached so far, so turning back a half-done fade makes no jump.
    m_From = m_Volume;
    m_To = Mathf::Clamp01(target);
    m_Duration = seconds;
    m_Elapsed = 0.0;
    m_StopAtEnd = stopAtEnd;
    m_Fading = true;
    // With a length of zero or less, Step finishes the fade at once, stopping the stream if asked.
    if (!(seconds > 0.0f)) Step(0.0);
}

float MusicStream::GetTime() const {
    AudioMixer::VoiceInfo info;
    if (!m_Mixer.GetInfo(m_Voice, info)) return 0.0f;
    return static_cast<float>(info.frame) / AudioMixer::kRate;
}

void MusicStream::Step(double unscaledSeconds) {
    if (!m_Fading) return;
    m_Elapsed += unscaledSeconds;
    if (m_Elapsed + kFadeSlack >= m_Duration) {
        m_Volume = m_To;
        m_Fading = false;
        if (m_StopAtEnd) {
            Stop();
            return;
        }
    } else {
        // The duration is above zero here, or the test above would have ended the fade. From 1 to
        // 0 over 2 seconds, 0.5 seconds in gives 0.75.
        m_Volume = m_From + (m_To - m_From) * static_cast<float>(m_Elapsed / m_Duration);
    }
    Apply();
}

void MusicStream::Apply() {
    m_Mixer.SetGain(m_Voice, m_Volume);
}

}  // namespace engine
