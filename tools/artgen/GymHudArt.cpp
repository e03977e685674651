// The gym HUD's bar parts: a sunken track, a fill the widgets tint (the bar yellow, the hot spot
// green) and the tick mark that marks the speed bag's hot spot.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;
}  // namespace

ARTGEN_SLICED_SPRITE(UiAtlas, GymBarBack, 16, 16, 6, 6, 6, 6) {
    Doubled(c, [](Canvas& s) {
        s.Fill(1, 1, 6, 6, Hex(0x1f2228));
        s.HLine(1, 0, 6, Outline);
        s.HLine(1, 7, 6, Outline);
        s.VLine(0, 1, 6, Outline);
        s.VLine(7, 1, 6, Outline);
        s.HLine(1, 1, 6, Hex(0x14161a));
    });
}

// Near white, so the widget's colour shows true.
ARTGEN_SLICED_SPRITE(UiAtlas, GymBarFill, 16, 16, 6, 6, 6, 6) {
    Doubled(c, [](Canvas& s) {
        s.Fill(1, 1, 6, 6, Hex(0xf4f4f0));
        s.HLine(1, 1, 6, Hex(0xffffff));
        s.HLine(1, 6, 6, Hex(0xc8c8c4));
    });
}

// A brass pointer over the bar, its tip down.
ARTGEN_SPRITE(UiAtlas, GymTick, 12, 24, 0.5f, 0.5f) {
    c.Fill(4, 0, 4, 18, Outline);
    c.Fill(5, 1, 2, 16, Brass);
    for (int i = 0; i < 4; ++i) c.HLine(2 + i, 18 + i, 8 - 2 * i, Outline);
    for (int i = 0; i < 3; ++i) c.HLine(3 + i, 18 + i, 6 - 2 * i, Brass);
}

}  // namespace artgen
