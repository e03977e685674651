// The level's world-event bus: routine periods, lockdowns, resets, loading and offences.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/BaseManagerNoUpdate.h"

// One per level scene; all lists are class-wide so anyone can subscribe or raise without a
// reference to the instance. Handlers are (object, method) pairs: duplicates are called once
// per subscription, Unsubscribe removes the most recent equal entry, a raise calls the list
// as it was when the raise began (changes during a raise count from the next one), and a
// handler whose object has been destroyed is never called, even later in the same raise.
//
// Creating the bus empties every list: subscribe when starting, never when created. The
// lists are not cleared when the bus is destroyed, only by the next level's bus.
class AIWorldEventMan : public BaseManagerNoUpdate {
public:
    // One event's handler list; only the bus raises it.
    template <class... Args>
    class EventList {
    public:
        template <class T, class C>
        void Subscribe(T* obj, void (C::*method)(Args...)) {
            m_Event.Add(obj, method);
        }
        template <class T, class C>
        void Subscribe(T* obj, void (C::*method)(Args...) const) {
            m_Event.Add(obj, method);
        }
        // Nothing changes when the handler is not subscribed.
        template <class T, class C>
        void Unsubscribe(T* obj, void (C::*method)(Args...)) {
            m_Event.Remove(obj, method);
        }
        template <class T, class C>
        void Unsubscribe(T* obj, void (C::*method)(Args...) const) {
            m_Event.Remove(obj, method);
        }

    private:
        friend class AIWorldEventMan;
        void Raise(Args... args) { m_Event.Raise(args...); }
        void Clear() { m_Event.Clear(); }

        engine::Event<Args...> m_Event;
    };

    // Handler shapes: WorldEvent (), FightEvent (Hitter, Receiver), NaughtinessEvent (Thief:
    // the offender, the object where a guard is needed, or the object concerned) and
    // VisitationEvent (chair: the partner-chair index). Objects are passed on unchecked.
    using WorldEvent = EventList<>;
    using FightEvent = EventList<engine::GameObject*, engine::GameObject*>;
    using NaughtinessEvent = EventList<engine::GameObject*>;
    using VisitationEvent = EventList<int32_t>;

    // The events, in their declared order.
    static WorldEvent MealTime;
    static WorldEvent JobTime;
    static WorldEvent FreeTime;
    static WorldEvent Excercise;
    static WorldEvent ShowerTime;
    static WorldEvent LightsOut;
    static WorldEvent RoutineEnded;
    static WorldEvent RecalcPath;
    static WorldEvent Lockdown;
    static WorldEvent VisitEnded;
    static WorldEvent VisitEnd;
    static WorldEvent WorldReset;
    static WorldEvent GeneratorOn;
    static WorldEvent GeneratorOff;
    static WorldEvent PlayerKnockedOut;
    static WorldEvent PreLoad;
    static WorldEvent PostLoad;
    static WorldEvent RollCall;
    static FightEvent FightHappening;
    static NaughtinessEvent EscapeAttempt;
    static NaughtinessEvent CallAGuard;
    static NaughtinessEvent PickedUpObj;
    static NaughtinessEvent DroppedIllegalItem;
    static NaughtinessEvent Thieving;
    static VisitationEvent Visitation;

    // True from the bus's creation until its destruction; false outside a level.
    static bool m_Exists;

    // Raising an event nobody listens to does nothing.
    static void TriggerMealTime();
    static void TriggerJobTime();
    static void TriggerFreeTime();
    static void TriggerExcercise();
    static void TriggerShowerTime();
    static void TriggerLightsOut();
    static void TriggerRoutineEnded();
    static void TriggerRecalcPaths();
    static void TriggerLockdown();
    static void TriggerVisitEnded();
    static void TriggerVisitLeave();
    static void TriggerWorldReset();
    static void TriggerGeneratorOn();
    static void TriggerGeneratorOff();
    static void TriggerPlayerKnockedOut();
    static void TriggerPreLoad();
    static void TriggerPostLoad();
    static void TriggerRollCall();
    static void TriggerFightHappening(engine::GameObject* Hitter, engine::GameObject* Receiver);
    static void TriggerEscapeAttempt(engine::GameObject* naughtyPlayer);
    static void TriggerCallAGuard(engine::GameObject* locationObj);
    static void TriggerPickUpObject(engine::GameObject* locationObj);
    static void TriggerDroppedIllegalItem(engine::GameObject* locationObj);
    static void TriggerThieving(engine::GameObject* Thief);
    static void TriggerVisitation(int32_t chair);

    // The bus needs no start-up; it is queued and started like every start-only manager.
    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;
};
