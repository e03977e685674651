// The device output: SDL_mixer opens the device and pulls the mixer's samples through its music hook.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

// SDL_mixer's own channels and single music stream stay unused: the hook hands the device our
// mix, in which any number of sources and both music streams play and fade at once.
class SdlAudioOutput final : public AudioOutput {
public:
    // Null with error set when the audio subsystem or the device cannot be opened. The device
    // runs at 44100 Hz, 16-bit stereo (SDL converts for the hardware).
    static std::unique_ptr<SdlAudioOutput> Open(AudioMixer& mixer, std::string& error);
    ~SdlAudioOutput() override;

    const char* GetName() const override { return "SDL_mixer"; }
    bool IsDevice() const override { return true; }

private:
    explicit SdlAudioOutput(AudioMixer& mixer) : m_Mixer(mixer) {}
    static void Pull(void* self, unsigned char* stream, int bytes);

    AudioMixer& m_Mixer;
    bool m_InitedAudio = false;
};

}  // namespace engine
