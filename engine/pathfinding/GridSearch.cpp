// Jump-point search over a grid graph.
#include "engine/pathfinding/GridSearch.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {
// Finds a path by best-first search that puts only jump points on a heap. Begin gets a passability
// copy from Prepare, turns both nodes into cells of a bordered grid and pushes the start, so it
// has to come before Run. Run pops the best cell, sends jumps in the directions its parent leaves
// open and hands the hits to Consider, which pushes those that are new or cheaper. Heap, marks and
// pass pointer stay in the object between calls, so one search can span several Run calls, and an
// object holds one search at a time.
struct OpenAfter {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        // The standard heap functions keep the greatest element in front, so the comparison is
        // reversed to bring out the smallest key, then the lowest cell.
        return a.key != b.key ? a.key > b.key : a.cell > b.cell;
    }
};
// Stands for both a missing parent and a jump that found nothing. With sides capped at 1024, no
// cell index comes near it.
constexpr uint32_t kNone = 0xFFFFFFFFu;
int Sign(int v) {
    return (v > 0) - (v < 0);
}
}  // namespace

void GridSearch::Prepare(const GridGraph& graph, uint32_t tagMask) {
    m_Columns = graph.Columns();
    m_Stride = m_Columns + 2;
    const int rows = graph.Rows();
    const size_t cells = static_cast<size_t>(m_Stride) * static_cast<size_t>(rows + 2);
    // The array only grows and is shared by graphs of different strides. Old marks do no harm,
    // since their stamps belong to earlier search ids.
    if (m_Cells.size() < cells) m_Cells.resize(cells, Cell{0, 0, kNone});
    PassMap* use = &m_PassMaps[0];
    for (PassMap& m : m_PassMaps) {
        if (m.version == graph.GetVersion() && m.mask == tagMask && !m.pass.empty()) {
            use = &m;
            break;
        }
        // Remembers the least recently used slot in case none matches. An unused slot has lastUse
        // 0 and is taken before a filled one.
        if (m.lastUse < use->lastUse) use = &m;
    }
    use->lastUse = ++m_Uses;
    m_Pass = nullptr;
    if (use->version != graph.GetVersion() || use->mask != tagMask || use->pass.size() != cells) {
        use->version = graph.GetVersion();
        use->mask = tagMask;
        // All cells start blocked and only the inner ones are filled, which leaves the border at
        // 0. A graph of 10 x 5 nodes takes 12 x 7 cells.
        use->pass.assign(cells, 0);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < m_Columns; ++x) {
                use->pass[static_cast<size_t>((y + 1) * m_Stride + x + 1)] =
                    graph.IsPassable(graph.NodeIndex(x, y), tagMask) ? 1 : 0;
            }
        }
    }
    m_Pass = use->pass.data();
}

// Diagonal steps cover the shorter axis and straight ones the rest: 5 across and 2 up cost 3 *
// 1000 + 2 * 1414 = 5828. Between a cell and its jump point this is the exact cost, as a run keeps
// one direction.
uint32_t GridSearch::Octile(uint32_t a, uint32_t b) const {
    const int stride = m_Stride;
    const int dx = std::abs(static_cast<int>(a % stride) - static_cast<int>(b % stride));
    const int dy = std::abs(static_cast<int>(a / stride) - static_cast<int>(b / stride));
    const int lo = std::min(dx, dy);
    const int hi = std::max(dx, dy);
    return kStraightCost * static_cast<uint32_t>(hi - lo) + kDiagonalCost * static_cast<uint32_t>(lo);
}

uint32_t GridSearch::Heuristic(uint32_t cell) const {
    return Octile(cell, m_Goal);
}

// Both nodes must be valid indices of a graph that has nodes.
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
    // Ids start at 1, so a stamp of 0 matches neither mark. The highest id, 0x7FFFFFFE, gives
    // 0xFFFFFFFD at most, which still fits.
    ++m_SearchId;
    // The border shifts both coordinates by one. With 10 columns and stride 12, node 23 at (3, 2)
    // becomes cell 3 * 12 + 4 = 40; Run undoes this when it builds the path.
    auto toCell = [this](int node) {
        return static_cast<uint32_t>((node / m_Columns + 1) * m_Stride + node % m_Columns + 1);
    };
    // Has to be set before Push, which reads it through Heuristic.
    m_Goal = toCell(goalNode);
    m_Status = Status::Running;
    Push(toCell(startNode), 0, kNone);
}

