// Vulmo's map tilesets: ground and floors, walls, fences, vents, roofs and wall shadows, 16 x 16 pixels a
// tile.
//
// Pieces that join their neighbours (walls, fences, vent ducts, roofs, yard paint) come as a
// family of 16 tiles named <Family>_<mask>, the mask telling which sides the piece continues
// to: north 1, east 2, south 4, west 8 (a lone piece is _0, a cross _15). Map tools pick the
// piece from the neighbours. Each tileset keeps clear rows after its tiles for damage, holes,
// tunnels and rocks, so adding them changes no tile index.
#include <string>
#include <utility>

#include "Tileset.h"

namespace artgen {
namespace {
using namespace pal;

enum Side { N = 1, E = 2, S = 4, W = 8 };
constexpr const char* kFolder = "Maps/Vulmo";

void Grain(Canvas& c, Rgba col, int perMille, uint32_t seed) {
    c.Speckle(0, 0, c.Width(), c.Height(), col, perMille, seed);
}

void DrawGrass(Canvas& c, uint32_t seed) {
    c.Fill(pal::Grass);
    Grain(c, GrassDark, 140, seed);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (Canvas::Hash(x, y, seed + 1) % 13 == 0) {
                c.Set(x, y, GrassLight);
                c.Set(x, (y + 1) % 16, GrassDark);
            }
        }
    }
}

void Concrete(Canvas& c, uint32_t seed) {
    c.Fill(Stone);
    Grain(c, StoneLight, 90, seed);
    Grain(c, StoneDark, 60, seed + 1);
    c.HLine(0, 15, 16, StoneDark);
    c.VLine(15, 0, 16, StoneDark);
    c.HLine(0, 0, 15, StoneLight);
}

void DrawEarth(Canvas& c, uint32_t seed) {
    c.Fill(pal::Earth);
    Grain(c, EarthLight, 110, seed);
    Grain(c, EarthDark, 120, seed + 1);
    for (auto [x, y] : {std::pair{3, 4}, {11, 2}, {7, 11}, {13, 12}}) {
        c.Fill(x, y, 2, 2, EarthDark);
        c.Set(x, y, EarthLight);
    }
}

// Square floor tiles of `size` pixels with a grout line on their top and left edges.
void TiledFloor(Canvas& c, int size, Rgba face, Rgba shade, Rgba grout) {
    c.Fill(face);
    for (int y = 0; y < 16; y += size) {
        for (int x = 0; x < 16; x += size) {
            c.Fill(x + 1, y + size - 2, size - 1, 1, shade);
            c.HLine(x, y, size, grout);
            c.VLine(x, y, size, grout);
        }
    }
}

// A wall piece by the sides it continues to; a wall whose south side ends shows its face.
struct WallColours {
    Rgba cap, capDark, face, faceDark;
    int brickW, brickH;
};

void Wall(Canvas& c, int mask, const WallColours& w) {
    c.Fill(w.cap);
    for (int y = 0; y < 16; y += w.brickH) {
        c.HLine(0, y + w.brickH - 1, 16, w.capDark);
        const int off = (y / w.brickH) % 2 ? w.brickW / 2 : 0;
        for (int x = off; x < 16; x += w.brickW) c.VLine(x, y, w.brickH - 1, w.capDark);
    }
    if (!(mask & S)) {
        c.Fill(0, 11, 16, 4, w.face);
        c.HLine(0, 11, 16, w.faceDark);
        for (int x = 2; x < 16; x += 6) c.VLine(x, 12, 3, w.faceDark);
        c.HLine(0, 15, 16, Outline);
    }
    if (!(mask & N)) c.HLine(0, 0, 16, Outline);
    if (!(mask & W)) c.VLine(0, 0, 16, Outline);
    if (!(mask & E)) c.VLine(15, 0, 16, Outline);
    // Inner corners: a notch where two arms meet.
    if ((mask & S) && (mask & E)) c.Set(15, 15, Outline);
    if ((mask & S) && (mask & W)) c.Set(0, 15, Outline);
    if ((mask & N) && (mask & E)) c.Set(15, 0, Outline);
    if ((mask & N) && (mask & W)) c.Set(0, 0, Outline);
}

constexpr WallColours kBuildingWall{WallCap, WallCapDark, WallFace, WallFaceDark, 8, 4};
constexpr WallColours kPerimeterWall{StoneLight, StoneDark, Stone, StoneDark, 8, 8};

