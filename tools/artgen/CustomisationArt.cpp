// The customisation screen's edit-name icon: a pencil across the name field. The people's
// portraits and the guard's cap are drawn with the people (CharacterArt.cpp).
//
// Drawn at half size and doubled like the rest of the interface.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

ARTGEN_SPRITE(UiAtlas, IconEditName, 24, 24, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        // From the tip at the bottom left up to the eraser at the top right.
        s.Set(1, 10, Outline);
        s.Set(2, 9, Wood);
        s.Set(1, 9, Wood);
        s.Set(2, 10, Wood);
        for (int i = 0; i < 6; ++i) {
            s.Set(3 + i, 8 - i, Brass);
            s.Set(2 + i, 8 - i, Brass);
            s.Set(3 + i, 9 - i, Brass);
        }
        s.Set(9, 2, MetalLight);
        s.Set(8, 2, MetalLight);
        s.Set(9, 3, MetalLight);
        s.Set(10, 1, CanteenRed);
        s.Set(9, 1, CanteenRed);
        s.Set(10, 2, CanteenRed);
        Ring(s, Outline);
    });
}

}  // namespace
}  // namespace artgen
