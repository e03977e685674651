// One cell of the routine standing places: free, taken and priority places of one period and agent type.
#pragma once

#include <vector>

#include "engine/core/Math.h"

// Places are kept in order of addition; taking and handing out come with the AI routines.
class WaypointManager {
public:
    std::vector<engine::Vector2> freeWaypoints;
    std::vector<engine::Vector2> usedWaypoints;
    // Never taken or freed.
    std::vector<engine::Vector2> priorityWaypoints;

    void AddWaypoint(engine::Vector2 pos) { freeWaypoints.push_back(pos); }
    void AddPriorityWaypoint(engine::Vector2 pos) { priorityWaypoints.push_back(pos); }
    const std::vector<engine::Vector2>& GetPriorityWaypoints() const { return priorityWaypoints; }
    void ClearAllWaypoints() {
        freeWaypoints.clear();
        usedWaypoints.clear();
        priorityWaypoints.clear();
    }
};