void PerimeterWall(Canvas& c, int mask) {
    Wall(c, mask, kPerimeterWall);
    // Razor wire along the top of the wall.
    auto coil = [&](int x, int y) {
        c.Set(x, y, MetalLight);
        c.Set(x + 1, y + 1, MetalDark);
    };
    const bool along = (mask & (E | W)) || !(mask & (N | S));
    if (along) {
        for (int x = (mask & W) ? 0 : 3; x < ((mask & E) ? 16 : 13); x += 3) coil(x, 4);
    }
    if (mask & (N | S)) {
        for (int y = (mask & N) ? 0 : 3; y < ((mask & S) ? 16 : 10); y += 3) coil(7, y);
    }
}

// Chain-link from x0 to x1 across the tile (or from y0 to y1 down it): a dark band behind a
// diamond mesh, rails along both sides, a shadow on the grass.
void FenceRun(Canvas& c, bool across, int from, int to) {
    auto mesh = [&](int x0, int y0, int w, int h) {
        c.Fill(x0, y0, w, h, GrassDark);
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                if ((x + y) % 3 == 0 || (x - y + 63) % 3 == 0) c.Set(x, y, MetalLight);
            }
        }
    };
    if (across) {
        mesh(from, 5, to - from, 6);
        c.HLine(from, 4, to - from, MetalLight);
        c.HLine(from, 11, to - from, MetalDark);
        c.HLine(from, 12, to - from, ShadowLight);
    } else {
        mesh(5, from, 6, to - from);
        c.VLine(4, from, to - from, MetalLight);
        c.VLine(11, from, to - from, MetalDark);
        c.VLine(12, from, to - from, ShadowLight);
    }
}

void Fence(Canvas& c, int mask) {
    DrawGrass(c, 41);
    if (mask & (E | W)) FenceRun(c, true, (mask & W) ? 0 : 6, (mask & E) ? 16 : 10);
    if (mask & (N | S)) FenceRun(c, false, (mask & N) ? 0 : 6, (mask & S) ? 16 : 10);
    c.Fill(5, 5, 6, 6, MetalDark);
    c.Fill(6, 6, 4, 4, Metal);
    c.HLine(6, 6, 4, MetalLight);
    c.Frame(5, 5, 6, 6, Outline);
}

// A duct seen from inside, lit from above: grating on the floor, rims where it ends.
void Vent(Canvas& c, int mask) {
    c.Fill(MetalDark);
    for (int y = 1; y < 16; y += 3) c.HLine(0, y, 16, Metal);
    for (int x = 2; x < 16; x += 4) c.VLine(x, 0, 16, Outline);
    if (!(mask & N)) {
        c.Fill(0, 0, 16, 3, MetalLight);
        c.HLine(0, 0, 16, Outline);
        c.HLine(0, 3, 16, Outline);
    }
    if (!(mask & S)) {
        c.Fill(0, 13, 16, 3, Metal);
        c.HLine(0, 15, 16, Outline);
        c.HLine(0, 12, 16, Outline);
    }
    if (!(mask & W)) {
        c.Fill(0, 0, 3, 16, MetalLight);
        c.VLine(0, 0, 16, Outline);
        c.VLine(3, 0, 16, Outline);
    }
    if (!(mask & E)) {
        c.Fill(13, 0, 3, 16, Metal);
        c.VLine(15, 0, 16, Outline);
        c.VLine(12, 0, 16, Outline);
    }
}

// A flat gravel roof; a low parapet runs along the sides where the roof ends.
void Roof(Canvas& c, int mask) {
    c.Fill(Gravel);
    Grain(c, GravelDark, 160, 71);
    Grain(c, StoneLight, 70, 72);
    if (!(mask & N)) {
        c.Fill(0, 0, 16, 3, WallCap);
        c.HLine(0, 0, 16, Outline);
        c.HLine(0, 3, 16, WallFaceDark);
    }
    if (!(mask & S)) {
        c.Fill(0, 12, 16, 4, WallCap);
        c.HLine(0, 15, 16, Outline);
        c.HLine(0, 12, 16, WallCapDark);
    }
    if (!(mask & W)) {
        c.Fill(0, 0, 3, 16, WallCap);
        c.VLine(0, 0, 16, Outline);
        c.VLine(3, 0, 16, WallCapDark);
    }
    if (!(mask & E)) {
        c.Fill(13, 0, 3, 16, WallCap);
        c.VLine(15, 0, 16, Outline);
        c.VLine(12, 0, 16, WallCapDark);
    }
}

