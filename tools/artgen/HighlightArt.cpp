// The "Highlights" atlas: the player's next-tile marks, valid (green) and invalid (red), the ring
// under his feet that tells him from the others, and the mat that marks his own cell.
#include "Atlas.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba kValid = Hex(0x5fcf5a);
constexpr Rgba kValidDark = Hex(0x2f7a2c);
constexpr Rgba kInvalid = Hex(0xe0503c);
constexpr Rgba kInvalidDark = Hex(0x84281c);

// Four corner brackets on a tile, a dark shadow line inside each.
void Brackets(Canvas& c, Rgba face, Rgba shade) {
    const int n = c.Width();
    for (int i = 0; i < 5; ++i) {
        for (int x : {i, n - 1 - i}) {
            c.Set(x, 0, face);
            c.Set(x, n - 1, face);
            c.Set(0, x, face);
            c.Set(n - 1, x, face);
        }
    }
    for (int i = 1; i < 4; ++i) {
        for (int x : {i, n - 1 - i}) {
            c.Set(x, 1, shade);
            c.Set(x, n - 2, shade);
            c.Set(1, x, shade);
            c.Set(n - 2, x, shade);
        }
    }
}
}  // namespace

ARTGEN_SPRITE(Highlights, NextTileValid, 16, 16, 0.5f, 0.5f) {
    Brackets(c, kValid, kValidDark);
}

ARTGEN_SPRITE(Highlights, NextTileInvalid, 16, 16, 0.5f, 0.5f) {
    Brackets(c, kInvalid, kInvalidDark);
    for (int i = 5; i < 11; ++i) {
        c.Set(i, i, kInvalid);
        c.Set(15 - i, i, kInvalid);
    }
}

// A yellow ring, open in the middle, drawn flat on the floor under the player.
ARTGEN_SPRITE(Highlights, PlayerRing, 16, 8, 0.5f, 0.5f) {
    constexpr Rgba kRing = Hex(0xffd36b);
    constexpr Rgba kRingDark = Hex(0x8a6a1c);
    c.Ellipse(0, 0, 16, 8, kRingDark);
    c.Ellipse(1, 0, 14, 7, kRing);
    c.Ellipse(3, 2, 10, 4, Rgba{0, 0, 0, 0});
}

// A yellow-edged mat with a star, on the floor before the door of the player's cell.
ARTGEN_SPRITE(Highlights, PlayerCellMark, 16, 16, 0.5f, 0.5f) {
    constexpr Rgba kEdge = Hex(0xffd36b);
    constexpr Rgba kEdgeDark = Hex(0x8a6a1c);
    constexpr Rgba kMat = Hex(0x4a5a8a);
    c.Fill(2, 3, 12, 10, kEdgeDark);
    c.Fill(3, 4, 10, 8, kEdge);
    c.Fill(4, 5, 8, 6, kMat);
    // The star: a plus with its corners.
    c.Fill(7, 6, 2, 4, kEdge);
    c.Fill(6, 7, 4, 2, kEdge);
}

}  // namespace artgen
