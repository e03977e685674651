// What the inmates' routine-period behaviours share: taking the routine slot for one period,
// walking to a place and staying there.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/AIWorldEventMan.h"

class AIBehaviourController;
class AIChat;
class AIMovement;
class Character;
class GenericItemContainerManager;

// The period's event puts DoBehaviour into the controller's routine slot, unless the slot is in
// use (a lockdown takes it regardless). The next frame the slot runs, the inmate chooses its place
// and walks there; once it has arrived it performs the period's idle actions each frame. A fight
// or a primary task suspends the slot; ReturnToRoutine sends the inmate back to the same place.
// RoutineEnded empties the slot. The places themselves are freed by RoutineWaypoints.
//
// Finding no place ends the period for that inmate at once (logged to the developer log); the
// lower slots run again.
class AIInmateRoutine : public engine::Component {
public:
    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;
    // Used by the behaviours that speak.
    engine::Ref<AIChat> chat;
    bool movingToTarget = false;
    bool readyToStart = false;
    // (0, 0): no place chosen yet.
    engine::Vector2 targPosition;

    void RegisterForEvents();
    void RoutineStarted();
    void ReturnToRoutine();
    void RoutineEnded();
    void DoBehaviour();
    void StartRoutine();
    void OnTargetReached();

    // The period is this behaviour's (it holds the routine slot) and the inmate stands at its
    // place: arrived, and no fight or primary task has taken it away.
    virtual bool IsAtPlace() const;

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIInmateRoutine>& f);

protected:
    virtual AIWorldEventMan::WorldEvent& PeriodEvent() const = 0;
    // Shown in the developer log.
    virtual const char* PeriodName() const = 0;
    // Takes the routine slot even when another behaviour holds it.
    virtual bool TakesBusySlot() const { return false; }
    // Goes on to the idle step in the frame the walk is planned.
    virtual bool IdlesInPlanningFrame() const { return true; }
    // Seconds the inmate stands still before each walk to its place sets off.
    virtual float PauseBeforeWalk() const { return 0.0f; }
    // Walks to the place; OnTargetReached follows the arrival.
    void WalkTo(engine::Vector2 place);
    // Chooses targPosition; false when there is no place for the inmate.
    virtual bool ChooseTarget();
    // Run when the period gives this behaviour the slot.
    virtual void PeriodStarted() {}
    virtual void Arrived() {}
    virtual void IdleActions() {}
    virtual void PeriodEnded() {}

    // A whole number of seconds in [min, max).
    static float Draw(int min, int max);
    // The inmate's character id; "" for none.
    std::string CharacterId() const;
    // The first of the inmate's own objects named exactly "Bed" becomes `bed` and the target;
    // false (nothing changed) without one. `cells` is looked up when empty.
    bool TargetOwnBed(engine::Ref<GenericItemContainerManager>& cells, engine::Ref<engine::GameObject>& bed);
    void Say(const char* key);

private:
    // Subscribed to RoutineEnded: this behaviour holds the period.
    bool m_InPeriod = false;
    bool m_Arrived = false;
};
