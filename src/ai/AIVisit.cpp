// The visit task: chair, talk and the way home.
#include "ai/AIVisit.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AIWorldEventMan.h"
#include "platform/StatSystem.h"
#include "regime/DiningRoomManager.h"
#include "regime/ObjectInteraction.h"

// Runs a visitor through a visit as a chain of states, one step per DoBehaviour call from the
// controller's primary slot. The walking states wait on movingToTarget, which the TargetReached
// callback clears; the talk waits on waitTimer. Two events with close names do different work:
// VisitEnd only switches the state to StartLeaving, while VisitEnded runs EndVisit, which puts the
// visitor at spawnPos and releases the slot and the handlers. A step that cannot go on raises an
// event instead of tidying up itself.
ENGINE_REGISTER_COMPONENT(AIVisit)

namespace {
constexpr const char* kLog = "Visits";

// The talk: each line's key and whether the look's own wording is asked for.
struct TalkLine {
    const char* key;
    bool specific;
};
// talkStep is the index, so the order here is the order of speech. Keep kTalkLines equal to the
// number of rows: with fewer rows the rest would have a null key.
constexpr TalkLine kTalk[AIVisit::kTalkLines] = {
    {"Text.Visitor.Greet", true},   {"Text.Visitor.Banter", false},     {"Text.Visitors.Thing", false},
    {"Text.Visitor.Banter", false}, {"Text.Visitors.Something", false}, {"Text.Visitor.Banter", true},
    {"Text.Visitor.Leave", true},
};
}  // namespace

void AIVisit::DescribeFields(engine::FieldTable<AIVisit>& f) {
    ENGINE_FIELD(f, SpeechGap);
    ENGINE_FIELD(f, TimeThatVisitorSpeechSticksAround);
}

void AIVisit::TakeLinks() {
    if (!character) character = GetComponent<Character>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!movement) movement = GetComponent<AIMovement>();
    if (!chat) chat = GetComponent<AIChat>();
}

void AIVisit::Start() {
    TakeLinks();
    movingToTarget = false;
    // Taken once, as the place to walk back to and to be put at by EndVisit, so the visitor must
    // already stand at home when this runs.
    spawnPos = GetTransform()->GetPosition();
    AIWorldEventMan::Visitation.Subscribe(this, &AIVisit::OnVisit);
    AIWorldEventMan::VisitEnded.Subscribe(this, &AIVisit::EndVisit);
    m_Subscribed = true;
    if (engine::GameObject* managers = engine::GameObject::Find("Managers"))
        AllChairs = managers->GetComponent<DiningRoomManager>();
    if (!AllChairs)
        engine::Log::Warning(GetGameObject()->GetName() + ": no chair register; visits end at once", kLog);
}

void AIVisit::OnDestroy() {
    if (m_Subscribed) {
        AIWorldEventMan::Visitation.Unsubscribe(this, &AIVisit::OnVisit);
        AIWorldEventMan::VisitEnded.Unsubscribe(this, &AIVisit::EndVisit);
    }
    if (m_LeaveSubscribed) AIWorldEventMan::VisitEnd.Unsubscribe(this, &AIVisit::ReturnToLeave);
}

void AIVisit::OnVisit(int32_t chair) {
    AIBehaviourController* ai = behaviourController.Get();
    if (!ai || AIBehaviourController::IsSet(ai->DoPrimaryBehaviour)) return;
    visitState = VisitStates::StartVisiting;
    AIBehaviourController::Assign(ai->DoPrimaryBehaviour, this, &AIVisit::DoBehaviour);
    if (!m_LeaveSubscribed) {
        AIWorldEventMan::VisitEnd.Subscribe(this, &AIVisit::ReturnToLeave);
        m_LeaveSubscribed = true;
    }
    ai->CombatBehaviourfinished.Add(this, &AIVisit::ReturnToLeave);
    const DiningRoomManager* chairs = AllChairs.Get();
    // An empty chairObj is not handled here: the first DoBehaviour step finds it in StartVisit and
    // ends the visit.
    chairObj = chairs ? chairs->GetPartnerChair(chair) : nullptr;
}

void AIVisit::DoBehaviour() {
    switch (visitState) {
        case VisitStates::StartVisiting:
            StartVisit();
            break;
        case VisitStates::SitDown:
            if (!movingToTarget) SitOnChair();
            break;
        case VisitStates::StartTalking:
            StartTalk();
            break;
        case VisitStates::Talk:
            ChatToPlayer();
            break;
        case VisitStates::StartLeaving:
            StartLeave();
            break;
        case VisitStates::Leave:
            // The event comes back to this visitor's EndVisit, which empties the slot, so this
            // step does not raise it again.
            if (!movingToTarget) AIWorldEventMan::TriggerVisitEnded();
            break;
    }
}

