// One cell of patrol routes: a list of routes per agent type.
#pragma once

#include <array>
#include <vector>

#include "ai/Patrol.h"
#include "regime/RoutineManager.h"

class PatrolManager {
public:
    static constexpr int kAgentTypes = static_cast<int>(RoutineManager::AgentTypes::NumAgentTypes);

    // Indexed by RoutineManager::AgentTypes; routes in order of their first point.
    std::array<std::vector<Patrol>, kAgentTypes> Patrols;

    // Appends to the route of that id in the type's list, creating the route at the end when the
    // id is new. Ignored for a type outside the list.
    void AddPatrolPoint(int patrolId, engine::Vector2 position, engine::Vector2 size, int order,
                        RoutineManager::AgentTypes agentType);
    // Null for a type outside the list.
    const std::vector<Patrol>* GetPatrols(RoutineManager::AgentTypes agentType) const;
    // A uniformly random route of the type's list; an empty route (id 0) when the list is empty or
    // the type is outside it.
    Patrol GetRandomPatrol(RoutineManager::AgentTypes agentType) const;
    void SortPatrols();
};
