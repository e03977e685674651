// The UI atlas: sliced panels and buttons in their four states, checkbox, slider parts, marks and icons.
//
// Drawn at half size and doubled, so the interface keeps the chunky pixels of the map art;
// sliced sprites give their borders in the doubled texels.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

// A rounded, outlined box with a light top-left edge and a dark bottom-right edge.
void Box(Canvas& s, Rgba face, Rgba light, Rgba dark, Rgba outline, bool raised = true) {
    int w = s.Width(), h = s.Height();
    s.Fill(1, 1, w - 2, h - 2, face);
    s.HLine(1, 0, w - 2, outline);
    s.HLine(1, h - 1, w - 2, outline);
    s.VLine(0, 1, h - 2, outline);
    s.VLine(w - 1, 1, h - 2, outline);
    Rgba top = raised ? light : dark, bottom = raised ? dark : light;
    s.HLine(1, 1, w - 2, top);
    s.VLine(1, 1, h - 2, top);
    s.HLine(1, h - 2, w - 2, bottom);
    s.VLine(w - 2, 2, h - 3, bottom);
}

void Button(Canvas& c, Rgba face, Rgba light, Rgba dark, bool pressed = false) {
    Doubled(c, [&](Canvas& s) {
        Box(s, face, light, dark, Outline, !pressed);
        if (pressed) s.HLine(2, 2, s.Width() - 4, dark);
    });
}

void Panel(Canvas& c, Rgba face, Rgba edge) {
    Doubled(c, [&](Canvas& s) {
        Box(s, face, edge, UiPanelDark, Outline);
        // Rivets in the corners: the panels look bolted like everything else in the prison.
        s.Set(3, 3, Metal);
        s.Set(s.Width() - 4, 3, Metal);
        s.Set(3, s.Height() - 4, Metal);
        s.Set(s.Width() - 4, s.Height() - 4, Metal);
    });
}

void Arrow(Canvas& s, bool right) {
    for (int i = 0; i < 4; ++i) {
        int x = right ? 2 + i : 7 - i;
        s.VLine(x, 1 + i, 8 - 2 * i, Paper);
    }
}
}  // namespace

ARTGEN_SLICED_SPRITE(UiAtlas, PanelBackground, 24, 24, 8, 8, 8, 8) {
    Panel(c, UiPanel, UiPanelLight);
}

// A sheet of writing paper: a cream face, a shaded edge and a red margin rule on the left.
ARTGEN_SLICED_SPRITE(UiAtlas, WardenLetter, 24, 24, 8, 8, 8, 8) {
    Doubled(c, [](Canvas& s) {
        Box(s, Paper, Paper, Mattress, Outline);
        s.VLine(3, 2, s.Height() - 4, Hex(0xd9a09a));
    });
}

ARTGEN_SLICED_SPRITE(UiAtlas, PanelInset, 24, 24, 8, 8, 8, 8) {
    Doubled(c, [](Canvas& s) { Box(s, UiPanelDark, UiPanel, UiPanelLight, Outline, false); });
}

ARTGEN_SLICED_SPRITE(UiAtlas, UI_Button, 24, 24, 8, 8, 8, 8) {
    Button(c, Blanket, BlanketLight, BlanketDark);
}

// The selected (or hovered) button: a lighter face in a bright two-line brass frame, so the
// button Return acts on is plain to see; the frame stays inside the normal button's border.
ARTGEN_SLICED_SPRITE(UiAtlas, UI_Button_Hover, 24, 24, 8, 8, 8, 8) {
    Doubled(c, [](Canvas& s) {
        const Rgba gold = Hex(0xffd36b);
        Box(s, BlanketLight, gold, gold, Outline);
        const int w = s.Width(), h = s.Height();
        s.HLine(2, 2, w - 4, Brass);
        s.HLine(2, h - 3, w - 4, Brass);
        s.VLine(2, 2, h - 4, Brass);
        s.VLine(w - 3, 2, h - 4, Brass);
    });
}

ARTGEN_SLICED_SPRITE(UiAtlas, UI_Button_Pressed, 24, 24, 8, 8, 8, 8) {
    Button(c, BlanketDark, BlanketLight, Hex(0x2a3a59), true);
}

ARTGEN_SLICED_SPRITE(UiAtlas, UI_Button_Disabled, 24, 24, 8, 8, 8, 8) {
    Button(c, StoneDark, Stone, Hex(0x474a52));
}

// A field or button marked as the selection: a brass face.
ARTGEN_SLICED_SPRITE(UiAtlas, UI_Button_Hover_Filled, 24, 24, 8, 8, 8, 8) {
    Button(c, Brass, Hex(0xeed780), Hex(0xa5882f));
}

