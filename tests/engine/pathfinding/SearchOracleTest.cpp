// The grid search against a plain Dijkstra over the same moves, on random grids and tag masks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <queue>
#include <random>
#include <vector>

#include "engine/pathfinding/GridGraph.h"
#include "engine/pathfinding/GridSearch.h"

using engine::GraphUpdate;
using engine::GridGraph;
using engine::GridSearch;

namespace {

// Shortest cost with 8 neighbours, costs 1000 / 1414, a diagonal needing both orthogonals.
int64_t OracleCost(const GridGraph& g, int start, int goal, uint32_t mask) {
    const int n = g.NodeCount();
    // -1 marks a node that has not been reached yet; real costs start at 0.
    std::vector<int64_t> dist(static_cast<size_t>(n), -1);
    using Item = std::pair<int64_t, int>;
    // std::greater turns the queue into a min-heap, so the cheapest entry comes out first.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[start] = 0;
    open.push({0, start});
    // Contains has to be asked first, because neighbours of a border node can have coordinates
    // such as -1 that have no node index.
    auto pass = [&](int x, int y) { return g.Contains(x, y) && g.IsPassable(g.NodeIndex(x, y), mask); };
    while (!open.empty()) {
        auto [d, node] = open.top();
        open.pop();
        // The queue cannot lower the cost of an entry, so a better route pushes the node again. An
        // entry that no longer matches dist is an older, dearer one.
        if (d != dist[node]) continue;
        // The cost is final only when the goal is popped; when it is pushed, a cheaper route may
        // still be waiting in the queue.
        if (node == goal) return d;
        const int x = g.NodeX(node), y = g.NodeY(node);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || !pass(x + dx, y + dy)) continue;
                if (dx != 0 && dy != 0 && (!pass(x + dx, y) || !pass(x, y + dy))) continue;
                const int next = g.NodeIndex(x + dx, y + dy);
                // Whole numbers keep the comparison with the search exact: two straight steps and
                // one diagonal are 3414, without rounding.
                const int64_t nd = d + ((dx != 0 && dy != 0) ? 1414 : 1000);
                if (dist[next] < 0 || nd < dist[next]) {
                    dist[next] = nd;
                    open.push({nd, next});
                }
            }
        }
    }
    return -1;
}

// Adds up the cost in the oracle's units and checks the moves on the way. A broken rule only sets
// the fault text, a later one replacing an earlier one, and the sum goes on.
int64_t PathCost(const GridGraph& g, const std::vector<int>& path, uint32_t mask, std::string* fault) {
    int64_t cost = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const int x = g.NodeX(path[i]), y = g.NodeY(path[i]);
        if (!g.IsPassable(path[i], mask)) *fault = "path enters a blocked node";
        // The first node has no step leading to it, but it has already been checked for being
        // passable.
        if (i == 0) continue;
        const int dx = x - g.NodeX(path[i - 1]), dy = y - g.NodeY(path[i - 1]);
        if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) *fault = "path skips a node";
        // x - dx and y - dy are the coordinates of the previous node, so these are the two tiles
        // beside the diagonal.
        if (dx != 0 && dy != 0 &&
            (!g.IsPassable(g.NodeIndex(x - dx, y), mask) || !g.IsPassable(g.NodeIndex(x, y - dy), mask)))
            *fault = "path cuts a corner";
        cost += (dx != 0 && dy != 0) ? 1414 : 1000;
    }
    return cost;
}

TEST(GridSearch, MatchesDijkstraOnRandomGrids) {
    // A fixed seed gives the same sequence of numbers on each run, so a failing trial and query
    // can be repeated.
    std::mt19937 rng(12345);
    GridSearch search;
    int found = 0, missing = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // Sides run from 2 to 31 and the wall density from 0 to 0.44, from open fields to grids
        // that fall apart into pockets.
        const int w = 2 + static_cast<int>(rng() % 30), h = 2 + static_cast<int>(rng() % 30);
        const float density = static_cast<float>(rng() % 45) / 100.0f;
        GridGraph g;
        g.SetWidth(w);
        g.SetDepth(h);
        g.RecomputeSize();
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        for (int i = 0; i < g.NodeCount(); ++i) {
            const auto p = g.NodePosition(i);
            if (u(rng) < density) g.Apply(GraphUpdate::Walkable(p, {1, 1, 0}, false));
            if (u(rng) < 0.1f) g.Apply(GraphUpdate::Tag(p, {1, 1, 0}, 1));
        }
        // Every third trial shuts out tag 1, which makes tagged nodes act as walls for both
        // searches.
        const uint32_t mask = (trial % 3 == 0) ? ~(1u << 1) : GridGraph::kAllTags;
        for (int q = 0; q < 5; ++q) {
            const int start = static_cast<int>(rng() % static_cast<unsigned>(g.NodeCount()));
            const int goal = static_cast<int>(rng() % static_cast<unsigned>(g.NodeCount()));
            if (!g.IsPassable(start, mask) || !g.IsPassable(goal, mask)) continue;
            const int64_t want = OracleCost(g, start, goal, mask);
            search.Begin(g, start, goal, mask);
            // 0 sets no limit on expansions, so the call runs to an end and does not return
            // Running.
            const GridSearch::Status status = search.Run(0);
            if (want < 0) {
                EXPECT_EQ(status, GridSearch::Status::NotFound) << "trial " << trial << " query " << q;
                ++missing;
                continue;
            }
            ASSERT_EQ(status, GridSearch::Status::Found) << "trial " << trial << " query " << q;
            std::string fault;
            const int64_t got = PathCost(g, search.Path(), mask, &fault);
            EXPECT_TRUE(fault.empty()) << fault << " (trial " << trial << ", query " << q << ")";
            EXPECT_EQ(search.Path().front(), start);
            EXPECT_EQ(search.Path().back(), goal);
            // Compares costs and not node lists, as several different paths can share the shortest
            // cost.
            EXPECT_EQ(got, want) << "not the shortest path (trial " << trial << ", query " << q << ")";
            ++found;
        }
    }
    // At most 1500 queries are made and blocked end points are skipped; these bounds ensure that
    // both outcomes were really tested.
    EXPECT_GT(found, 300) << "the random grids should give many reachable pairs";
    EXPECT_GT(missing, 10) << "and some unreachable ones";
}

TEST(GridSearch, ResumedSearchEqualsOneRun) {
    GridGraph g;
    g.SetWidth(40);
    g.SetDepth(40);
    g.RecomputeSize();
    // Puts a bar on rows 2, 6 and so on up to 38. Each is 36 wide around x 20, from 2 to 38, so
    // the way leads round the ends.
    for (int y = 2; y < 40; y += 4) {
        g.Apply(GraphUpdate::Walkable({20.0f, y + 0.5f, 0}, {36, 1, 0}, false));
    }
    GridSearch once, stepped;
    once.Begin(g, 0, g.NodeCount() - 1, GridGraph::kAllTags);
    ASSERT_EQ(once.Run(0), GridSearch::Status::Found);
    stepped.Begin(g, 0, g.NodeCount() - 1, GridGraph::kAllTags);
    int runs = 0;
    while (stepped.Run(1) == GridSearch::Status::Running) ++runs;
    // Shows that the search really stopped and resumed several times; otherwise the comparison
    // below would prove little.
    EXPECT_GT(runs, 5);
    EXPECT_EQ(stepped.Path(), once.Path());
}

}  // namespace
