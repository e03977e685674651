// Tile layers: data decoding and the cell grid.
#include "world/Pellan/TileLayer.h"

#include <cstring>

#include "world/Pellan/TileDataDecoder.h"
#include "world/Pellan/TmxAttributes.h"

namespace Pellan {

// Loads a tile layer in two stages. Read settles the size, decodes the cell values into Data and
// makes an empty grid of the same size; FillRow then turns one row of Data into tile records in
// that grid. FillRow indexes Data without checks, so it needs a successful Read first and a y from
// 0 to Height - 1.
bool TileLayer::Read(pugi::xml_node node, int depth, int mapWidth, int mapHeight, ReadError& error) {
    Width = mapWidth;
    Height = mapHeight;
    if (!ReadCommon(node, depth, error)) return false;
    // The product is taken in 64 bits, since 65536 x 65536 would overflow int. 1024 x 1024 is
    // exactly the limit and still passes.
    if (Width < 1 || Height < 1 || static_cast<int64_t>(Width) * Height > kMaxCells) {
        return error.Set(node, "layer size " + std::to_string(Width) + "x" + std::to_string(Height) +
                                   " is empty or above " + std::to_string(kMaxCells) + " cells");
    }
    const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    pugi::xml_node data = node.child("data");
    if (!data) return error.Set(node, "a tile layer without <data>");
    if (data.child("chunk")) {
        return error.Set(data.child("chunk"),
                         "infinite maps (chunked tile data) are not supported: "
                         "untick \"Infinite\" in the map properties");
    }
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    std::string why;
    bool ok = false;
    if (encoding == "csv") {
        ok = TileDataDecoder::DecodeCsv(data.text().get(), count, Data, why);
    } else if (encoding == "base64") {
        ok = TileDataDecoder::DecodeBase64(data.text().get(), compression, count, Data, why);
    } else if (encoding.empty()) {
        Data.clear();
        Data.reserve(count);
        for (pugi::xml_node t = data.child("tile"); t; t = t.next_sibling("tile")) {
            if (Data.size() == count) return error.Set(t, "more <tile> elements than the layer's cells");
            // A <tile> without a gid reads as 0, an empty cell, and still takes its place, so
            // later cells do not shift.
            Data.push_back(t.attribute("gid").as_uint());
        }
        ok = Data.size() == count;
        if (!ok) why = "fewer <tile> elements than the layer's " + std::to_string(count) + " cells";
    } else {
        why = "tile data encoding \"" + encoding + "\" is not supported";
    }
    if (!ok) return error.Set(data, why);
    Tiles = TileGrid(Width, Height);
    return true;
}

void TileLayer::FillRow(int y, const std::unordered_map<int, std::shared_ptr<Tile>>& records, bool makeUnique,
                        int& unknown) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(Width);
    for (int x = 0; x < Width; ++x) {
        const uint32_t raw = Data[row + static_cast<size_t>(x)];
        const int gid = Gid::Id(raw);
        // The cell is skipped without touching the grid, which Read left empty.
        if (gid == 0) continue;
        auto it = records.find(gid);
        if (it == records.end()) {
            ++unknown;
            continue;
        }
        const SpriteEffects fx = Gid::Effects(raw);
        // A shared record has one set of flips for all its cells, so a cell flipped differently
        // needs a clone even without makeUnique. Changing a shared record changes every cell that
        // holds it.
        if (makeUnique || fx != it->second->SpriteEffects) {
            Tiles.Set(x, y, it->second->Clone(fx));
        } else {
            Tiles.Set(x, y, it->second);
        }
    }
}

}  // namespace Pellan
