// Listener volume through the running audio module.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"

namespace engine {

float AudioListener::GetVolume() {
    AudioModule* m = AudioModule::Get();
    return m ? m->GetListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioModule* m = AudioModule::Get()) m->SetListenerVolume(volume);
}

}  // namespace engine