ARTGEN_SLICED_SPRITE(UiAtlas, HighlightRed, 24, 24, 8, 8, 8, 8) {
    Button(c, CanteenRed, Hex(0xcf6d5f), CanteenRedDark);
}

ARTGEN_SLICED_SPRITE(UiAtlas, InputField, 24, 24, 8, 8, 8, 8) {
    Doubled(c, [](Canvas& s) { Box(s, Paper, Mattress, Pillow, Outline, false); });
}

ARTGEN_SPRITE(UiAtlas, Checkbox, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { Box(s, Paper, Mattress, Pillow, Outline, false); });
}

ARTGEN_SPRITE(UiAtlas, CheckboxTick, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        const int pts[][2] = {{2, 5}, {3, 6}, {4, 7}, {5, 6}, {6, 5}, {7, 4}, {8, 3}};
        for (auto& p : pts) {
            s.Set(p[0], p[1], GrassDark);
            s.Set(p[0], p[1] - 1, GrassDark);
        }
    });
}

ARTGEN_SLICED_SPRITE(UiAtlas, SliderBackground, 16, 16, 6, 6, 6, 6) {
    Doubled(c, [](Canvas& s) { Box(s, UiPanelDark, UiPanel, UiPanelLight, Outline, false); });
}

ARTGEN_SLICED_SPRITE(UiAtlas, SliderForeground, 16, 16, 6, 6, 6, 6) {
    Doubled(c, [](Canvas& s) { Box(s, Brass, Hex(0xeed780), Hex(0xa5882f), Outline); });
}

ARTGEN_SPRITE(UiAtlas, SliderThumb, 16, 28, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { Box(s, MetalLight, Porcelain, Metal, Outline); });
}

// Carousel page marks: a round stud, brass for the focused item.
ARTGEN_SPRITE(UiAtlas, ActiveMark, 16, 16, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Ellipse(0, 0, 8, 8, Outline);
        s.Ellipse(1, 1, 6, 6, Brass);
        s.Set(3, 2, Hex(0xeed780));
    });
}

ARTGEN_SPRITE(UiAtlas, InactiveMark, 16, 16, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Ellipse(0, 0, 8, 8, Outline);
        s.Ellipse(1, 1, 6, 6, StoneDark);
    });
}

ARTGEN_SPRITE(UiAtlas, IconTick, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        const int pts[][2] = {{1, 5}, {2, 6}, {3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}, {8, 2}};
        for (auto& p : pts) {
            s.Set(p[0], p[1], GrassLight);
            s.Set(p[0], p[1] + 1, Grass);
        }
        Ring(s, Outline);
    });
}

ARTGEN_SPRITE(UiAtlas, IconCross, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        for (int i = 2; i < 8; ++i) {
            s.Set(i, i, CanteenRed);
            s.Set(9 - i, i, CanteenRed);
            s.Set(i + 1, i, CanteenRedDark);
            s.Set(8 - i, i, CanteenRedDark);
        }
        Ring(s, Outline);
    });
}

ARTGEN_SPRITE(UiAtlas, IconArrowLeft, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Arrow(s, false);
        Ring(s, Outline);
    });
}

ARTGEN_SPRITE(UiAtlas, IconArrowRight, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Arrow(s, true);
        Ring(s, Outline);
    });
}

// A plus between the ingredients of a recipe, and an equals sign before what they make: ink on the
// letter's paper.
ARTGEN_SPRITE(UiAtlas, IconPlus, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Fill(4, 1, 2, 8, WoodDark);
        s.Fill(1, 4, 8, 2, WoodDark);
    });
}

ARTGEN_SPRITE(UiAtlas, IconEquals, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Fill(1, 2, 8, 2, WoodDark);
        s.Fill(1, 6, 8, 2, WoodDark);
    });
}

// A key, the first thing every inmate wants.
ARTGEN_SPRITE(UiAtlas, IconKey, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Ellipse(1, 2, 5, 5, Brass);
        s.Set(3, 4, Clear);
        s.HLine(5, 4, 4, Brass);
        s.VLine(7, 5, 2, Brass);
        s.VLine(8, 5, 1, Brass);
        Ring(s, Outline);
    });
}

// Plain white, for fills and blockers tinted by the widget colour.
ARTGEN_SPRITE(UiAtlas, White, 4, 4, 0.5f, 0.5f) {
    c.Fill(Hex(0xffffff));
}

}  // namespace artgen
