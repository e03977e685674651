// Follows meal times: from each MealTime to the next RoutineEnded.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class MealTimeManager : public engine::Component {
public:
    void Start() override;
    // Handlers of MealTime and of the RoutineEnded that closes the meal.
    void MealTimeStarted();
    void MealTimeEnded();
    bool IsMealTime() const { return m_MealTime; }

    // Where an inmate or a guard goes for a free meal place: (77, -24) for both; always true.
    static bool GetFreeMealTimePosition_Inmate(engine::Vector2& position);
    static bool GetFreeMealTimePosition_Guard(engine::Vector2& position);

private:
    bool m_MealTime = false;
};
