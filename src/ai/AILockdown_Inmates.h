// An inmate in a lockdown: to its own bed, standing there and chatting.
#pragma once

#include "ai/AIInmateRoutine.h"
#include "engine/core/GameObject.h"

class GenericItemContainerManager;

// A lockdown always takes the routine slot, replacing whatever routine or job holds it. The bed is
// the first object named exactly "Bed" among the inmate's own objects, in owner-list order; an
// inmate without one sits the lockdown out. The inmate stands at the bed; it does not lie down.
class AILockdown_Inmates : public AIInmateRoutine {
public:
    int MinChatTime = 0;
    int MaxChatTime = 0;
    float chatTimer = 0.0f;
    engine::Ref<engine::GameObject> bed;
    engine::Ref<GenericItemContainerManager> cells;

    void Start() override;

    static void DescribeFields(engine::FieldTable<AILockdown_Inmates>& f);

protected:
    AIWorldEventMan::WorldEvent& PeriodEvent() const override { return AIWorldEventMan::Lockdown; }
    const char* PeriodName() const override { return "the lockdown"; }
    bool TakesBusySlot() const override { return true; }
    bool ChooseTarget() override;
    void Arrived() override;
    void IdleActions() override;
    void PeriodEnded() override;
};
