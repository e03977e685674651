// Clip decoding (WAV through SDL, OGG through SDL_mixer) and the clip resource loader.
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Longer clips are refused as broken: they would take gigabytes once decoded.
constexpr double kMaxSeconds = 10.0 * 60.0;
// 256u << 20 is 268,435,456 bytes, which fits an int, so the casts of the byte count in DecodeWav
// and DecodeThroughMixer lose nothing once Decode has checked this limit.
constexpr size_t kMaxFileBytes = 256u << 20;

// The size is tested first, so an empty or very short span answers false instead of being read
// past its end.
bool StartsWith(std::span<const uint8_t> bytes, const char* magic) {
    size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// Converts raw samples of any SDL format to 16-bit samples at the clip rate, at most stereo.
bool Convert(const uint8_t* src, uint32_t len, SDL_AudioFormat format, int channels, int freq,
             AudioSamples& out, std::string& error) {
    if (channels < 1 || freq < 1) {
        error = "bad sample format";
        return false;
    }
    // Bytes of one sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4.
    const uint32_t frameBytes = static_cast<uint32_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    if (frameBytes == 0) {
        error = "bad sample format";
        return false;
    }
    // A cut-off last frame is dropped, so SDL gets whole frames: with 4-byte frames, 1003 bytes
    // become 1000.
    len -= len % frameBytes;
    if (len == 0) {
        error = "the sound has no samples";
        return false;
    }
    // Measured at the source rate, before the conversion buffer is allocated. Exactly 600 seconds
    // still passes, which is 26,460,000 frames at 44100 Hz.
    if (static_cast<double>(len / frameBytes) / freq > kMaxSeconds) {
        error = "the sound is longer than 10 minutes";
        return false;
    }
    const int outChannels = channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // The result is negative for a conversion SDL cannot do, 0 when the samples already have the
    // wanted form and 1 when SDL_ConvertAudio has to run.
    int needed = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), freq, AUDIO_S16SYS,
                                   static_cast<Uint8>(outChannels), AudioClip::kSampleRate);
    if (needed < 0) {
        error = std::string("cannot convert the samples: ") + SDL_GetError();
        return false;
    }
    // SDL converts in place and the data may grow on the way, so the buffer needs len_mult times
    // the source size. Without a conversion it only holds the copy.
    std::vector<uint8_t> buf(static_cast<size_t>(len) * (needed ? cvt.len_mult : 1));
    std::memcpy(buf.data(), src, len);
    size_t size = len;
    if (needed) {
        cvt.buf = buf.data();
        cvt.len = static_cast<int>(len);
        if (SDL_ConvertAudio(&cvt) < 0) {
            error = std::string("cannot convert the samples: ") + SDL_GetError();
            return false;
        }
        size = static_cast<size_t>(cvt.len_cvt);
    }
    // Two bytes a sample: 1000 bytes of stereo make 250 frames. This is checked again because
    // resampling can leave nothing of a very short sound.
    size_t frames = size / (2 * outChannels);
    if (frames == 0) {
        error = "the sound has no samples";
        return false;
    }
    out.data.resize(frames * outChannels);
    std::memcpy(out.data.data(), buf.data(), out.data.size() * sizeof(int16_t));
    out.channels = outChannels;
    out.frames = static_cast<int64_t>(frames);
    return true;
}

bool DecodeWav(std::span<const uint8_t> bytes, AudioSamples& out, std::string& error) {
    // SDL reads the caller's memory without copying it, so bytes must stay alive until the load
    // returns. The 1 passed to SDL_LoadWAV_RW makes it close rw, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = std::string("not a readable WAV file: ") + SDL_GetError();
        return false;
    }
    // Convert copies what it keeps, so SDL's buffer is freed whether or not it succeeded.
    bool ok = Convert(buf, len, spec.format, spec.channels, spec.freq, out, error);
    SDL_FreeWAV(buf);
    return ok;
}

// SDL_mixer decodes only while a device is open; without one it is opened on SDL's dummy driver
// for the moment and closed again.
bool DecodeThroughMixer(std::span<const uint8_t> bytes, AudioSamples& out, std::string& error) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    bool openedHere = false, initedHere = false;
    // Mix_QuerySpec returns how often the device has been opened. When it is open already, the
    // three values describe it and nothing is started or closed here.
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            // The driver is chosen during initialisation, so the hint is needed only around that
            // call. Resetting it at once, before the result is looked at, keeps a later start of
            // the audio subsystem from getting the dummy driver as well.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            int r = SDL_InitSubSystem(SDL_INIT_AUDIO);
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (r < 0) {
                error = std::string("cannot start the decoder: ") + SDL_GetError();
                return false;
            }
            initedHere = true;
        }
        if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) < 0) {
            error = std::string("cannot start the decoder: ") + Mix_GetError();
            if (initedHere) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        openedHere = true;
        // The first query found no device and gave no format, so it is asked again; Convert needs
        // these values below.
        Mix_QuerySpec(&freq, &format, &channels);
    }
    Mix_Init(MIX_INIT_OGG);
    bool ok = false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr) {
        // SDL_mixer has already converted the chunk to the device's format, so that format is
        // passed on, not the one stored in the file.
        ok = Convert(chunk->abuf, chunk->alen, format, channels, freq, out, error);
        Mix_FreeChunk(chunk);
    } else {
        error = std::string("not a readable OGG file: ") + Mix_GetError();
    }
    // Undone in reverse order and only where this call did the opening, so a device that is
    // playing the game's sound stays open.
    if (openedHere) Mix_CloseAudio();
    if (initedHere) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return ok;
}

