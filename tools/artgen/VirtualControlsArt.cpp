// The on-screen controls: stick, d-pad, round action buttons, context and workout buttons and
// their icons.
//
// Drawn at half size and doubled like the rest of the interface. Bases and plates are partly
// see-through so the prison shows under the thumbs; icons are light shapes with a dark outline
// that read on every button face.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr uint8_t kSeeThrough = 170;

Rgba Faded(Rgba c, uint8_t a) {
    c.a = a;
    return c;
}

// A round button face: outline, body, a light upper-left rim and a dark lower-right rim.
void RoundFace(Canvas& s, Rgba body, Rgba light, Rgba dark, bool pressed) {
    int w = s.Width(), h = s.Height();
    s.Ellipse(0, 0, w, h, Outline);
    s.Ellipse(1, 1, w - 2, h - 2, pressed ? light : dark);
    s.Ellipse(pressed ? 2 : 1, pressed ? 2 : 1, w - 3, h - 3, pressed ? dark : light);
    s.Ellipse(2, 2, w - 4, h - 4, body);
}

// A 16 x 16 icon in Paper with an outline and a one-pixel shade under every light pixel.
template <class F>
void Icon(Canvas& c, F shape) {
    Doubled(c, [&](Canvas& s) {
        shape(s);
        Canvas light = s;
        for (int y = s.Height() - 1; y >= 0; --y) {
            for (int x = 0; x < s.Width(); ++x) {
                if (light.Get(x, y).a && !light.Get(x, y + 1).a) s.Set(x, y + 1, PorcelainShade);
            }
        }
        Ring(s, Outline);
    });
}

void Arrow(Canvas& s, int dir, Rgba c) {
    // dir 0 up, 1 down, 2 left, 3 right; a solid triangle in the middle of a 14 x 14 cap.
    for (int i = 0; i < 4; ++i) {
        int len = 2 * i + 1, a = 7 - i, b = 5 + i;
        switch (dir) {
            case 0:
                s.HLine(a, b, len, c);
                break;
            case 1:
                s.HLine(a, 8 - i, len, c);
                break;
            case 2:
                s.VLine(b, a, len, c);
                break;
            default:
                s.VLine(8 - i, a, len, c);
                break;
        }
    }
}

void DpadKey(Canvas& c, int dir) {
    Doubled(c, [&](Canvas& s) {
        int w = s.Width(), h = s.Height();
        s.Fill(1, 1, w - 2, h - 2, Blanket);
        s.Frame(0, 0, w, h, Outline);
        s.Set(0, 0, Clear);
        s.Set(w - 1, 0, Clear);
        s.Set(0, h - 1, Clear);
        s.Set(w - 1, h - 1, Clear);
        s.HLine(1, 1, w - 2, BlanketLight);
        s.HLine(1, h - 2, w - 2, BlanketDark);
        Arrow(s, dir, Paper);
    });
}
}  // namespace

// ---------------------------------------------------------------- stick and d-pad

ARTGEN_SPRITE(VirtualControls, VC_StickBase, 96, 96, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Ellipse(0, 0, 48, 48, Faded(Outline, 200));
        s.Ellipse(1, 1, 46, 46, Faded(UiPanelLight, kSeeThrough));
        s.Ellipse(3, 3, 42, 42, Faded(UiPanel, kSeeThrough));
        s.Ellipse(12, 12, 24, 24, Faded(UiPanelDark, kSeeThrough));
        // Notches at the four directions.
        s.Fill(23, 4, 2, 3, Faded(MetalLight, 220));
        s.Fill(23, 41, 2, 3, Faded(MetalLight, 220));
        s.Fill(4, 23, 3, 2, Faded(MetalLight, 220));
        s.Fill(41, 23, 3, 2, Faded(MetalLight, 220));
    });
}

