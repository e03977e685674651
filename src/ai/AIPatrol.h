// The default behaviour of patrolling characters: walking a route of the level's patrol points.
#pragma once

#include <string>

#include "ai/Patrol.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "regime/RoutineManager.h"

class AIBehaviourController;
class AIChat;
class AIMovement;
class Character;
class RoutinePatrols;

// Runs in the controller's default slot once the level has loaded. When it needs a route it takes
// a random one of its group (the active period's own routes, else the any-time ones) and walks to
// a random point of it; from there it walks the points in order, cyclically, waiting a whole
// number of seconds in [0, MaxWaitTime) at each. A group with no route, or a route without points,
// leaves the character standing (still chatting) until a route can be had.
//
// The route changes only when a new one is asked for: after a primary task, a world reset, a walk
// that another behaviour cancelled, and once at the level's first roll call.
//
// Every [MinChatTime, MaxChatTime) whole seconds it says TextKey (nothing when empty); both 0
// speak every frame.
class AIPatrol : public engine::Component {
public:
    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIChat> chat;
    RoutineManager::AgentTypes PatrolGroup = RoutineManager::AgentTypes::Guard;
    int MaxWaitTime = 0;
    int MinChatTime = 0;
    int MaxChatTime = 0;
    std::string TextKey;

    Patrol currentPatrol;
    int currentTargetPoint = 0;
    bool m_bNeedsNewPatrol = true;
    float m_fTimeToWaitInSecs = 0.0f;
    float chatTimer = 0.0f;
    engine::Ref<RoutinePatrols> patrolMan;

    void DoBehaviour();
    void OnTargetReached();
    void OnPathCancelled();
    void ReturnToPatrol();
    void FirstRollCall();

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIPatrol>& f);

private:
    void TakeNewPatrol();
    void WalkToCurrentPoint();
    void Chatter();

    engine::Ref<Character> m_Character;
};
