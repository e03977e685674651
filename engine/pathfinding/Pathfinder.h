// The path-finding module: grid graphs, scans, box updates, nearest-node queries and path
// requests answered at the PathCallbacks slot of a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/pathfinding/CollisionProbe.h"
#include "engine/pathfinding/GraphUpdate.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/pathfinding/GridSearch.h"
#include "engine/pathfinding/NavGraph.h"
#include "engine/pathfinding/PathResult.h"
#include "engine/pathfinding/PhysicsCollisionProbe.h"

namespace engine {

// Options of one path request.
struct PathOptions {
    // Bit n set: nodes with tag n may be used (doors carry tag 1).
    uint32_t tagMask = GridGraph::kAllTags;
    // -1: the graph of the start's z.
    int graphIndex = -1;
};

// Answer of a nearest-node query.
struct NearestNode {
    int graphIndex = -1;
    int node = -1;  // -1: nothing found
    int x = 0;
    int y = 0;
    Vector3 position;  // node centre at the graph's z
    bool walkable = false;
    int tag = 0;
    bool IsValid() const { return node >= 0; }
};

// Graphs live in numbered slots; removing one empties its slot so the others keep their index.
//
// Which graph a position belongs to: the non-empty grid graph whose z is nearest to the
// position's z, if it lies within the z tolerance (default 0.5); ties go to the lower index.
// A request searches the graph of its start (the end is taken on the same graph); a box update
// goes to the graph of its centre. Both may name a graph index instead.
//
// Requests are searched in the order they were made. A result is delivered at the PathCallbacks
// slot of the first frame after the one the request was made in, or later when the per-frame
// budget runs out; never inside the request call. The search is GridSearch (shortest paths with
// 8 neighbours, no corner cutting, deterministic ties). The start and the end snap to the nearest
// passable node (walkable, tag in the mask); when the two are not connected the result is an
// error (Unreachable), so a distance query can tell an unreachable target.
class Pathfinder : public Module {
public:
    enum StandardGraph { kMainFloor = 0, kVents = 1, kRoof = 2, kUnderground = 3, kStandardGraphCount = 4 };
    static constexpr double kDefaultTimeBudget = 0.002;
    static constexpr uint32_t kAllTags = GridGraph::kAllTags;

    using PathCallback = std::function<void(PathResult&)>;

    Pathfinder();
    ~Pathfinder() override;
    // The running application's path finder, or null.
    static Pathfinder* Get();

    // ---- graphs
    // Replaces every graph by four empty grid graphs in the fixed order "MainFloor", "Vents",
    // "Roof", "Underground" (indices kMainFloor ... kUnderground).
    void CreateStandardGraphs();
    // Appends a grid graph; returns its index.
    int AddGridGraph(std::string name);
    // Empties the slot; other graphs keep their indices. Requests on it answer NoGraph.
    void RemoveGraph(int index);
    void ClearGraphs();
    // Number of slots, removed ones included.
    int GetGraphCount() const { return static_cast<int>(m_Graphs.size()); }
    // Null for a removed slot or an index out of range.
    NavGraph* GetGraph(int index) const;
    GridGraph* GetGridGraph(int index) const;
    // -1 when no graph matches (see above).
    int GraphIndexForZ(float z) const;
    void SetGraphZTolerance(float tolerance) { m_ZTolerance = tolerance >= 0.0f ? tolerance : 0.0f; }
    float GetGraphZTolerance() const { return m_ZTolerance; }

    // ---- scans
    // The probe scans read colliders through (not owned); null restores the default, the
    // physics world (PhysicsCollisionProbe).
    void SetCollisionProbe(CollisionProbe* probe) { m_Probe = probe ? probe : &m_PhysicsProbe; }
    CollisionProbe* GetCollisionProbe() const { return m_Probe; }
    // Scans every grid graph now, then raises the post-scan notification (inside this call).
    void Scan();
    // Raised after every Scan with this path finder; handlers add and remove themselves like on
    // any engine event (a handler may remove itself while it runs).
    Event<Pathfinder&>& OnPostScan() { return m_PostScan; }

