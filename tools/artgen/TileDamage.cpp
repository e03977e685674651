// The broken-tile atlas: ground damage stages, holes up and down, tunnel, rock, broken walls and fences,
// posters, fakes.
#include <algorithm>
#include <utility>

#include "Atlas.h"
#include "TileDamageArt.h"

namespace artgen::tiledamage {
namespace {
using namespace pal;

// Colours only these pictures use.
constexpr Rgba Gloom = Hex(0x120d0a);
constexpr Rgba GloomEdge = Hex(0x2a1e15);
constexpr Rgba Shaft = Hex(0xe9dfb8, 150);
constexpr Rgba ShaftEdge = Hex(0xe9dfb8, 70);
constexpr Rgba CrackShade = Hex(0x1d1b26, 160);
constexpr Rgba Scuff = Hex(0x48321f, 120);
constexpr Rgba Card = Hex(0xb8a27c);
constexpr Rgba CardDark = Hex(0x94805e);
constexpr Rgba PosterRed = Hex(0xb8433a);
constexpr Rgba PosterBlue = Hex(0x3e6aa3);
constexpr Rgba PosterInk = Hex(0x2b2a33);

// The wall top of the map tiles: rows of bricks offset every other row.
void WallTop(Canvas& c, int x0, int y0, int w, int h) {
    c.Fill(x0, y0, w, h, WallCap);
    for (int y = y0; y < y0 + h; y += 4) {
        c.HLine(x0, std::min(y + 3, y0 + h - 1), w, WallCapDark);
        const int off = ((y - y0) / 4) % 2 ? 4 : 0;
        for (int x = x0 + off; x < x0 + w; x += 8) c.VLine(x, y, std::min(3, y0 + h - y), WallCapDark);
    }
}

// A wall running across (horizontal) or down (vertical) the tile, with its face to the south.
void WallPiece(Canvas& c, bool vertical, Rgba cap, Rgba capDark, Rgba face, Rgba faceDark) {
    if (vertical) {
        c.Fill(3, 0, 10, 16, cap);
        for (int y = 3; y < 16; y += 4) c.HLine(3, y, 10, capDark);
        c.VLine(3, 0, 16, Outline);
        c.VLine(12, 0, 16, Outline);
        return;
    }
    c.Fill(0, 2, 16, 9, cap);
    for (int y = 2; y < 11; y += 4) c.HLine(0, y + 3, 16, capDark);
    c.Fill(0, 11, 16, 4, face);
    c.HLine(0, 11, 16, faceDark);
    for (int x = 2; x < 16; x += 6) c.VLine(x, 12, 3, faceDark);
    c.HLine(0, 1, 16, Outline);
    c.HLine(0, 15, 16, Outline);
}

void Mesh(Canvas& c, int x0, int y0, int w, int h, Rgba col, int cutFrom = -1, int cutTo = -1,
          bool vertical = false) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const int along = vertical ? y : x;
            if (along >= cutFrom && along <= cutTo) continue;
            if ((x + y) % 4 == 0 || (x - y + 64) % 4 == 0) c.Set(x, y, col);
        }
    }
}

void FencePiece(Canvas& c, bool vertical, Rgba wire, Rgba light, Rgba dark, int cutFrom = -1,
                int cutTo = -1) {
    if (vertical) {
        Mesh(c, 5, 0, 6, 16, wire, cutFrom, cutTo, true);
        for (int y = 0; y < 16; ++y) {
            if (y >= cutFrom && y <= cutTo) continue;
            c.Set(4, y, light);
            c.Set(11, y, dark);
        }
        return;
    }
    Mesh(c, 0, 5, 16, 6, wire, cutFrom, cutTo, false);
    for (int x = 0; x < 16; ++x) {
        if (x >= cutFrom && x <= cutTo) continue;
        c.Set(x, 4, light);
        c.Set(x, 11, dark);
    }
}

void Earthy(Canvas& c, uint32_t seed) {
    c.Fill(Earth);
    c.Speckle(0, 0, 16, 16, EarthLight, 110, seed);
    c.Speckle(0, 0, 16, 16, EarthDark, 120, seed + 1);
}

// A ragged pit: a dark middle, a lighter rim of loose earth.
void Pit(Canvas& c, int x, int y, int w, int h) {
    c.Ellipse(x - 1, y - 1, w + 2, h + 2, EarthLight);
    c.Ellipse(x, y, w, h, GloomEdge);
    c.Ellipse(x + 1, y + 1, w - 2, h - 2, Gloom);
    for (int i = 0; i < w; i += 3) c.Set(x + i, y, EarthDark);
}

// A zigzag crack from (x, y) of n steps, drawn with a shade under each step.
void Crack(Canvas& c, int x, int y, int n, uint32_t seed) {
    for (int i = 0; i < n; ++i) {
        c.Set(x, y, Outline);
        c.Set(x + 1, y + 1, CrackShade);
        const uint32_t h = Canvas::Hash(i, n, seed);
        x += static_cast<int>(h % 3) - 1;
        y += 1;
        if (h & 8) x += (h & 16) ? 1 : -1;
    }
}

