// A grid graph: columns x rows of square nodes on a plane of constant z, scanned from colliders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/pathfinding/CollisionProbe.h"
#include "engine/pathfinding/GraphUpdate.h"
#include "engine/pathfinding/NavGraph.h"

namespace engine {

// Layout: node (x, y) has index y * columns + x; x grows with world x, y with world y. The field
// spans centre.xy -/+ (columns, rows) * nodeSize / 2 and node (x, y) sits at
// origin + ((x + 0.5), (y + 0.5)) * nodeSize, at the graph's z. A map whose top-left tile corner is
// the world origin (tile row r has its centres at y = -r - 0.5) uses centre (columns / 2, -rows / 2):
// tile (c, r) is then node (c, rows - 1 - r).
//
// Settings (width, depth, node size, centre) take effect at RecomputeSize; until then the field
// keeps its last shape. A field that was never built has no nodes.
class GridGraph : public NavGraph {
public:
    // Larger widths or depths are clamped (with a logged warning) to keep a bad map from
    // allocating without bound.
    static constexpr int kMaxSide = 1024;
    static constexpr uint32_t kAllTags = 0xFFFFFFFFu;

    explicit GridGraph(std::string name = {});

    GridGraph* AsGridGraph() override { return this; }
    const GridGraph* AsGridGraph() const override { return this; }

    // ---- settings
    // Nodes along world x and world y; negative values count as 0.
    void SetWidth(int nodes) { m_SetWidth = nodes; }
    void SetDepth(int nodes) { m_SetDepth = nodes; }
    int GetWidth() const { return m_SetWidth; }
    int GetDepth() const { return m_SetDepth; }
    // World units per node; values that are not positive count as 1.
    void SetNodeSize(float size) { m_SetNodeSize = size; }
    float GetNodeSize() const { return m_SetNodeSize; }
    void SetCenter(Vector3 centre) { m_SetCenter = centre; }
    Vector3 GetCenter() const { return m_SetCenter; }
    // Rebuilds the field from the settings: every node walkable, tag 0, no updates remembered,
    // not scanned.
    void RecomputeSize();

    // Scan settings: nodes whose box (node size x scale, scale in (0, 1], default 0.9 so that a
    // collider filling the next tile does not count) overlaps a collider of these layers in this
    // depth range are unwalkable. Mask 0 (the default) blocks nothing.
    void SetCollisionMask(uint32_t layerMask) { m_CollisionMask = layerMask; }
    uint32_t GetCollisionMask() const { return m_CollisionMask; }
    void SetCollisionBoxScale(float scale);
    float GetCollisionBoxScale() const { return m_BoxScale; }
    void SetScanDepth(ZRange depth) { m_ScanDepth = depth; }
    ZRange GetScanDepth() const { return m_ScanDepth; }

    // ---- the built field
    int Columns() const { return m_Columns; }
    int Rows() const { return m_Rows; }
    int NodeCount() const { return m_Columns * m_Rows; }
    float NodeSize() const { return m_NodeSize; }
    float Z() const { return m_Z; }
    // World extent of the field (columns, rows) x node size.
    Vector2 Size() const { return {m_Columns * m_NodeSize, m_Rows * m_NodeSize}; }
    bool IsScanned() const { return m_Scanned; }
    // Changes whenever walkability, tags or the shape change; unique across graphs.
    uint64_t GetVersion() const { return m_Version; }

    int NodeIndex(int x, int y) const { return y * m_Columns + x; }
    int NodeX(int node) const { return node % m_Columns; }
    int NodeY(int node) const { return node / m_Columns; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_Columns && y < m_Rows; }
    // Centre of the node, at the graph's z.
    Vector3 NodePosition(int node) const;
    // The node whose cell holds p (min edges inclusive); -1 outside the field.
    int NodeAt(Vector2 p) const;
    // The node whose cell holds p, with p clamped into the field; -1 only for an empty field.
    int ClampedNodeAt(Vector2 p) const;

    bool IsWalkable(int node) const { return m_Walkable[node] != 0; }
    int GetTag(int node) const { return m_Tag[node]; }
    // Connected part of the walkable nodes (orthogonal steps; diagonal ones need both orthogonal
    // neighbours, so they join nothing new). 0 for an unwalkable node.
    int GetArea(int node);
    // Whether an agent with this tag mask may stand on the node (walkable and tag allowed).
    bool IsPassable(int node, uint32_t tagMask) const {
        return m_Walkable[node] && ((tagMask >> m_Tag[node]) & 1u);
    }

    // Nearest node to p by distance to node centres, ties to the lower index. Without
    // `walkableOnly` this is the clamped cell of p; with it, the nearest passable node for the tag
    // mask, -1 when there is none.
    int FindNearest(Vector2 p, bool walkableOnly, uint32_t tagMask = kAllTags) const;

    // Walkability of every node from the probe (all walkable without a probe or with mask 0),
    // then every box update made since RecomputeSize, so a scan never loses a dug tunnel.
    void Scan(CollisionProbe* probe);
    // Applies a box update to this graph: every node whose centre lies in the box (edges
    // included); a box holding no centre changes the node under its centre. Returns the number of
    // nodes changed; a box off the field changes none.
    int Apply(const GraphUpdate& update);

    // For the search: raw per-node data, valid until the next RecomputeSize.
    const uint8_t* WalkableData() const { return m_Walkable.data(); }
    const uint8_t* TagData() const { return m_Tag.data(); }

private:
    void Touch();
    void RefreshAreas();
    void SetNode(int node, GraphUpdate::Walkability walk, int tag);

    int m_SetWidth = 0;
    int m_SetDepth = 0;
    float m_SetNodeSize = 1.0f;
    Vector3 m_SetCenter;
    uint32_t m_CollisionMask = 0;
    float m_BoxScale = 0.9f;
    ZRange m_ScanDepth;

    int m_Columns = 0;
    int m_Rows = 0;
    float m_NodeSize = 1.0f;
    Vector2 m_Origin;
    float m_Z = 0.0f;
    bool m_Scanned = false;
    bool m_AreasDirty = true;
    uint64_t m_Version = 0;

    std::vector<uint8_t> m_Walkable;
    std::vector<uint8_t> m_Tag;
    // Remembered box updates per node: -1 none, else the walkability (0/1) or tag they set.
    std::vector<int8_t> m_WalkOverride;
    std::vector<int8_t> m_TagOverride;
    std::vector<int32_t> m_Area;
    std::vector<int32_t> m_FloodQueue;
};

}  // namespace engine
