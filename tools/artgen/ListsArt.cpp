// Lists and tabs: tab headers, the list arrows, a lock, and six carousel card faces (prison places).
//
// Drawn at half size and doubled like the rest of the interface.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

// A solid triangle pointing up or down in a 10 x 10 cell.
void Chevron(Canvas& s, bool up, Rgba c) {
    for (int i = 0; i < 4; ++i) {
        int y = up ? 6 - i : 3 + i;
        s.HLine(1 + i, y, 8 - 2 * i, c);
    }
}

// A card: outlined, rounded frame; the picture is drawn into the inner area by f.
template <class F>
void Card(Canvas& c, F picture) {
    Doubled(c, [&](Canvas& s) {
        const int w = s.Width(), h = s.Height();
        s.Fill(1, 1, w - 2, h - 2, Paper);
        Canvas inner(w - 6, h - 6);
        picture(inner);
        s.Blit(inner, 3, 3);
        s.HLine(1, 0, w - 2, Outline);
        s.HLine(1, h - 1, w - 2, Outline);
        s.VLine(0, 1, h - 2, Outline);
        s.VLine(w - 1, 1, h - 2, Outline);
        s.Frame(2, 2, w - 4, h - 4, CreamDark);
    });
}
}  // namespace

// A tab header: a raised top and open bottom edge, tinted by the tab's focus.
ARTGEN_SLICED_SPRITE(UiAtlas, TabHeader, 24, 24, 8, 4, 8, 8) {
    Doubled(c, [](Canvas& s) {
        const int w = s.Width(), h = s.Height();
        s.Fill(1, 1, w - 2, h - 1, UiPanel);
        s.HLine(2, 0, w - 4, Outline);
        s.VLine(0, 2, h - 2, Outline);
        s.VLine(w - 1, 2, h - 2, Outline);
        s.Set(1, 1, Outline);
        s.Set(w - 2, 1, Outline);
        s.HLine(2, 1, w - 4, UiPanelLight);
        s.VLine(1, 2, h - 2, UiPanelLight);
        s.VLine(w - 2, 2, h - 2, UiPanelDark);
    });
}

ARTGEN_SPRITE(UiAtlas, ListArrowUp, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Chevron(s, true, Paper);
        Ring(s, Outline);
    });
}

ARTGEN_SPRITE(UiAtlas, ListArrowDown, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Chevron(s, false, Paper);
        Ring(s, Outline);
    });
}

// A padlock, for tabs that cannot be opened yet.
ARTGEN_SPRITE(UiAtlas, IconLock, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Frame(3, 1, 4, 4, Metal);
        s.Fill(2, 4, 6, 5, Brass);
        s.Set(4, 6, Outline);
        s.Set(5, 6, Outline);
        Ring(s, Outline);
    });
}

// The cell block: bars in front of a dark cell with a bunk.
ARTGEN_SPRITE(UiAtlas, CardFace0, 80, 104, 0.5f, 0.5f) {
    Card(c, [](Canvas& s) {
        s.Fill(0, 0, s.Width(), s.Height(), WallFaceDark);
        s.Fill(4, 30, 22, 8, Blanket);
        s.HLine(4, 30, 22, BlanketLight);
        s.Fill(6, 28, 6, 3, Pillow);
        for (int x = 2; x < s.Width(); x += 5) s.VLine(x, 0, s.Height(), Metal);
        s.HLine(0, 4, s.Width(), MetalLight);
        s.HLine(0, s.Height() - 5, s.Width(), MetalDark);
    });
}

// The exercise yard: grass, a running track and the fence.
ARTGEN_SPRITE(UiAtlas, CardFace1, 80, 104, 0.5f, 0.5f) {
    Card(c, [](Canvas& s) {
        s.Fill(0, 0, s.Width(), s.Height(), Grass);
        s.Speckle(0, 0, s.Width(), s.Height(), GrassLight, 120, 11);
        s.Ellipse(4, 14, s.Width() - 8, 24, Dirt);
        s.Ellipse(9, 19, s.Width() - 18, 14, Grass);
        for (int x = 0; x < s.Width(); x += 3) s.VLine(x, 0, 8, MetalLight);
        s.HLine(0, 0, s.Width(), Metal);
        s.HLine(0, 7, s.Width(), Metal);
    });
}

// The canteen: red and cream floor tiles and a tray of food.
ARTGEN_SPRITE(UiAtlas, CardFace2, 80, 104, 0.5f, 0.5f) {
    Card(c, [](Canvas& s) {
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) s.Set(x, y, ((x / 4 + y / 4) % 2) ? CanteenRed : Cream);
        }
        s.Fill(7, 18, 20, 12, Metal);
        s.Frame(7, 18, 20, 12, MetalDark);
        s.Ellipse(9, 20, 7, 7, Cream);
        s.Fill(18, 21, 6, 3, Jumpsuit);
        s.Fill(18, 25, 6, 3, Grass);
    });
}

// The laundry: a washing machine full of suds.
ARTGEN_SPRITE(UiAtlas, CardFace3, 80, 104, 0.5f, 0.5f) {
    Card(c, [](Canvas& s) {
        s.Fill(0, 0, s.Width(), s.Height(), TileLight);
        for (int x = 0; x < s.Width(); x += 6) s.VLine(x, 0, s.Height(), Grout);
        s.Fill(5, 9, 24, 30, Porcelain);
        s.Frame(5, 9, 24, 30, PorcelainShade);
        s.Ellipse(9, 16, 16, 16, MetalDark);
        s.Ellipse(10, 17, 14, 14, Water);
        s.Ellipse(12, 19, 4, 4, WaterLight);
        s.Ellipse(17, 24, 3, 3, Pillow);
        s.Fill(8, 11, 6, 2, Brass);
    });
}

// The tunnel: earth, props and the way out.
ARTGEN_SPRITE(UiAtlas, CardFace4, 80, 104, 0.5f, 0.5f) {
    Card(c, [](Canvas& s) {
        s.Fill(0, 0, s.Width(), s.Height(), Earth);
        s.Speckle(0, 0, s.Width(), s.Height(), EarthLight, 150, 23);
        s.Ellipse(7, 14, 20, 22, EarthDark);
        s.Ellipse(10, 18, 14, 18, Outline);
        s.VLine(6, 12, 28, Wood);
        s.VLine(27, 12, 28, Wood);
        s.HLine(6, 12, 22, WoodLight);
    });
}

// The guard tower against the night sky.
ARTGEN_SPRITE(UiAtlas, CardFace5, 80, 104, 0.5f, 0.5f) {
    Card(c, [](Canvas& s) {
        s.Fill(0, 0, s.Width(), s.Height(), GuardBlueDark);
        s.Speckle(0, 0, s.Width(), 20, Paper, 25, 5);
        s.Ellipse(23, 3, 6, 6, Cream);
        s.Fill(12, 22, 10, 24, StoneDark);
        s.Fill(9, 16, 16, 7, Stone);
        s.Fill(11, 18, 12, 3, PaintYellow);
        s.HLine(8, 15, 18, Outline);
        s.Fill(0, 42, s.Width(), 4, Asphalt);
    });
}

}  // namespace artgen
