// Answering calls for a guard: the election of the nearest guard, the walk and the look round.
#include "ai/AISnitchResponse.h"

#include <algorithm>
#include <limits>

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"

// Picks one guard to answer a caller and walks him to the spot. CallAGuard reaches each guard's
// RespondToSnitch; those who are free ask AIMovement for a path length, and DistanceToSnitchWas
// compares the replies through the shared pair ResponseUnit and distance, which must be set and
// emptied together. The election only names a winner: his passive step puts DoBehaviour into the
// controller's primary slot, where readyToStart and movingToTarget steer him from setting off to
// the countdown. ResponseEnded frees the slot but leaves the shared pair to its callers.
ENGINE_REGISTER_COMPONENT(AISnitchResponse)

engine::Ref<engine::GameObject> AISnitchResponse::ResponseUnit;
float AISnitchResponse::distance = std::numeric_limits<float>::max();
int AISnitchResponse::responsesMade = 0;

namespace {
constexpr float kPauseAfterResponse = 1.0f;
}  // namespace

void AISnitchResponse::ResetStatics() {
    ResponseUnit = nullptr;
    distance = std::numeric_limits<float>::max();
    responsesMade = 0;
}

void AISnitchResponse::DescribeFields(engine::FieldTable<AISnitchResponse>& f) {
    ENGINE_FIELD(f, waitTime);
}

void AISnitchResponse::TakeLinks() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!opinion) opinion = GetComponent<AIOpinionHandler>();
    if (!character) character = GetComponent<Character>();
}

void AISnitchResponse::Start() {
    TakeLinks();
    ResponseUnit = nullptr;
    distance = std::numeric_limits<float>::max();
    bImResponding = false;
    TargetSnitch = nullptr;
    AIWorldEventMan::CallAGuard.Subscribe(this, &AISnitchResponse::RespondToSnitch);
    AIWorldEventMan::WorldReset.Subscribe(this, &AISnitchResponse::ResetResponders);
    m_Subscribed = true;
    if (AIBehaviourController* ai = behaviourController.Get())
        ai->DoPassiveBehaviour.Add(this, &AISnitchResponse::DoSensingBehaviour);
}

void AISnitchResponse::OnDestroy() {
    if (m_Subscribed) {
        AIWorldEventMan::CallAGuard.Unsubscribe(this, &AISnitchResponse::RespondToSnitch);
        AIWorldEventMan::WorldReset.Unsubscribe(this, &AISnitchResponse::ResetResponders);
    }
    // A role held by a guard who is gone would make every later call need a shorter path.
    if (ResponseUnit.Raw() == GetGameObject()) {
        ResponseUnit = nullptr;
        distance = std::numeric_limits<float>::max();
    }
}

// ---------------------------------------------------------------- the election

bool AISnitchResponse::IsResponseUnit() const {
    return ResponseUnit && ResponseUnit.Get() == GetGameObject();
}

bool AISnitchResponse::IsFree() const {
    if (const Character* c = character.Get()) {
        if (c->isKnockedOut || c->isBound || c->isAsleep) return false;
        if (const Combat* fists = c->combat.Get(); fists && fists->HasCombatants()) return false;
    }
    const AIBehaviourController* ai = behaviourController.Get();
    // A guard still busy with his own response is not free either, as it fills the same slot. A
    // missing Character merely skips the tests above.
    return ai && !AIBehaviourController::IsSet(ai->DoPrimaryBehaviour);
}

bool AISnitchResponse::RepeatsARecentCall(const engine::GameObject* caller) {
    const int id = caller->GetInstanceID();
    const float now = engine::Time::ScaledTime();
    auto heard =
        std::find_if(m_Heard.begin(), m_Heard.end(), [id](const HeardCall& h) { return h.caller == id; });
    if (heard == m_Heard.end()) {
        m_Heard.push_back({id, now});
        return false;
    }
    const bool repeat = now - heard->time < kSameCallSeconds;
    // The time moves on even for a repeat, so the window slides: after calls at 10.0 and 10.6, one
    // at 11.2 is still a repeat (0.6 s since the last), although 1.2 s have passed since the
    // first. Only a silence of a full second makes the caller count again.
    heard->time = now;
    return repeat;
}

void AISnitchResponse::RespondToSnitch(engine::GameObject* snitch) {
    if (!snitch || RepeatsARecentCall(snitch)) return;
    if (bImResponding) {
        if (TargetSnitch.Get() == snitch) return;
        // Ending his response first takes his own DoBehaviour out of the primary slot; otherwise
        // IsFree below would find him busy and the new caller would be dropped. The role stays
        // his, so a later passive step sets him off again.
        ResponseEnded();
    }
    if (!IsFree()) return;
    if (!IsResponseUnit()) CheckDistanceToSnitch(snitch);
    TargetSnitch = snitch;
    TargetPos = snitch->GetTransform()->GetPosition();
}

