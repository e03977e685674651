// Reading tilesets and making their tile records.
#include "world/Pellan/TileSet.h"

#include <algorithm>
#include <cstdint>

#include "world/Pellan/TmxAttributes.h"

namespace Pellan {

// Builds a tileset from its XML element and looks up its tile records. Read takes the attributes
// first, fills in missing counts from the picture size, gathers the <tile> elements and then makes
// the records. A single picture gets one record per frame, while an image collection gets one per
// listed tile, sorted by id. GetRecord depends on that layout: it indexes directly in the first
// case and searches by GID in the second.
std::string TileSet::FileStem(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // Only the last extension goes, so "a.b.png" becomes "a.b". A name whose only dot comes first,
    // such as ".png", stays whole instead of becoming empty.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

std::string TileSet::GetImageName() const {
    return FileStem(ImageSource);
}

// Returns a reference, so the null result needs a static object to refer to. A reference to a real
// record lasts only until TileRecords changes.
const std::shared_ptr<Tile>& TileSet::GetRecord(int index) const {
    static const std::shared_ptr<Tile> none;
    if (index < 0 || index >= kMaxTiles) return none;
    if (!IsImageCollection()) {
        return static_cast<size_t>(index) < TileRecords.size() ? TileRecords[static_cast<size_t>(index)]
                                                               : none;
    }
    // Ids of a collection may have gaps, so position and id can differ. With FirstGID 10 and ids 0
    // and 3, index 2 looks for GID 12; the search stops at 13 and the result is null.
    const int gid = FirstGID + index;
    auto it = std::lower_bound(TileRecords.begin(), TileRecords.end(), gid,
                               [](const std::shared_ptr<Tile>& t, int g) { return t->GID < g; });
    return it != TileRecords.end() && (*it)->GID == gid ? *it : none;
}

// Records are appended and absent attributes keep their current values, so this expects a newly
// made TileSet. After a failure the fields read so far stay set.
bool TileSet::Read(pugi::xml_node node, int firstGid, ReadError& error) {
    constexpr int kMaxSize = 1 << 16;
    FirstGID = firstGid;
    Name = node.attribute("name").as_string();
    if (!TmxAttributes::IntInRange(node, "tilewidth", TileWidth, 1, kMaxSize, error, true) ||
        !TmxAttributes::IntInRange(node, "tileheight", TileHeight, 1, kMaxSize, error, true) ||
        !TmxAttributes::IntInRange(node, "spacing", Spacing, 0, kMaxSize, error) ||
        !TmxAttributes::IntInRange(node, "margin", Margin, 0, kMaxSize, error) ||
        !TmxAttributes::IntInRange(node, "tilecount", TileCount, 0, kMaxTiles, error) ||
        !TmxAttributes::IntInRange(node, "columns", Columns, 0, kMaxTiles, error)) {
        return false;
    }
    if (pugi::xml_node props = node.child("properties")) {
        Properties = std::make_unique<PropertyCollection>();
        std::string why;
        if (!Properties->Read(props, why)) return error.Set(props, why);
    }

    pugi::xml_node image = node.child("image");
    if (image) {
        ImageSource = image.attribute("source").as_string();
        if (ImageSource.empty())
            return error.Set(image,
                             "a tileset picture without \"source\" (embedded pictures are not supported)");
        if (!TmxAttributes::IntInRange(image, "width", ImageWidth, 0, kMaxSize, error) ||
            !TmxAttributes::IntInRange(image, "height", ImageHeight, 0, kMaxSize, error)) {
            return false;
        }
        // Files older than tilecount and columns: work them out from the picture's size.
        const int stepX = TileWidth + Spacing, stepY = TileHeight + Spacing;
        // Spacing is added back because the last column has no gap after it. With width 72, margin
        // 1, spacing 2 and tiles of 16, (72 - 2 + 2) / 18 gives 4 columns. The tile size is at
        // least 1, so the step is never zero.
        if (Columns == 0 && ImageWidth > 0) Columns = (ImageWidth - 2 * Margin + Spacing) / stepX;
        if (TileCount == 0 && ImageHeight > 0 && Columns > 0) {
            TileCount = Columns * ((ImageHeight - 2 * Margin + Spacing) / stepY);
        }
        // The record loop below divides by Columns, so zero must not get there while there are
        // tiles to place.
        if (TileCount > 0 && Columns <= 0) return error.Set(node, "a tileset with tiles but no columns");
    }
    // Added in 64 bits, because a large firstGid plus the count could overflow int.
    if (static_cast<int64_t>(firstGid) + TileCount > 0x0FFFFFFF) {
        return error.Set(node, "first GID " + std::to_string(firstGid) + " and " + std::to_string(TileCount) +
                                   " tiles go beyond the largest GID");
    }

    // Per-tile data: properties, and the pictures of an image collection.
    std::vector<std::pair<int, pugi::xml_node>> tiles;
    for (pugi::xml_node t = node.child("tile"); t; t = t.next_sibling("tile")) {
        int id = -1;
        if (!TmxAttributes::IntInRange(t, "id", id, 0, kMaxTiles - 1, error, true)) return false;
        if (image && id >= TileCount) continue;  // Tiled keeps data of tiles cut off by a smaller picture
        tiles.emplace_back(id, t);
    }

    // Each record keeps a plain pointer to this tileset, so the tileset must stay at the same
    // address for as long as its records use that pointer.
    auto makeRecord = [&](int id) {
        auto tile = std::make_shared<Tile>();
        tile->GID = FirstGID + id;
        tile->m_TileIndex = tile->GID;
        tile->TileSet = this;
        return tile;
    };
    auto readTileProperties = [&](pugi::xml_node t, Tile& tile) {
        pugi::xml_node props = t.child("properties");
        if (!props) return true;
        auto collection = std::make_shared<PropertyCollection>();
        std::string why;
        if (!collection->Read(props, why)) return error.Set(props, why);
        tile.Properties = std::move(collection);
        return true;
    };

    if (image) {
        TileRecords.reserve(static_cast<size_t>(TileCount));
        for (int i = 0; i < TileCount; ++i) {
            auto tile = makeRecord(i);
            // Frames run left to right, then down. With 4 columns, tiles of 16, margin 1 and
            // spacing 2, frame 6 is column 2 of row 1, at x = 1 + 2 * 18 = 37 and y = 1 + 18 = 19.
            tile->Source = {static_cast<float>(Margin + (i % Columns) * (TileWidth + Spacing)),
                            static_cast<float>(Margin + (i / Columns) * (TileHeight + Spacing)),
                            static_cast<float>(TileWidth), static_cast<float>(TileHeight)};
            TileRecords.push_back(std::move(tile));
        }
        // Ids at or above TileCount were dropped while gathering, so each id here is a valid
        // index.
        for (auto& [id, t] : tiles) {
            if (!readTileProperties(t, *TileRecords[static_cast<size_t>(id)])) return false;
        }
        return true;
    }

    // An image collection: one record per <tile> with a picture, ascending by id.
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [id, t] : tiles) {
        // The sort puts equal ids side by side, so comparing with the last record finds every
        // duplicate.
        if (!TileRecords.empty() && TileRecords.back()->GID == FirstGID + id) {
            return error.Set(t, "tile id " + std::to_string(id) + " is listed twice");
        }
        if (static_cast<int64_t>(firstGid) + id > 0x0FFFFFFF)
            return error.Set(t, "tile id beyond the largest GID");
        pugi::xml_node tileImage = t.child("image");
        auto tile = makeRecord(id);
        // A <tile> without a picture still gets a record and an empty source, which keeps the two
        // lists parallel. Its size then falls back to the tileset's tile size.
        std::string source = tileImage.attribute("source").as_string();
        int w = TileWidth, h = TileHeight;
        if (tileImage && (!TmxAttributes::IntInRange(tileImage, "width", w, 0, kMaxSize, error) ||
                          !TmxAttributes::IntInRange(tileImage, "height", h, 0, kMaxSize, error))) {
            return false;
        }
        tile->Source = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
        if (!readTileProperties(t, *tile)) return false;
        TileRecords.push_back(std::move(tile));
        TileImageSources.push_back(std::move(source));
    }
    // This is a number of tiles, not a bound on ids: a collection with ids 0 and 9 may have a
    // TileCount of 2.
    TileCount = std::max(TileCount, static_cast<int>(TileRecords.size()));
    return true;
}

}  // namespace Pellan
