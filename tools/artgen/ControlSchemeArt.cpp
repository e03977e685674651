// Control-scheme art of the UI atlas: the pictures of the scheme choice (on-screen stick and
// buttons; a hand tapping where to go) and the controller-button glyphs that follow UI elements.
//
// Drawn at half size and doubled like the rest of the interface.
#include <initializer_list>
#include <string>

#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba Screen = Hex(0x2b3a4a);
constexpr Rgba ScreenLight = Hex(0x3d5166);
constexpr Rgba Bezel = Hex(0x14121a);
constexpr Rgba Ripple = Hex(0xf3efde, 160);
constexpr Rgba Glyph = Hex(0x302c3a);
constexpr Rgba GlyphLight = Hex(0x4a4558);

// A pattern of '#' rows drawn with every pixel doubled.
void BigPattern(Canvas& s, int x0, int y0, std::initializer_list<const char*> rows, Rgba c) {
    int y = y0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x) {
            if (row[x] == '#') s.Fill(x0 + 2 * x, y, 2, 2, c);
        }
        y += 2;
    }
}

// A phone lying on its side: bezel, screen and a little prison floor on it.
void Phone(Canvas& s) {
    const int w = s.Width(), h = s.Height();
    s.Fill(2, 2, w - 4, h - 4, Bezel);
    s.Fill(8, 6, w - 16, h - 12, Screen);
    for (int x = 8; x < w - 8; x += 12) s.VLine(x, 6, h - 12, ScreenLight);
    for (int y = 6; y < h - 6; y += 12) s.HLine(8, y, w - 16, ScreenLight);
    // The player in the middle of the view.
    s.Fill(w / 2 - 3, h / 2 - 6, 6, 8, Jumpsuit);
    s.Fill(w / 2 - 2, h / 2 - 10, 4, 4, Skin);
}

// A round button with a light top edge.
void Button(Canvas& s, int x, int y, int d, Rgba face, Rgba dark) {
    s.Ellipse(x, y, d, d, Outline);
    s.Ellipse(x + 1, y + 1, d - 2, d - 2, dark);
    s.Ellipse(x + 1, y + 1, d - 2, d - 3, face);
}

// A hand seen from the side, index finger down, its tip at (x, y).
void TappingHand(Canvas& s, int x, int y) {
    Canvas hand(26, 30);
    hand.Fill(0, 0, 4, 18, Skin);   // index finger
    hand.Fill(4, 8, 16, 16, Skin);  // back of the hand
    hand.Fill(4, 8, 16, 2, SkinLight);
    hand.Fill(8, 4, 4, 6, Skin);  // folded fingers
    hand.Fill(12, 5, 4, 5, Skin);
    hand.Fill(16, 6, 4, 4, Skin);
    hand.Fill(20, 14, 6, 16, Jumpsuit);  // sleeve
    hand.Fill(4, 24, 16, 6, Jumpsuit);
    hand.OutlineShape(Outline);
    // Drawn upside down: the finger points down at the screen, its tip at (x, y).
    for (int yy = 0; yy < hand.Height(); ++yy) {
        for (int xx = 0; xx < hand.Width(); ++xx) {
            const Rgba px = hand.Get(xx, yy);
            if (px.a) s.Set(x + xx - 1, y - yy, px);
        }
    }
}

// A controller face button: a dark disc with its letter in the button's colour.
void FaceGlyph(Canvas& c, Rgba letter, std::initializer_list<const char*> rows) {
    Doubled(c, [&](Canvas& s) {
        s.Ellipse(1, 1, 30, 30, Outline);
        s.Ellipse(2, 2, 28, 28, Glyph);
        s.Ellipse(3, 3, 26, 24, GlyphLight);
        s.Ellipse(4, 4, 24, 23, Glyph);
        BigPattern(s, 11, 9, rows, letter);
    });
}

// A shoulder button or trigger: a rounded bar with its two letters.
void ShoulderGlyph(Canvas& c, bool trigger, std::initializer_list<const char*> first,
                   std::initializer_list<const char*> second) {
    Doubled(c, [&](Canvas& s) {
        const int top = trigger ? 4 : 8;
        const int height = trigger ? 24 : 16;
        s.Fill(2, top, 28, height, Outline);
        s.Fill(3, top + 1, 26, height - 2, Glyph);
        s.HLine(4, top + 1, 24, GlyphLight);
        const int y = top + height / 2 - 5;
        BigPattern(s, 5, y, first, Paper);
        BigPattern(s, 17, y, second, Paper);
    });
}

