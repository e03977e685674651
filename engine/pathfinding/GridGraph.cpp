// Grid graph: node field, scans, box updates, connected areas and nearest-node search.
#include "engine/pathfinding/GridGraph.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Shared by all graphs so that a graph rebuilt in a removed graph's slot never repeats a version.
uint64_t s_NextVersion = 1;

// Negative sides become 0 without a message, while a side above the limit is logged and cut: 2000
// becomes 1024, and 1024 itself passes.
int ClampSide(int n, const std::string& name, const char* what) {
    if (n < 0) return 0;
    if (n > GridGraph::kMaxSide) {
        Log::Warning(std::string("grid graph ") + what + " " + std::to_string(n) + " clamped to " +
                         std::to_string(GridGraph::kMaxSide),
                     name);
        return GridGraph::kMaxSide;
    }
    return n;
}
}  // namespace

// Even a graph without nodes takes a version, so it never reports 0, the value an unused pass map
// in GridSearch starts with.
GridGraph::GridGraph(std::string name) : NavGraph(std::move(name)) {
    Touch();
}

// Must follow a change of walkability, tags or shape. The new version makes pass maps copied by
// GridSearch stale, and the flag puts off the area flood until GetArea asks for it.
void GridGraph::Touch() {
    m_Version = s_NextVersion++;
    m_AreasDirty = true;
}

// NaN fails both comparisons and so also gives 0.9. The scale takes effect at the next Scan.
void GridGraph::SetCollisionBoxScale(float scale) {
    m_BoxScale = (scale > 0.0f && scale <= 1.0f) ? scale : 0.9f;
}

// Drops the remembered box updates too, so updates that should last have to be applied after this
// call.
void GridGraph::RecomputeSize() {
    m_Columns = ClampSide(m_SetWidth, GetName(), "width");
    m_Rows = ClampSide(m_SetDepth, GetName(), "depth");
    m_NodeSize = (m_SetNodeSize > 0.0f && std::isfinite(m_SetNodeSize)) ? m_SetNodeSize : 1.0f;
    // The origin is the corner with the lowest x and y. With centre (5, -5), 10 x 10 nodes and
    // node size 1 it is (0, -10).
    m_Origin =
        Vector2{m_SetCenter.x - m_Columns * m_NodeSize * 0.5f, m_SetCenter.y - m_Rows * m_NodeSize * 0.5f};
    m_Z = m_SetCenter.z;
    const size_t n = static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows);
    m_Walkable.assign(n, 1);
    m_Tag.assign(n, 0);
    m_WalkOverride.assign(n, -1);
    m_TagOverride.assign(n, -1);
    m_Area.assign(n, 0);
    m_FloodQueue.clear();
    // A node enters the queue at most once per flood, so this capacity is enough for any area.
    m_FloodQueue.reserve(n);
    m_Scanned = false;
    Touch();
}

// The index must belong to a field with nodes, because NodeX and NodeY divide by the column count.
Vector3 GridGraph::NodePosition(int node) const {
    const int x = NodeX(node);
    const int y = NodeY(node);
    return {m_Origin.x + (static_cast<float>(x) + 0.5f) * m_NodeSize,
            m_Origin.y + (static_cast<float>(y) + 0.5f) * m_NodeSize, m_Z};
}

int GridGraph::NodeAt(Vector2 p) const {
    if (NodeCount() == 0) return -1;
    const float fx = std::floor((p.x - m_Origin.x) / m_NodeSize);
    const float fy = std::floor((p.y - m_Origin.y) / m_NodeSize);
    // The test is negated so that NaN fails it, and it runs on floats so that huge values never
    // reach the integer cast. A point on the far edge gives fx == columns and counts as outside.
    if (!(fx >= 0.0f && fy >= 0.0f && fx < static_cast<float>(m_Columns) && fy < static_cast<float>(m_Rows)))
        return -1;
    return NodeIndex(static_cast<int>(fx), static_cast<int>(fy));
}

// Points off the field land on the border: with 10 columns, three nodes left of the origin gives
// column 0 and three past the far edge gives column 9.
int GridGraph::ClampedNodeAt(Vector2 p) const {
    if (NodeCount() == 0) return -1;
    float fx = std::floor((p.x - m_Origin.x) / m_NodeSize);
    float fy = std::floor((p.y - m_Origin.y) / m_NodeSize);
    // NaN lands on node 0 rather than on an undefined cast.
    fx = std::isnan(fx) ? 0.0f : Mathf::Clamp(fx, 0.0f, static_cast<float>(m_Columns - 1));
    fy = std::isnan(fy) ? 0.0f : Mathf::Clamp(fy, 0.0f, static_cast<float>(m_Rows - 1));
    return NodeIndex(static_cast<int>(fx), static_cast<int>(fy));
}

