// Combatants and strike damage.
#include "characters/Combat.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/ComponentRegistry.h"
#include "items/ItemObject.h"

void Combat::FindOwner() {
    if (!owner) owner = GetComponent<Character>();
    if (!ownerStats) ownerStats = GetComponent<CharacterStats>();
    ownerIsPlayer = owner && owner->role == Character::eRole::Player;
}

void Combat::Awake() {
    FindOwner();
}

void Combat::Start() {
    FindOwner();
}

void Combat::AddCombatant(engine::GameObject* combatant) {
    if (!combatant || !owner || !ownerStats || combatant == GetGameObject()) return;
    if (std::any_of(combatants.begin(), combatants.end(),
                    [&](const auto& c) { return c.Get() == combatant; }))
        return;
    if (!combatant->GetComponent<Combat>()) return;
    const Character* other = combatant->GetComponent<Character>();
    if (other && other->isKnockedOut) return;
    if (GetGameObject()->CompareTag("Player") && owner->sentToSolitary) return;
    combatants.emplace_back(combatant);
    combatantsLastSeenTime.push_back(0.0f);
}

void Combat::RemoveCombatant(engine::GameObject* combatant) {
    for (size_t i = 0; i < combatants.size(); ++i) {
        if (combatants[i].Raw() == combatant) {
            RemoveCombatantAtIndex(static_cast<int>(i));
            return;
        }
    }
}

void Combat::RemoveCombatantAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(combatants.size())) return;
    combatants.erase(combatants.begin() + index);
    if (index < static_cast<int>(combatantsLastSeenTime.size()))
        combatantsLastSeenTime.erase(combatantsLastSeenTime.begin() + index);
}

void Combat::RemoveAllCombatants() {
    for (int i = static_cast<int>(combatants.size()) - 1; i >= 0; --i) RemoveCombatantAtIndex(i);
}

float Combat::GetAttackDamage() {
    FindOwner();
    if (!ownerStats) return 0.0f;
    float damage = ownerStats->unarmedDamage * (ownerStats->strength() / 100.0f);
    if (owner) {
        if (const ItemObject* weapon = owner->weapon())
            damage += static_cast<float>(ownerStats->GetWeaponDamageByLevel(weapon->eWeaponDamage));
    }
    return damage;
}

void Combat::DescribeFields(engine::FieldTable<Combat>& f) {
    ENGINE_FIELD(f, attackReach);
    ENGINE_FIELD(f, attackReachExtension);
    ENGINE_FIELD(f, fightEscapeDistance);
    ENGINE_FIELD(f, knockedOutDuration);
    ENGINE_FIELD(f, recoveryHealth);
    ENGINE_FIELD(f, punchTimerInitiator);
    ENGINE_FIELD(f, KeepInterestInTargetTime);
}

ENGINE_REGISTER_COMPONENT(Combat)
