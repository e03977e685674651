// The patrol jeep: its sight, the stinger and its engine sounds.
#include "ai/AICharacter_Jeep.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "items/ItemObject.h"
#include "regime/SolitaryManager.h"
#include "world/LocationManager.h"

// Answers two inputs: passive steps from the behaviour controller, which drive the sight check,
// and trigger contacts, which halt the jeep. Start links the components and hooks DoBehaviour to
// the controller; without one, neither the sight check nor the restart countdown runs.
// OnTriggerEnter2D pauses the movement and sets m_fRestartIn, which DoBehaviour counts down until
// the engine sound returns. The pause and the countdown are separate and agree only because both
// are given DisabledTime.
ENGINE_REGISTER_COMPONENT(AICharacter_Jeep)

namespace {
constexpr const char* kLog = "Jeep";
}  // namespace

engine::Ref<engine::GameObject> AICharacter_Jeep::playerRef;

void AICharacter_Jeep::DescribeFields(engine::FieldTable<AICharacter_Jeep>& f) {
    ENGINE_FIELD(f, DisabledTime);
    ENGINE_FIELD(f, startEngineSound);
    ENGINE_FIELD(f, engineLoopSound);
    ENGINE_FIELD(f, stingerSound);
    ENGINE_FIELD(f, idleSound);
}

void AICharacter_Jeep::Start() {
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    m_Movement = GetComponent<AIMovement>();
    m_Audio = GetComponent<engine::AudioSource>();
    m_Body = GetComponent<engine::Rigidbody2D>();
    m_fRestartIn = 0.0f;
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoPassiveBehaviour.Add(this, &AICharacter_Jeep::DoBehaviour);
    } else {
        engine::Log::Error(
            "jeep \"" + GetGameObject()->GetName() + "\" has no behaviour controller: it sees nothing", kLog);
    }
    // The player may not exist yet at this point; null is accepted because DoBehaviour looks him
    // up again while the reference is empty.
    Player* player = Player::GetInstance();
    playerRef = player ? player->GetGameObject() : nullptr;
    AudioStart();
}

// Both sounds are started in the same call; nothing waits for the first to end. Without a first
// clip the loop starts alone, and without an audio source nothing happens.
void AICharacter_Jeep::PlayThenLoop(engine::AudioClip* once, engine::AudioClip* loop) {
    engine::AudioSource* source = m_Audio.Get();
    if (!source) return;
    source->SetLoop(false);
    if (once) source->PlayOneShot(once, kSoundVolume);
    source->SetClip(loop);
    source->Play();
    source->SetLoop(true);
}

void AICharacter_Jeep::AudioStart() {
    PlayThenLoop(startEngineSound, engineLoopSound);
}

void AICharacter_Jeep::AudioStop() {
    PlayThenLoop(stingerSound, idleSound);
}

void AICharacter_Jeep::DoBehaviour() {
    // A body at rest sleeps and would feel no stinger laid against it while it stands.
    if (engine::Rigidbody2D* body = m_Body.Get(); body && body->IsSleeping()) body->WakeUp();
    // Counted before the early returns below, so the engine sound comes back even when there is no
    // player to look for. From 60 with steps of 0.02 s this takes about 3000 steps; the outer test
    // then keeps AudioStart from running again.
    if (m_fRestartIn > 0.0f) {
        m_fRestartIn -= engine::Time::DeltaTime();
        if (m_fRestartIn <= 0.0f) {
            m_fRestartIn = 0.0f;
            AudioStart();
        }
    }
    if (!playerRef)
        if (Player* player = Player::GetInstance()) playerRef = player->GetGameObject();
    engine::GameObject* playerObj = playerRef.Get();
    const Player* player = playerObj ? playerObj->GetComponent<Player>() : nullptr;
    const LocationManager* locations = LocationManager::GetInstance();
    AIBehaviourController* ai = behaviourController.Get();
    if (!player || !locations || !ai) return;
    if (player->location == Player::eLocation::PlayerCell ||
        locations->GetPlayersLocation() != LocationTypeEnum::Outdoors)
        return;
    if (!ai->CanISeeThisObject(playerObj)) return;
    // Reached on each step that passes the tests above, since nothing here remembers an earlier
    // sighting.
    if (SolitaryManager* solitary = SolitaryManager::GetInstance())
        solitary->SendToSolitary(SolitaryManager::SolitaryCause::SpottedByJeep);
}

void AICharacter_Jeep::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->IsTrigger()) return;
    engine::GameObject* obj = other->GetGameObject();
    // Both the tag and the exact name must match, so other game items leave the jeep driving.
    if (!obj->CompareTag("GameItem") || obj->GetName() != kStingerName) return;
    // With DisabledTime 60, a second stinger after 20 s finds 40 s left on the countdown and sets
    // it back to 60, so the movement is given the full pause again as well.
    if (AIMovement* move = m_Movement.Get()) move->PauseMovement(DisabledTime);
    AudioStop();
    // The last stinger decides when the engine starts again.
    m_fRestartIn = DisabledTime;
    // A stinger in no container (placed by hand) is used up all the same.
    ItemObject* item = obj->GetComponent<ItemObject>();
    if (item && item->GetParentContainer()) {
        item->RemoveSelfFromContainer(true);
    } else {
        engine::Destroy(obj);
    }
}
