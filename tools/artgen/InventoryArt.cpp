// The item bar and container views: cell faces, the selection and drag frames, fist and uniform icons.
//
// Cells are sliced like the buttons (same 24 x 24 shape as HighlightRed, the invalid-use flash), so
// a cell's face can swap between them. Frames are rings with a clear middle that sit over a face.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr uint8_t kCellAlpha = 200;

Rgba Faded(Rgba c, uint8_t a) {
    c.a = a;
    return c;
}

// A rounded cell face with a light top-left and a dark bottom-right edge, drawn at half size.
void Face(Canvas& c, Rgba face, Rgba light, Rgba dark) {
    Doubled(c, [&](Canvas& s) {
        int w = s.Width(), h = s.Height();
        s.Fill(1, 1, w - 2, h - 2, face);
        s.HLine(1, 0, w - 2, Outline);
        s.HLine(1, h - 1, w - 2, Outline);
        s.VLine(0, 1, h - 2, Outline);
        s.VLine(w - 1, 1, h - 2, Outline);
        s.HLine(1, 1, w - 2, light);
        s.VLine(1, 1, h - 2, light);
        s.HLine(1, h - 2, w - 2, dark);
        s.VLine(w - 2, 2, h - 3, dark);
    });
}

// A two-texel ring inside the edge, clear in the middle.
void Ring2(Canvas& c, Rgba colour) {
    int w = c.Width(), h = c.Height();
    for (int i = 0; i < 2; ++i) c.Frame(i, i, w - 2 * i, h - 2 * i, colour);
    c.Frame(2, 2, w - 4, h - 4, Faded(colour, 140));
}

}  // namespace

ARTGEN_SLICED_SPRITE(UiAtlas, Highlight, 24, 24, 8, 8, 8, 8) {
    Face(c, Faded(UiPanel, kCellAlpha), Faded(UiPanelLight, kCellAlpha), Faded(UiPanelDark, kCellAlpha));
}

ARTGEN_SLICED_SPRITE(UiAtlas, HighlightOrange, 24, 24, 8, 8, 8, 8) {
    Face(c, InmateOrangeShade, InmateOrangeLight, Hex(0x8a4516));
}

// The selected cell: a brass ring.
ARTGEN_SLICED_SPRITE(UiAtlas, InventorySelected, 24, 24, 8, 8, 8, 8) {
    Ring2(c, Brass);
}

ARTGEN_SLICED_SPRITE(UiAtlas, DragCanDrop, 24, 24, 8, 8, 8, 8) {
    Ring2(c, AlertGreen);
}

ARTGEN_SLICED_SPRITE(UiAtlas, DragCantDrop, 24, 24, 8, 8, 8, 8) {
    Ring2(c, CanteenRed);
}

// The cell an item is being dragged from: a dim cover with a light ring.
ARTGEN_SLICED_SPRITE(UiAtlas, DragBeingDragged, 24, 24, 8, 8, 8, 8) {
    c.Fill(2, 2, c.Width() - 4, c.Height() - 4, Faded(Outline, 110));
    Ring2(c, Faded(Paper, 200));
}

// A clenched fist seen from the front: four knuckles over a palm, the thumb across.
ARTGEN_SPRITE(UiAtlas, FistIcon, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        const Rgba skin = Hex(0xd9a273), shade = Hex(0xb07c52);
        s.Fill(4, 5, 8, 8, skin);
        for (int k = 0; k < 4; ++k) {
            s.Fill(4 + 2 * k, 3, 2, 3, skin);
            s.Set(4 + 2 * k, 3, shade);
        }
        s.HLine(5, 9, 6, shade);
        s.Fill(3, 8, 2, 4, skin);
        s.Fill(6, 13, 4, 2, shade);
        Ring(s, Outline);
    });
}

// A prison shirt: body, short sleeves, a collar and a chest number patch.
ARTGEN_SPRITE(UiAtlas, UniformIcon, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Fill(4, 4, 8, 10, InmateOrange);
        s.Fill(2, 4, 2, 4, InmateOrange);
        s.Fill(12, 4, 2, 4, InmateOrange);
        s.HLine(2, 7, 2, InmateOrangeShade);
        s.HLine(12, 7, 2, InmateOrangeShade);
        s.Fill(6, 3, 4, 2, InmateOrangeShade);
        s.Set(7, 4, Outline);
        s.Set(8, 4, Outline);
        s.Fill(5, 7, 3, 2, Paper);
        s.VLine(8, 5, 9, InmateOrangeShade);
        Ring(s, Outline);
    });
}

}  // namespace artgen
