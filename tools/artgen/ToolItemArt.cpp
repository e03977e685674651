// Icons of the "Items" atlas for the digging tools and the tunnel fillers, drawn like ItemArt's.
#include "Atlas.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba GlueWhite = Hex(0xf0eee0);
constexpr Rgba GlueCap = Hex(0xd0582e);

void FlipRows(Canvas& c) {
    for (int y = 0; y < c.Height() / 2; ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Rgba top = c.Get(x, y);
            c.Set(x, y, c.Get(x, c.Height() - 1 - y));
            c.Set(x, c.Height() - 1 - y, top);
        }
    }
}

}  // namespace

// Drawn bottom-up (y = 0 the bottom row), then flipped into the canvas's order.
#define TOOL_ICON(name)                              \
    static void DrawUp_##name(Canvas& c);            \
    ARTGEN_SPRITE(Items, name, 16, 16, 0.5f, 0.5f) { \
        DrawUp_##name(c);                            \
        FlipRows(c);                                 \
    }                                                \
    static void DrawUp_##name(Canvas& c)

// A spoon's bowl bent flat and taped to its handle.
TOOL_ICON(Trowel) {
    c.Fill(7, 0, 2, 7, Wood);
    c.Fill(6, 5, 4, 2, MetalLight);
    c.Ellipse(4, 7, 8, 8, Metal);
    c.Ellipse(5, 9, 5, 5, MetalLight);
    c.OutlineShape(Outline);
}

// A long wooden handle with a broad blade.
TOOL_ICON(Shovel) {
    for (int i = 0; i < 8; ++i) c.Fill(1 + i, 1 + i, 2, 2, Wood);
    c.Fill(1, 0, 4, 2, WoodDark);
    c.Ellipse(8, 8, 7, 7, Metal);
    c.Ellipse(9, 10, 4, 4, MetalLight);
    c.OutlineShape(Outline);
}

// A squeezy bottle of glue.
TOOL_ICON(Glue) {
    c.Fill(4, 1, 8, 10, GlueWhite);
    c.VLine(10, 2, 8, Paper);
    c.Fill(6, 11, 4, 2, GlueCap);
    c.Fill(7, 13, 2, 2, GlueCap);
    c.Fill(5, 4, 6, 3, GlueCap);
    c.OutlineShape(Outline);
}

// Glued soil pressed flat, the floor's colour on top.
TOOL_ICON(FakeFloorTile) {
    c.Fill(1, 3, 14, 9, Earth);
    c.Speckle(1, 3, 14, 4, EarthDark, 170, 13);
    c.Fill(1, 8, 14, 4, Stone);
    c.HLine(1, 8, 14, StoneDark);
    c.OutlineShape(Outline);
}

// A short flat blade in a wooden grip.
TOOL_ICON(Chisel) {
    c.Fill(7, 0, 3, 6, Wood);
    c.HLine(7, 5, 3, WoodDark);
    c.Fill(7, 6, 3, 8, Metal);
    c.VLine(8, 7, 6, MetalLight);
    c.Fill(6, 13, 5, 2, MetalLight);
    c.OutlineShape(Outline);
}

// A broader blade with a weighted, taped grip.
TOOL_ICON(HeavyChisel) {
    c.Fill(6, 0, 5, 6, WoodDark);
    c.Fill(6, 2, 5, 2, Paper);
    c.Fill(6, 6, 5, 8, Metal);
    c.VLine(8, 7, 6, MetalLight);
    c.Fill(5, 13, 7, 2, MetalLight);
    c.OutlineShape(Outline);
}

// Two long handles crossing at the pivot, short jaws on top.
TOOL_ICON(WireCutters) {
    for (int i = 0; i < 7; ++i) {
        c.Fill(3 + i, i, 2, 2, GlueCap);
        c.Fill(11 - i, i, 2, 2, GlueCap);
    }
    c.Fill(7, 7, 2, 2, MetalLight);
    c.Fill(5, 9, 2, 5, Metal);
    c.Fill(9, 9, 2, 5, Metal);
    c.OutlineShape(Outline);
}

// A short bar bent into a claw at one end.
TOOL_ICON(Prybar) {
    for (int i = 0; i < 10; ++i) c.Fill(3 + i, 2 + i, 2, 2, Metal);
    c.Fill(12, 11, 2, 3, MetalLight);
    c.Fill(10, 13, 3, 2, MetalLight);
    c.Fill(2, 1, 3, 2, MetalLight);
    c.OutlineShape(Outline);
}

// A grey sock pulled over a bent wire.
TOOL_ICON(CameraCover) {
    c.Ellipse(3, 4, 10, 9, Stone);
    c.Speckle(3, 4, 10, 9, StoneDark, 150, 7);
    c.HLine(4, 12, 8, Metal);
    c.OutlineShape(Outline);
}

// A yellow grip with a thin steel shaft and a flat tip: works a vent cover's screws loose.
TOOL_ICON(Screwdriver) {
    c.Fill(6, 0, 4, 6, PaintYellow);
    c.VLine(7, 1, 4, Paper);
    c.Fill(6, 6, 4, 1, WoodDark);
    c.Fill(7, 7, 2, 7, Metal);
    c.VLine(8, 7, 6, MetalLight);
    c.Fill(7, 14, 2, 1, MetalLight);
    c.OutlineShape(Outline);
}

// A full-size spade: a long handle with a grip and a broad square blade.
TOOL_ICON(SturdyShovel) {
    for (int i = 0; i < 9; ++i) c.Fill(1 + i, 1 + i, 2, 2, Wood);
    c.Fill(0, 0, 4, 2, WoodDark);
    c.Fill(8, 8, 7, 7, MetalDark);
    c.Fill(9, 9, 5, 5, Metal);
    c.Fill(10, 10, 2, 2, MetalLight);
    c.OutlineShape(Outline);
}

}  // namespace artgen