int GridGraph::FindNearest(Vector2 p, bool walkableOnly, uint32_t tagMask) const {
    const int start = ClampedNodeAt(p);
    if (start < 0 || !walkableOnly) return start;
    // No other centre is nearer than that of the clamped cell, so the ring search can be skipped.
    if (IsPassable(start, tagMask)) return start;
    // Rings of growing Chebyshev distance around the clamped cell. Every centre of ring k lies at
    // least (k - 0.5) node sizes from p, so the search stops once that bound passes the best.
    const int cx = NodeX(start);
    const int cy = NodeY(start);
    // From any cell, the farthest column or row is less than this many rings away, so the rings
    // cover the whole field.
    const int maxRing = std::max(m_Columns, m_Rows);
    int best = -1;
    float bestD2 = 0.0f;
    auto consider = [&](int x, int y) {
        if (!Contains(x, y)) return;
        const int node = NodeIndex(x, y);
        if (!IsPassable(node, tagMask)) return;
        const Vector3 c = NodePosition(node);
        const float dx = c.x - p.x;
        const float dy = c.y - p.y;
        const float d2 = dx * dx + dy * dy;
        // Rings do not visit nodes in index order, so the tie rule has to compare indices.
        if (best < 0 || d2 < bestD2 || (d2 == bestD2 && node < best)) {
            best = node;
            bestD2 = d2;
        }
    };
    for (int k = 1; k <= maxRing; ++k) {
        if (best >= 0) {
            // The first hit is not always the nearest. With node size 1 and p at (-0.4, -0.4) from
            // its cell centre, a ring 1 corner can be at squared distance 3.92 and a ring 2 node
            // at 2.72; the ring 2 bound of 2.25 keeps the search going.
            const float bound = (static_cast<float>(k) - 0.5f) * m_NodeSize;
            if (bound * bound > bestD2) break;
        }
        for (int x = cx - k; x <= cx + k; ++x) {
            consider(x, cy - k);
            consider(x, cy + k);
        }
        // The corners were covered by the two rows above, so ring 1 visits 3 + 3 + 1 + 1 = 8
        // cells.
        for (int y = cy - k + 1; y <= cy + k - 1; ++y) {
            consider(cx - k, y);
            consider(cx + k, y);
        }
    }
    return best;
}

void GridGraph::Scan(CollisionProbe* probe) {
    const int n = NodeCount();
    // At scale 0.9 and node size 1 the box is 0.9 wide and stays 0.05 inside each cell edge.
    const Vector2 box{m_NodeSize * m_BoxScale, m_NodeSize * m_BoxScale};
    for (int i = 0; i < n; ++i) {
        bool blocked = false;
        if (probe && m_CollisionMask != 0) {
            const Vector3 c = NodePosition(i);
            blocked = probe->IsBoxBlocked(Vector2{c.x, c.y}, box, m_CollisionMask, m_ScanDepth);
        }
        m_Walkable[i] = blocked ? 0 : 1;
        m_Tag[i] = 0;
        // Overrides come after the probe result and the tag reset, so they win over both; -1
        // leaves the scanned value.
        if (m_WalkOverride[i] >= 0) m_Walkable[i] = static_cast<uint8_t>(m_WalkOverride[i]);
        if (m_TagOverride[i] >= 0) m_Tag[i] = static_cast<uint8_t>(m_TagOverride[i]);
    }
    m_Scanned = true;
    Touch();
}

// Writes the live value and the override together, so the change holds at once and outlasts a
// scan. The caller checks the index and the tag range and calls Touch once for the whole batch.
void GridGraph::SetNode(int node, GraphUpdate::Walkability walk, int tag) {
    if (walk != GraphUpdate::Walkability::Keep) {
        const int8_t w = walk == GraphUpdate::Walkability::Walkable ? 1 : 0;
        m_Walkable[node] = static_cast<uint8_t>(w);
        m_WalkOverride[node] = w;
    }
    if (tag >= 0) {
        m_Tag[node] = static_cast<uint8_t>(tag);
        m_TagOverride[node] = static_cast<int8_t>(tag);
    }
}

