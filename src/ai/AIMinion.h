// An inmate following the player: walking behind him and fighting for him.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChase;
class AIMovement;
class Character;
class Player;

// While following, the inmate's chase runs in the combat slot with the player as target and stops
// 1.4 to 1.8 units from him (drawn anew at each start). Someone hitting the player is attacked
// (the first one only; each such fight costs 3 opinion); once the inmate kind has ended the fight,
// the inmate follows again while it still loves the player and leaves otherwise. The player's
// side (the list, recruiting, dismissing, orders) is Player's.
class AIMinion : public engine::Component {
public:
    static constexpr float kMinFollowDistance = 1.4f;
    static constexpr float kMaxFollowDistance = 1.8f;
    static constexpr float kAttackDistance = 0.5f;
    static constexpr float kAttackOpinionCost = 3.0f;

    // The inmate's companions, taken from the own object when not set.
    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;
    engine::Ref<AIChase> chase;
    // The followed object (the player's); none while not following.
    engine::Ref<engine::GameObject> Leader;

    // Joins the followers of the player on that object (nothing without one): greets when the
    // player asked, stops the current walk (its arrival handler runs) and chases him.
    void StartFollowing(engine::GameObject* leader, bool playerRequested);
    // Leaves the followers (says so when the player asked); the interrupted task or routine goes on.
    void StopFollowing(bool playerRequested);
    // Fights the target: not itself, and only while following rather than already fighting.
    void Attack(engine::GameObject* target);
    // FightHappening: someone hit the player.
    void Fight(engine::GameObject* Hitter, engine::GameObject* Receiver);
    // After a fight: follows on while it loves the player, else the player lets it go.
    void ConsiderFollowingPlayer();

    Character* GetCharacter() const;
    // The chase runs on the leader, not on an opponent.
    bool IsChasingLeader() const;

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIMinion>& f);

private:
    void TakeLinks();
    Player* LeaderPlayer() const;
    // The chase on the leader in the combat slot at a fresh distance, listening for fights.
    void FollowLeader();
    void SubscribeFight(bool on);
    void ListenForFightEnd(bool on);
    void Say(const char* key);

    bool m_FightSubscribed = false;
    bool m_ListeningForFightEnd = false;
};