// The d-pad with one arm lit: 0 up, 1 right, 2 down, 3 left.
void DpadGlyph(Canvas& c, int lit) {
    Doubled(c, [lit](Canvas& s) {
        s.Fill(11, 2, 10, 28, Outline);
        s.Fill(2, 11, 28, 10, Outline);
        s.Fill(12, 3, 8, 26, Glyph);
        s.Fill(3, 12, 26, 8, Glyph);
        const int arms[4][4] = {{12, 3, 8, 9}, {20, 12, 9, 8}, {12, 20, 8, 9}, {3, 12, 9, 8}};
        const int* a = arms[lit];
        s.Fill(a[0], a[1], a[2], a[3], Paper);
    });
}

const std::initializer_list<const char*> kLetterR = {"####.", "#...#", "#...#", "####.",
                                                     "#.#..", "#..#.", "#...#"};
const std::initializer_list<const char*> kLetterL = {"#....", "#....", "#....", "#....",
                                                     "#....", "#....", "#####"};
const std::initializer_list<const char*> kLetterT = {"#####", "..#..", "..#..", "..#..",
                                                     "..#..", "..#..", "..#.."};
const std::initializer_list<const char*> kLetterB = {"####.", "#...#", "#...#", "####.",
                                                     "#...#", "#...#", "####."};

// Sprites whose names hold a blank cannot be macro names; they register through this.
bool RegisterNamed(const char* name, int w, int h, void (*draw)(Canvas&)) {
    return RegisterSprite("UiAtlas", SpriteDef{name, w, h, 0.5f, 0.5f, draw});
}
}  // namespace

// The stick on the left of the view and four buttons on the right.
ARTGEN_SPRITE(UiAtlas, VirtualButtonsPopup, 248, 140, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Phone(s);
        const int h = s.Height();
        s.Ellipse(14, h - 40, 28, 28, Hex(0xf3efde, 90));
        Button(s, 21, h - 33, 14, Paper, CreamDark);
        const int w = s.Width();
        Button(s, w - 40, h - 30, 12, Grass, GrassDark);
        Button(s, w - 28, h - 42, 12, CanteenRed, CanteenRedDark);
        Button(s, w - 52, h - 42, 12, Blanket, BlanketDark);
        Button(s, w - 40, h - 54, 12, Brass, Hex(0xa5882f));
    });
}

// A hand tapping the floor ahead of the player; rings mark the tap.
ARTGEN_SPRITE(UiAtlas, TouchControlsPopup, 248, 140, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Phone(s);
        const int tx = s.Width() / 2 + 26, ty = s.Height() / 2 + 12;
        s.Ellipse(tx - 9, ty - 5, 18, 10, Ripple);
        s.Ellipse(tx - 6, ty - 3, 12, 6, Screen);
        s.Ellipse(tx - 3, ty - 2, 6, 4, Ripple);
        TappingHand(s, tx, ty);
    });
}

