// Path-finding module: graph slots, scans, updates, the request queue and its per-frame budget.
#include "engine/pathfinding/Pathfinder.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Serves path requests over numbered graph slots. Enqueue appends each request to m_Queue.
// PathCallbacks first hands out results held from earlier calls, then takes one request at a time
// through Prepare, slices of m_Search and FinishActive until the queue or the budget runs out. The
// single m_Active record keeps its request between frames, so a long search resumes where it
// stopped. Superseded requests are only flagged and get discarded when their turn comes.
// PathResult objects come from a pool through Acquire and go back through Recycle, and a graph's
// version tells a running search that its data has changed.
ENGINE_BUILTIN_MODULE(Pathfinder, 400)

namespace {
Pathfinder* s_Instance = nullptr;
// Jump points expanded between two looks at the clock.
constexpr int kChunkExpansions = 16;
constexpr const char* kLogContext = "Pathfinder";
}  // namespace

Pathfinder::Pathfinder() {
    s_Instance = this;
}

Pathfinder::~Pathfinder() {
    // A later instance may have taken over the pointer, so only the current holder clears it.
    if (s_Instance == this) s_Instance = nullptr;
}

Pathfinder* Pathfinder::Get() {
    return s_Instance;
}

int Pathfinder::CurrentFrame() const {
    const Application* app = Application::CurrentOrNull();
    // Without an application every request carries frame 0, so FinishActive parks each result in
    // m_Ready and it goes out on the next PathCallbacks call.
    return app ? app->GetTime().frameCount : 0;
}

// ------------------------------------------------------------ graphs

void Pathfinder::CreateStandardGraphs() {
    ClearGraphs();
    for (const char* name : {"MainFloor", "Vents", "Roof", "Underground"}) AddGridGraph(name);
}

int Pathfinder::AddGridGraph(std::string name) {
    // Removed slots are not reused, so an old index cannot come to name a different graph until
    // ClearGraphs starts the numbering again at 0.
    m_Graphs.push_back(std::make_unique<GridGraph>(std::move(name)));
    return static_cast<int>(m_Graphs.size()) - 1;
}

void Pathfinder::RemoveGraph(int index) {
    if (index < 0 || index >= GetGraphCount()) return;
    // If a search is running on this graph, the next PathCallbacks finds the slot empty, and
    // Prepare then ends the request with NoGraph.
    m_Graphs[static_cast<size_t>(index)].reset();
}

void Pathfinder::ClearGraphs() {
    m_Graphs.clear();
}

NavGraph* Pathfinder::GetGraph(int index) const {
    if (index < 0 || index >= GetGraphCount()) return nullptr;
    return m_Graphs[static_cast<size_t>(index)].get();
}

GridGraph* Pathfinder::GetGridGraph(int index) const {
    NavGraph* g = GetGraph(index);
    return g ? g->AsGridGraph() : nullptr;
}

int Pathfinder::GraphIndexForZ(float z) const {
    int best = -1;
    float bestDelta = 0.0f;
    for (int i = 0; i < GetGraphCount(); ++i) {
        const GridGraph* g = GetGridGraph(i);
        if (!g || g->NodeCount() == 0) continue;
        const float delta = std::fabs(g->Z() - z);
        // Written as a negated test so that a NaN delta is rejected too. With tolerance 0.5,
        // graphs at z 0 and 0.5 and a position at z 0.3, the deltas are 0.3 and 0.2, so index 1
        // wins.
        if (!(delta <= m_ZTolerance)) continue;
        if (best < 0 || delta < bestDelta) {
            best = i;
            bestDelta = delta;
        }
    }
    return best;
}

// ------------------------------------------------------------ scans and updates

void Pathfinder::Scan() {
    for (auto& slot : m_Graphs) {
        // A slot can be empty or hold a graph that is not a grid, and both are passed over.
        if (GridGraph* g = slot ? slot->AsGridGraph() : nullptr) g->Scan(m_Probe);
    }
    m_PostScan.Raise(*this);
}

int Pathfinder::UpdateGraphs(const GraphUpdate& update) {
    // When no graph matches, the index is -1, which GetGridGraph turns into null for the check
    // below.
    const int index = update.graphIndex >= 0 ? update.graphIndex : GraphIndexForZ(update.centre.z);
    GridGraph* g = GetGridGraph(index);
    if (!g) {
        Log::Warning("graph update at (" + std::to_string(update.centre.x) + ", " +
                         std::to_string(update.centre.y) + ", " + std::to_string(update.centre.z) +
                         ") matches no grid graph",
                     kLogContext);
        return 0;
    }
    return g->Apply(update);
}

