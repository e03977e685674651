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
    // Of a clip streamed from its file (nothing decoded: data empty, frames 0): that file.
    std::string file;
};

// Loaded by Resources::Load<AudioClip>("Sounds/Bell") from "Sounds/Bell.wav" or ".ogg" (the WAV
// first). Every clip is converted to kSampleRate and at most two channels when it is read.
//
// A clip loaded from an .ogg file is streamed: loading only notes the file. The music streams
// read it a piece at a time while a device plays them (and never open it headless); anything
// else that asks for its samples (a source playing it, its length) decodes it whole then, once.
// A WAV file is decoded on first use too: loading only checks its header, so a sound that never
// plays costs no memory, and a file broken past its header is logged when it first plays.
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
    // A clip streamed from an Ogg Vorbis file, which is not read here.
    static std::unique_ptr<AudioClip> Streamed(const std::string& name, const std::string& file);
    // A clip of a WAV file, decoded when its samples are first asked for. Only the header is read
    // here: null with error (naming the file) when it is missing, too large or not a WAV file.
    static std::unique_ptr<AudioClip> FromWavFile(const std::string& name, const std::string& file,
                                                  std::string& error);

    // The resource path it was loaded from, or the name it was made with.
    const std::string& GetName() const { return m_Samples->name; }
    // Seconds.
    float GetLength() const { return static_cast<float>(GetSamples()->frames) / kSampleRate; }
    int64_t GetFrameCount() const { return GetSamples()->frames; }
    int GetChannels() const { return GetSamples()->channels; }
    int GetFrequency() const { return kSampleRate; }
    // The decoded samples (a streamed or WAV file clip is decoded on the first call; one whose
    // file is broken logs the error and has no samples).
    const std::shared_ptr<const AudioSamples>& GetSamples() const;

    bool IsStreamed() const { return !m_Samples->file.empty(); }
    // What a voice that streams the clip names it by: for a streamed clip its file and no samples.
    const std::shared_ptr<const AudioSamples>& GetStreamSamples() const {
        return IsStreamed() ? m_Samples : GetSamples();
    }
    // False only for a clip of a file not decoded yet.
    bool IsDecoded() const { return m_Decoded || (!IsStreamed() && m_WavFile.empty()); }

private:
    AudioClip() = default;
    std::shared_ptr<const AudioSamples> m_Samples;
    std::string m_WavFile;                                  // of a WAV clip decoded on first use
    mutable std::shared_ptr<const AudioSamples> m_Decoded;  // of a file's clip, once asked for
};

}  // namespace engine
