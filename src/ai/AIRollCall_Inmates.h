// An inmate at roll call: to a free roll-call place, then facing the guards' row.
#pragma once

#include "ai/AIInmateRoutine.h"

// On arrival the inmate faces straight up or down toward a guard place of the roll call (a taken
// one when any guard stands at one): only the vertical offset counts. Without a guard place it
// faces toward y = 0. No idle actions, no chat.
class AIRollCall_Inmates : public AIInmateRoutine {
public:
    static void DescribeFields(engine::FieldTable<AIRollCall_Inmates>& f);

protected:
    AIWorldEventMan::WorldEvent& PeriodEvent() const override { return AIWorldEventMan::RollCall; }
    const char* PeriodName() const override { return "roll call"; }
    bool IdlesInPlanningFrame() const override { return false; }
    void Arrived() override;
};
