// The fight component of every character that can fight: whom it fights and how hard it hits.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Character;
class CharacterStats;

// So far the list of combatants, the tunables the knock-out reads and the damage of a strike;
// striking, reach, interest and the player's target box come with combat.
//
// combatants and combatantsLastSeenTime always have the same length; every operation adds and
// removes at the same index in both.
class Combat : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> combatants;
    std::vector<float> combatantsLastSeenTime;
    float attackReach = 1.0f;
    float attackReachExtension = 1.0f;
    float fightEscapeDistance = 9.0f;
    // Seconds a knock-out lasts, and the health on waking.
    float knockedOutDuration = 5.0f;
    float recoveryHealth = 20.0f;
    float punchTimerInitiator = 55.0f;
    float KeepInterestInTargetTime = 10.0f;

    engine::Ref<Character> owner;
    engine::Ref<CharacterStats> ownerStats;
    bool ownerIsPlayer = false;

    // Nothing for none, the owner itself, a combatant already listed, an object without Combat
    // or a knocked-out one, and while this player has been sent to solitary.
    void AddCombatant(engine::GameObject* combatant);
    // Nothing when it is not listed.
    void RemoveCombatant(engine::GameObject* combatant);
    // An index outside the list is ignored.
    void RemoveCombatantAtIndex(int index);
    // Last first.
    void RemoveAllCombatants();
    bool HasCombatants() const { return !combatants.empty(); }
    // unarmedDamage x strength / 100, plus the held weapon's grade damage.
    float GetAttackDamage();

    void Awake() override;
    void Start() override;

    static void DescribeFields(engine::FieldTable<Combat>& f);

private:
    void FindOwner();
};
