// One patrol route: its id and its points, walked in order of the points' order numbers.
#pragma once

#include <vector>

#include "engine/core/Math.h"

class Patrol {
public:
    struct PatrolPoint {
        engine::Vector2 position;
        // Width and height of the marked area.
        engine::Vector2 size;
        int order = 0;
    };

    int PatrolId = 0;
    std::vector<PatrolPoint> PatrolPoints;
    bool m_bNeedsSorting = false;

    // Appends and marks the route unsorted.
    void AddPatrolPoint(engine::Vector2 position, engine::Vector2 size, int order);
    // Sorts by order (ascending) when marked; equal orders keep their order of addition.
    void SortPatrols();
    const std::vector<PatrolPoint>& GetPatrol() const { return PatrolPoints; }
};