void YardLine(Canvas& c, int mask) {
    Concrete(c, 81);
    if (!(mask & N)) c.Fill(1, 1, 14, 2, Paint);
    if (!(mask & S)) c.Fill(1, 13, 14, 2, Paint);
    if (!(mask & W)) c.Fill(1, 1, 2, 14, Paint);
    if (!(mask & E)) c.Fill(13, 1, 2, 14, Paint);
    // Where the paint continues across an edge, it reaches it.
    if (!(mask & N) && (mask & W)) c.Fill(0, 1, 1, 2, Paint);
    if (!(mask & N) && (mask & E)) c.Fill(15, 1, 1, 2, Paint);
    if (!(mask & S) && (mask & W)) c.Fill(0, 13, 1, 2, Paint);
    if (!(mask & S) && (mask & E)) c.Fill(15, 13, 1, 2, Paint);
    if (!(mask & W) && (mask & N)) c.Fill(1, 0, 2, 1, Paint);
    if (!(mask & W) && (mask & S)) c.Fill(1, 15, 2, 1, Paint);
    if (!(mask & E) && (mask & N)) c.Fill(13, 0, 2, 1, Paint);
    if (!(mask & E) && (mask & S)) c.Fill(13, 15, 2, 1, Paint);
}

using Props = std::vector<TileProperty>;

void Family(const char* set, const std::string& family, void (*draw)(Canvas&, int), const Props& props = {}) {
    for (int mask = 0; mask < 16; ++mask) {
        RegisterTile(set, TileDef{family + "_" + std::to_string(mask), props,
                                  [draw, mask](Canvas& c) { draw(c, mask); }});
    }
}

}  // namespace

// ---------------------------------------------------------------- ground (diggable)

// Dug-out earth becomes the tunnel (tile 32) or, by the map's rock chance, the rock (tile 33).
ARTGEN_TILESET(VulmoGround, kFolder, 8, {{"Type", "", "Ground"}, {"DamagedTileRock", "int", "33"}});