// A cell reached at a lower cost is pushed again, not moved in the heap; Run skips the older
// entry.
void GridSearch::Push(uint32_t cell, uint32_t g, uint32_t parent) {
    Cell& c = m_Cells[cell];
    c.stamp = 2 * m_SearchId;
    c.g = g;
    c.parent = parent;
    const uint32_t h = Heuristic(cell);
    // With g = 2000 and h = 3000 the high half is 5000 and the low half 3000, so one integer
    // comparison orders by f, then h.
    m_Open.push_back(Open{(static_cast<uint64_t>(g + h) << 32) | h, cell});
    std::push_heap(m_Open.begin(), m_Open.end(), OpenAfter{});
}

// Straight run: `step` is +-1 (along x) or +-stride (along y); `side` the perpendicular step. A
// cell is a jump point when a side cell is open while the one behind it is blocked: a path may
// turn there that no earlier cell of the run could take.
uint32_t GridSearch::JumpStraight(uint32_t cell, int step, int side) const {
    const uint8_t* pass = m_Pass;
    for (;;) {
        // The blocked border ends the run here at the latest.
        if (!pass[cell]) return kNone;
        if (cell == m_Goal) return cell;
        // Running along +x with the cell above x = 4 blocked and the one above x = 5 open, the run
        // stops at x = 5. Corners cannot be cut, so the turn is possible there and not a cell
        // earlier.
        if ((pass[cell + side] && !pass[cell + side - step]) ||
            (pass[cell - side] && !pass[cell - side - step]))
            return cell;
        cell += step;
    }
}

// Diagonal run: a cell is a jump point when a straight run from it along either axis finds one.
// The run goes on only while both orthogonal cells of the next step are open.
uint32_t GridSearch::JumpDiagonal(uint32_t cell, int dx, int dy) const {
    const uint8_t* pass = m_Pass;
    const int sy = dy * m_Stride;
    for (;;) {
        if (!pass[cell]) return kNone;
        if (cell == m_Goal) return cell;
        // The straight runs only show that something lies that way. This cell is returned, and Run
        // repeats them when it expands it.
        if (JumpStraight(cell + dx, dx, m_Stride) != kNone || JumpStraight(cell + sy, sy, 1) != kNone)
            return cell;
        if (!pass[cell + dx] || !pass[cell + sy]) return kNone;
        cell += dx + sy;
    }
}

void GridSearch::Consider(uint32_t from, uint32_t g, uint32_t jumpPoint) {
    if (jumpPoint == kNone) return;
    const Cell& there = m_Cells[jumpPoint];
    // An expanded cell already has its best cost, because the octile estimate never drops by more
    // than the cost of a step.
    if (there.stamp == 2 * m_SearchId + 1) return;
    const uint32_t ng = g + Octile(from, jumpPoint);
    // An equal cost does not replace the entry, which keeps the first parent.
    if (there.stamp == 2 * m_SearchId && ng >= there.g) return;
    Push(jumpPoint, ng, from);
}

