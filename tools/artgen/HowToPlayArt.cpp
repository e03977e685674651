// The how-to-play pages' pictures: one small scene a topic, 160 x 100, shown at twice the size.
// Written as plain PNGs under Textures/HowToPlay/, named after the topic.
#include <string>

#include "Outputs.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr int kW = 160, kH = 100;

// A cell-block wall behind every picture, with a floor strip.
Canvas Backdrop() {
    Canvas c(kW, kH);
    c.Fill(WallFace);
    for (int row = 0; row * 8 < 70; ++row) {
        c.HLine(0, row * 8, kW, WallFaceDark);
        for (int x = (row % 2) * 8; x < kW; x += 16) c.VLine(x, row * 8, 8, WallFaceDark);
    }
    c.Fill(0, 70, kW, 30, Linoleum);
    c.HLine(0, 70, kW, Outline);
    for (int x = 0; x < kW; x += 20) c.VLine(x, 71, 29, LinoleumDark);
    return c;
}

// A standing inmate in the orange jumpsuit, 12 x 24, feet at (x, y).
void Inmate(Canvas& c, int x, int y, Rgba suit = InmateOrange) {
    c.Fill(x + 3, y - 24, 6, 6, Skin);
    c.Fill(x + 3, y - 24, 6, 2, Hair);
    c.Fill(x + 1, y - 18, 10, 12, suit);
    c.Fill(x + 2, y - 6, 3, 6, suit);
    c.Fill(x + 7, y - 6, 3, 6, suit);
    c.Fill(x + 2, y - 1, 3, 1, Shoe);
    c.Fill(x + 7, y - 1, 3, 1, Shoe);
    c.Frame(x + 1, y - 18, 10, 12, Outline);
    c.Frame(x + 3, y - 24, 6, 6, Outline);
}

void Guard(Canvas& c, int x, int y) {
    Inmate(c, x, y, GuardUniform);
    c.Fill(x + 2, y - 26, 8, 3, GuardNavy);
}

// A round wall clock, the hands at a quarter past nine.
void Clock(Canvas& c, int cx, int cy, int r) {
    c.Ellipse(cx - r - 1, cy - r - 1, 2 * r + 2, 2 * r + 2, Outline);
    c.Ellipse(cx - r, cy - r, 2 * r, 2 * r, Paper);
    for (int i = 0; i < r - 2; ++i) c.Set(cx - i, cy, Outline);
    for (int i = 0; i < r - 4; ++i) c.Set(cx, cy - i, Outline);
}

// A pixel heat bar, filled to the given number of ten segments.
void HeatBar(Canvas& c, int x, int y, int filled) {
    c.Fill(x - 1, y - 1, 62, 10, Outline);
    for (int i = 0; i < 10; ++i)
        c.Fill(x + i * 6, y, 5, 8, i < filled ? (i < 5 ? AlertYellow : CanteenRed) : UiPanelDark);
}

void Key(Canvas& c, int x, int y, Rgba face = Paper) {
    c.Fill(x, y, 14, 14, Outline);
    c.Fill(x + 1, y + 1, 12, 11, face);
    c.HLine(x + 1, y + 11, 12, CreamDark);
}

}  // namespace

ARTGEN_OUTPUT(HowToPlayRoutine) {
    Canvas c = Backdrop();
    Clock(c, 40, 32, 18);
    // The bell over the door and the line of inmates going to roll call.
    c.Ellipse(108, 12, 16, 14, Brass);
    c.Fill(112, 24, 8, 3, MetalDark);
    for (int i = 0; i < 4; ++i) Inmate(c, 70 + i * 20, 94);
    return SavePng(out + "/Textures/HowToPlay/Routine.png", c);
}

ARTGEN_OUTPUT(HowToPlayJobs) {
    Canvas c = Backdrop();
    // A laundry machine, a mop in a bucket, and the inmate at work.
    c.Fill(20, 40, 40, 40, Porcelain);
    c.Frame(20, 40, 40, 40, Outline);
    c.Ellipse(28, 50, 24, 24, MetalDark);
    c.Ellipse(31, 53, 18, 18, WaterLight);
    c.Fill(110, 70, 22, 20, Metal);
    c.Frame(110, 70, 22, 20, Outline);
    c.Fill(112, 72, 18, 4, Water);
    c.VLine(124, 30, 42, Wood);
    c.Fill(120, 66, 9, 6, Cream);
    Inmate(c, 80, 94);
    return SavePng(out + "/Textures/HowToPlay/Jobs.png", c);
}