ARTGEN_TILE(VulmoGround, Grass, {{"TransTileId_UP", "int", "34"}}) {
    DrawGrass(c, 41);
}
ARTGEN_TILE(VulmoGround, GrassTufts, {{"TransTileId_UP", "int", "34"}}) {
    DrawGrass(c, 41);
    for (auto [x, y] : {std::pair{3, 3}, {10, 6}, {6, 12}}) {
        c.Set(x, y, GrassDark);
        c.Set(x + 1, y - 1, GrassLight);
        c.Set(x - 1, y - 1, GrassLight);
    }
    c.Set(12, 11, PaintYellow);
    c.Set(2, 9, Paper);
}
ARTGEN_TILE(VulmoGround, DirtPath, {{"TransTileId_UP", "int", "34"}}) {
    c.Fill(Dirt);
    Grain(c, DirtLight, 100, 51);
    Grain(c, DirtDark, 70, 52);
    for (auto [x, y] : {std::pair{2, 9}, {9, 4}, {12, 13}}) {
        c.Fill(x, y, 2, 1, StoneLight);
        c.Set(x, y + 1, DirtDark);
        c.Set(x + 1, y + 1, DirtDark);
    }
}
ARTGEN_TILE(VulmoGround, Concrete, {{"TransTileId_UP", "int", "34"}}) {
    Concrete(c, 11);
}
ARTGEN_TILE(VulmoGround, CellFloor, {{"TransTileId_UP", "int", "34"}}) {
    Concrete(c, 23);
    c.Speckle(3, 3, 10, 10, StoneDark, 120, 29);
}
ARTGEN_TILE(VulmoGround, CorridorFloor, {{"TransTileId_UP", "int", "34"}}) {
    TiledFloor(c, 8, Linoleum, LinoleumDark, LinoleumDark);
    Grain(c, LinoleumDark, 40, 33);
}
ARTGEN_TILE(VulmoGround, CanteenFloor, {{"TransTileId_UP", "int", "34"}}) {
    for (int q = 0; q < 4; ++q) {
        const int x = (q % 2) * 8, y = (q / 2) * 8;
        const bool red = (q == 0 || q == 3);
        c.Fill(x, y, 8, 8, red ? CanteenRed : Cream);
        c.HLine(x, y + 7, 8, red ? CanteenRedDark : CreamDark);
        c.VLine(x + 7, y, 8, red ? CanteenRedDark : CreamDark);
        c.Set(x + 1, y + 1, red ? Hex(0xbb5e50) : Pillow);
    }
}
ARTGEN_TILE(VulmoGround, ShowerFloor, {{"TransTileId_UP", "int", "34"}}) {
    TiledFloor(c, 8, TileLight, TileShade, Grout);
    c.HLine(2, 2, 3, Pillow);
    c.HLine(10, 10, 3, Pillow);
}
ARTGEN_TILE(VulmoGround, GymFloor, {{"TransTileId_UP", "int", "34"}}) {
    c.Fill(Wood);
    for (int row = 0; row < 4; ++row) {
        const int y = row * 4;
        c.HLine(0, y, 16, WoodLight);
        c.HLine(0, y + 3, 16, WoodDark);
        c.VLine((row * 5 + 3) % 16, y, 3, WoodDark);
        for (int x = 0; x < 16; ++x) {
            if (Canvas::Hash(x, row, 7) % 5 == 0)
                c.Set(x, y + 1 + static_cast<int>(Canvas::Hash(x, row, 8) % 2), WoodDark);
        }
    }
}
ARTGEN_TILE(VulmoGround, KitchenFloor, {{"TransTileId_UP", "int", "34"}}) {
    TiledFloor(c, 4, StoneLight, Stone, StoneDark);
}
ARTGEN_TILE(VulmoGround, InfirmaryFloor, {{"TransTileId_UP", "int", "34"}}) {
    TiledFloor(c, 8, Porcelain, PorcelainShade, Grout);
    c.Fill(7, 3, 2, 6, BlanketLight);  // a painted cross on every other tile reads as a pattern
    c.Fill(5, 5, 6, 2, BlanketLight);
}
ARTGEN_TILE(VulmoGround, StaffFloor, {{"TransTileId_UP", "int", "34"}}) {
    c.Fill(Carpet);
    Grain(c, CarpetDark, 220, 91);
    c.HLine(0, 15, 16, CarpetDark);
}
ARTGEN_TILE(VulmoGround, Road, {}) {
    c.Fill(Asphalt);
    Grain(c, AsphaltDark, 200, 93);
    Grain(c, Stone, 30, 94);
}
ARTGEN_TILE(VulmoGround, RoadLine, {}) {
    c.Fill(Asphalt);
    Grain(c, AsphaltDark, 200, 93);
    Grain(c, Stone, 30, 94);
    c.Fill(2, 7, 12, 2, PaintYellow);
}
ARTGEN_TILE(VulmoGround, Earth, {{"Earth", "bool", "true"}, {"TransTileId_Floor", "int", "32"}}) {
    DrawEarth(c, 31);
}
ARTGEN_TILE(VulmoGround, EarthStones, {{"Earth", "bool", "true"}, {"TransTileId_Floor", "int", "32"}}) {
    DrawEarth(c, 35);
    for (auto [x, y] : {std::pair{5, 6}, {12, 9}, {2, 13}}) {
        c.Fill(x, y, 3, 2, StoneDark);
        c.HLine(x, y, 2, Stone);
    }
}

[[maybe_unused]] static const bool s_YardLines = (Family("VulmoGround", "YardLine", &YardLine), true);

