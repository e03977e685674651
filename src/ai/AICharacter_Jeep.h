// The patrol jeep: drives its route outside the walls and sends a player it sees out there to
// solitary; a stinger in its way stops it for a while.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIMovement;
namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

// Driving along its route belongs to its movement and patrol. Each physics step, moving or not,
// a player it sees outdoors and outside his own cell is sent to solitary. A stinger it drives
// over (a trigger item named "Stinger") is used up and stops it DisabledTime; a second one while
// it stands starts the wait again, so the engine starts once, DisabledTime after the last.
class AICharacter_Jeep : public engine::Component {
public:
    static constexpr const char* kStingerName = "Stinger";
    static constexpr float kSoundVolume = 0.75f;

    float DisabledTime = 60.0f;
    engine::AudioClip* startEngineSound = nullptr;
    engine::AudioClip* engineLoopSound = nullptr;
    engine::AudioClip* stingerSound = nullptr;
    engine::AudioClip* idleSound = nullptr;
    engine::Ref<AIBehaviourController> behaviourController;

    // The player's object, for every jeep.
    static engine::Ref<engine::GameObject> playerRef;

    // The passive step.
    void DoBehaviour();
    // The engine starts, then runs in a loop.
    void AudioStart();
    // The tyres burst, then the engine ticks over in a loop.
    void AudioStop();
    // Seconds until the engine starts again; 0 while it drives.
    float RestartIn() const { return m_fRestartIn; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<AICharacter_Jeep>& f);

private:
    // The first clip once at kSoundVolume, then the second in a loop.
    void PlayThenLoop(engine::AudioClip* once, engine::AudioClip* loop);

    engine::Ref<AIMovement> m_Movement;
    engine::Ref<engine::AudioSource> m_Audio;
    engine::Ref<engine::Rigidbody2D> m_Body;
    float m_fRestartIn = 0.0f;
};