NearestNode Pathfinder::GetNearest(Vector3 position, bool walkableOnly, uint32_t tagMask,
                                   int graphIndex) const {
    NearestNode out;
    const int index = graphIndex >= 0 ? graphIndex : GraphIndexForZ(position.z);
    const GridGraph* g = GetGridGraph(index);
    if (!g) return out;
    const int node = g->FindNearest(Vector2{position.x, position.y}, walkableOnly, tagMask);
    if (node < 0) return out;
    out.graphIndex = index;
    out.node = node;
    out.x = g->NodeX(node);
    out.y = g->NodeY(node);
    out.position = g->NodePosition(node);
    out.walkable = g->IsWalkable(node);
    out.tag = g->GetTag(node);
    return out;
}

// ------------------------------------------------------------ requests

uint32_t Pathfinder::RequestPath(Vector3 start, Vector3 end, PathCallback callback, const Object* owner,
                                 PathOptions options) {
    return Enqueue(Kind::Travel, start, end, std::move(callback), owner, options);
}

uint32_t Pathfinder::RequestPathLength(Vector3 start, Vector3 end, PathCallback callback, const Object* owner,
                                       PathOptions options) {
    return Enqueue(Kind::Length, start, end, std::move(callback), owner, options);
}

uint32_t Pathfinder::Enqueue(Kind kind, Vector3 start, Vector3 end, PathCallback callback,
                             const Object* owner, PathOptions options) {
    if (!callback) return 0;
    if (kind == Kind::Travel && owner) {
        const int ownerId = owner->GetInstanceID();
        auto supersedes = [&](const Request& r) {
            return r.kind == Kind::Travel && r.hasOwner && r.ownerId == ownerId;
        };
        // The older request may be waiting, being searched or already finished, so all three
        // places are checked. It is flagged rather than erased because a callback may call this
        // while PathCallbacks walks m_Ready, and erasing would shift the entries under that loop.
        for (size_t i = m_QueueHead; i < m_Queue.size(); ++i) {
            if (supersedes(m_Queue[i])) m_Queue[i].dropped = true;
        }
        if (m_Active.busy && supersedes(m_Active.request)) m_Active.request.dropped = true;
        for (Ready& r : m_Ready) {
            if (supersedes(r.request)) r.request.dropped = true;
        }
    }
    Request r;
    r.id = m_NextRequest++;
    // Id 0 means that no request was made, so after 4294967295 the counter skips it and goes on
    // with 1.
    if (m_NextRequest == 0) m_NextRequest = 1;
    r.kind = kind;
    r.frame = CurrentFrame();
    r.start = start;
    r.end = end;
    r.options = options;
    r.callback = std::move(callback);
    if (owner) {
        r.hasOwner = true;
        r.ownerId = owner->GetInstanceID();
        // The shared handle outlives the owner, so OwnerGone can test it later without touching
        // the object itself.
        r.owner = owner->LifeHandle();
    }
    m_Queue.push_back(std::move(r));
    return m_Queue.back().id;
}

size_t Pathfinder::GetPendingRequestCount() const {
    size_t n = 0;
    // Entries before m_QueueHead have already been taken up and stay in the vector until
    // PathCallbacks trims it, so counting starts at the head.
    for (size_t i = m_QueueHead; i < m_Queue.size(); ++i) n += m_Queue[i].dropped ? 0 : 1;
    if (m_Active.busy && !m_Active.request.dropped) ++n;
    for (const Ready& r : m_Ready) n += r.request.dropped ? 0 : 1;
    return n;
}

PathResult* Pathfinder::Acquire() {
    // Orphans are collected before the pool grows, so a new object is made only when none can be
    // reused.
    if (m_FreeResults.empty()) ReclaimOrphans();
    if (m_FreeResults.empty()) {
        m_AllResults.push_back(std::unique_ptr<PathResult>(new PathResult()));
        m_AllResults.back()->m_Pool = this;
        // Capacity for every result ever made lets Recycle push onto the free list without
        // allocating.
        m_FreeResults.reserve(m_AllResults.size());
        m_FreeResults.push_back(m_AllResults.back().get());
    }
    PathResult* r = m_FreeResults.back();
    m_FreeResults.pop_back();
    r->m_InUse = true;
    return r;
}

void Pathfinder::Recycle(PathResult* result) {
    result->Clear();
    m_FreeResults.push_back(result);
}

