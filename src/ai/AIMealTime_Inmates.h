// An inmate at meal time: to a tray for a portion, then to a free seat, eating and chatting.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIChat;
class AIMovement;
class Character;
class DiningRoomManager;
class FoodTrayInteraction;

// MealTime puts DoBehaviour into the routine slot (unless the slot is in use). Each frame the slot
// runs one pending step: plan the walk to a tray, plan the walk to a seat, take food at the tray,
// sit down at the seat. A tray emptied meanwhile sends the inmate to another tray; a taken seat
// to another free meal place. An interruption before the food was taken returns to the chosen
// tray; after it (or being pushed off the chair) the inmate frees its place and looks for a new
// one, keeping its food. No tray with food, or no free place, ends the meal for that inmate.
// RoutineEnded empties the slot and drops the food.
class AIMealTime_Inmates : public engine::Component {
public:
    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;
    engine::Ref<AIChat> chat;
    // Chat interval: whole seconds drawn in [min, max).
    int MinChatTime = 0;
    int MaxChatTime = 0;

    bool movingToTarget = false;
    float chatTimer = 0.0f;
    engine::Ref<DiningRoomManager> DiningRoom;
    // The canteen's trigger area ("FoodMainTrigger").
    engine::Ref<engine::GameObject> dining;
    // The tray chosen for this meal.
    engine::Ref<FoodTrayInteraction> trays;
    // The current target: the standing point at the tray, then the seat; (0, 0) for none.
    engine::Vector2 targPosition;
    // The chair sat on.
    engine::Ref<engine::GameObject> objInOut;
    bool readyToStartTrays = false;
    bool readyToStartChairs = false;
    bool readyToPickUpTray = false;
    bool readyToSitDown = false;

    void Start() override;
    void RoutineStarted();
    void DoBehaviour();
    void StartRoutineTrays();
    void OnTrayTargetReached();
    void PickUpTray();
    void StartRoutineChairs();
    void OnChairTargetReached();
    void SitOnChair();
    void ReturnToRoutineTrays();
    void NewChair();
    void RoutineEnded();

    // Holds the meal's routine slot, sits on its chair and carries food.
    bool IsSeatedWithFood() const;

    static void DescribeFields(engine::FieldTable<AIMealTime_Inmates>& f);

private:
    void TravelTo(engine::Vector2 point, void (AIMealTime_Inmates::*reached)());
    float DrawChatTime() const;
    std::string CharacterId() const;
    bool m_InPeriod = false;
};
