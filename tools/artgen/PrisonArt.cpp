// The prison pictures of the prison list (cards, background, announcement) and the menu's alert mark.
//
// Drawn at half size and doubled like the rest of the interface; y grows downwards.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

// Sky, ground, and a walled block with a gate and towers at the corners.
template <class F>
void Prison(Canvas& c, Rgba sky, Rgba ground, Rgba wall, Rgba roof, F extra) {
    Doubled(c, [&](Canvas& s) {
        const int w = s.Width(), h = s.Height();
        s.Fill(0, 0, w, h / 2, sky);
        s.Fill(0, h / 2, w, h - h / 2, ground);
        s.Fill(10, 16, w - 20, 20, wall);
        s.HLine(10, 16, w - 20, roof);
        s.Fill(6, 10, 8, 26, wall);
        s.Fill(w - 14, 10, 8, 26, wall);
        s.Fill(5, 8, 10, 3, roof);
        s.Fill(w - 15, 8, 10, 3, roof);
        s.Fill(w / 2 - 4, 26, 8, 10, Outline);
        for (int x = w / 2 - 3; x < w / 2 + 4; x += 2) s.VLine(x, 27, 9, Metal);
        for (int x = 18; x < w - 18; x += 6) s.Fill(x, 21, 2, 3, WallFaceDark);
        extra(s);
        s.Frame(0, 0, w, h, Outline);
    });
}
}  // namespace

ARTGEN_SPRITE(UiAtlas, Prison_Vulmo, 140, 100, 0.5f, 0.5f) {
    Prison(c, WaterLight, Grass, Cream, CanteenRed, [](Canvas& s) {
        s.Speckle(0, 36, s.Width(), 14, GrassLight, 120, 3);
        s.Ellipse(52, 3, 9, 9, StarYellow);
    });
}
ARTGEN_SPRITE(UiAtlas, Prison_Brinot, 140, 100, 0.5f, 0.5f) {
    Prison(c, WaterLight, GrassDark, Wood, WoodDark, [](Canvas& s) {
        for (int x = 1; x < s.Width(); x += 9) s.Fill(x, 6, 4, 30, GrassDark);
    });
}
ARTGEN_SPRITE(UiAtlas, Prison_Dorva, 140, 100, 0.5f, 0.5f) {
    Prison(c, StoneLight, Gravel, Stone, StoneDark, [](Canvas& s) {
        for (int x = 0; x < s.Width(); x += 2) s.Set(x, 37, MetalLight);
    });
}
ARTGEN_SPRITE(UiAtlas, Prison_Tarnel, 140, 100, 0.5f, 0.5f) {
    Prison(c, Water, EarthLight, EarthDark, Earth, [](Canvas& s) { s.Fill(30, 2, 10, 5, Paint); });
}
ARTGEN_SPRITE(UiAtlas, Prison_Kezu, 140, 100, 0.5f, 0.5f) {
    Prison(c, CreamDark, Dirt, WoodLight, DirtDark,
           [](Canvas& s) { s.Speckle(0, 36, s.Width(), 14, DirtLight, 160, 7); });
}
ARTGEN_SPRITE(UiAtlas, Prison_Oxmo, 140, 100, 0.5f, 0.5f) {
    Prison(c, ShadowLight, AsphaltDark, MetalDark, Metal, [](Canvas& s) {
        s.Ellipse(8, 3, 5, 5, Paper);
        for (int x = 0; x < s.Width(); x += 3) s.VLine(x, 38, 3, MetalLight);
    });
}

// An exclamation mark in a yellow disc.
ARTGEN_SPRITE(UiAtlas, IconAlert, 24, 24, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Ellipse(0, 0, 12, 12, AlertYellow);
        s.Fill(5, 2, 2, 5, Outline);
        s.Fill(5, 8, 2, 2, Outline);
    });
}
}  // namespace artgen
