// Meal times.
#include "regime/MealTimeManager.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/AIWorldEventMan.h"

// Keeps a flag that MealTime raises and the next RoutineEnded lowers; the closing handler is
// subscribed only while a meal runs.
ENGINE_REGISTER_COMPONENT(MealTimeManager)

void MealTimeManager::Start() {
    AIWorldEventMan::MealTime.Subscribe(this, &MealTimeManager::MealTimeStarted);
}

void MealTimeManager::MealTimeStarted() {
    // A second MealTime during a meal stops here, so the closing handler is not subscribed twice
    // for the one Unsubscribe in MealTimeEnded.
    if (m_MealTime) return;
    m_MealTime = true;
    AIWorldEventMan::RoutineEnded.Subscribe(this, &MealTimeManager::MealTimeEnded);
}

void MealTimeManager::MealTimeEnded() {
    m_MealTime = false;
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &MealTimeManager::MealTimeEnded);
}

bool MealTimeManager::GetFreeMealTimePosition_Inmate(engine::Vector2& position) {
    position = {77.0f, -24.0f};
    return true;
}

bool MealTimeManager::GetFreeMealTimePosition_Guard(engine::Vector2& position) {
    position = {77.0f, -24.0f};
    return true;
}
