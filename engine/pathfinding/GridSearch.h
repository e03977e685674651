// A* over one grid graph: 8 neighbours, no corner cutting, octile heuristic, resumable.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/pathfinding/GridGraph.h"

namespace engine {

// Costs are integers (1000 a straight step, 1414 a diagonal one) so that equal paths compare
// equal. Ties: the open node with the lower f, then the lower h (nearer the goal), then the lower
// node index is expanded first; a node keeps the first parent that reached it at its best cost.
// Neighbours are tried +x, -x, +y, -y, then +x+y, -x+y, +x-y, -x-y. A diagonal step needs both
// orthogonal neighbours passable. Same graph and inputs give the same path every time.
//
// A search works on a copy of the graph's passability for its tag mask, kept while the graph's
// version and the mask stay the same; the caller restarts a search when the version changes.
class GridSearch {
public:
    enum class Status { Idle, Running, Found, NotFound };
    static constexpr uint32_t kStraightCost = 1000;
    static constexpr uint32_t kDiagonalCost = 1414;

    void Begin(const GridGraph& graph, int startNode, int goalNode, uint32_t tagMask);
    // Expands up to `maxExpansions` nodes (0 or less: no limit) and returns the status; Running
    // means more work is left.
    Status Run(int maxExpansions);
    Status GetStatus() const { return m_Status; }
    // Nodes expanded by the last Run call.
    int LastExpansions() const { return m_LastExpansions; }
    // Graph node indices from start to goal, both included; valid once Found.
    const std::vector<int>& Path() const { return m_Path; }
    void Reset() { m_Status = Status::Idle; }

private:
    struct Open {
        uint64_t key;  // f in the high half, h in the low half
        uint32_t cell;
    };
    struct Cell {
        uint32_t stamp;  // 2 * search: seen; 2 * search + 1: expanded
        uint32_t g;
        uint32_t parent;
    };
    void Prepare(const GridGraph& graph, uint32_t tagMask);
    uint32_t Heuristic(int x, int y) const;
    void Push(uint32_t cell, int x, int y, uint32_t g, uint32_t parent);

    // Passability with a blocked border of one cell, so neighbours need no bounds test.
    std::vector<uint8_t> m_Pass;
    uint64_t m_PassVersion = 0;
    uint32_t m_PassMask = 0;
    int m_Columns = 0;
    int m_Stride = 0;

    std::vector<Cell> m_Cells;
    std::vector<Open> m_Open;
    std::vector<int> m_Path;
    uint32_t m_SearchId = 0;
    uint32_t m_Goal = 0;
    int m_GoalX = 0;
    int m_GoalY = 0;
    Status m_Status = Status::Idle;
    int m_LastExpansions = 0;
};

}  // namespace engine
