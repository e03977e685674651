// A guard without a weapon walks to the prison's weapon rack ("Weapon_New") and takes a new one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIMovement;
class Character;

// Each physics step, once the level has loaded, a conscious, unbound guard who holds no weapon and
// has no other one-off task takes the primary slot, walks to the rack and, EquippingWeaponTime
// after arriving, holds a new WeaponToFetch. A fight on the way sends him back to it afterwards.
//
// A level without a "Weapon_New" object: one warning once it has loaded, and the guards stay
// unarmed. A weapon the
// item registry cannot make: one error, and that guard stops trying.
class AIFetchWeapon_Guards : public engine::Component {
public:
    static constexpr const char* kWeaponCacheName = "Weapon_New";
    // Emptied with each level: the warnings given.
    static void ResetStatics();

    std::string WeaponToFetch = "Baton";
    float EquippingWeaponTime = 0.5f;
    float EquippingWeaponTimer = 0.0f;
    bool movingToTarget = false;
    bool readyToStart = false;
    engine::Ref<engine::GameObject> weaponCache;

    engine::Ref<Character> character;
    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;

    // The passive step.
    void CheckWeapon();
    // The primary-slot step.
    void FetchWeapon();
    void StartBehaviour();
    void TargetReached();
    // Combat-finished handler: walks to the rack again.
    void ReturnToBehaviour();

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIFetchWeapon_Guards>& f);

private:
    void EndBehaviour();

    static bool s_WarnedNoCache;
    static bool s_WarnedNoWeapon;
    // No rack, or the weapon could not be made: no more trips.
    bool m_GaveUp = false;
};
