// Where each kind of routine period and each job takes place: the level objects that mark them.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "jobs/eJobEnum.h"
#include "regime/RoutineManager.h"

// The tables are class-wide and outlive a level; creating the manager empties them. The markers
// (SetRoutineLocation) fill them when they start; a later marker for an index replaces the
// earlier one. A destroyed object reads as null.
class RoutineLocationsManager : public engine::Component {
public:
    static constexpr int numRoutines = 8;
    static constexpr int numJobs = 11;

    // By RoutineManager::Routines (0 roll call ... 7 lockdown).
    static std::array<engine::Ref<engine::GameObject>, numRoutines> RoutineLocations;
    // By eJobEnum (None has no entry).
    static std::array<engine::Ref<engine::GameObject>, numJobs> JobLocations;

    // Values outside the tables are ignored.
    static void SetRoutineLocation(RoutineManager::Routines eRoutine, engine::GameObject* obj);
    static void SetJobLocation(eJobEnum eJobType, engine::GameObject* obj);
    static void Clear();

    void Awake() override { Clear(); }
};
