// The answer to a path request, lent from the path finder's pool.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Pathfinder;

enum class PathError : uint8_t {
    None = 0,
    NoGraph,      // no graph at the start's z, or the graph asked for is removed or empty
    NoStartNode,  // no passable node for the start (every node blocked or excluded by tag)
    NoEndNode,    // no passable node for the end
    Unreachable,  // start and end nodes are not connected for this tag mask
};

// A result is valid inside its callback. To keep it longer the receiver calls Claim and later
// Release; an unclaimed result goes back to the pool when the callback returns. A claimed result
// whose request owner has been destroyed is taken back too (the owner is taken to be its holder).
class PathResult {
public:
    bool HasError() const { return m_Error != PathError::None; }
    PathError GetError() const { return m_Error; }
    // World positions from start to end. Point 0 is the exact start; then the centre of the node
    // the start snapped to when it is not the node under the start; then node centres; the last
    // is the exact end when the end lies on a passable node, else the centre of the node it
    // snapped to. Every point has the start's z; a point equal to the one before is left out, so a
    // path that stays on the start's spot has one point. Empty on error.
    const std::vector<Vector3>& GetPoints() const { return m_Points; }
    // Sum of the distances between consecutive points; 0 on error.
    float GetLength() const { return m_Length; }
    int GetGraphIndex() const { return m_Graph; }
    uint32_t GetRequestId() const { return m_RequestId; }

    void Claim() { ++m_Claims; }
    // A release without a claim is logged and ignored.
    void Release();
    int GetClaimCount() const { return m_Claims; }

    // A result outside any pool, owned by the caller (a stand-in path service's answer); its length
    // is the sum of its point distances, 0 on error.
    static std::unique_ptr<PathResult> MakeDetached(PathError error, std::vector<Vector3> points);

private:
    friend class Pathfinder;
    PathResult() = default;
    void Clear();

    Pathfinder* m_Pool = nullptr;
    int m_Claims = 0;
    bool m_InUse = false;
    PathError m_Error = PathError::None;
    int m_Graph = -1;
    uint32_t m_RequestId = 0;
    float m_Length = 0.0f;
    std::vector<Vector3> m_Points;
    std::shared_ptr<detail::Liveness> m_Owner;
};

}  // namespace engine
