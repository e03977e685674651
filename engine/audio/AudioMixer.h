// The software mixer every sound plays through: a fixed set of voices mixed to 16-bit stereo.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SampleStream.h"

namespace engine {

// A voice plays one clip from a frame position, looping or once, at a gain, and can be paused.
// The output device's thread pulls mixed samples with Mix; without a device the audio module
// moves the voices on with Advance, so what plays and where is the same either way. Every call
// is thread-safe.
//
// A voice of a clip streamed from its file (see AudioClip::IsStreamed) reads the file as it is
// mixed when it was started with a stream; without one (no device pulls the sound) it only keeps
// its position, with no end while it loops, and the file is never opened.
//
// There are kMaxVoices voices for sources and one-shots and kReservedVoices more that only
// reserved starts (the music streams) use. When the ordinary voices are all busy a new start
// takes the voice of the least important sound (largest priority value, the oldest of equals)
// unless that sound is more important than the new one, in which case the new one is refused.
//
// The sum goes through a limiter before it becomes 16-bit: when a frame would peak above
// kLimitLevel the gain drops at once so that it peaks there, then comes back to 1 over about
// kLimiterRelease seconds. Sounds that add up past full scale are turned down together instead
// of clipped; quieter mixes pass unchanged.
class AudioMixer {
public:
    using VoiceId = uint32_t;  // 0 is no voice; ids are never reused
    static constexpr int kRate = AudioClip::kSampleRate;
    static constexpr int kMaxVoices = 32;
    static constexpr int kReservedVoices = 2;
    // About -1 dB below full scale.
    static constexpr float kLimitLevel = 29200.0f;
    static constexpr float kLimiterRelease = 0.2f;

    struct Start {
        std::shared_ptr<const AudioSamples> samples;
        float gain = 1.0f;
        bool loop = false;
        int priority = 128;  // 0 most important .. 256 least
        int64_t startFrame = 0;
        bool reserved = false;
        // Who started it, for reports; the mixer never reads through these.
        const void* owner = nullptr;
        int tag = 0;
        // Read instead of samples' data when set (samples then only name the clip).
        std::shared_ptr<SampleStream> stream;
    };

    struct VoiceInfo {
        VoiceId id = 0;
        std::shared_ptr<const AudioSamples> samples;
        int64_t frame = 0;
        float gain = 0.0f;
        bool loop = false;
        bool paused = false;
        int priority = 128;
        const void* owner = nullptr;
        int tag = 0;
    };

    AudioMixer();

    // The new voice, or 0 when refused (no clip, or every voice holds a more important sound).
    // A start frame outside the clip starts at 0.
    VoiceId Play(const Start& start);
    // Unknown or finished ids are ignored by every setter.
    void Stop(VoiceId id);
    void StopAll();
    void SetPaused(VoiceId id, bool paused);
    // Gains below 0 are taken as 0; changes are ramped over one mixed buffer.
    void SetGain(VoiceId id, float gain);
    void SetLoop(VoiceId id, bool loop);
    // A frame outside the clip is clamped into it.
    void Seek(VoiceId id, int64_t frame);
    // False when the voice has finished, was stopped or was taken by another sound.
    bool GetInfo(VoiceId id, VoiceInfo& out) const;
    std::vector<VoiceInfo> GetVoices() const;
    int GetVoiceCount() const;

    // Mixes the next frames into out (interleaved stereo) and moves the voices on.
    void Mix(int16_t* out, int frames);
    // Moves the voices on without producing samples.
    void Advance(int64_t frames);

    // Set by the output while a device pulls the sound with Mix.
    void SetPulled(bool pulled);
    bool IsPulled() const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioSamples> samples;
        std::shared_ptr<SampleStream> stream;
        int64_t frame = 0;
        float gain = 1.0f;
        float applied = 1.0f;
        int priority = 128;
        bool loop = false;
        bool paused = false;
        const void* owner = nullptr;
        int tag = 0;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static VoiceInfo InfoOf(const Voice& v);
    static int64_t LengthOf(const Voice& v);
    // Reads a streamed voice's next frames into m_StreamBuf (looping as the voice does); false at
    // its end.
    bool ReadStream(Voice& v, int frames, int& got);
    void MixStream(Voice& v, float* acc, int frames);
    // The limiter over the summed frames, into out.
    void Limit(const float* acc, int16_t* out, int frames);

    mutable std::mutex m_Mutex;
    std::vector<Voice> m_Voices;  // [0, kMaxVoices) ordinary, then the reserved ones
    std::vector<float> m_Accum;
    std::vector<int16_t> m_StreamBuf;
    bool m_Pulled = false;
    VoiceId m_NextId = 1;
    // The limiter's gain now (1 while nothing is loud).
    float m_LimiterGain = 1.0f;
};

}  // namespace engine
