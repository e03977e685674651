// The cells of a tile layer: width x height tile records, empty where the layer has no tile.
#pragma once

#include <memory>
#include <vector>

#include "world/Pellan/Tile.h"

namespace Pellan {

class TileGrid {
public:
    TileGrid() = default;
    TileGrid(int width, int height)
        : m_Width(width),
          m_Height(height),
          m_Cells(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
    // Null for an empty cell and for a cell outside the grid. x from the left, y from the top row.
    Tile* Get(int x, int y) const { return InBounds(x, y) ? m_Cells[Index(x, y)].get() : nullptr; }
    const std::shared_ptr<Tile>& At(int x, int y) const { return m_Cells[Index(x, y)]; }
    // Ignored outside the grid.
    void Set(int x, int y, std::shared_ptr<Tile> tile) {
        if (InBounds(x, y)) m_Cells[Index(x, y)] = std::move(tile);
    }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_Width) + x; }
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::shared_ptr<Tile>> m_Cells;
};

}  // namespace Pellan
