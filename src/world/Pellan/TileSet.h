// A tileset of a map: the tile size, its picture (or one picture per tile) and its tile records.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "world/Pellan/PropertyCollection.h"
#include "world/Pellan/PropertyReaders.h"
#include "world/Pellan/ReadError.h"
#include "world/Pellan/Tile.h"

namespace Pellan {

class TileSet : public PropertyReaders<TileSet> {
public:
    // Tile counts and ids above this are refused, so a broken file cannot ask for gigabytes.
    static constexpr int kMaxTiles = 1 << 16;

    int FirstGID = 1;
    std::string Name;
    int TileWidth = 0;
    int TileHeight = 0;
    int Spacing = 0;
    int Margin = 0;
    int TileCount = 0;
    // 0 for an image-collection tileset.
    int Columns = 0;
    // The side file as the map names it ("walls.tsx"); "" for a tileset written in the map.
    std::string Source;
    // The picture as the file names it; "" for an image collection.
    std::string ImageSource;
    int ImageWidth = 0;
    int ImageHeight = 0;
    // Absent when the tileset has no <properties>.
    std::unique_ptr<PropertyCollection> Properties;
    // One per tile, ascending by GID (a single picture: frame i has GID FirstGID + i; an image
    // collection: one per <tile>, GID FirstGID + id).
    std::vector<std::shared_ptr<Tile>> TileRecords;
    // Image collections: the picture of each record as the file names it, parallel to TileRecords.
    std::vector<std::string> TileImageSources;
    // The loaded picture of a single-picture tileset; null until loaded or when missing.
    std::shared_ptr<engine::Texture> Image;

    bool IsImageCollection() const { return ImageSource.empty(); }
    // The record with GID FirstGID + index; null when the tileset has none (an index outside the
    // picture, or a gap in an image collection).
    const std::shared_ptr<Tile>& GetRecord(int index) const;
    // The picture's file name without folder and extension: what materials are matched by.
    std::string GetImageName() const;

    // Reads a <tileset> element (written in the map, or the root of a side file) and makes the
    // tile records. Unknown children (grid, wangsets, transformations...) are skipped.
    bool Read(pugi::xml_node node, int firstGid, ReadError& error);

    // The file name of a path without folder and extension ("a/b/walls.png" -> "walls").
    static std::string FileStem(const std::string& path);
};

}  // namespace Pellan