ARTGEN_SPRITE(VirtualControls, VC_StickKnob, 48, 48, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        RoundFace(s, Metal, MetalLight, MetalDark, false);
        s.Ellipse(7, 7, 10, 10, MetalLight);
        s.Ellipse(8, 8, 8, 8, Metal);
        s.Set(7, 6, Porcelain);
        s.Set(6, 7, Porcelain);
    });
}

ARTGEN_SPRITE(VirtualControls, VC_DpadPlate, 80, 80, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Rgba rim = Faded(Outline, 200), face = Faded(UiPanel, kSeeThrough);
        s.Ellipse(0, 0, 40, 40, rim);
        s.Ellipse(1, 1, 38, 38, Faded(UiPanelLight, kSeeThrough));
        s.Ellipse(3, 3, 34, 34, face);
        s.Ellipse(15, 15, 10, 10, Faded(UiPanelDark, kSeeThrough));
    });
}

ARTGEN_SPRITE(VirtualControls, VC_DpadUp, 28, 28, 0.5f, 0.5f) {
    DpadKey(c, 0);
}

ARTGEN_SPRITE(VirtualControls, VC_DpadDown, 28, 28, 0.5f, 0.5f) {
    DpadKey(c, 1);
}

ARTGEN_SPRITE(VirtualControls, VC_DpadLeft, 28, 28, 0.5f, 0.5f) {
    DpadKey(c, 2);
}

ARTGEN_SPRITE(VirtualControls, VC_DpadRight, 28, 28, 0.5f, 0.5f) {
    DpadKey(c, 3);
}

// The diagonal pads: a small stud between two arrows.
ARTGEN_SPRITE(VirtualControls, VC_DpadCorner, 16, 16, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { RoundFace(s, BlanketDark, Blanket, Hex(0x2a3a59), false); });
}

// ---------------------------------------------------------------- buttons

ARTGEN_SPRITE(VirtualControls, VC_Button, 48, 48, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { RoundFace(s, Blanket, BlanketLight, BlanketDark, false); });
}

ARTGEN_SPRITE(VirtualControls, VC_ButtonPressed, 48, 48, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { RoundFace(s, BlanketDark, BlanketLight, Hex(0x2a3a59), true); });
}

// The main action button stands out in brass.
ARTGEN_SPRITE(VirtualControls, VC_ButtonAction, 48, 48, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { RoundFace(s, Brass, Hex(0xeed780), Hex(0xa5882f), false); });
}

ARTGEN_SPRITE(VirtualControls, VC_ButtonActionPressed, 48, 48, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { RoundFace(s, Hex(0xa5882f), Hex(0xeed780), Hex(0x7d6622), true); });
}

// Context buttons: a dark rounded square with a brass rim, so they read as offers, not controls.
ARTGEN_SPRITE(VirtualControls, VC_ContextBase, 48, 48, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        int w = s.Width(), h = s.Height();
        s.Fill(2, 0, w - 4, h, Outline);
        s.Fill(0, 2, w, h - 4, Outline);
        s.Fill(1, 1, w - 2, h - 2, Outline);
        s.Fill(2, 1, w - 4, h - 2, Hex(0xa5882f));
        s.Fill(1, 2, w - 2, h - 4, Hex(0xa5882f));
        s.Fill(3, 2, w - 6, h - 4, UiPanel);
        s.Fill(2, 3, w - 4, h - 6, UiPanel);
        s.HLine(3, 2, w - 6, UiPanelLight);
        s.HLine(3, h - 3, w - 6, UiPanelDark);
    });
}

// ---------------------------------------------------------------- action icons

// Interact: an open hand.
static void HandShape(Canvas& s) {
    Pattern(s, 3, 2,
            {"...#.#.#..", "...#.#.#..", ".#.#.#.#..", ".#.#.#.#..", ".#######..", ".#######.#", ".#########",
             ".########.", "..######..", "..######..", "...####..."},
            Paper);
}

