// Pooled path results.
#include "engine/pathfinding/PathResult.h"

#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"

namespace engine {

// Keeps the claim count of lent path results: the last release hands a pooled result back to its
// Pathfinder, while a detached one has no pool and stays with its owner.
void PathResult::Release() {
    if (!m_InUse || m_Claims <= 0) {
        Log::Error("a path result was released more often than it was claimed", "Pathfinder");
        return;
    }
    if (--m_Claims == 0 && m_Pool) m_Pool->Recycle(this);
}

std::unique_ptr<PathResult> PathResult::MakeDetached(PathError error, std::vector<Vector3> points) {
    std::unique_ptr<PathResult> r(new PathResult());
    r->m_InUse = true;
    r->m_Error = error;
    // On error the given points are dropped, which leaves the list empty and the length 0.
    if (error == PathError::None) {
        r->m_Points = std::move(points);
        for (size_t i = 1; i < r->m_Points.size(); ++i)
            r->m_Length += Vector3::Distance(r->m_Points[i - 1], r->m_Points[i]);
    }
    return r;
}

// Leaves m_Pool set, so a pooled result keeps its tie to the pool.
void PathResult::Clear() {
    m_Claims = 0;
    m_InUse = false;
    m_Error = PathError::None;
    m_Graph = -1;
    m_RequestId = 0;
    m_Length = 0.0f;
    m_Points.clear();
    m_Owner.reset();
}

}  // namespace engine
