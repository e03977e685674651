// The crafting dialog: the plus between its input cells, the arrow to the product and the
// product cell's brass frame.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
using namespace pal;

ARTGEN_SPRITE(UiAtlas, CraftPlus, 24, 24, 0.5f, 0.5f) {
    c.Fill(3, 9, 18, 6, Outline);
    c.Fill(9, 3, 6, 18, Outline);
    c.Fill(4, 10, 16, 4, Cream);
    c.Fill(10, 4, 4, 16, Cream);
}

// Pointing right: a shaft and a head of stepped columns.
ARTGEN_SPRITE(UiAtlas, CraftArrow, 32, 24, 0.5f, 0.5f) {
    c.Fill(2, 8, 18, 8, Outline);
    c.Fill(3, 9, 17, 6, Cream);
    for (int x = 0; x < 11; ++x) {
        const int half = 11 - x;
        c.Fill(19 + x, 12 - half, 1, 2 * half, Outline);
        if (half > 1) c.Fill(19 + x, 13 - half, 1, 2 * half - 2, x == 0 ? Outline : Cream);
    }
}

ARTGEN_SLICED_SPRITE(UiAtlas, CraftOutputFrame, 24, 24, 8, 8, 8, 8) {
    const int w = c.Width(), h = c.Height();
    c.Fill(1, 1, w - 2, h - 2, UiPanel);
    c.Frame(0, 0, w, h, Outline);
    c.Frame(1, 1, w - 2, h - 2, Brass);
    c.Frame(2, 2, w - 4, h - 4, Brass);
}

}  // namespace artgen