ARTGEN_SPRITE(VirtualControls, VC_IconAction, 32, 32, 0.5f, 0.5f) {
    Icon(c, HandShape);
}

// Use the held item: a spanner.
ARTGEN_SPRITE(VirtualControls, VC_IconUse, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        Pattern(
            s, 2, 2,
            {"........#.#.", "........#.#.", "........###.", ".......###..", "......###...", ".....###....",
             "....###.....", "...###......", ".###........", ".#.#........", ".#.#........"},
            Paper);
    });
}

// Pick up: an arrow rising out of a tray.
static void RisingArrowShape(Canvas& s) {
    Pattern(s, 3, 1,
            {"....##....", "...####...", "..######..", ".########.", "....##....", "....##....", "....##....",
             "#...##...#", "#........#", "##########"},
            Paper);
}

ARTGEN_SPRITE(VirtualControls, VC_IconPickup, 32, 32, 0.5f, 0.5f) {
    Icon(c, RisingArrowShape);
}

// Fight: a clenched fist, knuckles up, the thumb across the fingers.
static void FistShape(Canvas& s) {
    Pattern(s, 2, 3,
            {"..########..", ".##########.", ".##########.", ".##########.", "############", "############",
             ".##########.", "..########..", "...######..."},
            Paper);
    Pattern(s, 2, 3,
            {"....#..#..#.", "....#..#..#.", "....#..#..#.", "............", ".#######....", "........#..."},
            PorcelainShade);
}

ARTGEN_SPRITE(VirtualControls, VC_IconFight, 32, 32, 0.5f, 0.5f) {
    Icon(c, FistShape);
}

// Discard: an arrow going down into a tray.
static void FallingArrowShape(Canvas& s) {
    Pattern(s, 3, 1,
            {"....##....", "....##....", "....##....", ".########.", "..######..", "...####...", "....##....",
             "#........#", "#........#", "##########"},
            Paper);
}

ARTGEN_SPRITE(VirtualControls, VC_IconDiscard, 32, 32, 0.5f, 0.5f) {
    Icon(c, FallingArrowShape);
}

// Someone's profile: a head and shoulders with a question mark.
static void ProfileShape(Canvas& s) {
    Pattern(s, 2, 2,
            {"...###.....", "..#####....", "..#####.##.", "..#####...#", "...###...#.", "..........",
             ".#######.#.", "#########..", "#########..", "#########.."},
            Paper);
}

ARTGEN_SPRITE(VirtualControls, VC_IconStats, 32, 32, 0.5f, 0.5f) {
    Icon(c, ProfileShape);
}

// ---------------------------------------------------------------- context operation icons
// What a context button would do now; the same shapes as the fixed buttons where the meaning is
// the same.

// Talk: a speech bubble with three dots.
ARTGEN_SPRITE(VirtualControls, Context_Talk, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        Pattern(
            s, 2, 2,
            {"..########..", ".##########.", "############", "############", "############", "############",
             ".##########.", "..########..", "...##.......", "..##........", ".#.........."},
            Paper);
        Pattern(s, 2, 2, {"............", "............", "............", "...#..#..#..", "...#..#..#.."},
                StoneDark);
    });
}

ARTGEN_SPRITE(VirtualControls, Context_Fist, 32, 32, 0.5f, 0.5f) {
    Icon(c, FistShape);
}

ARTGEN_SPRITE(VirtualControls, Context_Collect, 32, 32, 0.5f, 0.5f) {
    Icon(c, RisingArrowShape);
}

ARTGEN_SPRITE(VirtualControls, Context_Drop, 32, 32, 0.5f, 0.5f) {
    Icon(c, FallingArrowShape);
}

ARTGEN_SPRITE(VirtualControls, Context_Interact, 32, 32, 0.5f, 0.5f) {
    Icon(c, HandShape);
}

ARTGEN_SPRITE(VirtualControls, Context_Profile, 32, 32, 0.5f, 0.5f) {
    Icon(c, ProfileShape);
}

