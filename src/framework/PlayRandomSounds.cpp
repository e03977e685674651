// Random ambient sound turns.
#include "framework/PlayRandomSounds.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"

// Runs one endless coroutine from Start that waits a random time and then calls Turn, which starts
// a random clip when the source is free.
ENGINE_REGISTER_COMPONENT(PlayRandomSounds)

void PlayRandomSounds::Start() {
    StartCoroutine(Turns());
}

engine::Routine PlayRandomSounds::Turns() {
    while (true) {
        co_await engine::WaitForSeconds{engine::Random::Range(minWait, maxWait)};
        Turn();
    }
}

void PlayRandomSounds::Turn() {
    auto* source = GetComponent<engine::AudioSource>();
    // Passing the turn lets a clip that is longer than the wait finish uncut.
    if (!source || source->IsPlaying() || AudioList.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(AudioList.size()));
    source->SetClip(AudioList[static_cast<size_t>(pick)]);
    source->Play();
}
