// SDL_mixer device with the mixer on its music hook.
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/os/QuietStderr.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioMixer& mixer, std::string& error) {
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(mixer));
    // The drivers SDL tries print their own lines (ALSA eight of them) when there is no device;
    // the caller logs the one that matters.
    os::QuietStderr quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            error = SDL_GetError();
            return nullptr;
        }
        out->m_InitedAudio = true;
    }
    // No format changes allowed: clips are decoded to exactly this format.
    if (Mix_OpenAudioDevice(AudioMixer::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) < 0) {
        error = Mix_GetError();
        if (out->m_InitedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        out->m_InitedAudio = false;
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_HookMusic(&SdlAudioOutput::Pull, out.get());
    mixer.SetPulled(true);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HookMusic(nullptr, nullptr);
    m_Mixer.SetPulled(false);
    Mix_CloseAudio();
    if (m_InitedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Pull(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    out->m_Mixer.Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

}  // namespace engine
