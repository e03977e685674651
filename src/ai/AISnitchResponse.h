// A guard answering a call for a guard (CallAGuard): the nearest free guard walks to where the
// caller stood and looks round for a moment.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIMovement;
class AIOpinionHandler;
class Character;

// Every free guard (awake, conscious, not bound, not fighting, no other one-off task) asks for his
// path length to the caller; the shortest answer makes him ResponseUnit, and a later shorter answer
// displaces an earlier winner, who stops. The winner takes the primary slot, walks to the caller's
// position as it was when called, looks round for waitTime (with the controller's snitch sight
// range) and is free again. Arrival opens the next call to all guards.
//
// A call from a caller that called less than kSameCallSeconds earlier (answered or not) is the same
// call and is ignored: a camera calls at every physics step while it sees a disguised player at
// high heat. A new caller while responding ends the response and restarts it towards the new
// place; the responder keeps the role without measuring again. A response that ends because its
// caller is gone gives the role up.
class AISnitchResponse : public engine::Component {
public:
    static constexpr float kSameCallSeconds = 1.0f;

    // Shared by all guards; emptied with each level (ResetStatics), at every guard's start and at
    // each arrival and world reset.
    static engine::Ref<engine::GameObject> ResponseUnit;
    // The path length of ResponseUnit; the largest float while nobody is chosen.
    static float distance;
    // Responders who reached the caller's place this level.
    static int responsesMade;
    static void ResetStatics();

    float waitTime = 1.0f;
    float waitTimer = 0.0f;
    bool bImResponding = false;
    bool movingToTarget = false;
    bool readyToStart = false;
    engine::Ref<engine::GameObject> TargetSnitch;
    engine::Vector3 TargetPos;

    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIOpinionHandler> opinion;
    engine::Ref<Character> character;

    // CallAGuard handler.
    void RespondToSnitch(engine::GameObject* snitch);
    // The answer of the path-length query.
    void DistanceToSnitchWas(float dist);
    // The passive step: the chosen guard takes up the response.
    void DoSensingBehaviour();
    // The primary-slot step.
    void DoBehaviour();
    // WorldReset handler.
    void ResetResponders();
    // Combat-finished handler: walks on to the caller's place.
    void ReturnToResponse();
    void StartRetrieval();
    void ResponseEnded();
    void CheckDistanceToSnitch(engine::GameObject* snitch);
    void OnTargetReached();

    // From arrival at the caller's place until the response ends: the controller's snitch range.
    bool IsLookingRound() const { return m_LookingRound; }

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AISnitchResponse>& f);

private:
    struct HeardCall {
        int caller = 0;
        float time = 0.0f;
    };
    void TakeLinks();
    // Awake, conscious, not bound, not fighting and without another one-off task.
    bool IsFree() const;
    // Notes the call; true when the same caller called less than kSameCallSeconds earlier.
    bool RepeatsARecentCall(const engine::GameObject* caller);
    bool IsResponseUnit() const;

    // The last call heard from each caller (by instance id).
    std::vector<HeardCall> m_Heard;
    bool m_LookingRound = false;
    bool m_Subscribed = false;
};
