// A cell of patrol routes.
#include "ai/PatrolManager.h"

#include "engine/core/Random.h"

// Files points under an agent type and a route id, and hands out a type's whole list or one random
// route. Points arriving with ids 7, 3, 7 give two routes: 7 with two points, then 3 with one.
// Points stay in order of arrival until SortPatrols passes over the routes.
void PatrolManager::AddPatrolPoint(int patrolId, engine::Vector2 position, engine::Vector2 size, int order,
                                   RoutineManager::AgentTypes agentType) {
    const int a = static_cast<int>(agentType);
    if (a < 0 || a >= kAgentTypes) return;
    std::vector<Patrol>& routes = Patrols[static_cast<size_t>(a)];
    for (Patrol& p : routes) {
        if (p.PatrolId == patrolId) {
            p.AddPatrolPoint(position, size, order);
            return;
        }
    }
    Patrol& p = routes.emplace_back();
    p.PatrolId = patrolId;
    p.AddPatrolPoint(position, size, order);
}

const std::vector<Patrol>* PatrolManager::GetPatrols(RoutineManager::AgentTypes agentType) const {
    const int a = static_cast<int>(agentType);
    // Checked before the cast to size_t, which would turn a negative type into a huge index.
    if (a < 0 || a >= kAgentTypes) return nullptr;
    return &Patrols[static_cast<size_t>(a)];
}

Patrol PatrolManager::GetRandomPatrol(RoutineManager::AgentTypes agentType) const {
    const std::vector<Patrol>* routes = GetPatrols(agentType);
    if (!routes || routes->empty()) return Patrol{};
    // Returned as a copy, so the caller's route does not change when points are added or routes
    // cleared.
    return (*routes)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(routes->size())))];
}

void PatrolManager::SortPatrols() {
    for (auto& routes : Patrols) {
        for (Patrol& p : routes) p.SortPatrols();
    }
}
