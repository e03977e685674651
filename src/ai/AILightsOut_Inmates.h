// An inmate at lights out: to its own bed and to sleep in it.
#pragma once

#include "ai/AIInmateRoutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RememberedComponent.h"

class GenericItemContainerManager;
class ObjectInteraction;

// The bed is the first object named exactly "Bed" among the inmate's own objects; an inmate
// without one sits lights out out. At the bed the inmate lies down (the offer is repeated each
// frame, so one that got up lies down again); with the player lying in it, the inmate attacks him
// instead. Not asleep m_SleepPendingTimeout seconds after arriving (reaching it counts), it walks
// to the bed again.
class AILightsOut_Inmates : public AIInmateRoutine {
public:
    static constexpr float kDefaultSleepPendingTimeout = 6.0f;

    engine::Ref<engine::GameObject> bed;
    engine::Ref<GenericItemContainerManager> cells;
    bool bJumpIntoBed = false;
    // Authored; 0 or less is logged and the default used.
    float m_SleepPendingTimeout = kDefaultSleepPendingTimeout;
    float m_SleepPendingProgress = 0.0f;
    bool m_bSleepPending = false;

    // Asleep in the own bed during lights out.
    bool IsAtPlace() const override;

    void Start() override;

    static void DescribeFields(engine::FieldTable<AILightsOut_Inmates>& f);

protected:
    AIWorldEventMan::WorldEvent& PeriodEvent() const override { return AIWorldEventMan::LightsOut; }
    const char* PeriodName() const override { return "lights out"; }
    void PeriodStarted() override;
    bool ChooseTarget() override;
    void Arrived() override;
    void IdleActions() override;
    void PeriodEnded() override;

private:
    // The bed's interaction, asked for at every step while the inmate lies down.
    engine::RememberedComponent<ObjectInteraction> m_BedInteraction;
    void JumpIntoBed();
    void WatchSleep();
};