void Pathfinder::ReclaimOrphans() {
    for (auto& r : m_AllResults) {
        // Takes back claimed results whose owner is no longer alive, so a holder destroyed without
        // releasing its result does not make the pool grow.
        if (r->m_InUse && r->m_Claims > 0 && r->m_Owner && !r->m_Owner->alive) Recycle(r.get());
    }
}

void Pathfinder::Fail(PathError error) {
    // An error travels as an ordinary pooled result, so the callback runs for failures as well.
    PathResult* r = Acquire();
    r->m_Error = error;
    m_Active.result = r;
}

bool Pathfinder::Prepare() {
    Active& a = m_Active;
    a.searching = false;
    if (a.result) {
        Recycle(a.result);
        a.result = nullptr;
    }
    const Request& q = a.request;
    a.graph = q.options.graphIndex >= 0 ? q.options.graphIndex : GraphIndexForZ(q.start.z);
    GridGraph* g = GetGridGraph(a.graph);
    if (!g || g->NodeCount() == 0) {
        Fail(PathError::NoGraph);
        return false;
    }
    // Noted before any node is looked up; PathCallbacks compares it before each slice, because
    // node indices and search state belong to this version only.
    a.version = g->GetVersion();
    const uint32_t mask = q.options.tagMask;
    const int startNode = g->FindNearest(Vector2{q.start.x, q.start.y}, true, mask);
    if (startNode < 0) {
        Fail(PathError::NoStartNode);
        return false;
    }
    const int endNode = g->FindNearest(Vector2{q.end.x, q.end.y}, true, mask);
    if (endNode < 0) {
        Fail(PathError::NoEndNode);
        return false;
    }
    // True when the requested point lies in the cell of the node it snapped to. BuildPoints then
    // uses the point itself instead of going through that node's centre.
    a.exactStart = g->NodeAt(Vector2{q.start.x, q.start.y}) == startNode;
    a.exactEnd = g->NodeAt(Vector2{q.end.x, q.end.y}) == endNode;
    // Different areas settle the request without expanding a node. Equal areas do not promise a
    // path, so FinishActive still handles a search that finds none.
    if (g->GetArea(startNode) != g->GetArea(endNode)) {
        Fail(PathError::Unreachable);
        return false;
    }
    // Both ends share a node, so the points are built directly and m_Search is never started;
    // FinishActive sees searching as false and uses this result.
    if (startNode == endNode) {
        a.result = Acquire();
        m_SingleNode.assign(1, startNode);
        BuildPoints(*g, m_SingleNode, endNode);
        return false;
    }
    m_Search.Begin(*g, startNode, endNode, mask);
    a.searching = true;
    return true;
}

// Turns nodes into points at the start's z. For nodes A, B, C, D with both ends exact, the points
// are start, centre of B, centre of C, end. If neither end is exact, they are start, then the
// centres of A, B, C and D.
void Pathfinder::BuildPoints(const GridGraph& graph, const std::vector<int>& nodes, int endNode) {
    const Request& q = m_Active.request;
    PathResult* r = m_Active.result;
    std::vector<Vector3>& pts = r->m_Points;
    pts.clear();
    const float z = q.start.z;
    auto add = [&](Vector3 p) {
        // Skipping repeats keeps zero-length steps out; equal start and end points inside a
        // passable node give one point and length 0.
        if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    };
    add(q.start);
    // With a single node the closing step below already adds what is needed, so its centre is not
    // added here.
    if (!m_Active.exactStart && nodes.size() > 1) {
        const Vector3 c = graph.NodePosition(nodes.front());
        add(Vector3{c.x, c.y, z});
    }
    for (size_t i = 1; i + 1 < nodes.size(); ++i) {
        const Vector3 c = graph.NodePosition(nodes[i]);
        add(Vector3{c.x, c.y, z});
    }
    if (m_Active.exactEnd) {
        add(Vector3{q.end.x, q.end.y, z});
    } else {
        const Vector3 c = graph.NodePosition(endNode);
        add(Vector3{c.x, c.y, z});
    }
    float length = 0.0f;
    for (size_t i = 1; i < pts.size(); ++i) length += Vector3::Distance(pts[i - 1], pts[i]);
    r->m_Length = length;
}

