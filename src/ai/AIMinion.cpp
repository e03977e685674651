// An inmate following the player.
#include "ai/AIMinion.h"

#include "ai/AIBehaviourController.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"

// Makes an inmate follow the player and fight whoever hits him. Following means that AIChase runs
// in the controller's combat slot with the leader as its target, so IsChasingLeader tells
// following from fighting. A hit on the player leads through Fight to Attack; when the controller
// reports the combat finished, ConsiderFollowingPlayer either resumes the chase or leaves. Two
// flags mirror the event subscriptions and keep each of them single.
ENGINE_REGISTER_COMPONENT(AIMinion)

void AIMinion::DescribeFields(engine::FieldTable<AIMinion>& f) {
    ENGINE_FIELD(f, aiMovement);
    ENGINE_FIELD(f, behaviourController);
    ENGINE_FIELD(f, character);
    ENGINE_FIELD(f, chase);
}

void AIMinion::Awake() {
    TakeLinks();
}

void AIMinion::OnDestroy() {
    // The event is static and outlives the component, so the subscription must not stay behind.
    SubscribeFight(false);
}

void AIMinion::TakeLinks() {
    if (!character) character = GetComponent<Character>();
    if (!aiMovement) aiMovement = GetComponent<AIMovement>();
    if (!behaviourController) behaviourController = GetComponent<AIBehaviourController>();
    if (!chase) chase = GetComponent<AIChase>();
}

Character* AIMinion::GetCharacter() const {
    return character ? character.Get() : GetComponent<Character>();
}

Player* AIMinion::LeaderPlayer() const {
    const engine::GameObject* leader = Leader.Get();
    return leader ? leader->GetComponent<Player>() : nullptr;
}

bool AIMinion::IsChasingLeader() const {
    const AIChase* c = chase.Get();
    // The test of Leader matters: without it, no leader and no chase target would compare equal
    // and count as following.
    return c && Leader && c->GetTarget() == Leader.Get();
}

void AIMinion::Say(const char* key) {
    AIChat* chat = GetComponent<AIChat>();
    const Character* self = GetCharacter();
    const Player* player = Player::GetInstance();
    // The lines name the player.
    if (chat)
        chat->NewMessage()
            .SetTargetChar(player ? player->character.Get() : nullptr)
            .SaySomethingWithSpecificCheck(key, self ? self->characterID.value_or("") : "");
}

void AIMinion::SubscribeFight(bool on) {
    // Callers may ask for the state they already have; a second subscription would run Fight twice
    // for one hit.
    if (on == m_FightSubscribed) return;
    m_FightSubscribed = on;
    if (on) {
        AIWorldEventMan::FightHappening.Subscribe(this, &AIMinion::Fight);
    } else {
        AIWorldEventMan::FightHappening.Unsubscribe(this, &AIMinion::Fight);
    }
}

void AIMinion::ListenForFightEnd(bool on) {
    AIBehaviourController* controller = behaviourController.Get();
    // Without a controller the flag stays as it was, so a later call can still register the
    // handler.
    if (!controller || on == m_ListeningForFightEnd) return;
    m_ListeningForFightEnd = on;
    if (on) {
        controller->CombatBehaviourfinished.Add(this, &AIMinion::ConsiderFollowingPlayer);
    } else {
        controller->CombatBehaviourfinished.Remove(this, &AIMinion::ConsiderFollowingPlayer);
    }
}

void AIMinion::FollowLeader() {
    AIChase* c = chase.Get();
    if (c) {
        c->SetTarget(Leader.Get());
        // A fresh distance at each start keeps several followers from all stopping on the same
        // circle round the player.
        c->SetDistance(engine::Random::Range(kMinFollowDistance, kMaxFollowDistance));
        if (AIBehaviourController* controller = behaviourController.Get())
            AIBehaviourController::Assign(controller->DoCombatBehaviour, c, &AIChase::DoBehaviour);
    }
    SubscribeFight(true);
}