ARTGEN_OUTPUT(HowToPlayItems) {
    Canvas c = Backdrop();
    // A desk with what can be taken from it.
    c.Fill(40, 56, 80, 8, WoodLight);
    c.Fill(40, 64, 80, 20, Wood);
    c.Frame(40, 56, 80, 28, Outline);
    c.Fill(74, 68, 12, 4, WoodDark);
    c.Fill(50, 46, 4, 10, MetalLight);
    c.Ellipse(48, 42, 8, 6, MetalLight);
    c.Fill(64, 48, 16, 8, Paper);
    c.Frame(64, 48, 16, 8, Outline);
    c.Fill(92, 44, 6, 12, Brass);
    c.Fill(104, 50, 10, 6, CanteenRed);
    return SavePng(out + "/Textures/HowToPlay/Items.png", c);
}

ARTGEN_OUTPUT(HowToPlayCrafting) {
    Canvas c = Backdrop();
    // Two things, a plus, an equals and the tool they make.
    c.Fill(16, 40, 24, 6, MetalLight);
    c.Frame(16, 40, 24, 6, Outline);
    c.Fill(56, 34, 10, 18, Wood);
    c.Frame(56, 34, 10, 18, Outline);
    c.Fill(44, 42, 8, 2, Paper);
    c.Fill(47, 39, 2, 8, Paper);
    c.Fill(74, 39, 10, 2, Paper);
    c.Fill(74, 44, 10, 2, Paper);
    c.Fill(96, 38, 10, 18, Wood);
    c.Fill(104, 30, 26, 6, MetalLight);
    c.Frame(96, 38, 10, 18, Outline);
    c.Frame(104, 30, 26, 6, Outline);
    Inmate(c, 74, 94);
    return SavePng(out + "/Textures/HowToPlay/Crafting.png", c);
}

ARTGEN_OUTPUT(HowToPlayHeat) {
    Canvas c = Backdrop();
    HeatBar(c, 50, 10, 8);
    Inmate(c, 60, 94);
    Guard(c, 96, 94);
    Guard(c, 120, 94);
    // An alarm mark over the nearer guard.
    c.Fill(101, 54, 2, 7, AlertYellow);
    c.Fill(101, 63, 2, 2, AlertYellow);
    return SavePng(out + "/Textures/HowToPlay/Heat.png", c);
}

ARTGEN_OUTPUT(HowToPlayEscape) {
    Canvas c(kW, kH);
    // Night over the outer wall, a tunnel under it and the way out.
    c.Fill(0, 0, kW, 40, Hex(0x141a2e));
    c.Ellipse(128, 6, 14, 14, Paper);
    c.Fill(0, 40, kW, 18, WallFace);
    c.HLine(0, 40, kW, Outline);
    for (int x = 0; x < kW; x += 16) c.VLine(x, 41, 17, WallFaceDark);
    c.Fill(0, 58, kW, 42, EarthDark);
    c.Speckle(0, 58, kW, 42, Earth, 120, 7);
    c.Fill(20, 74, 120, 10, Dirt);
    c.Fill(20, 58, 10, 26, Dirt);
    c.Fill(130, 58, 10, 26, Dirt);
    for (int x = 34; x < 130; x += 16) c.Fill(x, 72, 3, 14, WoodDark);
    Inmate(c, 129, 58);
    return SavePng(out + "/Textures/HowToPlay/Escape.png", c);
}

ARTGEN_OUTPUT(HowToPlayControls) {
    Canvas c(kW, kH);
    c.Fill(UiPanelDark);
    c.Frame(0, 0, kW, kH, Outline);
    // The walking keys, the action keys and a controller.
    Key(c, 30, 30);
    Key(c, 15, 45);
    Key(c, 30, 45);
    Key(c, 45, 45);
    Key(c, 70, 45, AlertYellow);
    Key(c, 86, 45, AlertGreen);
    Key(c, 70, 61, AlertBlue);
    Key(c, 86, 61, CanteenRed);
    c.Fill(110, 40, 40, 22, MetalDark);
    c.Frame(110, 40, 40, 22, Outline);
    c.Ellipse(114, 44, 10, 10, Metal);
    c.Ellipse(136, 44, 5, 5, AlertGreen);
    c.Ellipse(142, 50, 5, 5, CanteenRed);
    return SavePng(out + "/Textures/HowToPlay/Controls.png", c);
}

}  // namespace artgen