GridSearch::Status GridSearch::Run(int maxExpansions) {
    m_LastExpansions = 0;
    if (m_Status != Status::Running) return m_Status;
    const uint32_t closed = 2 * m_SearchId + 1;
    const int stride = m_Stride;
    const uint8_t* pass = m_Pass;
    while (!m_Open.empty()) {
        // Checked before the pop, so a paused search loses no entry and the next call goes on from
        // the same heap.
        if (maxExpansions > 0 && m_LastExpansions >= maxExpansions) return m_Status;
        std::pop_heap(m_Open.begin(), m_Open.end(), OpenAfter{});
        const Open top = m_Open.back();
        m_Open.pop_back();
        const uint32_t cell = top.cell;
        Cell& here = m_Cells[cell];
        // The key holds f and h, so g is their difference: 5000 - 3000 = 2000.
        const uint32_t g = static_cast<uint32_t>(top.key >> 32) - static_cast<uint32_t>(top.key);
        // Left-over entries of cells expanded or improved since are dropped and do not count
        // towards the limit.
        if (here.stamp == closed || g > here.g) continue;
        here.stamp = closed;
        ++m_LastExpansions;
        if (cell == m_Goal) {
            // Jump points back to the start, with the cells between them filled in.
            for (uint32_t at = cell; at != kNone;) {
                const uint32_t parent = m_Cells[at].parent;
                const int step =
                    parent == kNone
                        ? 0
                        : Sign(static_cast<int>(parent % stride) - static_cast<int>(at % stride)) +
                              Sign(static_cast<int>(parent / stride) - static_cast<int>(at / stride)) *
                                  stride;
                // The parent is left for the next round, so no cell is added twice. The start has
                // step 0 and leaves after one entry.
                for (uint32_t c = at; c != parent; c = static_cast<uint32_t>(static_cast<int>(c) + step)) {
                    m_Path.push_back(static_cast<int>(c / stride - 1) * m_Columns +
                                     static_cast<int>(c % stride) - 1);
                    if (step == 0) break;
                }
                at = parent;
            }
            std::reverse(m_Path.begin(), m_Path.end());
            m_Open.clear();
            m_Status = Status::Found;
            return m_Status;
        }
        const bool right = pass[cell + 1] != 0;
        const bool left = pass[cell - 1] != 0;
        const bool up = pass[cell + stride] != 0;
        const bool down = pass[cell - stride] != 0;
        auto straight = [&](bool open, int step, int side) {
            if (open) Consider(cell, g, JumpStraight(cell + step, step, side));
        };
        auto diagonal = [&](bool sideX, bool sideY, int dx, int dy) {
            const uint32_t next = static_cast<uint32_t>(static_cast<int>(cell) + dx + dy * stride);
            if (sideX && sideY && pass[next]) Consider(cell, g, JumpDiagonal(next, dx, dy));
        };
        int dx = 0, dy = 0;
        if (here.parent != kNone) {
            // The parent may be many cells away; Sign reduces the offset to a unit direction.
            dx = Sign(static_cast<int>(cell % stride) - static_cast<int>(here.parent % stride));
            dy = Sign(static_cast<int>(cell / stride) - static_cast<int>(here.parent / stride));
        }
        if (dx == 0 && dy == 0) {
            // The start: every direction.
            straight(right, 1, stride);
            straight(left, -1, stride);
            straight(up, stride, 1);
            straight(down, -stride, 1);
            diagonal(right, up, 1, 1);
            diagonal(left, up, -1, 1);
            diagonal(right, down, 1, -1);
            diagonal(left, down, -1, -1);
        } else if (dx != 0 && dy != 0) {
            // Arrived diagonally: on along both axes and the diagonal.
            const bool sideX = dx > 0 ? right : left;
            const bool sideY = dy > 0 ? up : down;
            straight(sideX, dx, stride);
            straight(sideY, dy * stride, 1);
            diagonal(sideX, sideY, dx, dy);
        } else if (dx != 0) {
            // Arrived along x at a jump point: ahead, both sides, and the two diagonals ahead.
            const bool ahead = dx > 0 ? right : left;
            straight(ahead, dx, stride);
            straight(up, stride, 1);
            straight(down, -stride, 1);
            diagonal(ahead, up, dx, 1);
            diagonal(ahead, down, dx, -1);
        } else {
            // Arrived along y: the same five moves with the axes swapped. Going back is left out,
            // since the run came from there.
            const bool ahead = dy > 0 ? up : down;
            straight(right, 1, stride);
            straight(left, -1, stride);
            straight(ahead, dy * stride, 1);
            diagonal(right, ahead, 1, dy);
            diagonal(left, ahead, -1, dy);
        }
    }
    // The heap ran dry without reaching the goal.
    m_Status = Status::NotFound;
    return m_Status;
}

}  // namespace engine
