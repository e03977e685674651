// An NPC without an outfit fetching one and putting it on.
#pragma once

#include "characters/Character.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIMovement;
class GenericItemContainerManager;

// The place is the clean laundry ("Laundry_Clean"), else the NPC's own desk, else "Weapon_New";
// a map without any leaves the component idle. Noticed each physics step (awake, no outfit, no
// other task), the task walks there in the primary slot, dresses 0.5 s after coming within 1 unit
// and hands back to the routine. A fight on the way restarts the walk from where the NPC stands.
// A walk that has not arrived after kGiveUpWalkTime seconds ends where the NPC stands (logged once).
class AIFetchOutfit : public engine::Component {
public:
    static constexpr float kArrivalTolerance = 1.0f;
    static constexpr float kGiveUpWalkTime = 30.0f;

    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIMovement> movement;
    engine::Ref<Character> character;
    // The outfit put on; set where the NPC is authored.
    Character::eOutfit OutfitToFetch = Character::eOutfit::Inmate;
    float PuttingClothesOnTime = 0.5f;
    float PuttingClothesOnTimer = 0.0f;
    bool movingToTarget = false;
    bool readyToStart = false;
    // The object walked to; none when the map offers no place.
    engine::Ref<engine::GameObject> laundryBasket;
    engine::Ref<GenericItemContainerManager> Desks;

    // Sensor of the passive slot.
    void CheckOutfit();
    // Task of the primary slot.
    void FetchOutfit();
    void StartBehaviour();
    void TargetReached();
    // After a fight: the walk starts again.
    void ReturnToBehaviour();

    // Seconds the current walk has gone on.
    float WalkTime() const { return m_WalkTime; }

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIFetchOutfit>& f);

private:
    void EndTask();
    void StopSensing();

    float m_WalkTime = 0.0f;
    bool m_Sensing = false;
    bool m_ReportedGiveUp = false;
};
