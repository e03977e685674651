// The map tile atlas: floors, ground, walls, fences and furniture, 16 x 16 pixels a tile, seen from above.
#include <utility>

#include "Atlas.h"

namespace artgen {
namespace {
using namespace pal;

// ---------------------------------------------------------------- floors and ground

// Tileable noise: the hash wraps every 16 pixels so neighbouring tiles join without seams.
void Grain(Canvas& c, Rgba col, int perMille, uint32_t seed) {
    c.Speckle(0, 0, c.Width(), c.Height(), col, perMille, seed);
}

void Concrete(Canvas& c, uint32_t seed) {
    c.Fill(Stone);
    Grain(c, StoneLight, 90, seed);
    Grain(c, StoneDark, 60, seed + 1);
    // Slab joints on two edges: a grid of tiles reads as cast slabs.
    c.HLine(0, 15, 16, StoneDark);
    c.VLine(15, 0, 16, StoneDark);
    c.HLine(0, 0, 15, StoneLight);
}

// A wall piece: flags for the sides that end (outlined); a south end shows the wall's face.
enum Side { N = 1, E = 2, S = 4, W = 8 };
void Wall(Canvas& c, int open, int notch = 0) {
    c.Fill(WallCap);
    // Bricks of the wall top: rows of 4, offset every other row.
    for (int y = 0; y < 16; y += 4) {
        c.HLine(0, y + 3, 16, WallCapDark);
        int off = (y / 4) % 2 ? 4 : 0;
        for (int x = off; x < 16; x += 8) c.VLine(x, y, 3, WallCapDark);
    }
    if (open & S) {
        c.Fill(0, 11, 16, 4, WallFace);
        c.HLine(0, 11, 16, WallFaceDark);
        for (int x = 2; x < 16; x += 6) c.VLine(x, 12, 3, WallFaceDark);
        c.HLine(0, 15, 16, Outline);
    }
    if (open & N) c.HLine(0, 0, 16, Outline);
    if (open & W) c.VLine(0, 0, 16, Outline);
    if (open & E) c.VLine(15, 0, 16, Outline);
    // Inner corner: a small outlined step where the two arms meet.
    if (notch & (S | E)) c.Set(15, 15, Outline);
    if (notch & (S | W)) c.Set(0, 15, Outline);
}

void FenceMesh(Canvas& c, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if ((x + y) % 4 == 0 || (x - y + 64) % 4 == 0) c.Set(x, y, Metal);
        }
    }
}
}  // namespace

ARTGEN_SPRITE(MapTiles, FloorConcrete, 16, 16, 0.0f, 0.0f) {
    Concrete(c, 11);
}

ARTGEN_SPRITE(MapTiles, FloorTiles, 16, 16, 0.0f, 0.0f) {
    c.Fill(TileLight);
    for (int q = 0; q < 4; ++q) {
        int x = (q % 2) * 8, y = (q / 2) * 8;
        c.Fill(x + 1, y + 5, 6, 2, TileShade);
        c.HLine(x + 1, y + 1, 3, Pillow);
    }
    c.HLine(0, 0, 16, Grout);
    c.HLine(0, 8, 16, Grout);
    c.VLine(0, 0, 16, Grout);
    c.VLine(8, 0, 16, Grout);
}

ARTGEN_SPRITE(MapTiles, FloorWood, 16, 16, 0.0f, 0.0f) {
    c.Fill(Wood);
    for (int row = 0; row < 4; ++row) {
        int y = row * 4;
        c.HLine(0, y, 16, WoodLight);
        c.HLine(0, y + 3, 16, WoodDark);
        int joint = (row * 5 + 3) % 16;
        c.VLine(joint, y, 3, WoodDark);
        for (int x = 0; x < 16; ++x) {
            if (Canvas::Hash(x, row, 7) % 5 == 0)
                c.Set(x, y + 1 + int(Canvas::Hash(x, row, 8) % 2), WoodDark);
        }
    }
}

ARTGEN_SPRITE(MapTiles, FloorCanteen, 16, 16, 0.0f, 0.0f) {
    for (int q = 0; q < 4; ++q) {
        int x = (q % 2) * 8, y = (q / 2) * 8;
        bool red = (q == 0 || q == 3);
        c.Fill(x, y, 8, 8, red ? CanteenRed : Cream);
        c.HLine(x, y + 7, 8, red ? CanteenRedDark : CreamDark);
        c.VLine(x + 7, y, 8, red ? CanteenRedDark : CreamDark);
        c.Set(x + 1, y + 1, red ? Hex(0xbb5e50) : Pillow);
    }
}

ARTGEN_SPRITE(MapTiles, FloorCell, 16, 16, 0.0f, 0.0f) {
    Concrete(c, 23);
    // A worn, darker patch: cell floors see more feet.
    c.Speckle(3, 3, 10, 10, StoneDark, 120, 29);
}

