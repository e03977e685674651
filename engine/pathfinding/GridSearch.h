// A* over one grid graph: 8 neighbours, no corner cutting, octile heuristic, resumable.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/pathfinding/GridGraph.h"

namespace engine {

// Jump-point search: A* over the jump points of the grid, which gives the shortest paths of plain
// A* with 8 neighbours and no corner cutting (a diagonal step needs both orthogonal neighbours
// passable) while putting far fewer nodes on the open list. Costs are integers (1000 a straight
// step, 1414 a diagonal one) with the octile distance as heuristic. Ties on the open list: lower
// f, then lower h (nearer the goal), then the lower node index; successors are tried +x, -x, +y,
// -y, then the diagonals; a node keeps the first parent that reached it at its best cost. The
// same graph and inputs give the same path every time.
//
// A search works on a copy of the graph's passability for its tag mask; the last few copies are
// kept while their graph's version stays the same, so requests that alternate between floors or
// masks do not rebuild them. The caller restarts a search when the graph's version changes.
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
    // Jump points expanded by the last Run call.
    int LastExpansions() const { return m_LastExpansions; }
    // Graph node indices from start to goal, both included, each a neighbour of the one before;
    // valid once Found.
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
    uint32_t Heuristic(uint32_t cell) const;
    uint32_t Octile(uint32_t a, uint32_t b) const;
    void Push(uint32_t cell, uint32_t g, uint32_t parent);
    void Consider(uint32_t from, uint32_t g, uint32_t jumpPoint);
    // Next jump point from `cell` (the first cell past the expanded one) in a direction; kNone
    // when the run ends at a wall.
    uint32_t JumpStraight(uint32_t cell, int step, int side) const;
    uint32_t JumpDiagonal(uint32_t cell, int dx, int dy) const;

    // Passability with a blocked border of one cell, so neighbours need no bounds test.
    struct PassMap {
        uint64_t version = 0;
        uint32_t mask = 0;
        uint64_t lastUse = 0;
        std::vector<uint8_t> pass;
    };
    static constexpr int kPassMaps = 4;
    PassMap m_PassMaps[kPassMaps];
    uint64_t m_Uses = 0;
    const uint8_t* m_Pass = nullptr;
    int m_Columns = 0;
    int m_Stride = 0;

    std::vector<Cell> m_Cells;
    std::vector<Open> m_Open;
    std::vector<int> m_Path;
    uint32_t m_SearchId = 0;
    uint32_t m_Goal = 0;
    Status m_Status = Status::Idle;
    int m_LastExpansions = 0;
};

}  // namespace engine
