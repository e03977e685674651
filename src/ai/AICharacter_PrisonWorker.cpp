// The prison worker kind: in at roll call, out at lights out.
#include "ai/AICharacter_PrisonWorker.h"

#include "ai/AIVisit_Wanderer.h"
#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/AIWorldEventMan.h"
#include "framework/Localization.h"

// Ties the worker's comings and goings to two world events, roll call and lights out. Start
// subscribes the wanderer and this component to roll call; OnVisit then arms the way out through
// SubscribeLeave, and OnLeave takes the lights-out subscriptions down again. The two flags record
// which subscriptions this component itself holds.
ENGINE_REGISTER_COMPONENT(AICharacter_PrisonWorker)

void AICharacter_PrisonWorker::DescribeFields(engine::FieldTable<AICharacter_PrisonWorker>& f) {
    ENGINE_FIELD(f, prisonWorkerName);
}

void AICharacter_PrisonWorker::Awake() {
    character = GetComponent<Character>();
    Character* c = character.Get();
    if (!c) return;
    c->role = Character::eRole::Visitor;
    // A key of zero or one character is passed over, and the character keeps the name it has.
    if (prisonWorkerName.size() > 1) c->characterName = Localization::Get(prisonWorkerName);
}

void AICharacter_PrisonWorker::Start() {
    if (!wander) wander = GetComponent<AIVisit_Wanderer>();
    if (AIVisit_Wanderer* w = wander.Get())
        AIWorldEventMan::RollCall.Subscribe(w, &AIVisit_Wanderer::OnVisit);
    AIWorldEventMan::RollCall.Subscribe(this, &AICharacter_PrisonWorker::OnVisit);
    m_Subscribed = true;
}

void AICharacter_PrisonWorker::OnDestroy() {
    // If the worker is destroyed before Start, the flags are still false and nothing is
    // unsubscribed.
    if (m_Subscribed) AIWorldEventMan::RollCall.Unsubscribe(this, &AICharacter_PrisonWorker::OnVisit);
    if (m_LeaveSubscribed) AIWorldEventMan::LightsOut.Unsubscribe(this, &AICharacter_PrisonWorker::OnLeave);
}

void AICharacter_PrisonWorker::OnVisit() {
    SubscribeLeave();
}

void AICharacter_PrisonWorker::SubscribeLeave() {
    // Called in at every roll call: the way out is subscribed once per visit.
    if (m_LeaveSubscribed) return;
    if (AIVisit_Wanderer* w = wander.Get())
        AIWorldEventMan::LightsOut.Subscribe(w, &AIVisit_Wanderer::LeavePrison);
    AIWorldEventMan::LightsOut.Subscribe(this, &AICharacter_PrisonWorker::OnLeave);
    m_LeaveSubscribed = true;
}

void AICharacter_PrisonWorker::OnLeave() {
    if (AIVisit_Wanderer* w = wander.Get())
        AIWorldEventMan::LightsOut.Unsubscribe(w, &AIVisit_Wanderer::LeavePrison);
    AIWorldEventMan::LightsOut.Unsubscribe(this, &AICharacter_PrisonWorker::OnLeave);
    // Lets the next roll call arm the way out again; left true, SubscribeLeave would return early
    // and lights out would no longer reach the wanderer.
    m_LeaveSubscribed = false;
}
