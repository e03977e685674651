// A layer of tiles: the raw GIDs of the file and the grid of tile records they name.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "world/Pellan/Layer.h"
#include "world/Pellan/TileGrid.h"

namespace Pellan {

class TileLayer final : public Layer {
public:
    // Layers of more cells than this are refused, so a broken file cannot ask for gigabytes.
    static constexpr int64_t kMaxCells = 1 << 20;

    LayerKind Kind() const override { return LayerKind::Tile; }

    TileGrid Tiles;
    // Width x height GIDs row by row from the top-left, flip bits included; 0 is an empty cell.
    std::vector<uint32_t> Data;
    // The layer's scene object (null when the map was read without building its objects).
    engine::Ref<engine::GameObject> LayerGameObject;

    // Reads the element and decodes its <data> (CSV, base64, base64 with zlib or gzip, or the old
    // <tile> elements). A size the file leaves out is the map's. Chunked data (infinite maps) and
    // other encodings are refused.
    bool Read(pugi::xml_node node, int depth, int mapWidth, int mapHeight, ReadError& error);

    // Fills the grid's row y from Data. With makeUnique every cell gets its own clone of the
    // record carrying the cell's flips; otherwise cells share the record unless their flips differ
    // from it. A GID no tileset holds leaves the cell empty and counts in unknown.
    void FillRow(int y, const std::unordered_map<int, std::shared_ptr<Tile>>& records, bool makeUnique,
                 int& unknown);
};

}  // namespace Pellan