void AISnitchResponse::CheckDistanceToSnitch(engine::GameObject* snitch) {
    if (AIMovement* move = aiMovement.Get())
        move->GetDistanceToPosition(snitch->GetTransform()->GetPosition(),
                                    {this, &AISnitchResponse::DistanceToSnitchWas});
}

void AISnitchResponse::DistanceToSnitchWas(float dist) {
    // A tie keeps the earlier winner, and the first answer is measured against the largest float.
    // Answers of 12, 9 and 9 give the role to the first guard, then to the second, and leave it
    // there.
    if (!(dist < distance)) return;
    // A previous winner who has not set off needs no stopping: once ResponseUnit changes, his
    // passive step finds he is no longer chosen.
    if (engine::GameObject* previous = ResponseUnit.Get(); previous && previous != GetGameObject()) {
        if (AISnitchResponse* other = previous->GetComponent<AISnitchResponse>();
            other && other->bImResponding)
            other->ResponseEnded();
    }
    distance = dist;
    ResponseUnit = GetGameObject();
}

// ---------------------------------------------------------------- the response

void AISnitchResponse::DoSensingBehaviour() {
    if (bImResponding || !IsResponseUnit()) return;
    AIBehaviourController* ai = behaviourController.Get();
    // A task never replaces another: the chosen guard sets off once his other task is done.
    if (!ai || AIBehaviourController::IsSet(ai->DoPrimaryBehaviour)) return;
    bImResponding = true;
    readyToStart = true;
    movingToTarget = true;
    m_LookingRound = false;
    AIBehaviourController::Assign(ai->DoPrimaryBehaviour, this, &AISnitchResponse::DoBehaviour);
    ai->CombatBehaviourfinished.Remove(this, &AISnitchResponse::ReturnToResponse);
    ai->CombatBehaviourfinished.Add(this, &AISnitchResponse::ReturnToResponse);
}

void AISnitchResponse::DoBehaviour() {
    if (readyToStart) {
        // Walking, or ended at once when the caller is gone.
        StartRetrieval();
        return;
    }
    if (movingToTarget) return;
    waitTimer -= engine::Time::DeltaTime();
    if (waitTimer <= 0.0f) ResponseEnded();
}

void AISnitchResponse::StartRetrieval() {
    readyToStart = false;
    m_LookingRound = false;
    if (!TargetSnitch) {
        // Kept, the role would restart this response at every step and end it again at once.
        if (IsResponseUnit()) {
            ResponseUnit = nullptr;
            distance = std::numeric_limits<float>::max();
        }
        ResponseEnded();
        return;
    }
    if (AIMovement* move = aiMovement.Get())
        move->TravelToPosition(TargetPos, {this, &AISnitchResponse::OnTargetReached}, 0.0f);
    movingToTarget = true;
}

void AISnitchResponse::OnTargetReached() {
    // The movement keeps its arrival callback; a later stop of another walk is no arrival.
    if (!movingToTarget) return;
    movingToTarget = false;
    // A world reset clears bImResponding but not movingToTarget, so a walk that finishes after it
    // still leads to the look round without being counted.
    if (bImResponding) ++responsesMade;
    bImResponding = false;
    m_LookingRound = true;
    waitTimer = waitTime;
    // The role goes back at arrival while DoBehaviour keeps the primary slot for the look round,
    // so others can be elected for the next call but this guard is not free until the countdown
    // ends.
    ResponseUnit = nullptr;
    distance = std::numeric_limits<float>::max();
}

void AISnitchResponse::ResponseEnded() {
    AIBehaviourController* ai = behaviourController.Get();
    if (ai) {
        ai->DoPrimaryBehaviour.Remove(this, &AISnitchResponse::DoBehaviour);
        ai->CombatBehaviourfinished.Remove(this, &AISnitchResponse::ReturnToResponse);
    }
    TargetSnitch = nullptr;
    if (ai) ai->TriggerPrimaryBehaviourfinished();
    bImResponding = false;
    // Cleared before the pause below: should halting run the stored arrival callback,
    // OnTargetReached ignores it.
    movingToTarget = false;
    m_LookingRound = false;
    if (AIMovement* move = aiMovement.Get()) move->PauseMovement(kPauseAfterResponse);
}

void AISnitchResponse::ReturnToResponse() {
    // The next DoBehaviour runs StartRetrieval again, which orders a new walk to the same
    // TargetPos if the caller still exists. A fight during the look round sends him back too, and
    // as bImResponding is false by then, the second arrival is not counted.
    movingToTarget = false;
    readyToStart = true;
}

void AISnitchResponse::ResetResponders() {
    ResponseUnit = nullptr;
    distance = std::numeric_limits<float>::max();
    bImResponding = false;
    TargetSnitch = nullptr;
    readyToStart = false;
    m_LookingRound = false;
}