void Poster(Canvas& c, int x, int y, int w, int h, Rgba colour) {
    c.Fill(x, y, w, h, Paper);
    c.Fill(x + 1, y + 1, w - 2, h / 2, colour);
    c.Ellipse(x + w / 2 - 2, y + 2, 4, 4, Cream);  // a face
    for (int j = y + h / 2 + 2; j < y + h - 1; j += 2) c.HLine(x + 1, j, w - 2, PosterInk);
    c.Frame(x, y, w, h, Outline);
}
}  // namespace

void GroundDamage(Canvas& c, int stage) {
    stage = std::clamp(stage, 1, 3);
    c.Speckle(0, 0, 16, 16, Scuff, 60 * stage, 71);
    if (stage >= 2) Pit(c, 4, 5, 8, 6);
    if (stage >= 3) {
        Pit(c, 2, 3, 12, 10);
        c.Speckle(1, 1, 14, 14, EarthDark, 80, 72);
    }
}

void DigBlocked(Canvas& c) {
    Pit(c, 2, 3, 12, 10);
    // The slab shows at the bottom of the pit, scraped.
    c.Fill(4, 6, 8, 4, StoneDark);
    c.HLine(4, 6, 8, Stone);
    for (int x = 5; x < 11; x += 2) c.Set(x, 8, StoneLight);
}

void HoleDown(Canvas& c) {
    c.Fill(Stone);
    c.Speckle(0, 0, 16, 16, StoneLight, 90, 81);
    c.Speckle(0, 0, 16, 16, StoneDark, 60, 82);
    // Broken concrete around the hole, earth in its wall.
    c.Ellipse(1, 1, 14, 14, StoneDark);
    c.Ellipse(2, 2, 12, 12, EarthDark);
    c.Ellipse(3, 3, 10, 10, Gloom);
    for (auto [x, y] : {std::pair{1, 6}, {13, 4}, {6, 13}, {11, 12}}) c.Fill(x, y, 2, 2, StoneLight);
}

void HoleUp(Canvas& c) {
    Tunnel(c);
    // Light from the hole above: a bright disc with a soft edge.
    c.Ellipse(2, 2, 12, 12, ShaftEdge);
    c.Ellipse(4, 4, 8, 8, Shaft);
    for (auto [x, y] : {std::pair{5, 10}, {9, 5}, {10, 11}}) c.Set(x, y, Paper);
}

void Tunnel(Canvas& c) {
    c.Fill(EarthDark);
    c.Speckle(0, 0, 16, 16, Earth, 140, 91);
    c.Speckle(0, 0, 16, 16, Gloom, 50, 92);
    // Trodden path along the middle, darker walls of earth at the edges.
    c.Fill(0, 0, 16, 2, GloomEdge);
    c.Fill(0, 14, 16, 2, GloomEdge);
    for (int x = 1; x < 16; x += 5) c.Set(x, 8, EarthLight);
}

void Rock(Canvas& c) {
    Earthy(c, 101);
    c.Ellipse(2, 3, 12, 11, Outline);
    c.Ellipse(3, 4, 10, 9, StoneDark);
    c.Ellipse(4, 4, 8, 6, Stone);
    c.Ellipse(5, 5, 4, 3, StoneLight);
    c.Set(6, 5, StoneHighlight);
}

void WallDamage(Canvas& c, int stage) {
    stage = std::clamp(stage, 1, 3);
    Crack(c, 5, 2, 5 + 3 * stage, 111);
    if (stage >= 2) Crack(c, 11, 3, 6 + 2 * stage, 112);
    if (stage >= 3) {
        c.Fill(6, 9, 4, 3, WallFaceDark);  // a chunk knocked out
        c.Frame(5, 8, 6, 5, Outline);
        c.Speckle(0, 12, 16, 4, WallCapDark, 300, 113);
    }
}

void WallDestroyed(Canvas& c, bool vertical) {
    // The ends of the wall either side of the gap.
    if (vertical) {
        WallTop(c, 3, 0, 10, 3);
        WallTop(c, 3, 13, 10, 3);
        c.HLine(3, 3, 10, Outline);
        c.HLine(3, 12, 10, Outline);
    } else {
        WallTop(c, 0, 2, 3, 9);
        WallTop(c, 13, 2, 3, 9);
        c.VLine(3, 2, 9, Outline);
        c.VLine(12, 2, 9, Outline);
    }
    // Rubble on the floor of the gap.
    for (auto [x, y] : {std::pair{5, 6}, {8, 9}, {10, 5}, {6, 11}, {9, 13}, {4, 9}}) {
        c.Fill(x, y, 2, 2, WallCapDark);
        c.Set(x, y, WallCap);
        c.Set(x + 1, y + 1, Outline);
    }
}

void FenceCut(Canvas& c, bool vertical) {
    FencePiece(c, vertical, Metal, MetalLight, MetalDark, 6, 9);
    // The cut ends curl back.
    if (vertical) {
        for (int x : {5, 7, 9}) {
            c.Set(x, 5, MetalLight);
            c.Set(x + 1, 10, MetalLight);
        }
    } else {
        for (int y : {5, 7, 9}) {
            c.Set(5, y, MetalLight);
            c.Set(10, y + 1, MetalLight);
        }
    }
}

