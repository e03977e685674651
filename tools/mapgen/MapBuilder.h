// Builds a map from its compact source: character grids per floor, a legend of glyphs, layers and objects.
//
// The source is a text file of statements, one a line; blank lines and lines whose first
// non-blank character is '#' are skipped. Words are separated by blanks; a word may be quoted
// ('...' or "...") to hold blanks or a '#'. Positions and sizes are in tiles, x from the left,
// y from the top row. Files named by a statement are relative to the file naming them.
//
//   map WIDTH HEIGHT TILEWIDTH TILEHEIGHT
//   property NAME TYPE VALUE        on the map, or on the layer last started; TYPE is string,
//                                   int, bool or float
//   tileset FILE.tsx                an external tileset; tiles are named by their class
//   grid NAME FILE                  a grid of WIDTH x HEIGHT characters, one row a line
//   glyph GRID CHAR tile TILE       the cell gets that tile
//   glyph GRID CHAR pick TILE,TILE  one of them, the same for the same position every time
//   glyph GRID CHAR auto FAMILY CHARS
//                                   FAMILY_<mask>: mask bits north 1, east 2, south 4, west 8
//                                   set where that neighbour's character is one of CHARS
//   glyph GRID CHAR under           the tile of the nearest neighbour with a tile or pick glyph
//                                   (something stands on the floor here)
//   glyph GRID CHAR empty           no tile
//   room NAME X Y W H OWNER         an owner for objects inside the rectangle (value @room)
//   layer tile NAME GRID            a tile layer drawn from the grid
//   layer shadows NAME GRID CHARS N W NW CORNER
//                                   a shadow layer: tile N under a cell whose northern
//                                   neighbour's character is one of CHARS, W beside a western
//                                   one, NW with both, CORNER with only the north-western one
//   layer objects NAME [COLOUR]     an object layer, filled by the statements below it:
//     rects GRID CHARS NAME [key=value...]
//                                   the cells of those characters merged into rectangles (row
//                                   runs joined downwards)
//     rects-empty LAYER NAME [key=value...]
//                                   the same for the cells without a tile in a tile layer
//     place GRID CHAR NAME [size=WxH] [key=value...]
//                                   one object per connected block of CHAR (split into WxH
//                                   pieces when given; a block must be a rectangle)
//     object NAME X Y W H [key=value...]
//     row NAME X Y COUNT DX DY [key=value...]
//                                   COUNT 1 x 1 objects, each DX, DY from the one before
//   include FILE                    the statements of another file
//
// Object options: type=T (the object's type, e.g. Trigger, NoCollider); spawn=FOLDER/NAME (spawn
// entry 0: "0-prefab" NAME, "0-prefab path" FOLDER/); sprite=PATH ("0-prefab sprite"; %o becomes
// H when the west or east neighbour cell has an auto glyph, else V); collider=transfer (the
// default with spawn: "0-prefab add collider" and "transfer collider" true), collider=keep
// (neither), collider=none (type NoCollider); sitting=CHAR ("SitDirection" Up when the northern
// neighbour's character is CHAR, else Down; %s in the sprite becomes that direction). Any other key=value is
// a property: text, or typed as key:int=3, key:bool=true, key:float=0.5; the value @room is the owner of the
// room holding the object's centre.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MapModel.h"

namespace mapgen {

class MapBuilder {
public:
    // tilesetDir: where the tileset files named by "tileset" are read from.
    explicit MapBuilder(std::string tilesetDir);

    // Reads and builds; false with GetError ("file:line: message") on the first fault.
    bool Build(const std::string& sourceFile);
    const MapOut& GetMap() const { return m_Map; }
    const std::string& GetError() const { return m_Error; }

private:
    struct Glyph {
        enum Kind { Tile, Pick, Auto, Under, Empty } kind = Empty;
        std::vector<uint32_t> gids;  // Tile: one; Pick: the choices; Auto: 16 by mask
        std::string connects;
    };
    struct Grid {
        std::string file;
        std::vector<std::string> rows;
        std::map<char, Glyph> glyphs;
    };
    struct Room {
        std::string name;
        int x, y, w, h;
        std::string owner;
    };
    struct Line {
        std::string file;
        int number;
        std::vector<std::string> words;
    };

    bool ReadFile(const std::string& path, int depth);
    bool Run(const Line& line);
    bool Fail(const Line& line, const std::string& message);

    bool ReadTileset(const Line& line, const std::string& file);
    bool ReadGrid(const Line& line, const std::string& name, const std::string& file);
    bool ReadGlyph(const Line& line);
    bool BuildTileLayer(const Line& line, LayerOut& layer, const std::string& gridName);
    bool BuildShadowLayer(const Line& line, LayerOut& layer);
    bool AddRects(const Line& line, const std::vector<bool>& cells, const std::string& name,
                  size_t firstOption);
    bool Place(const Line& line);
    bool AddObject(const Line& line, ObjectOut object, const std::vector<std::string>& options,
                   const Grid* grid, int cellX, int cellY);

    const Grid* FindGrid(const Line& line, const std::string& name);
    bool TileGid(const Line& line, const std::string& tile, uint32_t& gid);
    bool CellGid(const Grid& grid, int x, int y, uint32_t& gid, std::string& error) const;
    char At(const Grid& grid, int x, int y) const;

    std::string m_TilesetDir;
    std::string m_Error;
    MapOut m_Map;
    bool m_HaveMap = false;
    std::map<std::string, uint32_t> m_TileGids;  // tile class -> gid
    std::map<std::string, Grid> m_Grids;
    std::vector<Room> m_Rooms;
    int m_Layer = -1;  // index of the layer last started
    int m_NextObjectId = 1;
};

}  // namespace mapgen
