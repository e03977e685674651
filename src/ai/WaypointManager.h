// One cell of the routine standing places: free, taken and priority places of one period and agent type.
#pragma once

#include <vector>

#include "engine/core/Math.h"

// Free places are handed out first come, first served, in order of addition; a place given back
// goes to the end of the free list, so it is handed out after every never-taken place.
class WaypointManager {
public:
    std::vector<engine::Vector2> freeWaypoints;
    // In order of taking.
    std::vector<engine::Vector2> usedWaypoints;
    // Never taken or freed.
    std::vector<engine::Vector2> priorityWaypoints;

    void AddWaypoint(engine::Vector2 pos) { freeWaypoints.push_back(pos); }
    void AddPriorityWaypoint(engine::Vector2 pos) { priorityWaypoints.push_back(pos); }
    // Takes the first free place (it moves to the end of the taken list); false when none is free.
    bool GetFreeWaypoint(engine::Vector2& waypoint);
    // A random place without taking it: among the taken ones when any are taken, else among the free
    // ones; false (waypoint unchanged) when the cell has none.
    bool GetRandomWaypoint_NotExclusive(engine::Vector2& waypoint) const;
    // Gives the first taken place equal to waypoint (within 1e-5) back; false when it is not taken.
    bool FreeWaypoint(engine::Vector2 waypoint);
    // Every taken place back to the end of the free list, in order of taking.
    void MakeAllWaypointsAvailable();
    const std::vector<engine::Vector2>& GetPriorityWaypoints() const { return priorityWaypoints; }
    void ClearAllWaypoints() {
        freeWaypoints.clear();
        usedWaypoints.clear();
        priorityWaypoints.clear();
    }
};
