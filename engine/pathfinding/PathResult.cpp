// Pooled path results.
#include "engine/pathfinding/PathResult.h"

#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"

namespace engine {

void PathResult::Release() {
    if (!m_InUse || m_Claims <= 0) {
        Log::Error("a path result was released more often than it was claimed", "Pathfinder");
        return;
    }
    if (--m_Claims == 0 && m_Pool) m_Pool->Recycle(this);
}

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