// A dug tunnel: trodden earth between crumbling walls, walkable.
ARTGEN_TILE(VulmoGround, EarthTunnel,
            {{"Earth", "bool", "true"}, {"Walkable", "bool", "true"}, {"TransTileId_Down", "int", "35"}}) {
    c.Fill(EarthDark);
    Grain(c, pal::Earth, 160, 41);
    c.Fill(0, 0, 16, 2, EarthLight);
    c.Fill(0, 14, 16, 2, EarthLight);
    Grain(c, EarthDark, 60, 43);
}
// A rock met while digging: it cannot be dug or walked through.
ARTGEN_TILE(VulmoGround, EarthRock, {}) {
    DrawEarth(c, 45);
    c.Ellipse(2, 3, 12, 10, StoneDark);
    c.Ellipse(3, 4, 10, 8, Stone);
    c.Fill(5, 5, 3, 2, StoneLight);
}
// A hole dug through the floor: a dark shaft inside a rim of broken earth.
ARTGEN_TILE(VulmoGround, FloorHole, {}) {
    c.Fill(EarthDark);
    Grain(c, pal::Earth, 90, 47);
    c.Ellipse(2, 2, 12, 12, pal::Earth);
    c.Ellipse(3, 3, 10, 10, Outline);
    c.Ellipse(5, 4, 6, 4, Hex(0x2a2230));
}
// The tunnel under a hole: daylight falls on the trodden earth, the way up.
ARTGEN_TILE(VulmoGround, EarthTunnelUp, {{"Earth", "bool", "true"}, {"Walkable", "bool", "true"}}) {
    c.Fill(EarthDark);
    Grain(c, pal::Earth, 160, 41);
    c.Fill(0, 0, 16, 2, EarthLight);
    c.Fill(0, 14, 16, 2, EarthLight);
    c.Ellipse(3, 3, 10, 10, EarthLight);
    c.Ellipse(5, 5, 6, 6, Hex(0xc9b48a));
    for (int y = 4; y < 13; y += 3) c.HLine(6, y, 4, WoodDark);
}

// ---------------------------------------------------------------- walls (chippable; the perimeter is not)

ARTGEN_TILESET(VulmoWalls, kFolder, 8, {{"Type", "", "Wall"}});

// A chipped building wall can be hidden: a wall running east-west (or a lone piece) by a fake
// block or a poster on its face, one running north-south by a fake block or a poster on either
// side. The properties name the replacement tiles at the end of the set.
constexpr int kPosterLeftTile = 32, kPosterRightTile = 33, kPosterUpTile = 34, kFakeWallHTile = 35,
              kFakeWallVTile = 36;

// A wall chipped through shows its gap, tile 37 in a wall running east-west (or a lone piece) and
// 38 in one running north-south.
constexpr int kWallGapHTile = 37, kWallGapVTile = 38;

Props WallHidingProps(int mask) {
    if ((mask & (E | W)) || !(mask & (N | S)))
        return {{"FakeH", "int", std::to_string(kFakeWallHTile)},
                {"PosterUp", "int", std::to_string(kPosterUpTile)},
                {"ReplaceTileID", "int", std::to_string(kWallGapHTile)}};
    return {{"FakeV", "int", std::to_string(kFakeWallVTile)},
            {"PosterLeft", "int", std::to_string(kPosterLeftTile)},
            {"PosterRight", "int", std::to_string(kPosterRightTile)},
            {"ReplaceTileID", "int", std::to_string(kWallGapVTile)}};
}

void Poster(Canvas& c, int x, int y, int w, int h) {
    c.Fill(x, y, w, h, Paper);
    c.Frame(x, y, w, h, CreamDark);
    c.Fill(x + 1, y + 1, w - 2, h / 2, Blanket);
    c.Ellipse(x + w / 2 - 1, y + 1, 3, 3, PaintYellow);
    c.HLine(x + 1, y + h - 2, w - 2, StoneDark);
}

[[maybe_unused]] static const bool s_Walls = [] {
    for (int mask = 0; mask < 16; ++mask) {
        RegisterTile("VulmoWalls", TileDef{"Wall_" + std::to_string(mask), WallHidingProps(mask),
                                           [mask](Canvas& c) { Wall(c, mask, kBuildingWall); }});
    }
    Family("VulmoWalls", "Perimeter", &PerimeterWall, {{"NotChippable", "bool", "true"}});
    return true;
}();

// The hiding pieces, tiles 32 to 36: posters seen from the west and the east side of a
// north-south wall and on the face of an east-west one, and the fake blocks (a wall whose mortar
// is a shade too fresh).
ARTGEN_TILE(VulmoWalls, PosterLeft, {}) {
    Wall(c, N | S, kBuildingWall);
    Poster(c, 0, 3, 7, 10);
}
ARTGEN_TILE(VulmoWalls, PosterRight, {}) {
    Wall(c, N | S, kBuildingWall);
    Poster(c, 9, 3, 7, 10);
}
ARTGEN_TILE(VulmoWalls, PosterUp, {}) {
    Wall(c, E | W, kBuildingWall);
    Poster(c, 4, 3, 8, 12);
}
ARTGEN_TILE(VulmoWalls, FakeWallH, {}) {
    Wall(c, E | W, kBuildingWall);
    c.HLine(2, 7, 12, WallCap);
    c.VLine(8, 4, 3, WallCap);
}
ARTGEN_TILE(VulmoWalls, FakeWallV, {}) {
    Wall(c, N | S, kBuildingWall);
    c.HLine(2, 7, 12, WallCap);
    c.VLine(4, 8, 3, WallCap);
}