ARTGEN_SPRITE(UiAtlas, XboxButton_A_64, 64, 64, 0.5f, 0.5f) {
    FaceGlyph(c, GrassLight, {"..#..", ".#.#.", "#...#", "#####", "#...#"});
}
ARTGEN_SPRITE(UiAtlas, XboxButton_B_64, 64, 64, 0.5f, 0.5f) {
    FaceGlyph(c, Hex(0xe0685a), {"####.", "#...#", "####.", "#...#", "####."});
}
ARTGEN_SPRITE(UiAtlas, XboxButton_X_64, 64, 64, 0.5f, 0.5f) {
    FaceGlyph(c, BlanketLight, {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"});
}
ARTGEN_SPRITE(UiAtlas, XboxButton_Y_64, 64, 64, 0.5f, 0.5f) {
    FaceGlyph(c, Brass, {"#...#", ".#.#.", "..#..", "..#..", "..#.."});
}
ARTGEN_SPRITE(UiAtlas, LT_64, 64, 64, 0.5f, 0.5f) {
    ShoulderGlyph(c, true, kLetterL, kLetterT);
}
ARTGEN_SPRITE(UiAtlas, Bumper_RB_64Square, 64, 64, 0.5f, 0.5f) {
    ShoulderGlyph(c, false, kLetterR, kLetterB);
}
ARTGEN_SPRITE(UiAtlas, Bumper_LB_64Square, 64, 64, 0.5f, 0.5f) {
    ShoulderGlyph(c, false, kLetterL, kLetterB);
}
// The menu button: three short lines on a disc.
ARTGEN_SPRITE(UiAtlas, Menu_64, 64, 64, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Ellipse(1, 1, 30, 30, Outline);
        s.Ellipse(2, 2, 28, 28, Glyph);
        for (int i = 0; i < 3; ++i) s.Fill(10, 10 + 5 * i, 12, 2, Paper);
    });
}
ARTGEN_SPRITE(UiAtlas, XboxControllerDpad_64a, 64, 64, 0.5f, 0.5f) {
    DpadGlyph(c, 0);
}
ARTGEN_SPRITE(UiAtlas, XboxControllerDpad_64b, 64, 64, 0.5f, 0.5f) {
    DpadGlyph(c, 1);
}
ARTGEN_SPRITE(UiAtlas, XboxControllerDpad_64c, 64, 64, 0.5f, 0.5f) {
    DpadGlyph(c, 2);
}
ARTGEN_SPRITE(UiAtlas, XboxControllerDpad_64d, 64, 64, 0.5f, 0.5f) {
    DpadGlyph(c, 3);
}

// A thumbstick from above: the well, the cap and its letter (L or R); pressed, the cap is lit.
void StickGlyph(Canvas& c, std::initializer_list<const char*> letter, bool pressed) {
    Doubled(c, [&](Canvas& s) {
        s.Ellipse(1, 1, 30, 30, Outline);
        s.Ellipse(2, 2, 28, 28, Glyph);
        s.Ellipse(6, 6, 20, 20, Outline);
        s.Ellipse(7, 7, 18, 18, pressed ? Brass : GlyphLight);
        s.Ellipse(8, 8, 16, 15, pressed ? Hex(0xffd36b) : Glyph);
        BigPattern(s, 11, 9, letter, Paper);
    });
}

ARTGEN_SPRITE(UiAtlas, LeftStick_64, 64, 64, 0.5f, 0.5f) {
    StickGlyph(c, kLetterL, false);
}
ARTGEN_SPRITE(UiAtlas, RightStick_64, 64, 64, 0.5f, 0.5f) {
    StickGlyph(c, kLetterR, false);
}
ARTGEN_SPRITE(UiAtlas, LeftStickPress_64, 64, 64, 0.5f, 0.5f) {
    StickGlyph(c, kLetterL, true);
}
// The view (back) button: two overlapping windows on a disc.
ARTGEN_SPRITE(UiAtlas, View_64, 64, 64, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Ellipse(1, 1, 30, 30, Outline);
        s.Ellipse(2, 2, 28, 28, Glyph);
        s.Fill(9, 9, 10, 8, Paper);
        s.Fill(10, 10, 8, 6, Glyph);
        s.Fill(13, 14, 10, 8, Paper);
    });
}
// A key cap of the keyboard, sliced: its label stands on it.
ARTGEN_SLICED_SPRITE(UiAtlas, KeyCap, 24, 24, 8, 8, 8, 10) {
    Doubled(c, [](Canvas& s) {
        const int w = s.Width(), h = s.Height();
        s.Fill(1, 0, w - 2, h, Outline);
        s.Fill(0, 1, w, h - 2, Outline);
        s.Fill(1, 1, w - 2, h - 2, Hex(0x8c8799));
        s.Fill(2, 1, w - 4, h - 5, Hex(0xd9d4c4));
        s.HLine(2, 1, w - 4, Paper);
    });
}
// A finger tapping a spot of the floor, for touch controls.
ARTGEN_SPRITE(UiAtlas, TouchTap_64, 64, 64, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Ellipse(2, 18, 20, 10, Ripple);
        s.Ellipse(6, 20, 12, 6, Screen);
        TappingHand(s, 11, 23);
    });
}

// "RT _64": the right trigger (the glyph table names it with a blank).
[[maybe_unused]] static const bool s_Sprite_UiAtlas_RightTrigger =
    RegisterNamed("RT _64", 64, 64, [](Canvas& c) { ShoulderGlyph(c, true, kLetterR, kLetterT); });

}  // namespace artgen