void AIMinion::StartFollowing(engine::GameObject* leader, bool playerRequested) {
    Player* player = leader ? leader->GetComponent<Player>() : nullptr;
    if (!player) return;
    // Looked up again so that following also works before Awake has run or after a companion was
    // added.
    TakeLinks();
    engine::GameObject* self = GetGameObject();
    if (!player->IsMinion(self)) player->NPCMinions.emplace_back(self);
    if (playerRequested) Say("Text.Inmates.StartFollow");
    if (Character* c = GetCharacter()) {
        // AIMovement reads this flag: a follower walks at the player's full speed and does not
        // steer round people.
        c->isFollowingPlayer = true;
        c->RefreshOpinionIndicators();
    }
    // The walk under way counts as done: a routine place's arrival handler runs now.
    if (AIMovement* movement = aiMovement.Get()) movement->EndOfPath();
    // Set after the old walk's arrival handler has run and before FollowLeader, which reads it for
    // the chase target.
    Leader = leader;
    FollowLeader();
    ListenForFightEnd(true);
}

void AIMinion::StopFollowing(bool playerRequested) {
    engine::GameObject* self = GetGameObject();
    // The same pass also drops entries whose object no longer exists.
    if (Player* player = LeaderPlayer())
        std::erase_if(player->NPCMinions, [self](const auto& m) { return m.Raw() == self || !m; });
    if (playerRequested) Say("Text.Inmates.StopFollow");
    if (Character* c = GetCharacter()) {
        c->isFollowingPlayer = false;
        c->RefreshOpinionIndicators();
    }
    // A fight under way stays the inmate kind's to end (it resumes the task or routine then); only
    // the walk behind the player stops.
    const bool walkingBehind = IsChasingLeader();
    // Read before Leader is cleared below, because IsChasingLeader is false without one.
    if (walkingBehind) {
        chase->SetTarget(nullptr);
        if (AIBehaviourController* controller = behaviourController.Get())
            controller->DoCombatBehaviour.Clear();
    }
    Leader = nullptr;
    // Has to come before the finish is triggered; otherwise ConsiderFollowingPlayer would run from
    // inside this call.
    ListenForFightEnd(false);
    // Reported only when the slot is empty. With a fight still in it, the interrupted routine
    // would resume in the middle of the blows.
    if (AIBehaviourController* controller = behaviourController.Get();
        controller && !AIBehaviourController::IsSet(controller->DoCombatBehaviour))
        controller->TriggerCombatBehaviourfinished();
    SubscribeFight(false);
}

void AIMinion::Fight(engine::GameObject* Hitter, engine::GameObject* Receiver) {
    if (Receiver && Receiver->CompareTag("Player")) Attack(Hitter);
}

void AIMinion::Attack(engine::GameObject* target) {
    // During a fight the chase has another target, so the last test turns further opponents away.
    if (!target || target == GetGameObject() || !IsChasingLeader()) return;
    // FollowLeader subscribes again once the fight is over.
    SubscribeFight(false);
    chase->SetDistance(kAttackDistance);
    if (Combat* combat = GetComponent<Combat>()) combat->AddCombatant(target);
    if (AIOpinionHandler* opinion = GetComponent<AIOpinionHandler>())
        opinion->DecreaseOpinion(kAttackOpinionCost, true);
}

void AIMinion::ConsiderFollowingPlayer() {
    const AIOpinionHandler* opinion = GetComponent<AIOpinionHandler>();
    // The cost of the fight is already taken off here, so an inmate that only just loved the
    // player can leave after defending him.
    if (Leader && opinion && opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Love) {
        FollowLeader();
        return;
    }
    if (Player* player = LeaderPlayer()) {
        // Leaving goes through the player while he still exists; StopFollowing alone serves when
        // the leader is gone.
        player->RemoveMinion(GetGameObject(), true);
    } else {
        StopFollowing(false);
    }
}