void AIVisit::StartVisit() {
    const engine::GameObject* chair = chairObj.Get();
    AIMovement* walk = movement.Get();
    if (!chair || !walk) {
        if (!chair)
            engine::Log::Warning(GetGameObject()->GetName() + ": no chair for the visit; it ends", kLog);
        AIWorldEventMan::TriggerVisitEnded();
        return;
    }
    walk->TravelToPosition(chair->GetTransform()->GetPosition(), {this, &AIVisit::TargetReached}, 0.0f);
    movingToTarget = true;
    visitState = VisitStates::SitDown;
}

void AIVisit::SitOnChair() {
    engine::GameObject* chair = chairObj.Get();
    const ObjectInteraction* seat = chair ? chair->GetComponent<ObjectInteraction>() : nullptr;
    // A chair without an ObjectInteraction cannot show that it is taken and counts as free.
    if (!chair || (seat && !seat->interactors.empty())) {
        AIWorldEventMan::TriggerVisitLeave();
        return;
    }
    if (Character* c = character.Get()) {
        c->autoClearInteractionHandler = true;
        c->SetObjectInteractionHandler(chair, "SittingState", nullptr, nullptr);
        c->Interact(false);
    }
    visitState = VisitStates::StartTalking;
}

void AIVisit::StartTalk() {
    visitState = VisitStates::Talk;
    talkStep = 0;
    waitTimer = TimeThatVisitorSpeechSticksAround;
    // StartTalking lasts a single step, as the state has already moved on, so a visit is counted
    // once.
    if (StatSystem* stats = StatSystem::TheInstance()) stats->IncStat(StatSystem::Visits, 1.0f);
}

void AIVisit::ChatToPlayer() {
    waitTimer -= engine::Time::DeltaTime();
    if (waitTimer >= 0.0f) return;
    if (talkStep < kTalkLines) {
        Say(kTalk[talkStep].key, kTalk[talkStep].specific);
    } else {
        // With the defaults the first line comes at 5 s and the others 5.55 s apart; the eighth
        // turn, at about 43.85 s, finds talkStep at 7 and gets up, which leaves the last line its
        // full 5 s on show.
        visitState = VisitStates::StartLeaving;
    }
    ++talkStep;
    // Longer than a line is shown, so that one has gone before the next appears.
    waitTimer = TimeThatVisitorSpeechSticksAround + SpeechGap + 0.05f;
}

void AIVisit::Say(const char* key, bool specific) {
    AIChat* speech = chat.Get();
    if (!speech) return;
    const Character* self = character.Get();
    // Said to the player: his name fills the lines' $name.
    const Player* player = Player::GetInstance();
    AIChat::ChatBuilder line = speech->NewMessage().SetTargetChar(player ? player->character.Get() : nullptr);
    if (specific) {
        line.SaySomethingWithSpecificCheck(key, self ? self->characterName : "",
                                           TimeThatVisitorSpeechSticksAround);
    } else {
        line.SaySomething(key, TimeThatVisitorSpeechSticksAround);
    }
}

void AIVisit::StartLeave() {
    if (AIMovement* walk = movement.Get()) {
        walk->TravelToPosition(spawnPos, {this, &AIVisit::TargetReached}, 0.0f);
        movingToTarget = true;
    } else {
        // Without movement the next step ends the visit, and EndVisit does the moving.
        movingToTarget = false;
    }
    visitState = VisitStates::Leave;
}

void AIVisit::ReturnToLeave() {
    // Only the state changes; the walk is ordered by the next DoBehaviour step, through
    // StartLeave.
    visitState = VisitStates::StartLeaving;
}

void AIVisit::EndVisit() {
    // He leaves the chair's interaction before being moved, and a walk still under way is ended
    // afterwards so that it does not carry him off from spawnPos.
    if (Character* c = character.Get(); c && c->isInteracting()) c->AbortInteractionNow();
    GetTransform()->SetPosition(spawnPos);
    if (AIMovement* walk = movement.Get(); walk && walk->IsWalkingAPath()) walk->EndOfPath();
    movingToTarget = false;
    if (AIBehaviourController* ai = behaviourController.Get()) {
        ai->DoPrimaryBehaviour.Clear();
        ai->CombatBehaviourfinished.Remove(this, &AIVisit::ReturnToLeave);
        ai->TriggerPrimaryBehaviourfinished();
    }
    // Undoes what OnVisit subscribed, so a VisitEnd between visits does not reach him.
    if (m_LeaveSubscribed) {
        AIWorldEventMan::VisitEnd.Unsubscribe(this, &AIVisit::ReturnToLeave);
        m_LeaveSubscribed = false;
    }
}