ARTGEN_SPRITE(MapTiles, GroundEarth, 16, 16, 0.0f, 0.0f) {
    c.Fill(Earth);
    Grain(c, EarthLight, 110, 31);
    Grain(c, EarthDark, 120, 32);
    // A few clods with a lit top.
    for (auto [x, y] : {std::pair{3, 4}, {11, 2}, {7, 11}, {13, 12}}) {
        c.Fill(x, y, 2, 2, EarthDark);
        c.Set(x, y, EarthLight);
    }
}

ARTGEN_SPRITE(MapTiles, GroundGrass, 16, 16, 0.0f, 0.0f) {
    c.Fill(Grass);
    Grain(c, GrassDark, 140, 41);
    // Blades: a light tip over a dark root.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (Canvas::Hash(x, y, 42) % 13 == 0) {
                c.Set(x, y, GrassLight);
                c.Set(x, (y + 1) % 16, GrassDark);
            }
        }
    }
}

ARTGEN_SPRITE(MapTiles, GroundDirtPath, 16, 16, 0.0f, 0.0f) {
    c.Fill(Dirt);
    Grain(c, DirtLight, 100, 51);
    Grain(c, DirtDark, 70, 52);
    for (auto [x, y] : {std::pair{2, 9}, {9, 4}, {12, 13}}) {
        c.Fill(x, y, 2, 1, StoneLight);
        c.Set(x, y + 1, DirtDark);
        c.Set(x + 1, y + 1, DirtDark);
    }
}

ARTGEN_SPRITE(MapTiles, GroundWater, 16, 16, 0.0f, 0.0f) {
    c.Fill(Water);
    Grain(c, WaterDeep, 90, 61);
    // Ripples: short light strokes with a deep shadow under them, staggered.
    for (auto [x, y] : {std::pair{1, 2}, {9, 5}, {4, 9}, {12, 12}, {7, 14}}) {
        c.HLine(x, y, 4, WaterLight);
        c.HLine(x + 1, y + 1, 3, WaterDeep);
    }
}

ARTGEN_SPRITE(MapTiles, WallH, 16, 16, 0.0f, 0.0f) {
    Wall(c, N | S);
}
ARTGEN_SPRITE(MapTiles, WallV, 16, 16, 0.0f, 0.0f) {
    Wall(c, E | W);
}
ARTGEN_SPRITE(MapTiles, WallCornerTL, 16, 16, 0.0f, 0.0f) {
    Wall(c, N | W, S | E);
}
ARTGEN_SPRITE(MapTiles, WallCornerTR, 16, 16, 0.0f, 0.0f) {
    Wall(c, N | E, S | W);
}
ARTGEN_SPRITE(MapTiles, WallCornerBL, 16, 16, 0.0f, 0.0f) {
    Wall(c, S | W);
}
ARTGEN_SPRITE(MapTiles, WallCornerBR, 16, 16, 0.0f, 0.0f) {
    Wall(c, S | E);
}
ARTGEN_SPRITE(MapTiles, WallCross, 16, 16, 0.0f, 0.0f) {
    Wall(c, 0);
}
ARTGEN_SPRITE(MapTiles, WallBlock, 16, 16, 0.0f, 0.0f) {
    Wall(c, N | E | S | W);
}

ARTGEN_SPRITE(MapTiles, FenceH, 16, 16, 0.0f, 0.0f) {
    FenceMesh(c, 0, 5, 16, 6);
    c.HLine(0, 4, 16, MetalLight);
    c.HLine(0, 11, 16, MetalDark);
    c.Fill(0, 3, 2, 10, MetalDark);
    c.VLine(0, 3, 10, MetalLight);
}

ARTGEN_SPRITE(MapTiles, FenceV, 16, 16, 0.0f, 0.0f) {
    FenceMesh(c, 5, 0, 6, 16);
    c.VLine(4, 0, 16, MetalLight);
    c.VLine(11, 0, 16, MetalDark);
    c.Fill(3, 0, 10, 2, MetalDark);
    c.HLine(3, 0, 10, MetalLight);
}

ARTGEN_SPRITE(MapTiles, FencePost, 16, 16, 0.0f, 0.0f) {
    c.Fill(5, 5, 6, 6, MetalDark);
    c.Fill(6, 6, 4, 4, Metal);
    c.HLine(6, 6, 4, MetalLight);
    c.Frame(5, 5, 6, 6, Outline);
}

// ---------------------------------------------------------------- furniture

ARTGEN_SPRITE(MapTiles, PropBed, 16, 32, 0.0f, 0.0f) {
    c.Fill(1, 1, 14, 30, MetalDark);  // frame
    c.Fill(2, 2, 12, 28, Mattress);   // mattress
    c.Fill(3, 3, 10, 6, Pillow);      // pillow
    c.HLine(3, 8, 10, PorcelainShade);
    c.Fill(2, 11, 12, 19, Blanket);    // blanket
    c.HLine(2, 11, 12, BlanketLight);  // folded edge
    c.HLine(2, 12, 12, BlanketLight);
    c.HLine(2, 13, 12, BlanketDark);
    for (int y = 17; y < 29; y += 5) c.HLine(4, y, 8, BlanketDark);
    c.Frame(0, 0, 16, 32, Outline);
}