    // ---- updates
    // Applies the update now, so every later request and query sees it; returns the nodes
    // changed. An update that matches no graph is logged and changes nothing.
    int UpdateGraphs(const GraphUpdate& update);

    // ---- queries
    // The node nearest to the position on its graph: without `walkableOnly` the node under it
    // (clamped into the field), with it the nearest passable node for the tag mask.
    NearestNode GetNearest(Vector3 position, bool walkableOnly, uint32_t tagMask = kAllTags,
                           int graphIndex = -1) const;

    // ---- requests
    // A travel request: a newer travel request with the same owner drops this one if it is still
    // pending (its callback never runs). Returns the request id (never 0), or 0 for a request
    // without callback, which is ignored.
    uint32_t RequestPath(Vector3 start, Vector3 end, PathCallback callback, const Object* owner = nullptr,
                         PathOptions options = {});
    // A path-length query: searched like a travel request, never drops nor is dropped by one.
    // Requests of either kind whose owner is destroyed before delivery are dropped.
    uint32_t RequestPathLength(Vector3 start, Vector3 end, PathCallback callback,
                               const Object* owner = nullptr, PathOptions options = {});
    // Requests not yet delivered (queued, being searched, or waiting for their frame).
    size_t GetPendingRequestCount() const;

    // Search budget per frame: wall seconds (steady clock; 0 or less: none) and node expansions
    // (0 or less: none). At least one small step of work is done every frame.
    void SetTimeBudget(double seconds) { m_TimeBudget = seconds; }
    double GetTimeBudget() const { return m_TimeBudget; }
    void SetExpansionBudget(int nodes) { m_ExpansionBudget = nodes; }
    int GetExpansionBudget() const { return m_ExpansionBudget; }
    int GetLastFrameExpansions() const { return m_LastFrameExpansions; }
    // Result objects ever made; steady use keeps this flat.
    size_t GetResultPoolSize() const { return m_AllResults.size(); }

    void PathCallbacks() override;

private:
    friend class PathResult;
    enum class Kind : uint8_t { Travel, Length };
    struct Request {
        uint32_t id = 0;
        Kind kind = Kind::Travel;
        bool dropped = false;
        bool hasOwner = false;
        int ownerId = 0;
        int frame = 0;
        Vector3 start;
        Vector3 end;
        PathOptions options;
        PathCallback callback;
        std::shared_ptr<detail::Liveness> owner;
        bool OwnerGone() const { return hasOwner && !(owner && owner->alive); }
    };
    struct Ready {
        Request request;
        PathResult* result = nullptr;
    };
    struct Active {
        bool busy = false;
        bool searching = false;
        Request request;
        int graph = -1;
        uint64_t version = 0;
        bool exactStart = false;
        bool exactEnd = false;
        PathResult* result = nullptr;
    };

    uint32_t Enqueue(Kind kind, Vector3 start, Vector3 end, PathCallback callback, const Object* owner,
                     PathOptions options);
    // Sets up the active request; false when it finished at once (error or single node).
    bool Prepare();
    void FinishActive(int frame);
    void BuildPoints(const GridGraph& graph, const std::vector<int>& nodes, int endNode);
    void Fail(PathError error);
    void Deliver(Ready& ready);
    PathResult* Acquire();
    void Recycle(PathResult* result);
    void ReclaimOrphans();
    int CurrentFrame() const;

    std::vector<std::unique_ptr<NavGraph>> m_Graphs;
    float m_ZTolerance = 0.5f;
    PhysicsCollisionProbe m_PhysicsProbe;
    CollisionProbe* m_Probe = &m_PhysicsProbe;
    Event<Pathfinder&> m_PostScan;

    std::vector<Request> m_Queue;
    size_t m_QueueHead = 0;
    Active m_Active;
    std::vector<Ready> m_Ready;
    GridSearch m_Search;
    std::vector<int> m_SingleNode;
    uint32_t m_NextRequest = 1;
    double m_TimeBudget = kDefaultTimeBudget;
    int m_ExpansionBudget = 0;
    int m_LastFrameExpansions = 0;

    std::vector<std::unique_ptr<PathResult>> m_AllResults;
    std::vector<PathResult*> m_FreeResults;
};

}  // namespace engine
