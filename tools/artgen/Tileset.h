// Map tilesets the generator writes: a grid picture and the editor's tileset file with per-tile properties.
//
// A tileset is a picture of 16 x 16 tiles in 8 columns and a fixed number of rows, written as
// <folder>/<Name>.png under the output folder, and its tileset file <folder>/<Name>.tsx in the
// map editor's own layout (the game reads the same file). Tiles keep their place in the order
// they are registered: tile n sits in column n % 8 of row n / 8, and a map names it by that
// index, so new tiles go at the end. Rows beyond the drawn tiles stay clear and are part of
// the tileset from the start (its tile count never changes, so the ids of the tilesets after it
// in a map stay put).
//
// In a .cpp of this folder:
//   ARTGEN_TILESET(VulmoWalls, "Maps/Vulmo", 8, {{"Type", "", "Wall"}});
//   ARTGEN_TILE(VulmoWalls, Pillar, {{"NotChippable", "bool", "true"}}) { c.Fill(pal::Stone); }
// Each tile's name is written as its class ("type" in the file), which is how map tools find it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// A custom property as the editor writes it: type "" (text), "int", "bool" or "float".
struct TileProperty {
    std::string name;
    std::string type;
    std::string value;
};

struct TileDef {
    std::string name;
    std::vector<TileProperty> properties;
    std::function<void(Canvas&)> draw;
};

struct TilesetDef {
    std::string folder;  // below the output folder, "/"-separated
    int rows = 0;
    std::vector<TileProperty> properties;
    std::vector<TileDef> tiles;
};

constexpr int kTileSize = 16;
constexpr int kTilesetColumns = 8;

// Tileset name -> definition; tiles in registration order.
std::map<std::string, TilesetDef>& Tilesets();
bool RegisterTileset(const std::string& name, const std::string& folder, int rows,
                     std::vector<TileProperty> properties);
bool RegisterTile(const std::string& tileset, TileDef tile);
// Registers a copy of every tileset in fromFolder whose name begins with fromPrefix, in toFolder
// and named with toPrefix instead (the same tiles, for another map).
void CopyTilesets(const std::string& fromFolder, const std::string& fromPrefix, const std::string& toFolder,
                  const std::string& toPrefix);

// The tileset file's text (deterministic).
std::string TilesetFileText(const std::string& name, const TilesetDef& set);
// Draws and writes the picture and the tileset file; false on a write error or when the tiles
// do not fit the rows.
bool WriteTileset(const std::string& outDir, const std::string& name, const TilesetDef& set);

}  // namespace artgen

#define ARTGEN_TILESET(name, folder, rows, ...)           \
    [[maybe_unused]] static const bool s_Tileset_##name = \
        ::artgen::RegisterTileset(#name, folder, rows, std::vector<::artgen::TileProperty> __VA_ARGS__)

#define ARTGEN_TILE(set, name, ...)                                                     \
    static void DrawTile_##set##_##name(::artgen::Canvas& c);                           \
    [[maybe_unused]] static const bool s_Tile_##set##_##name = ::artgen::RegisterTile(  \
        #set, ::artgen::TileDef{#name, std::vector<::artgen::TileProperty> __VA_ARGS__, \
                                &DrawTile_##set##_##name});                             \
    static void DrawTile_##set##_##name(::artgen::Canvas& c)
