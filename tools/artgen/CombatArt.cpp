// The combat target box in the UI atlas: four red corner brackets around the opponent, and his
// health bar (a dark trough and the fill).
//
// Drawn at half size and doubled like the rest of the interface.
#include <array>

#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba kBracket = Hex(0xe0402e);
constexpr Rgba kBracketLight = Hex(0xff8a5c);
}  // namespace

// Sliced so the corners keep their size however large the box: the brackets sit in the 8-texel
// corners, the edges between them are clear.
ARTGEN_SLICED_SPRITE(UiAtlas, TargetBox, 24, 24, 8, 8, 8, 8) {
    Doubled(c, [](Canvas& s) {
        const int w = s.Width(), h = s.Height();
        for (const auto [x, y, dx, dy] : {std::array{0, 0, 1, 1}, std::array{w - 1, 0, -1, 1},
                                          std::array{0, h - 1, 1, -1}, std::array{w - 1, h - 1, -1, -1}}) {
            for (int i = 0; i < 4; ++i) {
                s.Set(x + dx * i, y, Outline);
                s.Set(x, y + dy * i, Outline);
            }
            for (int i = 0; i < 3; ++i) {
                s.Set(x + dx * (i + 1), y + dy, i == 0 ? kBracketLight : kBracket);
                s.Set(x + dx, y + dy * (i + 1), kBracket);
            }
        }
    });
}

ARTGEN_SLICED_SPRITE(UiAtlas, TargetHealthBack, 12, 8, 4, 4, 4, 4) {
    Doubled(c, [](Canvas& s) {
        s.Fill(Outline);
        s.Fill(1, 1, s.Width() - 2, s.Height() - 2, Hex(0x3a2a2a));
    });
}

ARTGEN_SLICED_SPRITE(UiAtlas, TargetHealthFill, 8, 4, 2, 2, 2, 2) {
    Doubled(c, [](Canvas& s) {
        s.Fill(kBracket);
        s.HLine(0, s.Height() - 1, s.Width(), kBracketLight);
    });
}

}  // namespace artgen