ARTGEN_SPRITE(MapTiles, PropDesk, 16, 16, 0.0f, 0.0f) {
    c.Fill(0, 1, 16, 12, WoodLight);
    c.Fill(0, 11, 16, 3, Wood);  // front edge
    c.HLine(0, 13, 16, WoodDark);
    c.Fill(3, 3, 6, 5, Paper);  // a sheet of paper
    c.HLine(4, 4, 4, StoneLight);
    c.HLine(4, 6, 3, StoneLight);
    c.HLine(10, 5, 4, Brass);  // pencil
    c.Set(13, 5, WoodDark);
    c.Frame(0, 1, 16, 14, Outline);
}

ARTGEN_SPRITE(MapTiles, PropChair, 16, 16, 0.0f, 0.0f) {
    c.Fill(3, 2, 10, 4, WoodDark);  // back rest
    c.HLine(4, 3, 8, Wood);
    c.Fill(3, 6, 10, 8, Wood);  // seat
    c.HLine(4, 7, 8, WoodLight);
    c.HLine(3, 13, 10, WoodDark);
    c.Frame(3, 2, 10, 12, Outline);
    c.HLine(3, 5, 10, Outline);
}

ARTGEN_SPRITE(MapTiles, PropTable, 32, 16, 0.0f, 0.0f) {
    c.Fill(0, 2, 32, 10, MetalLight);  // steel top
    c.HLine(1, 3, 30, Pillow);
    c.Fill(0, 10, 32, 3, Metal);  // front edge
    c.HLine(0, 12, 32, MetalDark);
    for (int x : {4, 19}) {  // two trays
        c.Fill(x, 4, 8, 5, StoneLight);
        c.Fill(x + 1, 5, 3, 3, Brass);
        c.Fill(x + 5, 5, 2, 2, GrassLight);
    }
    c.Frame(0, 2, 32, 12, Outline);
}

ARTGEN_SPRITE(MapTiles, PropToilet, 16, 16, 0.0f, 0.0f) {
    c.Ellipse(3, 4, 10, 11, Outline);  // bowl
    c.Ellipse(4, 5, 8, 9, Porcelain);
    c.Ellipse(5, 7, 6, 6, PorcelainShade);
    c.Ellipse(6, 8, 4, 4, Water);
    c.Set(7, 8, WaterLight);
    c.Fill(2, 1, 12, 5, Porcelain);  // cistern against the wall
    c.HLine(3, 4, 10, PorcelainShade);
    c.Fill(7, 2, 2, 1, MetalLight);  // flush button
    c.Frame(2, 1, 12, 5, Outline);
}

ARTGEN_SPRITE(MapTiles, PropSink, 16, 16, 0.0f, 0.0f) {
    c.Fill(2, 2, 12, 10, Porcelain);
    c.Fill(4, 5, 8, 5, PorcelainShade);  // basin
    c.Fill(5, 6, 6, 3, MetalLight);
    c.Set(7, 7, MetalDark);     // drain
    c.Fill(7, 2, 2, 3, Metal);  // tap
    c.Set(7, 2, MetalLight);
    c.HLine(2, 11, 12, PorcelainShade);
    c.Frame(2, 2, 12, 10, Outline);
}

// Doors stand in a gap of a wall run: wall ends on both sides, a closed slab between them.
ARTGEN_SPRITE(MapTiles, DoorH, 16, 16, 0.0f, 0.0f) {
    for (int x : {0, 13}) {
        c.Fill(x, 0, 3, 16, WallCap);
        c.Fill(x, 11, 3, 4, WallFace);
        c.HLine(x, 11, 3, WallFaceDark);
        c.Frame(x, 0, 3, 16, Outline);
    }
    c.Fill(3, 6, 10, 6, Wood);
    c.HLine(3, 6, 10, WoodLight);
    c.HLine(3, 11, 10, WoodDark);
    c.VLine(8, 7, 4, WoodDark);
    c.Set(11, 8, Brass);
    c.Set(11, 9, Brass);
    c.HLine(3, 5, 10, Outline);
    c.HLine(3, 12, 10, Outline);
}

ARTGEN_SPRITE(MapTiles, DoorV, 16, 16, 0.0f, 0.0f) {
    for (int y : {0, 13}) {
        c.Fill(0, y, 16, 3, WallCap);
        c.Frame(0, y, 16, 3, Outline);
    }
    c.Fill(5, 3, 6, 10, Wood);
    c.VLine(5, 3, 10, WoodLight);
    c.VLine(10, 3, 10, WoodDark);
    c.HLine(6, 8, 4, WoodDark);
    c.Set(7, 11, Brass);
    c.Set(8, 11, Brass);
    c.VLine(4, 3, 10, Outline);
    c.VLine(11, 3, 10, Outline);
}

}  // namespace artgen
