// A decoded sound: 16-bit samples at the mixer's rate, mono or stereo, loaded from WAV or OGG.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

// The samples of a clip, shared with the voices playing it so a voice outlives an unloaded clip.
struct AudioSamples {
    std::string name;           // the clip's resource path, or its given name
    std::vector<int16_t> data;  // interleaved when stereo
    int channels = 1;           // 1 or 2
    int64_t frames = 0;         // samples per channel
};

// Loaded by Resources::Load<AudioClip>("Sounds/Bell") from "Sounds/Bell.wav" or ".ogg" (the WAV
// first). Every clip is converted to kSampleRate and at most two channels when it is read.
class AudioClip final : public Resource {
public:
    static constexpr int kSampleRate = 44100;

    // Decodes a whole WAV (any format SDL reads) or OGG Vorbis file. Null with error set for
    // anything else, a file without samples, a broken file, a file above 256 MB or a sound longer
    // than 10 minutes (both taken as broken). OGG decoding goes through
    // SDL_mixer, which is opened on SDL's dummy driver for the moment when no device is open.
    static std::unique_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string& error);
    // A clip made in code: interleaved samples at kSampleRate; channels 1 or 2 (others become 1).
    static std::unique_ptr<AudioClip> Create(const std::string& name, std::vector<int16_t> samples,
                                             int channels);

    // The resource path it was loaded from, or the name it was made with.
    const std::string& GetName() const { return m_Samples->name; }
    // Seconds.
    float GetLength() const { return static_cast<float>(m_Samples->frames) / kSampleRate; }
    int64_t GetFrameCount() const { return m_Samples->frames; }
    int GetChannels() const { return m_Samples->channels; }
    int GetFrequency() const { return kSampleRate; }
    const std::shared_ptr<const AudioSamples>& GetSamples() const { return m_Samples; }

private:
    AudioClip() = default;
    std::shared_ptr<const AudioSamples> m_Samples;
};

}  // namespace engine
