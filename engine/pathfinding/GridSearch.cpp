// A* search over a grid graph.
#include "engine/pathfinding/GridSearch.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {
struct OpenAfter {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        if (a.f != b.f) return a.f > b.f;
        if (a.h != b.h) return a.h > b.h;
        return a.node > b.node;
    }
};
constexpr int kDx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int kDy[8] = {0, 0, 1, -1, 1, 1, -1, -1};
}  // namespace

uint32_t GridSearch::Heuristic(int node) const {
    const int dx = std::abs(node % m_Columns - m_GoalX);
    const int dy = std::abs(node / m_Columns - m_GoalY);
    const int lo = std::min(dx, dy);
    const int hi = std::max(dx, dy);
    return kStraightCost * static_cast<uint32_t>(hi - lo) + kDiagonalCost * static_cast<uint32_t>(lo);
}

void GridSearch::Begin(const GridGraph& graph, int startNode, int goalNode, uint32_t tagMask) {
    m_Graph = &graph;
    m_Walkable = graph.WalkableData();
    m_Tags = graph.TagData();
    m_TagMask = tagMask;
    m_Columns = graph.Columns();
    m_Rows = graph.Rows();
    m_Goal = goalNode;
    m_GoalX = goalNode % m_Columns;
    m_GoalY = goalNode / m_Columns;
    m_Path.clear();
    m_Open.clear();
    m_LastExpansions = 0;
    const size_t n = static_cast<size_t>(graph.NodeCount());
    if (m_Seen.size() < n) {
        m_Seen.resize(n, 0);
        m_Closed.resize(n, 0);
        m_G.resize(n, 0);
        m_Parent.resize(n, -1);
    }
    if (++m_SearchId == 0) {
        // The stamp wrapped: forget every old mark once.
        std::fill(m_Seen.begin(), m_Seen.end(), 0);
        std::fill(m_Closed.begin(), m_Closed.end(), 0);
        m_SearchId = 1;
    }
    m_Status = Status::Running;
    Push(startNode, 0, -1);
}

void GridSearch::Push(int node, uint32_t g, int parent) {
    m_Seen[node] = m_SearchId;
    m_G[node] = g;
    m_Parent[node] = parent;
    const uint32_t h = Heuristic(node);
    m_Open.push_back(Open{g + h, h, node});
    std::push_heap(m_Open.begin(), m_Open.end(), OpenAfter{});
}

GridSearch::Status GridSearch::Run(int maxExpansions) {
    m_LastExpansions = 0;
    if (m_Status != Status::Running) return m_Status;
    const uint32_t id = m_SearchId;
    auto passable = [this](int node) { return m_Walkable[node] && ((m_TagMask >> m_Tags[node]) & 1u); };
    while (!m_Open.empty()) {
        if (maxExpansions > 0 && m_LastExpansions >= maxExpansions) return m_Status;
        std::pop_heap(m_Open.begin(), m_Open.end(), OpenAfter{});
        const Open top = m_Open.back();
        m_Open.pop_back();
        const int node = top.node;
        if (m_Closed[node] == id || top.f - top.h > m_G[node]) continue;
        m_Closed[node] = id;
        ++m_LastExpansions;
        if (node == m_Goal) {
            for (int at = node; at >= 0; at = m_Parent[at]) m_Path.push_back(at);
            std::reverse(m_Path.begin(), m_Path.end());
            m_Open.clear();
            m_Status = Status::Found;
            return m_Status;
        }
        const int x = node % m_Columns;
        const int y = node / m_Columns;
        const uint32_t g = m_G[node];
        bool open[4] = {false, false, false, false};
        for (int d = 0; d < 8; ++d) {
            const int nx = x + kDx[d];
            const int ny = y + kDy[d];
            if (nx < 0 || ny < 0 || nx >= m_Columns || ny >= m_Rows) continue;
            const int next = ny * m_Columns + nx;
            if (d < 4) {
                open[d] = passable(next);
                if (!open[d]) continue;
            } else {
                // +x/-x are orthogonal 0/1, +y/-y are 2/3.
                const bool sideX = open[kDx[d] > 0 ? 0 : 1];
                const bool sideY = open[kDy[d] > 0 ? 2 : 3];
                if (!sideX || !sideY || !passable(next)) continue;
            }
            if (m_Closed[next] == id) continue;
            const uint32_t ng = g + (d < 4 ? kStraightCost : kDiagonalCost);
            if (m_Seen[next] == id && ng >= m_G[next]) continue;
            Push(next, ng, node);
        }
    }
    m_Status = Status::NotFound;
    return m_Status;
}

}  // namespace engine
