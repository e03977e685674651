// A* search over a grid graph.
#include "engine/pathfinding/GridSearch.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {
struct OpenAfter {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.key != b.key ? a.key > b.key : a.cell > b.cell;
    }
};
constexpr int kDx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int kDy[8] = {0, 0, 1, -1, 1, 1, -1, -1};
constexpr uint32_t kNoParent = 0xFFFFFFFFu;
}  // namespace

void GridSearch::Prepare(const GridGraph& graph, uint32_t tagMask) {
    if (!m_Pass.empty() && m_PassVersion == graph.GetVersion() && m_PassMask == tagMask) return;
    m_PassVersion = graph.GetVersion();
    m_PassMask = tagMask;
    m_Columns = graph.Columns();
    m_Stride = m_Columns + 2;
    const int rows = graph.Rows();
    const size_t cells = static_cast<size_t>(m_Stride) * static_cast<size_t>(rows + 2);
    m_Pass.assign(cells, 0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < m_Columns; ++x) {
            const int node = graph.NodeIndex(x, y);
            m_Pass[static_cast<size_t>((y + 1) * m_Stride + x + 1)] = graph.IsPassable(node, tagMask) ? 1 : 0;
        }
    }
    if (m_Cells.size() < cells) m_Cells.resize(cells, Cell{0, 0, kNoParent});
}

uint32_t GridSearch::Heuristic(int x, int y) const {
    const int dx = std::abs(x - m_GoalX);
    const int dy = std::abs(y - m_GoalY);
    const int lo = std::min(dx, dy);
    const int hi = std::max(dx, dy);
    return kStraightCost * static_cast<uint32_t>(hi - lo) + kDiagonalCost * static_cast<uint32_t>(lo);
}

void GridSearch::Begin(const GridGraph& graph, int startNode, int goalNode, uint32_t tagMask) {
    Prepare(graph, tagMask);
    m_Path.clear();
    m_Open.clear();
    m_LastExpansions = 0;
    // Stamps step by two per search; on wrap-around every old mark is forgotten once.
    if (m_SearchId >= 0x7FFFFFFEu) {
        for (Cell& c : m_Cells) c.stamp = 0;
        m_SearchId = 0;
    }
    ++m_SearchId;
    m_GoalX = goalNode % m_Columns;
    m_GoalY = goalNode / m_Columns;
    m_Goal = static_cast<uint32_t>((m_GoalY + 1) * m_Stride + m_GoalX + 1);
    const int sx = startNode % m_Columns;
    const int sy = startNode / m_Columns;
    m_Status = Status::Running;
    Push(static_cast<uint32_t>((sy + 1) * m_Stride + sx + 1), sx, sy, 0, kNoParent);
}

void GridSearch::Push(uint32_t cell, int x, int y, uint32_t g, uint32_t parent) {
    Cell& c = m_Cells[cell];
    c.stamp = 2 * m_SearchId;
    c.g = g;
    c.parent = parent;
    const uint32_t h = Heuristic(x, y);
    m_Open.push_back(Open{(static_cast<uint64_t>(g + h) << 32) | h, cell});
    std::push_heap(m_Open.begin(), m_Open.end(), OpenAfter{});
}

GridSearch::Status GridSearch::Run(int maxExpansions) {
    m_LastExpansions = 0;
    if (m_Status != Status::Running) return m_Status;
    const uint32_t seen = 2 * m_SearchId;
    const uint32_t closed = seen + 1;
    const int stride = m_Stride;
    const int offset[8] = {1, -1, stride, -stride, stride + 1, stride - 1, 1 - stride, -1 - stride};
    const uint8_t* pass = m_Pass.data();
    Cell* cells = m_Cells.data();
    while (!m_Open.empty()) {
        if (maxExpansions > 0 && m_LastExpansions >= maxExpansions) return m_Status;
        std::pop_heap(m_Open.begin(), m_Open.end(), OpenAfter{});
        const Open top = m_Open.back();
        m_Open.pop_back();
        const uint32_t cell = top.cell;
        Cell& here = cells[cell];
        const uint32_t g = static_cast<uint32_t>(top.key >> 32) - static_cast<uint32_t>(top.key);
        if (here.stamp == closed || g > here.g) continue;
        here.stamp = closed;
        ++m_LastExpansions;
        if (cell == m_Goal) {
            for (uint32_t at = cell; at != kNoParent; at = cells[at].parent) {
                const int px = static_cast<int>(at % static_cast<uint32_t>(stride)) - 1;
                const int py = static_cast<int>(at / static_cast<uint32_t>(stride)) - 1;
                m_Path.push_back(py * m_Columns + px);
            }
            std::reverse(m_Path.begin(), m_Path.end());
            m_Open.clear();
            m_Status = Status::Found;
            return m_Status;
        }
        const int x = static_cast<int>(cell % static_cast<uint32_t>(stride)) - 1;
        const int y = static_cast<int>(cell / static_cast<uint32_t>(stride)) - 1;
        // Orthogonal neighbours first; a diagonal one needs both orthogonals it passes between.
        const bool open[4] = {pass[cell + 1] != 0, pass[cell - 1] != 0, pass[cell + stride] != 0,
                              pass[cell - stride] != 0};
        for (int d = 0; d < 8; ++d) {
            if (d < 4) {
                if (!open[d]) continue;
            } else if (!open[kDx[d] > 0 ? 0 : 1] || !open[kDy[d] > 0 ? 2 : 3] || !pass[cell + offset[d]]) {
                continue;
            }
            const uint32_t next = static_cast<uint32_t>(static_cast<int>(cell) + offset[d]);
            const Cell& there = cells[next];
            if (there.stamp == closed) continue;
            const uint32_t ng = g + (d < 4 ? kStraightCost : kDiagonalCost);
            if (there.stamp == seen && ng >= there.g) continue;
            Push(next, x + kDx[d], y + kDy[d], ng, cell);
        }
    }
    m_Status = Status::NotFound;
    return m_Status;
}

}  // namespace engine
