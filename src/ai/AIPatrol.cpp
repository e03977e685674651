// Walking a patrol route.
#include "ai/AIPatrol.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "ai/RoutinePatrols.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"

// Walks a character round a patrol route, driven by the default behaviour event. A raised
// m_bNeedsNewPatrol makes DoBehaviour pick a route and a random first point; after that, each
// arrival chooses the next point and a waiting time, and DoBehaviour counts the wait down and
// sends the walk request. A cancelled path, a world reset or the first roll call raises the flag
// again. Chat lines run on a separate timer.
ENGINE_REGISTER_COMPONENT(AIPatrol)

void AIPatrol::DescribeFields(engine::FieldTable<AIPatrol>& f) {
    ENGINE_FIELD(f, aiMovement);
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, chat);
    ENGINE_FIELD(f, PatrolGroup);
    ENGINE_FIELD(f, MaxWaitTime);
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
    ENGINE_FIELD(f, TextKey);
}

void AIPatrol::Start() {
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!chat) chat = GetComponent<AIChat>();
    m_Character = GetComponent<Character>();
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoDefaultBehaviour.Add(this, &AIPatrol::DoBehaviour);
        ai->PrimaryBehaviourfinished.Add(this, &AIPatrol::ReturnToPatrol);
    }
    AIWorldEventMan::WorldReset.Subscribe(this, &AIPatrol::ReturnToPatrol);
    AIWorldEventMan::RollCall.Subscribe(this, &AIPatrol::FirstRollCall);
    m_bNeedsNewPatrol = true;
    m_fTimeToWaitInSecs = 0.0f;
    chatTimer = static_cast<float>(engine::Random::Range(MinChatTime, MaxChatTime));
    if (engine::GameObject* managers = engine::GameObject::Find("AIManagers"))
        patrolMan = managers->GetComponent<RoutinePatrols>();
}

void AIPatrol::DoBehaviour() {
    if (!LoadingManager::IsLoadingFinished()) return;
    if (m_bNeedsNewPatrol) {
        TakeNewPatrol();
    } else if (m_fTimeToWaitInSecs >= 0.0f) {
        // Below zero means no wait is running: the countdown crosses zero, starts the walk and
        // then rests until OnTargetReached sets a new wait. A wait of 0 ends at the next call with
        // time passed.
        m_fTimeToWaitInSecs -= engine::Time::DeltaTime();
        if (m_fTimeToWaitInSecs < 0.0f) WalkToCurrentPoint();
    }
    Chatter();
}

void AIPatrol::TakeNewPatrol() {
    currentPatrol = RoutinePatrols::GetRandomPatrol(PatrolGroup);
    // Points added since the registry last sorted would otherwise be walked out of order.
    currentPatrol.SortPatrols();
    const int points = static_cast<int>(currentPatrol.GetPatrol().size());
    // No route, or a route without points: stand and ask again next frame.
    if (points == 0) return;
    currentTargetPoint = engine::Random::Range(0, points);
    WalkToCurrentPoint();
    m_bNeedsNewPatrol = false;
    // CancelCurrentPath clears this callback after running it, so it has to be set again with each
    // new patrol, which the cancel itself brings about.
    if (AIMovement* move = aiMovement.Get()) move->SetOnPathCancelled({this, &AIPatrol::OnPathCancelled});
}

void AIPatrol::WalkToCurrentPoint() {
    const auto& points = currentPatrol.GetPatrol();
    AIMovement* move = aiMovement.Get();
    // The range check also covers an empty route, where no index is valid.
    if (!move || currentTargetPoint < 0 || currentTargetPoint >= static_cast<int>(points.size())) return;
    const engine::Vector2 to = points[static_cast<size_t>(currentTargetPoint)].position;
    // Only x and y come from the route point; z is the walker's own, so the goal lies at its
    // present depth.
    move->TravelToPosition({to.x, to.y, GetTransform()->GetPosition().z}, {this, &AIPatrol::OnTargetReached},
                           0.0f);
}

void AIPatrol::Chatter() {
    chatTimer -= engine::Time::DeltaTime();
    if (chatTimer >= 0.0f) return;
    if (!TextKey.empty()) {
        if (AIChat* c = chat.Get()) {
            const Character* self = m_Character.Get();
            c->NewMessage().SaySomethingWithSpecificCheck(
                TextKey, self && self->characterID ? *self->characterID : std::string());
        }
    }
    // Drawn again even when nothing was said, otherwise the timer would stay below zero and every
    // call would try to speak.
    chatTimer = static_cast<float>(engine::Random::Range(MinChatTime, MaxChatTime));
}

void AIPatrol::OnTargetReached() {
    const int points = static_cast<int>(currentPatrol.GetPatrol().size());
    // Wraps round at the end: on a route of 4 points, 3 is followed by 0. The test for an empty
    // route avoids a division by zero.
    currentTargetPoint = points > 0 ? (currentTargetPoint + 1) % points : 0;
    m_fTimeToWaitInSecs = static_cast<float>(engine::Random::Range(0, MaxWaitTime));
}

void AIPatrol::OnPathCancelled() {
    // Just raises the flag, so no new request goes out from inside the cancel; the next route
    // waits until the default behaviour runs again.
    m_bNeedsNewPatrol = true;
}

void AIPatrol::ReturnToPatrol() {
    m_bNeedsNewPatrol = true;
}

void AIPatrol::FirstRollCall() {
    // Later roll calls leave the patrol alone, as the handler removes itself at the first one.
    AIWorldEventMan::RollCall.Unsubscribe(this, &AIPatrol::FirstRollCall);
    m_bNeedsNewPatrol = true;
}
