// A patrol route.
#include "ai/Patrol.h"

#include <algorithm>

// Collects points in any order and leaves sorting to SortPatrols, so many additions cost one sort.
// Until then GetPatrol shows them in order of addition.
void Patrol::AddPatrolPoint(engine::Vector2 position, engine::Vector2 size, int order) {
    PatrolPoints.push_back(PatrolPoint{position, size, order});
    m_bNeedsSorting = true;
}

void Patrol::SortPatrols() {
    if (!m_bNeedsSorting) return;
    std::stable_sort(PatrolPoints.begin(), PatrolPoints.end(),
                     [](const PatrolPoint& a, const PatrolPoint& b) { return a.order < b.order; });
    m_bNeedsSorting = false;
}
