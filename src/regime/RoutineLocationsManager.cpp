// The routine and job place tables.
#include "regime/RoutineLocationsManager.h"

#include "engine/core/ComponentRegistry.h"

// Keeps two class-wide tables, places by routine kind and places by job, which the setters fill by
// enum value and Clear empties, so code can look a place up without holding a manager object.
ENGINE_REGISTER_COMPONENT(RoutineLocationsManager)

std::array<engine::Ref<engine::GameObject>, RoutineLocationsManager::numRoutines>
    RoutineLocationsManager::RoutineLocations;
std::array<engine::Ref<engine::GameObject>, RoutineLocationsManager::numJobs>
    RoutineLocationsManager::JobLocations;

void RoutineLocationsManager::SetRoutineLocation(RoutineManager::Routines eRoutine, engine::GameObject* obj) {
    const int i = static_cast<int>(eRoutine);
    // NumRoutines (8) stops here, while Lockdown (7) still has the last slot.
    if (i < 0 || i >= numRoutines) return;
    RoutineLocations[static_cast<size_t>(i)] = obj;
}

void RoutineLocationsManager::SetJobLocation(eJobEnum eJobType, engine::GameObject* obj) {
    const int i = static_cast<int>(eJobType);
    if (i < 0 || i >= numJobs) return;
    JobLocations[static_cast<size_t>(i)] = obj;
}

void RoutineLocationsManager::Clear() {
    for (auto& entry : RoutineLocations) entry = nullptr;
    for (auto& entry : JobLocations) entry = nullptr;
}