void PosterLeft(Canvas& c) {
    WallPiece(c, true, WallCap, WallCapDark, WallFace, WallFaceDark);
    // On the left face of a wall running down the screen.
    Poster(c, 0, 3, 4, 9, PosterRed);
}

void PosterRight(Canvas& c) {
    WallPiece(c, true, WallCap, WallCapDark, WallFace, WallFaceDark);
    Poster(c, 12, 3, 4, 9, PosterBlue);
}

void PosterUp(Canvas& c) {
    WallPiece(c, false, WallCap, WallCapDark, WallFace, WallFaceDark);
    // On the south face, which the player sees.
    Poster(c, 4, 8, 8, 8, PosterRed);
}

void FakeWall(Canvas& c, bool vertical) {
    // Card painted like the wall: a shade off, with a seam and a fold at one corner.
    WallPiece(c, vertical, Card, CardDark, CardDark, Wood);
    if (vertical) {
        c.VLine(8, 0, 16, CardDark);
        c.Set(11, 1, Paper);
    } else {
        c.HLine(0, 6, 16, CardDark);
        c.Set(14, 3, Paper);
    }
}

void FakeFence(Canvas& c, bool vertical) {
    // Wire bent from scraps: duller, and the pattern wanders.
    FencePiece(c, vertical, StoneDark, Stone, WoodDark);
    c.Speckle(0, 0, 16, 16, Brass, 20, 121);
}

}  // namespace artgen::tiledamage

namespace artgen {
namespace td = tiledamage;

ARTGEN_SPRITE(MapTileDamage, GroundDamage1, 16, 16, 0.0f, 0.0f) {
    td::GroundDamage(c, 1);
}
ARTGEN_SPRITE(MapTileDamage, GroundDamage2, 16, 16, 0.0f, 0.0f) {
    td::GroundDamage(c, 2);
}
ARTGEN_SPRITE(MapTileDamage, GroundDamage3, 16, 16, 0.0f, 0.0f) {
    td::GroundDamage(c, 3);
}
ARTGEN_SPRITE(MapTileDamage, DigBlocked, 16, 16, 0.0f, 0.0f) {
    td::DigBlocked(c);
}
ARTGEN_SPRITE(MapTileDamage, HoleDown, 16, 16, 0.0f, 0.0f) {
    td::HoleDown(c);
}
ARTGEN_SPRITE(MapTileDamage, HoleUp, 16, 16, 0.0f, 0.0f) {
    td::HoleUp(c);
}
ARTGEN_SPRITE(MapTileDamage, Tunnel, 16, 16, 0.0f, 0.0f) {
    td::Tunnel(c);
}
ARTGEN_SPRITE(MapTileDamage, Rock, 16, 16, 0.0f, 0.0f) {
    td::Rock(c);
}
ARTGEN_SPRITE(MapTileDamage, WallDamage1, 16, 16, 0.0f, 0.0f) {
    td::WallDamage(c, 1);
}
ARTGEN_SPRITE(MapTileDamage, WallDamage2, 16, 16, 0.0f, 0.0f) {
    td::WallDamage(c, 2);
}
ARTGEN_SPRITE(MapTileDamage, WallDamage3, 16, 16, 0.0f, 0.0f) {
    td::WallDamage(c, 3);
}
ARTGEN_SPRITE(MapTileDamage, WallDestroyedH, 16, 16, 0.0f, 0.0f) {
    td::WallDestroyed(c, false);
}
ARTGEN_SPRITE(MapTileDamage, WallDestroyedV, 16, 16, 0.0f, 0.0f) {
    td::WallDestroyed(c, true);
}
ARTGEN_SPRITE(MapTileDamage, FenceCutH, 16, 16, 0.0f, 0.0f) {
    td::FenceCut(c, false);
}
ARTGEN_SPRITE(MapTileDamage, FenceCutV, 16, 16, 0.0f, 0.0f) {
    td::FenceCut(c, true);
}
ARTGEN_SPRITE(MapTileDamage, PosterLeft, 16, 16, 0.0f, 0.0f) {
    td::PosterLeft(c);
}
ARTGEN_SPRITE(MapTileDamage, PosterRight, 16, 16, 0.0f, 0.0f) {
    td::PosterRight(c);
}
ARTGEN_SPRITE(MapTileDamage, PosterUp, 16, 16, 0.0f, 0.0f) {
    td::PosterUp(c);
}
ARTGEN_SPRITE(MapTileDamage, FakeWallH, 16, 16, 0.0f, 0.0f) {
    td::FakeWall(c, false);
}
ARTGEN_SPRITE(MapTileDamage, FakeWallV, 16, 16, 0.0f, 0.0f) {
    td::FakeWall(c, true);
}
ARTGEN_SPRITE(MapTileDamage, FakeFenceH, 16, 16, 0.0f, 0.0f) {
    td::FakeFence(c, false);
}
ARTGEN_SPRITE(MapTileDamage, FakeFenceV, 16, 16, 0.0f, 0.0f) {
    td::FakeFence(c, true);
}

}  // namespace artgen
