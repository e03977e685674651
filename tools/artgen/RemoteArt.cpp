// The "Remote" atlas: a TV box's remote for the how-to-play controls page, and its buttons for the
// world marker (the centre button, back, menu, menu held, the d-pad's up and right).
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba kBody = Hex(0x2c2f36);
constexpr Rgba kBodyLight = Hex(0x454a55);
constexpr Rgba kKey = Hex(0xd7d9de);
constexpr Rgba kKeyDark = Hex(0x8b909a);
constexpr Rgba kLit = Hex(0xffd23f);
constexpr Rgba kBackdrop = Hex(0x1f2430);
constexpr Rgba kLabel = Hex(0xf3efde);

// 5 x 7 marks of the keys.
const std::initializer_list<const char*> kBack = {".....", "..#..", ".#...", "#####",
                                                  ".#..#", "..#.#", "....#"};
const std::initializer_list<const char*> kMenu = {".....", "#####", ".....", "#####",
                                                  ".....", "#####", "....."};
const std::initializer_list<const char*> kDot = {".....", ".....", ".###.", ".###.",
                                                 ".###.", ".....", "....."};

// The d-pad ring of size s at x, y with its centre button; lit: -1 none, 0 up, 1 right, 2 centre.
void Pad(Canvas& c, int x, int y, int s, int lit) {
    c.Ellipse(x, y, s, s, Outline);
    c.Ellipse(x + 1, y + 1, s - 2, s - 2, kKeyDark);
    const int q = s / 4;
    if (lit == 0) c.Fill(x + s / 2 - q / 2, y + 2, q, q, kLit);
    if (lit == 1) c.Fill(x + s - 2 - q, y + s / 2 - q / 2, q, q, kLit);
    c.Ellipse(x + q + 1, y + q + 1, s - 2 * q - 2, s - 2 * q - 2, Outline);
    c.Ellipse(x + q + 2, y + q + 2, s - 2 * q - 4, s - 2 * q - 4, lit == 2 ? kLit : kKey);
}

// A round key with a mark, lit or plain.
void Key(Canvas& c, std::initializer_list<const char*> mark, bool held) {
    c.Ellipse(0, 0, 16, 16, Outline);
    c.Ellipse(1, 1, 14, 14, held ? kLit : kKey);
    Pattern(c, 5, 4, mark, kBody);
}
}  // namespace

ARTGEN_SPRITE(Remote, Remote_A, 16, 16, 0.5f, 0.5f) {
    Pad(c, 0, 0, 16, 2);
}
ARTGEN_SPRITE(Remote, Remote_B, 16, 16, 0.5f, 0.5f) {
    Key(c, kBack, false);
}
ARTGEN_SPRITE(Remote, Remote_X, 16, 16, 0.5f, 0.5f) {
    Key(c, kMenu, false);
}
ARTGEN_SPRITE(Remote, Remote_Y, 16, 16, 0.5f, 0.5f) {
    Key(c, kMenu, true);
}
ARTGEN_SPRITE(Remote, Remote_Dup, 16, 16, 0.5f, 0.5f) {
    Pad(c, 0, 0, 16, 0);
}
ARTGEN_SPRITE(Remote, Remote_Dright, 16, 16, 0.5f, 0.5f) {
    Pad(c, 0, 0, 16, 1);
}

// The how-to-play page's picture: the remote upright on the left, its keys named on the right by
// marks (the page's text says what each does).
ARTGEN_SPRITE(Remote, HowToPlay_Remote, 240, 150, 0.5f, 0.5f) {
    c.Fill(kBackdrop);
    // Body.
    c.Fill(40, 8, 56, 134, Outline);
    c.Fill(41, 9, 54, 132, kBody);
    c.Fill(43, 11, 50, 4, kBodyLight);
    Pad(c, 44, 20, 48, 2);
    // Back, home, menu keys under the pad.
    Canvas key(16, 16);
    Key(key, kBack, false);
    c.Blit(key, 46, 78);
    Key(key, kDot, false);
    c.Blit(key, 60, 78);
    Key(key, kMenu, false);
    c.Blit(key, 74, 78);
    // Lines out to the legend.
    for (int y : {44, 86, 100}) c.HLine(100, y, 30, kKeyDark);
    c.VLine(100, 86, 14, kKeyDark);
    c.Fill(134, 40, 90, 8, kLabel);
    c.Fill(134, 82, 70, 8, kLabel);
    c.Fill(134, 96, 80, 8, kLabel);
    // Lit rim of the d-pad: walking and moving in menus.
    c.Fill(134, 56, 60, 6, kLit);
}

}  // namespace artgen