void Pathfinder::FinishActive(int frame) {
    Active& a = m_Active;
    if (a.searching) {
        if (m_Search.GetStatus() == GridSearch::Status::Found) {
            a.result = Acquire();
            const std::vector<int>& nodes = m_Search.Path();
            // The end node is not kept in m_Active, so it is read from the back of the path. This
            // has to happen before Reset clears the search.
            BuildPoints(*GetGridGraph(a.graph), nodes, nodes.back());
        } else {
            Fail(PathError::Unreachable);
        }
        m_Search.Reset();
        a.searching = false;
    }
    PathResult* r = a.result;
    r->m_RequestId = a.request.id;
    r->m_Graph = a.graph;
    if (a.request.hasOwner) r->m_Owner = a.request.owner;
    // The request moves out and m_Active is emptied before delivery, so a callback that makes new
    // requests or asks for the pending count meets a consistent state.
    Ready ready{std::move(a.request), r};
    a.result = nullptr;
    a.busy = false;
    a.request = Request{};
    // A request made and finished in frame 10 waits in m_Ready until frame 11; one made in frame 9
    // is delivered right here.
    if (ready.request.frame < frame) {
        Deliver(ready);
    } else {
        m_Ready.push_back(std::move(ready));
    }
}

void Pathfinder::Deliver(Ready& ready) {
    PathResult* r = ready.result;
    // Taking the pointer out first means the same entry cannot be delivered twice.
    ready.result = nullptr;
    if (!r) return;
    if (ready.request.dropped || ready.request.OwnerGone()) {
        Recycle(r);
        return;
    }
    // This claim covers the callback. The Release below gives it back even after a throw, because
    // both handlers fall through to it.
    r->m_Claims = 1;
    try {
        ready.request.callback(*r);
    } catch (const std::exception& e) {
        Log::Error(std::string("path callback threw: ") + e.what(), kLogContext);
    } catch (...) {
        Log::Error("path callback threw an unknown exception", kLogContext);
    }
    r->Release();
}

void Pathfinder::PathCallbacks() {
    const int frame = CurrentFrame();
    // Results finished in an earlier frame go first, in the order their requests were made.
    for (size_t i = 0; i < m_Ready.size(); ++i) Deliver(m_Ready[i]);
    m_Ready.clear();

    using Clock = std::chrono::steady_clock;
    // Only Prepare and the search slices are timed. Callbacks run outside the measured spans, so a
    // slow one does not use up the budget.
    double spent = 0.0;
    int expansions = 0;
    auto exhausted = [&] {
        return (m_TimeBudget > 0.0 && spent >= m_TimeBudget) ||
               (m_ExpansionBudget > 0 && expansions >= m_ExpansionBudget);
    };
    for (;;) {
        Active& a = m_Active;
        if (!a.busy) {
            if (m_QueueHead >= m_Queue.size()) break;
            Request& next = m_Queue[m_QueueHead++];
            if (next.dropped || next.OwnerGone()) continue;
            a.request = std::move(next);
            a.busy = true;
            const auto t0 = Clock::now();
            const bool searching = Prepare();
            spent += std::chrono::duration<double>(Clock::now() - t0).count();
            if (!searching) FinishActive(frame);
            if (exhausted()) break;
            continue;
        }
        // Checked again on each round, since the request may have been superseded or lost its
        // owner between frames or during another request's callback.
        if (a.request.dropped || a.request.OwnerGone()) {
            if (a.result) Recycle(a.result);
            a.result = nullptr;
            a.searching = false;
            a.busy = false;
            a.request = Request{};
            m_Search.Reset();
            continue;
        }
        const auto t0 = Clock::now();
        const GridGraph* g = GetGridGraph(a.graph);
        bool searching = true;
        // Graph changed since the search began: plan again on the new data.
        if (!g || g->GetVersion() != a.version) searching = Prepare();
        if (searching) {
            int chunk = kChunkExpansions;
            // The last slice is cut to what the budget has left: with a budget of 40 and full
            // slices, the rounds are 16, 16 and 8.
            if (m_ExpansionBudget > 0) chunk = std::max(1, std::min(chunk, m_ExpansionBudget - expansions));
            const GridSearch::Status status = m_Search.Run(chunk);
            expansions += m_Search.LastExpansions();
            searching = status == GridSearch::Status::Running;
        }
        spent += std::chrono::duration<double>(Clock::now() - t0).count();
        if (!searching) FinishActive(frame);
        if (exhausted()) break;
    }
    m_LastFrameExpansions = expansions;
    // Served entries are removed once, after the loop, so m_QueueHead stays valid while callbacks
    // append. With 3 of 5 served, the other 2 move to the front.
    if (m_QueueHead >= m_Queue.size()) {
        m_Queue.clear();
        m_QueueHead = 0;
    } else if (m_QueueHead > 0) {
        m_Queue.erase(m_Queue.begin(), m_Queue.begin() + static_cast<std::ptrdiff_t>(m_QueueHead));
        m_QueueHead = 0;
    }
}

}  // namespace engine
