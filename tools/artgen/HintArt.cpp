// The hint panels' art: the bubble, the clipboard and its paper, and the warden's six signatures.
#include <cmath>

#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba Ink = Hex(0x23305a);

// A rounded, outlined card with a soft shadow line along its lower edge.
void Card(Canvas& s, Rgba face, Rgba edge) {
    const int w = s.Width(), h = s.Height();
    s.Fill(1, 1, w - 2, h - 2, face);
    s.HLine(2, 0, w - 4, Outline);
    s.HLine(2, h - 1, w - 4, Outline);
    s.VLine(0, 2, h - 4, Outline);
    s.VLine(w - 1, 2, h - 4, Outline);
    s.Set(1, 1, Outline);
    s.Set(w - 2, 1, Outline);
    s.Set(1, h - 2, Outline);
    s.Set(w - 2, h - 2, Outline);
    s.HLine(2, h - 2, w - 4, edge);
}

// A pen stroke: a wavy line whose shape each seed changes, with a loop at its start.
void Signature(Canvas& c, int seed) {
    const int w = c.Width(), h = c.Height();
    const float a = 0.18f + 0.05f * static_cast<float>(seed % 3);
    const float b = 0.07f + 0.02f * static_cast<float>(seed % 4);
    int lastY = -1;
    for (int x = 6; x < w - 6; ++x) {
        const float fx = static_cast<float>(x);
        const float y = static_cast<float>(h) * 0.5f + std::sin(fx * a + static_cast<float>(seed)) *
                                                           static_cast<float>(h) * 0.28f *
                                                           (0.6f + 0.4f * std::sin(fx * b));
        const int iy = static_cast<int>(y);
        const int from = lastY < 0 ? iy : std::min(iy, lastY), to = lastY < 0 ? iy : std::max(iy, lastY);
        c.Fill(x, from, 2, to - from + 2, Ink);
        lastY = iy;
    }
    // The initial's loop and the underline.
    c.Frame(4, h / 2 - 8 + seed % 4, 10, 14, Ink);
    c.HLine(10, h - 5, w - 24 - 6 * (seed % 3), Ink);
}
}  // namespace

ARTGEN_SLICED_SPRITE(UiAtlas, HintBubble, 32, 32, 10, 10, 10, 10) {
    Doubled(c, [](Canvas& s) { Card(s, Paper, CreamDark); });
}

ARTGEN_SLICED_SPRITE(UiAtlas, HintClipboard, 32, 32, 10, 10, 10, 10) {
    Doubled(c, [](Canvas& s) {
        Card(s, Wood, WoodDark);
        s.HLine(2, 2, s.Width() - 4, WoodLight);
    });
}

ARTGEN_SLICED_SPRITE(UiAtlas, HintPaper, 24, 24, 8, 8, 8, 8) {
    Doubled(c, [](Canvas& s) {
        s.Fill(0, 0, s.Width(), s.Height(), Paper);
        s.HLine(0, s.Height() - 1, s.Width(), CreamDark);
        s.VLine(s.Width() - 1, 0, s.Height(), CreamDark);
    });
}

#define CELLBREAK_SIGNATURE(n)                                             \
    ARTGEN_SPRITE(UiAtlas, Warden_signatures_00##n, 100, 32, 0.5f, 0.5f) { \
        Signature(c, n);                                                   \
    }
CELLBREAK_SIGNATURE(1)
CELLBREAK_SIGNATURE(2)
CELLBREAK_SIGNATURE(3)
CELLBREAK_SIGNATURE(4)
CELLBREAK_SIGNATURE(5)
CELLBREAK_SIGNATURE(6)
#undef CELLBREAK_SIGNATURE

}  // namespace artgen
