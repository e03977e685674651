// Small-widget art of the UI atlas: a turning warning light and a cell door opening (frame
// animations), and the controller-button icons of the legend strip.
//
// Drawn at half size and doubled like the rest of the interface. Frames of one animation share a
// name prefix and sort into playing order.
#include <algorithm>

#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba Amber = Hex(0xf0a030);
constexpr Rgba AmberLight = Hex(0xffd98a);
constexpr Rgba AmberDark = Hex(0x9c5a14);

// A warning light on its wall bracket; the bright lens sits where the turning mirror points
// (0 left, 1 front, 2 right, 3 back: the lens is dark).
void Siren(Canvas& c, int phase) {
    Doubled(c, [phase](Canvas& s) {
        s.Fill(3, 13, 10, 3, MetalDark);
        s.HLine(3, 13, 10, Metal);
        s.Ellipse(3, 2, 10, 12, Outline);
        s.Ellipse(4, 3, 8, 10, phase == 3 ? AmberDark : Amber);
        if (phase != 3) {
            const int x = phase == 0 ? 4 : phase == 1 ? 6 : 8;
            s.Fill(x, 5, 4, 5, AmberLight);
            s.Fill(x + 1, 4, 2, 7, AmberLight);
            // The beam on the wall beside the light.
            if (phase == 0) s.Fill(0, 6, 2, 3, AmberLight);
            if (phase == 2) s.Fill(14, 6, 2, 3, AmberLight);
        }
    });
}

// A cell door in its frame, slid open by `open` of its six bars.
void Door(Canvas& c, int open) {
    Doubled(c, [open](Canvas& s) {
        const int w = s.Width(), h = s.Height();
        s.Fill(0, 0, w, h, UiPanelDark);
        s.Frame(0, 0, w, h, Outline);
        s.Fill(1, 1, w - 2, 1, Metal);
        const int shift = open * 2;
        for (int i = 0; i < 6; ++i) {
            const int x = 2 + i * 2 + shift;
            if (x >= w - 1) continue;
            s.VLine(x, 2, h - 4, MetalLight);
        }
        if (2 + shift < w - 1) {
            s.HLine(2 + shift, 2, std::min(11, w - 3 - shift), MetalLight);
            s.HLine(2 + shift, h - 3, std::min(11, w - 3 - shift), MetalLight);
            s.HLine(2 + shift, h / 2, std::min(11, w - 3 - shift), Metal);
        }
    });
}

// A round controller button with its letter.
void FaceButton(Canvas& c, Rgba body, Rgba dark, std::initializer_list<const char*> letter) {
    Doubled(c, [&](Canvas& s) {
        s.Ellipse(0, 0, 16, 16, Outline);
        s.Ellipse(1, 1, 14, 14, dark);
        s.Ellipse(1, 1, 14, 13, body);
        Pattern(s, 5, 4, letter, Paper);
    });
}
}  // namespace

ARTGEN_SPRITE(UiAtlas, Anim_Siren_01, 32, 32, 0.5f, 0.5f) {
    Siren(c, 0);
}
ARTGEN_SPRITE(UiAtlas, Anim_Siren_02, 32, 32, 0.5f, 0.5f) {
    Siren(c, 1);
}
ARTGEN_SPRITE(UiAtlas, Anim_Siren_03, 32, 32, 0.5f, 0.5f) {
    Siren(c, 2);
}
ARTGEN_SPRITE(UiAtlas, Anim_Siren_04, 32, 32, 0.5f, 0.5f) {
    Siren(c, 3);
}

ARTGEN_SPRITE(UiAtlas, Anim_Door_01, 32, 40, 0.5f, 0.5f) {
    Door(c, 0);
}
ARTGEN_SPRITE(UiAtlas, Anim_Door_02, 32, 40, 0.5f, 0.5f) {
    Door(c, 1);
}
ARTGEN_SPRITE(UiAtlas, Anim_Door_03, 32, 40, 0.5f, 0.5f) {
    Door(c, 2);
}
ARTGEN_SPRITE(UiAtlas, Anim_Door_04, 32, 40, 0.5f, 0.5f) {
    Door(c, 3);
}
ARTGEN_SPRITE(UiAtlas, Anim_Door_05, 32, 40, 0.5f, 0.5f) {
    Door(c, 4);
}

ARTGEN_SPRITE(UiAtlas, Legend_A, 32, 32, 0.5f, 0.5f) {
    FaceButton(c, Grass, GrassDark, {"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#", "#...#"});
}
ARTGEN_SPRITE(UiAtlas, Legend_B, 32, 32, 0.5f, 0.5f) {
    FaceButton(c, CanteenRed, CanteenRedDark,
               {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."});
}
ARTGEN_SPRITE(UiAtlas, Legend_X, 32, 32, 0.5f, 0.5f) {
    FaceButton(c, Blanket, BlanketDark, {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"});
}
ARTGEN_SPRITE(UiAtlas, Legend_Y, 32, 32, 0.5f, 0.5f) {
    FaceButton(c, Brass, Hex(0xa5882f), {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."});
}

}  // namespace artgen
