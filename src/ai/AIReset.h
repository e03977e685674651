// Puts an NPC back where it started when the world is reset.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class Character;

// On every guard and inmate. The spawn point is the position at start. A reset (WorldReset:
// the player slept through the night, woke in the infirmary or was sent to solitary) leaves an
// asleep NPC in bed; any other stops its walk (the pending arrival handler runs once more),
// drops its one-off task without the task's end step (telling its owner first through
// PrimaryTaskDropped), together with the handlers that task left in the combat-finished list, breaks off its
// interaction, stands at the spawn point and puts its appropriate outfit back on.
class AIReset : public engine::Component {
public:
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;
    engine::Vector3 spawnPoint{};

    void reset();

    void Start() override;
};
