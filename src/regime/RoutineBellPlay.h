// Rings the map's routine bell at every change of routine period.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

// Beside an audio source. The bell is the current map's mapBell, taken at start; it also rings
// when a lockdown begins or ends and at a transfer to solitary (every RoutineEnded).
class RoutineBellPlay : public engine::Component {
public:
    engine::AudioClip* theBell = nullptr;

    void Start() override;
    // Handler of RoutineEnded: one ring on the object's audio source when both exist.
    void RingBell();
};
