// An inmate at shower time: to a free shower place, turning now and then and chatting.
#pragma once

#include "ai/AIInmateRoutine.h"

// Intervals are whole seconds drawn in [min, max); both 0 act every frame. The first turn comes at
// the first idle frame after arrival, toward a random one of the four directions.
class AIShower_Inmate : public AIInmateRoutine {
public:
    int MaxSpinTime = 0;
    int MinSpinTime = 0;
    int MinChatTime = 0;
    int MaxChatTime = 0;
    float spinTimer = 0.0f;
    float chatTimer = 0.0f;

    static void DescribeFields(engine::FieldTable<AIShower_Inmate>& f);

protected:
    AIWorldEventMan::WorldEvent& PeriodEvent() const override { return AIWorldEventMan::ShowerTime; }
    const char* PeriodName() const override { return "shower time"; }
    void Arrived() override;
    void IdleActions() override;
};
