// A cell of routine standing places.
#include "ai/WaypointManager.h"

#include <algorithm>

#include "engine/core/Random.h"

// Moves places between a free and a taken list, so handing one out never duplicates it. With A and
// B free, taking yields A; giving A back leaves the free list as B, A.
bool WaypointManager::GetFreeWaypoint(engine::Vector2& waypoint) {
    if (freeWaypoints.empty()) return false;
    waypoint = freeWaypoints.front();
    freeWaypoints.erase(freeWaypoints.begin());
    usedWaypoints.push_back(waypoint);
    return true;
}

bool WaypointManager::GetRandomWaypoint_NotExclusive(engine::Vector2& waypoint) const {
    const std::vector<engine::Vector2>& from = usedWaypoints.empty() ? freeWaypoints : usedWaypoints;
    if (from.empty()) return false;
    waypoint = from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
    return true;
}

bool WaypointManager::FreeWaypoint(engine::Vector2 waypoint) {
    // The same place: closer than 1e-5 units.
    auto it = std::find_if(usedWaypoints.begin(), usedWaypoints.end(),
                           [waypoint](engine::Vector2 p) { return (p - waypoint).SqrMagnitude() < 1e-10f; });
    if (it == usedWaypoints.end()) return false;
    // The stored place goes back, not the caller's value, so differences within the tolerance do
    // not build up over repeated use. It is copied before the erase, which invalidates the
    // iterator.
    freeWaypoints.push_back(*it);
    usedWaypoints.erase(it);
    return true;
}

void WaypointManager::MakeAllWaypointsAvailable() {
    freeWaypoints.insert(freeWaypoints.end(), usedWaypoints.begin(), usedWaypoints.end());
    usedWaypoints.clear();
}
