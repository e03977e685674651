/*
 * Turns an officer at random intervals until he sees the player, then keeps him facing the player
 * and has him call out. Start finds the player and adds DoBehaviour to the controller's passive
 * behaviour, which passes the fixed time step to Step. couldSeePlayer carries the last step's
 * result, so the shout comes once per sighting and again after the player has been out of sight.
 */
#include "tutorial/AICharacter_TutorialWatcher.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tutorial/OfficerName.h"

ENGINE_REGISTER_COMPONENT(AICharacter_TutorialWatcher)

void AICharacter_TutorialWatcher::DescribeFields(engine::FieldTable<AICharacter_TutorialWatcher>& f) {
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, chat);
    ENGINE_FIELD(f, MaxSpinTime);
    ENGINE_FIELD(f, MinSpinTime);
    ENGINE_FIELD(f, spinTimer);
}

void AICharacter_TutorialWatcher::Start() {
    canSeePlayer = false;
    couldSeePlayer = false;
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!chat) chat = GetComponent<AIChat>();
    playerRef = engine::GameObject::Find("Player");
    if (Character* self = GetComponent<Character>()) NameAsOfficer(*self);
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoPassiveBehaviour.Add(this, &AICharacter_TutorialWatcher::DoBehaviour);
    } else {
        engine::Log::Error(
            "\"" + GetGameObject()->GetName() + "\" has no behaviour controller: he watches nothing",
            "AICharacter_TutorialWatcher");
    }
}

void AICharacter_TutorialWatcher::DoBehaviour() {
    Step(engine::Time::FixedDeltaTime());
}

void AICharacter_TutorialWatcher::Step(float dt) {
    AIBehaviourController* ai = behaviourController.Get();
    Character* self = GetComponent<Character>();
    if (!ai || !self) return;
    const engine::GameObject* player = playerRef.Get();
    if (player && ai->CanISeeThisObject(player)) {
        canSeePlayer = true;
        // Tested before couldSeePlayer is set below; the other order would silence every shout.
        if (!couldSeePlayer) ShoutAtPlayer();
        const engine::Vector3 d = player->GetTransform()->GetPosition() - GetTransform()->GetPosition();
        // Only x and y count: a player 3 right and 4 up gives the direction (0.6, 0.8).
        self->FaceDirection(engine::Vector2{d.x, d.y}.Normalized());
        couldSeePlayer = true;
        return;
    }
    canSeePlayer = false;
    couldSeePlayer = false;
    // Runs only while the player is out of sight, so a sighting freezes the time left until the
    // next turn.
    spinTimer -= dt;
    if (spinTimer >= 0.0f) return;
    self->FaceDirection(static_cast<Character::eDirection>(engine::Random::Range(0, 4)));
    // The overshoot is not carried over; each wait starts afresh with a whole number of seconds.
    spinTimer = static_cast<float>(DrawSpinTime());
}

int AICharacter_TutorialWatcher::DrawSpinTime() const {
    return engine::Random::Range(MinSpinTime, MaxSpinTime);
}

void AICharacter_TutorialWatcher::ShoutAtPlayer() {
    AIChat* speech = chat.Get();
    const engine::GameObject* player = playerRef.Get();
    // Without a chat there is no shout, but Step still turns him and marks the player as seen.
    if (!speech || !player) return;
    const Character* self = GetComponent<Character>();
    speech->NewMessage()
        .SetTargetChar(player->GetComponent<Character>())
        .SetForceSpeech(true)
        .SaySomethingWithSpecificCheck(kDisguiseKey,
                                       self && self->characterID ? *self->characterID : std::string());
}
