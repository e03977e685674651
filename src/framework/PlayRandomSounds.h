// Ambient sounds at random intervals for as long as the object exists.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Routine.h"

// A turn comes after a random wait in [minWait, maxWait] scaled seconds (so none while the game
// is paused): when the object's audio source is still playing the turn passes, otherwise a clip
// chosen uniformly from AudioList plays on it. Either way the next turn is scheduled.
class PlayRandomSounds : public engine::Component {
public:
    float minWait = 1.0f;
    float maxWait = 5.0f;
    std::vector<engine::AudioClip*> AudioList;

    void Start() override;

    static void DescribeFields(engine::FieldTable<PlayRandomSounds>& f) {
        ENGINE_FIELD(f, minWait);
        ENGINE_FIELD(f, maxWait);
        ENGINE_FIELD(f, AudioList);
    }

private:
    engine::Routine Turns();
    void Turn();
};