// Lying down: a pillow and a blanket with a "z" above.
ARTGEN_SPRITE(VirtualControls, Context_Sleep, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        Pattern(
            s, 2, 1,
            {".......#####", "..........#.", ".........#..", "........#...", ".......#####", "............",
             "###.........", "###.........", "############", "############", "#..........#", "#..........#"},
            Paper);
    });
}

// Moving someone off: a hand pushing against a bar, with an arrow away from it.
ARTGEN_SPRITE(VirtualControls, Context_Push, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        Pattern(
            s, 2, 2,
            {"#...........", "#.....#.....", "#.....##....", "#.########..", "#.#########.", "#.##########",
             "#.#########.", "#.########..", "#.....##....", "#.....#.....", "#...........", "#..........."},
            Paper);
    });
}

// Up to the floor above: steps rising to the right under an up arrow.
ARTGEN_SPRITE(VirtualControls, Context_Climb, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        Pattern(
            s, 2, 2,
            {"..#.......##", ".###......##", "#####...####", "..#.....####", "..#...######", "......######",
             "....########", "....########", "..##########", "..##########", "############", "############"},
            Paper);
    });
}

// Down to the floor below: steps falling to the right beside a down arrow.
ARTGEN_SPRITE(VirtualControls, Context_ClimbDown, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        Pattern(
            s, 2, 2,
            {"##.......#..", "##.......#..", "####.....#..", "####...#####", "######..###.", "######...#..",
             "########....", "########....", "##########..", "##########..", "############", "############"},
            Paper);
    });
}

// Onto a desk: a chevron over a table top.
ARTGEN_SPRITE(VirtualControls, Context_ClimbUp, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        Pattern(s, 2, 1,
                {".....##.....", "....####....", "...##..##...", "..##....##..", ".##......##.",
                 "............", "............", "############", "############", ".#........#.",
                 ".#........#.", ".#........#.", ".#........#."},
                Paper);
    });
}

// Stop what someone is doing: a raised palm in a red disc.
ARTGEN_SPRITE(VirtualControls, Context_Stop, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Ellipse(1, 1, 14, 14, CanteenRed);
        Pattern(
            s, 4, 3,
            {".#.#.#..", ".#.#.#..", ".#.#.#.#", ".######.", "#######.", ".######.", "..####..", "..####.."},
            Paper);
    });
}

// ---------------------------------------------------------------- HUD icons

ARTGEN_SPRITE(VirtualControls, VC_IconPause, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Fill(4, 3, 3, 10, Paper);
        s.Fill(9, 3, 3, 10, Paper);
    });
}

// The journal: a closed book with a bookmark.
ARTGEN_SPRITE(VirtualControls, VC_IconJournal, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Fill(3, 2, 10, 12, Paper);
        s.VLine(4, 2, 12, Mattress);
        s.Fill(6, 5, 5, 1, StoneDark);
        s.Fill(6, 7, 5, 1, StoneDark);
        s.VLine(11, 1, 4, CanteenRed);
    });
}

// The player's own profile: a head and shoulders.
ARTGEN_SPRITE(VirtualControls, VC_IconProfile, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Ellipse(5, 2, 6, 6, Paper);
        s.Ellipse(2, 9, 12, 8, Paper);
        s.Fill(2, 14, 12, 1, Clear);
        s.Fill(2, 15, 12, 1, Clear);
    });
}

// Crafting: a hammer, head up.
ARTGEN_SPRITE(VirtualControls, VC_IconCraft, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Fill(2, 2, 11, 4, MetalLight);
        s.HLine(2, 5, 11, Metal);
        s.Fill(1, 3, 1, 2, MetalLight);
        s.Fill(7, 6, 2, 8, WoodLight);
        s.VLine(8, 6, 8, Wood);
    });
}

// ---------------------------------------------------------------- workout icons

