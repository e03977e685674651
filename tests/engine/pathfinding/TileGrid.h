// Small tile maps drawn as text, a collision probe over them, and graph set-up in the map's convention.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/pathfinding/CollisionProbe.h"
#include "engine/pathfinding/GridGraph.h"

namespace test {

// Rows from the top of the map; '#' is a wall, anything else is floor. Tile (c, r) has its
// centre at (c + 0.5, -r - 0.5): the map's top-left corner is the world origin.
class TileGrid : public engine::CollisionProbe {
public:
    TileGrid() = default;
    explicit TileGrid(std::vector<std::string> rows) : m_Rows(std::move(rows)) {}

    int Width() const { return m_Rows.empty() ? 0 : static_cast<int>(m_Rows[0].size()); }
    int Height() const { return static_cast<int>(m_Rows.size()); }
    char At(int c, int r) const {
        if (r < 0 || r >= Height() || c < 0 || c >= static_cast<int>(m_Rows[r].size())) return '#';
        return m_Rows[r][c];
    }
    void Set(int c, int r, char ch) { m_Rows[r][c] = ch; }
    bool IsWall(int c, int r) const { return At(c, r) == '#'; }
    static engine::Vector3 Centre(int c, int r, float z = 0.0f) {
        return {static_cast<float>(c) + 0.5f, -static_cast<float>(r) - 0.5f, z};
    }
    // Tile column and row of a world point.
    static int Column(engine::Vector3 p) { return static_cast<int>(std::floor(p.x)); }
    static int Row(engine::Vector3 p) { return static_cast<int>(std::floor(-p.y)); }

    // Sizes and centres the graph over the whole map (the map loader's width, depth and centre).
    void Configure(engine::GridGraph& g, float z = 0.0f, uint32_t mask = 1u) const {
        g.SetWidth(Width());
        g.SetDepth(Height());
        g.SetCenter({Width() * 0.5f, -Height() * 0.5f, z});
        g.SetCollisionMask(mask);
        g.RecomputeSize();
    }

    // Walls are unit boxes on layer 0 at z 0; a box blocks when it overlaps one with some area.
    bool IsBoxBlocked(engine::Vector2 centre, engine::Vector2 size, uint32_t layerMask,
                      engine::ZRange depth) override {
        ++calls;
        lastMask = layerMask;
        lastDepth = depth;
        lastSize = size;
        if (!(layerMask & 1u) || depth.min > 0.0f || depth.max < 0.0f) return false;
        const float x0 = centre.x - size.x * 0.5f, x1 = centre.x + size.x * 0.5f;
        const float y0 = centre.y - size.y * 0.5f, y1 = centre.y + size.y * 0.5f;
        for (int c = static_cast<int>(std::floor(x0)); c < static_cast<int>(std::ceil(x1)); ++c) {
            for (int r = static_cast<int>(std::floor(-y1)); r < static_cast<int>(std::ceil(-y0)); ++r) {
                if (IsWall(c, r) && r >= 0 && r < Height() && c >= 0 && c < Width()) return true;
            }
        }
        return false;
    }

    int calls = 0;
    uint32_t lastMask = 0;
    engine::ZRange lastDepth;
    engine::Vector2 lastSize;

private:
    std::vector<std::string> m_Rows;
};

}  // namespace test