// The gap of a chipped wall: the floor with rubble, the wall's broken ends either side.
void WallGap(Canvas& c, bool across) {
    Concrete(c, 23);
    if (across) {
        c.Fill(0, 0, 3, 16, WallCap);
        c.Fill(13, 0, 3, 16, WallCap);
        c.VLine(3, 0, 16, Outline);
        c.VLine(12, 0, 16, Outline);
    } else {
        c.Fill(0, 0, 16, 3, WallCap);
        c.Fill(0, 13, 16, 3, WallCap);
        c.HLine(0, 3, 16, Outline);
        c.HLine(0, 12, 16, Outline);
    }
    for (auto [x, y] : {std::pair{5, 6}, {8, 9}, {10, 5}, {6, 10}, {9, 7}}) {
        c.Fill(x, y, 2, 2, WallCapDark);
        c.Set(x, y, WallCap);
    }
}
ARTGEN_TILE(VulmoWalls, WallGapH, {}) {
    WallGap(c, true);
}
ARTGEN_TILE(VulmoWalls, WallGapV, {}) {
    WallGap(c, false);
}

// ---------------------------------------------------------------- fences (cuttable)

ARTGEN_TILESET(VulmoFences, kFolder, 4, {{"Type", "", "Fence"}});

// A cut fence is hidden by a fake length of mesh, tile 16 across an east-west fence and 17 across
// a north-south one; until then it shows its gap, tile 18 or 19.
constexpr int kFakeFenceHTile = 16, kFakeFenceVTile = 17, kFenceGapHTile = 18, kFenceGapVTile = 19;

[[maybe_unused]] static const bool s_Fences = [] {
    for (int mask = 0; mask < 16; ++mask) {
        const bool across = (mask & (E | W)) || !(mask & (N | S));
        Props props = {across ? TileProperty{"FakeH", "int", std::to_string(kFakeFenceHTile)}
                              : TileProperty{"FakeV", "int", std::to_string(kFakeFenceVTile)},
                       {"ReplaceTileID", "int", std::to_string(across ? kFenceGapHTile : kFenceGapVTile)}};
        RegisterTile("VulmoFences", TileDef{"Fence_" + std::to_string(mask), std::move(props),
                                            [mask](Canvas& c) { Fence(c, mask); }});
    }
    return true;
}();

ARTGEN_TILE(VulmoFences, FakeFenceH, {}) {
    Fence(c, E | W);
    c.HLine(3, 8, 10, Wood);
}
ARTGEN_TILE(VulmoFences, FakeFenceV, {}) {
    Fence(c, N | S);
    c.VLine(8, 3, 10, Wood);
}

// A cut fence: the mesh either side of the gap, its cut ends bent back.
void FenceGap(Canvas& c, bool across) {
    DrawGrass(c, 41);
    FenceRun(c, across, 0, 4);
    FenceRun(c, across, 12, 16);
    for (int k : {5, 7, 9}) {
        if (across) {
            c.Set(4, k, MetalLight);
            c.Set(11, k + 1, MetalLight);
        } else {
            c.Set(k, 4, MetalLight);
            c.Set(k + 1, 11, MetalLight);
        }
    }
}
ARTGEN_TILE(VulmoFences, FenceGapH, {}) {
    FenceGap(c, true);
}
ARTGEN_TILE(VulmoFences, FenceGapV, {}) {
    FenceGap(c, false);
}

// ---------------------------------------------------------------- vent ducts

ARTGEN_TILESET(VulmoVents, kFolder, 4, {});

[[maybe_unused]] static const bool s_Vents = (Family("VulmoVents", "Vent", &Vent), true);

// ---------------------------------------------------------------- roofs

ARTGEN_TILESET(VulmoRoof, kFolder, 4, {});

[[maybe_unused]] static const bool s_Roofs = (Family("VulmoRoof", "Roof", &Roof), true);

