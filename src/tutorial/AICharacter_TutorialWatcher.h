// The tutorial's watching guard: he looks round at random and calls out when he sees the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChat;

// Plugs one passive behaviour into the guard's controller. While the player is in sight he faces
// him, shouting once each time the player comes into view; otherwise he turns to a random one of
// his four directions whenever the spin timer runs out, and the timer restarts at a whole number of
// seconds in [MinSpinTime, MaxSpinTime) (MinSpinTime when they are equal). The turns draw from the
// run's shared generator.
class AICharacter_TutorialWatcher : public engine::Component {
public:
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIChat> chat;
    int MaxSpinTime = 5;
    int MinSpinTime = 2;
    float spinTimer = 0.0f;
    bool canSeePlayer = false;
    bool couldSeePlayer = false;
    engine::Ref<engine::GameObject> playerRef;

    static constexpr const char* kDisguiseKey = "Text.GuardAlert.Disguise";

    // One physics step of dt seconds.
    void DoBehaviour();
    void Step(float dt);
    void ShoutAtPlayer();
    // The next pause between turns.
    int DrawSpinTime() const;

    void Start() override;

    static void DescribeFields(engine::FieldTable<AICharacter_TutorialWatcher>& f);
};