int GridGraph::Apply(const GraphUpdate& u) {
    if (NodeCount() == 0) return 0;
    int tag = u.tag;
    // IsPassable shifts a 32-bit mask by the tag, so 31 is the highest usable one. The walkability
    // part of the update still applies.
    if (tag > 31) {
        Log::Warning("graph update tag " + std::to_string(tag) + " is outside 0..31; tag kept", GetName());
        tag = -1;
    }
    // Leaving before Touch keeps the version, so cached pass maps stay valid.
    if (u.walkability == GraphUpdate::Walkability::Keep && tag < 0) return 0;
    if (!std::isfinite(u.centre.x) || !std::isfinite(u.centre.y) || !std::isfinite(u.size.x) ||
        !std::isfinite(u.size.y))
        return 0;
    // Nodes whose centre lies in [min, max] on both axes (a small slack absorbs float rounding
    // of tile centres). Index range of centres: x = origin + (i + 0.5) * size.
    const float eps = 1e-4f * m_NodeSize;
    // A negative size counts as its absolute value.
    const float hx = std::fabs(u.size.x) * 0.5f;
    const float hy = std::fabs(u.size.y) * 0.5f;
    // With origin 0, node size 1, centre 3 and size 2 the box spans 2 to 4, which gives x0 = 2 and
    // x1 = 3, the nodes centred at 2.5 and 3.5.
    const float x0 = std::ceil((u.centre.x - hx - eps - m_Origin.x) / m_NodeSize - 0.5f);
    const float x1 = std::floor((u.centre.x + hx + eps - m_Origin.x) / m_NodeSize - 0.5f);
    const float y0 = std::ceil((u.centre.y - hy - eps - m_Origin.y) / m_NodeSize - 0.5f);
    const float y1 = std::floor((u.centre.y + hy + eps - m_Origin.y) / m_NodeSize - 0.5f);
    int changed = 0;
    // The box misses all centres on at least one axis: centre 3 with size 0.5 gives x0 = 3 and x1
    // = 2. Only the single node under the box centre changes then, however long the other axis is.
    if (x0 > x1 || y0 > y1) {
        const int node = NodeAt(Vector2{u.centre.x, u.centre.y});
        if (node < 0) return 0;
        SetNode(node, u.walkability, tag);
        changed = 1;
    } else {
        // The limits differ so that a box off the field gives an empty loop: right of 10 columns
        // ix0 is 10 and ix1 is 9, left of them ix0 is 0 and ix1 is -1.
        const int ix0 = static_cast<int>(Mathf::Clamp(x0, 0.0f, static_cast<float>(m_Columns)));
        const int iy0 = static_cast<int>(Mathf::Clamp(y0, 0.0f, static_cast<float>(m_Rows)));
        const int ix1 = static_cast<int>(Mathf::Clamp(x1, -1.0f, static_cast<float>(m_Columns - 1)));
        const int iy1 = static_cast<int>(Mathf::Clamp(y1, -1.0f, static_cast<float>(m_Rows - 1)));
        for (int y = iy0; y <= iy1; ++y) {
            for (int x = ix0; x <= ix1; ++x) {
                SetNode(NodeIndex(x, y), u.walkability, tag);
                ++changed;
            }
        }
    }
    // Nodes are counted as written, even when they already had the value.
    if (changed) Touch();
    return changed;
}

// Area numbers may change after any Touch, so compare only numbers read at the same version.
int GridGraph::GetArea(int node) {
    if (m_AreasDirty) RefreshAreas();
    return m_Area[node];
}

// Breadth-first flood from each walkable node not yet numbered. Tags are ignored, so two nodes in
// one area may still be unreachable for a given tag mask, while different areas are never
// connected.
void GridGraph::RefreshAreas() {
    m_AreasDirty = false;
    const int n = NodeCount();
    std::fill(m_Area.begin(), m_Area.end(), 0);
    // Numbers start at 1 because 0 stands for unwalkable and, during the flood, for not yet
    // visited.
    int next = 1;
    for (int seed = 0; seed < n; ++seed) {
        if (!m_Walkable[seed] || m_Area[seed] != 0) continue;
        const int area = next++;
        m_FloodQueue.clear();
        m_FloodQueue.push_back(seed);
        m_Area[seed] = area;
        // The loop uses an index because visit appends to the queue while it is being read.
        for (size_t head = 0; head < m_FloodQueue.size(); ++head) {
            const int node = m_FloodQueue[head];
            const int x = NodeX(node);
            const int y = NodeY(node);
            auto visit = [&](int nx, int ny) {
                if (!Contains(nx, ny)) return;
                const int m = NodeIndex(nx, ny);
                if (!m_Walkable[m] || m_Area[m] != 0) return;
                // Marking on entry, not on removal, keeps a node from being queued twice.
                m_Area[m] = area;
                m_FloodQueue.push_back(m);
            };
            visit(x + 1, y);
            visit(x - 1, y);
            visit(x, y + 1);
            visit(x, y - 1);
        }
    }
}

}  // namespace engine
