// The front end's screen curtain: two steel shutter halves that meet at mid-screen.
//
// Sliced, so each half stretches over half the screen: a flat face, dark rims at top and bottom,
// and a heavy edge bar where the halves meet (the right side of the left half).
#include "Atlas.h"

namespace artgen {
namespace {
using namespace pal;

constexpr int kSize = 32;
constexpr int kRim = 4;
constexpr int kBar = 8;

// Draws the left half; the right half is its mirror image.
void LeftHalf(Canvas& c) {
    c.Fill(UiPanelDark);
    c.Fill(0, kRim, kSize - kBar, kSize - 2 * kRim, MetalDark);
    c.HLine(0, kRim, kSize - kBar, Metal);
    c.HLine(0, kSize - kRim - 1, kSize - kBar, UiPanel);
    int x = kSize - kBar;
    c.Fill(x, 0, kBar, kSize, Metal);
    c.VLine(x, 0, kSize, Outline);
    c.VLine(x + 1, 0, kSize, MetalLight);
    c.VLine(kSize - 2, 0, kSize, MetalDark);
    c.VLine(kSize - 1, 0, kSize, Outline);
}

void Mirror(Canvas& c) {
    Canvas left(c.Width(), c.Height());
    LeftHalf(left);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, left.Get(c.Width() - 1 - x, y));
    }
}
}  // namespace

ARTGEN_SLICED_SPRITE(Curtain, CurtainLeft, kSize, kSize, 2, kRim, kBar, kRim) {
    LeftHalf(c);
}

ARTGEN_SLICED_SPRITE(Curtain, CurtainRight, kSize, kSize, kBar, kRim, 2, kRim) {
    Mirror(c);
}

}  // namespace artgen
