// The level's patrol routes per routine period and agent type, and the routes valid at any time.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ai/PatrolManager.h"
#include "engine/core/Math.h"
#include "framework/BaseManager.h"
#include "regime/RoutineManager.h"

// Sits on the object named "AIManagers". State is class-wide; it is cleared when a component is
// created (so the loader fills it after the component exists) and dropped when it is
// disabled (or destroyed). Routes are sorted by point order in the per-frame hook, once loading
// has finished, whenever points were added since the last sort.
class RoutinePatrols : public BaseManager {
public:
    static constexpr int kGridSize = 8;
    using Grid = std::array<std::array<std::unique_ptr<PatrolManager>, kGridSize>, kGridSize>;

    static RoutinePatrols* GetInstance() { return m_Instance; }

    // Adds the point to route patrolId of [belongsTo][assignedTo]; ignored for NumRoutines,
    // NumAgentTypes or values outside the grid.
    static void AddRoutinePatrolPoint(RoutineManager::Routines belongsTo,
                                      RoutineManager::AgentTypes assignedTo, int patrolId,
                                      engine::Vector2 position, engine::Vector2 size, int order);
    // The same on the routes valid at any time.
    static void AddNonRoutinePatrolPoint(RoutineManager::AgentTypes assignedTo, int patrolId,
                                         engine::Vector2 position, engine::Vector2 size, int order);
    // The cell [active routine][agentType] when it exists, otherwise the any-time routes (null when
    // there are none). A period with routes of its own hides the any-time routes: no merging.
    static const PatrolManager* GetPatrolManager(RoutineManager::AgentTypes agentType);
    // That manager's routes for the type; null for a type outside the grid or no manager.
    static const std::vector<Patrol>* GetPatrols(RoutineManager::AgentTypes agentType);
    // A uniformly random route of GetPatrols; an empty route (id 0) when there is none.
    static Patrol GetRandomPatrol(RoutineManager::AgentTypes agentType);
    // The cell [routine][agent type], or null when it has no routes; the any-time routes, or null.
    static const PatrolManager* GetRoutinePatrolManager(RoutineManager::Routines routine,
                                                        RoutineManager::AgentTypes agentType);
    static const PatrolManager* GetNonRoutinePatrolManager() { return nonRoutinePatrols.get(); }
    // Points of every route, routine and any-time.
    static int CountAllPatrolPoints();
    static void ClearAll();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StartManager() override {}
    void UpdateManager() override;

private:
    static RoutinePatrols* m_Instance;
    static std::unique_ptr<Grid> routinePatrols;
    static std::unique_ptr<PatrolManager> nonRoutinePatrols;
    static bool routineNeedsSorting;
    static bool nonRoutineNeedsSorting;
};