ARTGEN_TILE(VulmoRoof, RoofUnit, {}) {
    Roof(c, N | E | S | W);
    c.Fill(2, 2, 12, 11, MetalDark);
    c.Fill(3, 3, 10, 9, Metal);
    c.Ellipse(4, 4, 8, 7, MetalDark);
    for (int x = 5; x < 11; x += 2) c.VLine(x, 5, 5, MetalLight);
    c.Frame(2, 2, 12, 11, Outline);
    c.HLine(3, 13, 11, GravelDark);
}
ARTGEN_TILE(VulmoRoof, RoofSkylight, {}) {
    Roof(c, N | E | S | W);
    c.Fill(3, 3, 10, 10, WallCap);
    c.Fill(4, 4, 8, 8, WaterLight);
    c.HLine(4, 8, 8, WallCap);
    c.VLine(8, 4, 8, WallCap);
    c.Set(5, 5, Pillow);
    c.Frame(3, 3, 10, 10, Outline);
}

// ---------------------------------------------------------------- wall shadows

ARTGEN_TILESET(VulmoShadows, kFolder, 2, {{"Type", "", "Shadow"}});

ARTGEN_TILE(VulmoShadows, ShadowN, {}) {
    c.Fill(0, 0, 16, 2, Shadow);
    c.Fill(0, 2, 16, 2, ShadowLight);
}
ARTGEN_TILE(VulmoShadows, ShadowW, {}) {
    c.Fill(0, 0, 2, 16, Shadow);
    c.Fill(2, 0, 2, 16, ShadowLight);
}
ARTGEN_TILE(VulmoShadows, ShadowNW, {}) {
    c.Fill(0, 0, 16, 2, Shadow);
    c.Fill(0, 2, 16, 2, ShadowLight);
    c.Fill(0, 2, 2, 14, Shadow);
    c.Fill(2, 4, 2, 12, ShadowLight);
}
ARTGEN_TILE(VulmoShadows, ShadowCorner, {}) {
    c.Fill(0, 0, 2, 2, Shadow);
    c.Fill(2, 0, 2, 4, ShadowLight);
    c.Fill(0, 2, 2, 2, ShadowLight);
}

// ---------------------------------------------------------------- lamp glows and lit windows

// Drawn additively over the floor at night: a lamp's pool of light is nine tiles around the lamp
// (GlowNW .. GlowSE), a lit window spills a warm patch onto the ground south of it.
ARTGEN_TILESET(VulmoLights, kFolder, 2, {{"Type", "", "Lights"}});

namespace {

constexpr Rgba kLampLight = Hex(0xffe3a8);

// One tile (column cx, row cy of three) of a 48 x 48 round pool, brightest in its middle.
void Glow(Canvas& c, int cx, int cy) {
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = static_cast<float>(cx * 16 + x) - 23.5f,
                        dy = static_cast<float>(cy * 16 + y) - 23.5f;
            const float d = 1.0f - (dx * dx + dy * dy) / (24.0f * 24.0f);
            if (d <= 0.0f) continue;
            Rgba p = kLampLight;
            p.a = static_cast<uint8_t>(210.0f * d * d);
            c.Set(x, y, p);
        }
    }
}

}  // namespace

ARTGEN_TILE(VulmoLights, GlowNW, {}) {
    Glow(c, 0, 0);
}
ARTGEN_TILE(VulmoLights, GlowN, {}) {
    Glow(c, 1, 0);
}
ARTGEN_TILE(VulmoLights, GlowNE, {}) {
    Glow(c, 2, 0);
}
ARTGEN_TILE(VulmoLights, GlowW, {}) {
    Glow(c, 0, 1);
}
ARTGEN_TILE(VulmoLights, GlowC, {}) {
    Glow(c, 1, 1);
}
ARTGEN_TILE(VulmoLights, GlowE, {}) {
    Glow(c, 2, 1);
}
ARTGEN_TILE(VulmoLights, GlowSW, {}) {
    Glow(c, 0, 2);
}
ARTGEN_TILE(VulmoLights, GlowS, {}) {
    Glow(c, 1, 2);
}
ARTGEN_TILE(VulmoLights, GlowSE, {}) {
    Glow(c, 2, 2);
}
ARTGEN_TILE(VulmoLights, WindowGlow, {}) {
    for (int y = 0; y < 16; ++y) {
        const int half = 3 + y / 3;
        Rgba p = kLampLight;
        p.a = static_cast<uint8_t>(150 - y * 8);
        c.Fill(8 - half, y, 2 * half, 1, p);
    }
}

}  // namespace artgen