// The whole file decoded; null with error (naming the file) when it cannot be read or decoded.
std::unique_ptr<AudioClip> DecodeFile(const std::string& path, const std::string& name, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!Files::ReadBytes(path, bytes, kMaxFileBytes, &error)) return nullptr;
    auto clip = AudioClip::Decode(bytes, name, error);
    // Decode sees only bytes and cannot name the file in its error, so the path is put in front
    // here.
    if (!clip) error = path + ": " + error;
    return clip;
}

std::unique_ptr<AudioClip> LoadClip(const ResourceFile& file, std::string& error) {
    const std::string& path = file.filePath;
    // The length test keeps size() - 4 from wrapping below zero. The comparison is case-sensitive,
    // so "Bell.OGG" takes the WAV route.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0)
        return AudioClip::Streamed(file.resourcePath, path);
    return AudioClip::FromWavFile(file.resourcePath, path, error);
}
// The variable exists so that its initialiser registers the loader during static initialisation.
[[maybe_unused]] const bool s_ClipLoader = Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, &LoadClip);
}  // namespace

std::unique_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string& error) {
    if (bytes.size() > kMaxFileBytes) {
        error = "the file is too large";
        return nullptr;
    }
    auto samples = std::make_shared<AudioSamples>();
    samples->name = name;
    bool ok = false;
    // The leading bytes pick the decoder, not the name, so OGG data in a file called .wav still
    // decodes.
    if (StartsWith(bytes, "OggS")) {
        ok = DecodeThroughMixer(bytes, *samples, error);
    } else if (StartsWith(bytes, "RIFF") || StartsWith(bytes, "RIFX")) {
        ok = DecodeWav(bytes, *samples, error);
    } else {
        error = "neither a WAV nor an OGG file";
    }
    if (!ok) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->m_Samples = std::move(samples);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<int16_t> samples,
                                             int channels) {
    auto s = std::make_shared<AudioSamples>();
    s->name = name;
    s->channels = channels == 2 ? 2 : 1;
    // An incomplete last stereo pair is dropped: 5 samples become 4, which is 2 frames. The count
    // must be taken before the vector is moved away.
    if (samples.size() % s->channels) samples.resize(samples.size() - samples.size() % s->channels);
    s->frames = static_cast<int64_t>(samples.size() / s->channels);
    s->data = std::move(samples);
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->m_Samples = std::move(s);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Streamed(const std::string& name, const std::string& file) {
    auto s = std::make_shared<AudioSamples>();
    s->name = name;
    // A non-empty file is what makes IsStreamed true; the mixer also reads it, with 0 frames, as a
    // length not known yet.
    s->file = file;
    s->channels = 2;
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->m_Samples = std::move(s);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromWavFile(const std::string& name, const std::string& file,
                                                  std::string& error) {
    // The RIFF header: "RIFF" or "RIFX", the size, "WAVE". Anything else gets the decoder's reason.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the file size; -1 stands for a file
    // that did not open.
    const auto size = in ? static_cast<std::streamoff>(in.tellg()) : std::streamoff(-1);
    uint8_t header[12] = {};
    bool looksRight = size >= 12 && static_cast<uint64_t>(size) <= kMaxFileBytes && in.seekg(0) &&
                      in.read(reinterpret_cast<char*>(header), sizeof header);
    std::span<const uint8_t> bytes(header);
    looksRight = looksRight && (StartsWith(bytes, "RIFF") || StartsWith(bytes, "RIFX")) &&
                 std::memcmp(header + 8, "WAVE", 4) == 0;
    // The full decode supplies the exact error. It can also succeed, for OGG data under a .wav
    // name, and then the clip comes back already decoded.
    if (!looksRight) return DecodeFile(file, name, error);
    auto s = std::make_shared<AudioSamples>();
    s->name = name;
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->m_Samples = std::move(s);
    // Until the first GetSamples call m_Samples carries only the name, and this path marks the
    // clip as not decoded.
    clip->m_WavFile = file;
    return clip;
}

const std::shared_ptr<const AudioSamples>& AudioClip::GetSamples() const {
    if (m_Decoded) return m_Decoded;
    // With neither a stream file nor a WAV path the clip came from Decode or Create and holds its
    // samples already.
    if (!IsStreamed() && m_WavFile.empty()) return m_Samples;
    std::string error;
    const std::string& file = IsStreamed() ? m_Samples->file : m_WavFile;
    if (std::unique_ptr<AudioClip> whole = DecodeFile(file, m_Samples->name, error)) {
        // The temporary clip goes away after this, but its samples live on through the shared
        // pointer.
        m_Decoded = whole->m_Samples;
    } else {
        Log::Error(error, "Audio");
        // Empty samples are kept as the result, so a broken file is read and logged once, not at
        // every call.
        auto none = std::make_shared<AudioSamples>();
        none->name = m_Samples->name;
        m_Decoded = std::move(none);
    }
    return m_Decoded;
}

}  // namespace engine