ARTGEN_SPRITE(VirtualControls, Treadmill, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Fill(1, 11, 14, 2, Paper);
        s.VLine(12, 3, 8, Paper);
        s.HLine(10, 3, 4, Paper);
        s.Set(2, 13, Paper);
        s.Set(14, 13, Paper);
        s.Ellipse(5, 3, 3, 3, Paper);
        s.Fill(5, 6, 2, 3, Paper);
        s.Set(4, 9, Paper);
        s.Set(7, 9, Paper);
        s.Set(3, 10, Paper);
        s.Set(8, 10, Paper);
    });
}

ARTGEN_SPRITE(VirtualControls, JoggingMat, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Ellipse(8, 1, 3, 3, Paper);
        Pattern(s, 3, 4,
                {"....###..", "...#.##.#", "..#..##..", "....#.#..", "...#...#.", "..#.....#", ".#.......",
                 "##......."},
                Paper);
        s.HLine(1, 13, 14, Paper);
    });
}

ARTGEN_SPRITE(VirtualControls, SkippingMat, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Ellipse(6, 3, 4, 4, Paper);
        s.Fill(7, 7, 2, 4, Paper);
        s.Set(6, 11, Paper);
        s.Set(9, 11, Paper);
        // The rope over the head and under the feet.
        Pattern(s, 1, 1,
                {"...######...", "..#......#..", ".#........#.", ".#........#.", ".#........#.",
                 ".#........#.", ".#........#.", ".#........#.", "..#......#..", "...######..."},
                Paper);
        s.HLine(1, 13, 14, Paper);
    });
}

ARTGEN_SPRITE(VirtualControls, Weights, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.HLine(1, 7, 14, Paper);
        s.Fill(2, 4, 2, 7, Paper);
        s.Fill(4, 5, 1, 5, Paper);
        s.Fill(12, 4, 2, 7, Paper);
        s.Fill(11, 5, 1, 5, Paper);
    });
}

ARTGEN_SPRITE(VirtualControls, LogLifting, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Fill(1, 5, 14, 4, WoodLight);
        s.HLine(1, 6, 14, Wood);
        s.Ellipse(12, 5, 4, 4, Mattress);
        s.Set(13, 6, WoodLight);
        s.Fill(5, 9, 2, 4, Paper);
        s.Fill(9, 9, 2, 4, Paper);
    });
}

ARTGEN_SPRITE(VirtualControls, PunchBag, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.VLine(8, 0, 3, Paper);
        s.Fill(5, 3, 6, 11, CanteenRed);
        s.Fill(6, 2, 4, 13, CanteenRed);
        s.HLine(5, 5, 6, CanteenRedDark);
        s.HLine(5, 11, 6, CanteenRedDark);
    });
}

ARTGEN_SPRITE(VirtualControls, SpeedBag, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.HLine(2, 1, 12, Paper);
        s.VLine(8, 2, 2, Paper);
        s.Ellipse(5, 4, 6, 8, CanteenRed);
        s.VLine(7, 6, 3, Hex(0xcf6d5f));
    });
}

// Sit down: a chair seen from the side, back rest on the left.
ARTGEN_SPRITE(VirtualControls, chair, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.Fill(3, 1, 2, 13, Paper);
        s.Fill(3, 7, 10, 2, Paper);
        s.Fill(11, 9, 2, 5, Paper);
        s.Fill(5, 9, 1, 5, Paper);
    });
}

ARTGEN_SPRITE(VirtualControls, ChinupBars, 32, 32, 0.5f, 0.5f) {
    Icon(c, [](Canvas& s) {
        s.HLine(1, 2, 14, Paper);
        s.VLine(1, 2, 12, Paper);
        s.VLine(14, 2, 12, Paper);
        s.Ellipse(6, 4, 4, 4, Paper);
        s.VLine(5, 3, 3, Paper);
        s.VLine(10, 3, 3, Paper);
        s.Fill(7, 8, 2, 4, Paper);
    });
}

}  // namespace artgen
