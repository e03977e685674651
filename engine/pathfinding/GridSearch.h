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
// A search reads the graph's data while it runs; the caller restarts it when the graph's version
// changes between runs.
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
    // Start to goal, both included; valid once Found.
    const std::vector<int>& Path() const { return m_Path; }
    void Reset() { m_Status = Status::Idle; }

private:
    struct Open {
        uint32_t f;
        uint32_t h;
        int32_t node;
    };
    uint32_t Heuristic(int node) const;
    void Push(int node, uint32_t g, int parent);

    const GridGraph* m_Graph = nullptr;
    const uint8_t* m_Walkable = nullptr;
    const uint8_t* m_Tags = nullptr;
    uint32_t m_TagMask = 0;
    int m_Columns = 0;
    int m_Rows = 0;
    int m_Goal = -1;
    int m_GoalX = 0;
    int m_GoalY = 0;
    Status m_Status = Status::Idle;
    int m_LastExpansions = 0;

    uint32_t m_SearchId = 0;
    std::vector<uint32_t> m_Seen;    // == m_SearchId: m_G and m_Parent are valid
    std::vector<uint32_t> m_Closed;  // == m_SearchId: expanded
    std::vector<uint32_t> m_G;
    std::vector<int32_t> m_Parent;
    std::vector<Open> m_Open;
    std::vector<int> m_Path;
};

}  // namespace engine
