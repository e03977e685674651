// The map objects atlas: furniture, doors, gym machines, vent covers and people placed by maps, pivot at the
// centre.
//
// Maps place these objects on the centre of the area they mark, so every sprite here is
// centred; a 1 x 2 tile object is 16 x 32 pixels. Doors come in a horizontal form (in a wall
// running east-west, name ends in H) and a vertical one (V).
#include <utility>

#include "Atlas.h"

namespace artgen {
namespace {
using namespace pal;

void BedFrame(Canvas& c, Rgba blanket, Rgba blanketDark, Rgba blanketLight, Rgba frame) {
    c.Fill(1, 1, 14, 30, frame);
    c.Fill(2, 2, 12, 28, Mattress);
    c.Fill(3, 3, 10, 6, Pillow);
    c.HLine(3, 8, 10, PorcelainShade);
    c.Fill(2, 11, 12, 19, blanket);
    c.HLine(2, 11, 12, blanketLight);
    c.HLine(2, 12, 12, blanketLight);
    c.HLine(2, 13, 12, blanketDark);
    for (int y = 17; y < 29; y += 5) c.HLine(4, y, 8, blanketDark);
    c.Frame(0, 0, 16, 32, Outline);
}

// A cell bed with some of its things gone: the bare mattress shows where the pillow or the
// sheet is missing.
void CellBed(Canvas& c, bool pillow, bool sheet) {
    BedFrame(c, Blanket, BlanketDark, BlanketLight, MetalDark);
    if (!pillow) {
        c.Fill(3, 3, 10, 6, Mattress);
        c.HLine(3, 8, 10, CreamDark);
    }
    if (!sheet) {
        c.Fill(2, 11, 12, 19, Mattress);
        for (int y = 14; y < 29; y += 6) c.HLine(3, y, 10, CreamDark);
    }
    c.Frame(0, 0, 16, 32, Outline);
}

// A door in a gap of a wall run: wall stubs on both ends, the leaf between them.
struct DoorLook {
    Rgba leaf, leafLight, leafDark, mark;
    bool bars;
};

void DoorH(Canvas& c, const DoorLook& d) {
    for (int x : {0, 13}) {
        c.Fill(x, 0, 3, 16, WallCap);
        c.Fill(x, 11, 3, 4, WallFace);
        c.HLine(x, 11, 3, WallFaceDark);
        c.Frame(x, 0, 3, 16, Outline);
    }
    if (d.bars) {
        c.HLine(3, 6, 10, d.leafLight);
        c.HLine(3, 11, 10, d.leafDark);
        for (int x = 4; x < 13; x += 2) c.VLine(x, 6, 6, d.leaf);
    } else {
        c.Fill(3, 6, 10, 6, d.leaf);
        c.HLine(3, 6, 10, d.leafLight);
        c.HLine(3, 11, 10, d.leafDark);
        c.VLine(8, 7, 4, d.leafDark);
        c.Fill(5, 8, 2, 2, d.mark);
        c.Set(11, 9, Brass);
    }
    c.HLine(3, 5, 10, Outline);
    c.HLine(3, 12, 10, Outline);
}

void DoorV(Canvas& c, const DoorLook& d) {
    for (int y : {0, 13}) {
        c.Fill(0, y, 16, 3, WallCap);
        c.Frame(0, y, 16, 3, Outline);
    }
    if (d.bars) {
        c.VLine(5, 3, 10, d.leafLight);
        c.VLine(10, 3, 10, d.leafDark);
        for (int y = 4; y < 13; y += 2) c.HLine(5, y, 6, d.leaf);
    } else {
        c.Fill(5, 3, 6, 10, d.leaf);
        c.VLine(5, 3, 10, d.leafLight);
        c.VLine(10, 3, 10, d.leafDark);
        c.HLine(6, 8, 4, d.leafDark);
        c.Fill(7, 5, 2, 2, d.mark);
        c.Set(8, 11, Brass);
    }
    c.VLine(4, 3, 10, Outline);
    c.VLine(11, 3, 10, Outline);
}

constexpr DoorLook kCellDoor{Metal, MetalLight, MetalDark, MetalDark, true};
constexpr DoorLook kPlainDoor{Wood, WoodLight, WoodDark, WoodDark, false};
constexpr DoorLook kOuterDoor{Metal, MetalLight, MetalDark, Blanket, false};
constexpr DoorLook kStaffDoor{Wood, WoodLight, WoodDark, CanteenRed, false};
constexpr DoorLook kWorkDoor{Wood, WoodLight, WoodDark, GrassLight, false};
constexpr DoorLook kSolitaryDoor{MetalDark, Metal, Outline, Outline, false};

// A person seen from above, facing down: shoulders, arms and head.
void Person(Canvas& c, Rgba body, Rgba bodyDark, Rgba hat) {
    c.Ellipse(3, 6, 10, 8, Outline);
    c.Ellipse(4, 7, 8, 6, body);
    c.HLine(5, 12, 6, bodyDark);
    c.Fill(2, 8, 2, 4, Skin);
    c.Fill(12, 8, 2, 4, Skin);
    c.Ellipse(5, 2, 6, 6, Outline);
    c.Ellipse(6, 3, 4, 4, Skin);
    c.HLine(6, 3, 4, hat);
    c.Set(6, 4, hat);
    c.Set(9, 4, hat);
}
}  // namespace

ARTGEN_SPRITE(MapObjects, Bed, 16, 32, 0.5f, 0.5f) {
    BedFrame(c, Blanket, BlanketDark, BlanketLight, MetalDark);
}
// The bed's other looks: pillow only, empty, sheet only, and a dummy sleeper under the sheet.
ARTGEN_SPRITE(MapObjects, BedNoSheet, 16, 32, 0.5f, 0.5f) {
    CellBed(c, true, false);
}
ARTGEN_SPRITE(MapObjects, BedEmpty, 16, 32, 0.5f, 0.5f) {
    CellBed(c, false, false);
}
ARTGEN_SPRITE(MapObjects, BedSheetNoPillow, 16, 32, 0.5f, 0.5f) {
    CellBed(c, false, true);
}
ARTGEN_SPRITE(MapObjects, BedDummy, 16, 32, 0.5f, 0.5f) {
    CellBed(c, true, true);
    // A head of hair on the pillow and a body's hump under the blanket.
    c.Ellipse(5, 3, 6, 6, Outline);
    c.Ellipse(6, 4, 4, 4, Hair);
    c.Ellipse(3, 12, 10, 14, BlanketDark);
    c.Ellipse(4, 13, 8, 12, Blanket);
    c.HLine(4, 11, 8, BlanketLight);
}
ARTGEN_SPRITE(MapObjects, BedMedi, 16, 32, 0.5f, 0.5f) {
    BedFrame(c, Paper, PorcelainShade, Pillow, MetalLight);
    c.Fill(6, 18, 4, 8, CanteenRed);
    c.Fill(4, 20, 8, 4, CanteenRed);
}
ARTGEN_SPRITE(MapObjects, BedSolitary, 16, 32, 0.5f, 0.5f) {
    c.Fill(1, 1, 14, 30, StoneDark);
    c.Fill(2, 2, 12, 28, Mattress);
    c.Speckle(2, 2, 12, 28, CreamDark, 200, 17);
    c.Frame(0, 0, 16, 32, Outline);
}

// A tall laundry cart on wheels, heaped with sheets; drawn over whoever hides in it.
ARTGEN_SPRITE(MapObjects, LaundryCart, 16, 24, 0.5f, 8.0f / 24.0f) {
    c.Fill(1, 5, 14, 16, MetalDark);
    c.Fill(2, 6, 12, 14, Metal);
    for (int x = 4; x < 14; x += 3) c.VLine(x, 7, 12, MetalDark);
    c.Ellipse(1, 0, 14, 8, Outline);
    c.Ellipse(2, 1, 12, 6, Paper);
    c.HLine(4, 3, 8, PorcelainShade);
    c.Set(5, 2, Pillow);
    c.Frame(0, 4, 16, 18, Outline);
    for (int x : {2, 12}) {
        c.Fill(x, 21, 2, 3, Outline);
    }
}

ARTGEN_SPRITE(MapObjects, Desk, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 1, 16, 12, WoodLight);
    c.Fill(0, 11, 16, 3, Wood);
    c.HLine(0, 13, 16, WoodDark);
    c.Fill(3, 3, 6, 5, Paper);
    c.HLine(4, 4, 4, StoneLight);
    c.HLine(4, 6, 3, StoneLight);
    c.HLine(10, 5, 4, Brass);
    c.Set(13, 5, WoodDark);
    c.Frame(0, 1, 16, 14, Outline);
}

// Back rest towards the top: the sitter faces down.
ARTGEN_SPRITE(MapObjects, ChairDown, 16, 16, 0.5f, 0.5f) {
    c.Fill(3, 2, 10, 4, WoodDark);
    c.HLine(4, 3, 8, Wood);
    c.Fill(3, 6, 10, 8, Wood);
    c.HLine(4, 7, 8, WoodLight);
    c.HLine(3, 13, 10, WoodDark);
    c.Frame(3, 2, 10, 12, Outline);
    c.HLine(3, 5, 10, Outline);
}
ARTGEN_SPRITE(MapObjects, ChairUp, 16, 16, 0.5f, 0.5f) {
    c.Fill(3, 2, 10, 8, Wood);
    c.HLine(4, 3, 8, WoodLight);
    c.Fill(3, 10, 10, 4, WoodDark);
    c.HLine(4, 11, 8, Wood);
    c.Frame(3, 2, 10, 12, Outline);
    c.HLine(3, 10, 10, Outline);
}

ARTGEN_SPRITE(MapObjects, Table, 32, 16, 0.5f, 0.5f) {
    c.Fill(0, 2, 32, 10, MetalLight);
    c.HLine(1, 3, 30, Pillow);
    c.Fill(0, 10, 32, 3, Metal);
    c.HLine(0, 12, 32, MetalDark);
    for (int x : {4, 19}) {
        c.Fill(x, 4, 8, 5, StoneLight);
        c.Fill(x + 1, 5, 3, 3, Brass);
        c.Fill(x + 5, 5, 2, 2, GrassLight);
    }
    c.Frame(0, 2, 32, 12, Outline);
}

ARTGEN_SPRITE(MapObjects, Workbench, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 2, 16, 11, WoodDark);
    c.Fill(1, 3, 14, 8, Wood);
    c.Fill(3, 4, 4, 3, Metal);  // a vice
    c.Fill(9, 5, 5, 1, MetalLight);
    c.Frame(0, 2, 16, 12, Outline);
}

ARTGEN_SPRITE(MapObjects, Toilet, 16, 16, 0.5f, 0.5f) {
    c.Ellipse(3, 4, 10, 11, Outline);
    c.Ellipse(4, 5, 8, 9, Porcelain);
    c.Ellipse(5, 7, 6, 6, PorcelainShade);
    c.Ellipse(6, 8, 4, 4, Water);
    c.Set(7, 8, WaterLight);
    c.Fill(2, 1, 12, 5, Porcelain);
    c.HLine(3, 4, 10, PorcelainShade);
    c.Fill(7, 2, 2, 1, MetalLight);
    c.Frame(2, 1, 12, 5, Outline);
}

// A bookshelf seen from above against a west wall: three shelves of coloured spines.
ARTGEN_SPRITE(MapObjects, Bookshelf, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 0, 10, 16, WoodDark);
    static constexpr uint32_t kSpines[] = {0xa83a32, 0x3d6fa8, 0xd6b54a, 0x4a8a4f, 0x7a4aa0};
    for (int shelf = 0; shelf < 3; ++shelf) {
        const int y = 1 + shelf * 5;
        for (int i = 0; i < 4; ++i) c.Fill(2 + i * 2, y, 2, 4, Hex(kSpines[(shelf + i) % 5]));
        c.HLine(1, y + 4, 10, Wood);
    }
    c.Frame(1, 0, 10, 16, Outline);
}

ARTGEN_SPRITE(MapObjects, Sink, 16, 16, 0.5f, 0.5f) {
    c.Fill(2, 2, 12, 10, Porcelain);
    c.Fill(4, 5, 8, 5, PorcelainShade);
    c.Fill(5, 6, 6, 3, MetalLight);
    c.Set(7, 7, MetalDark);
    c.Fill(7, 2, 2, 3, Metal);
    c.Set(7, 2, MetalLight);
    c.HLine(2, 11, 12, PorcelainShade);
    c.Frame(2, 2, 12, 10, Outline);
}

// A shower head on the north wall over a drain.
ARTGEN_SPRITE(MapObjects, Shower, 16, 16, 0.5f, 0.5f) {
    c.Fill(6, 0, 4, 3, Metal);
    c.Ellipse(4, 2, 8, 4, MetalLight);
    c.Frame(6, 0, 4, 3, Outline);
    c.Ellipse(6, 9, 4, 4, MetalDark);
    c.Set(7, 10, Outline);
    c.Set(8, 11, Outline);
}

// A food tray on the serving counter: the counter top fills the tile, so three trays in a row read
// as one counter. Each portion is a meal (a bowl of stew, a bread roll, an apple) in a row of
// cups; picture q shows q portions.
void FoodTrayOnCounter(Canvas& c, int portions) {
    c.Fill(0, 0, 16, 16, MetalLight);
    c.HLine(0, 0, 16, Pillow);
    c.Fill(0, 13, 16, 3, MetalDark);
    c.HLine(0, 12, 16, Metal);
    c.Fill(1, 1, 14, 11, Metal);
    c.Frame(1, 1, 14, 11, MetalDark);
    // Five portion cups: three along the top, two below.
    static constexpr int kCups[5][2] = {{2, 2}, {6, 2}, {10, 2}, {3, 7}, {8, 7}};
    for (int i = 0; i < 5; ++i) {
        const int x = kCups[i][0], y = kCups[i][1];
        c.Fill(x, y, 4, 4, StoneDark);
        if (i >= portions) continue;
        c.Fill(x, y + 1, 2, 2, Wood);  // stew
        c.Set(x, y + 1, Brass);
        c.Fill(x + 2, y, 2, 2, Cream);  // bread
        c.Set(x + 3, y + 1, CreamDark);
        c.Fill(x + 2, y + 2, 2, 2, CanteenRed);  // apple
        c.Set(x + 2, y + 2, CanteenRedDark);
        c.Set(x + 3, y + 2, GrassLight);
    }
    c.Frame(0, 0, 16, 16, Outline);
}

ARTGEN_SPRITE(MapObjects, FoodTray0, 16, 16, 0.5f, 0.5f) {
    FoodTrayOnCounter(c, 0);
}
ARTGEN_SPRITE(MapObjects, FoodTray1, 16, 16, 0.5f, 0.5f) {
    FoodTrayOnCounter(c, 1);
}
ARTGEN_SPRITE(MapObjects, FoodTray2, 16, 16, 0.5f, 0.5f) {
    FoodTrayOnCounter(c, 2);
}
ARTGEN_SPRITE(MapObjects, FoodTray3, 16, 16, 0.5f, 0.5f) {
    FoodTrayOnCounter(c, 3);
}
ARTGEN_SPRITE(MapObjects, FoodTray4, 16, 16, 0.5f, 0.5f) {
    FoodTrayOnCounter(c, 4);
}
ARTGEN_SPRITE(MapObjects, FoodTray5, 16, 16, 0.5f, 0.5f) {
    FoodTrayOnCounter(c, 5);
}

ARTGEN_SPRITE(MapObjects, Oven, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 1, 16, 14, MetalDark);
    c.Fill(1, 2, 14, 12, Metal);
    for (auto [x, y] : {std::pair{2, 3}, {9, 3}, {2, 9}, {9, 9}}) {
        c.Ellipse(x, y, 5, 4, Outline);
        c.Ellipse(x + 1, y + 1, 3, 2, CanteenRedDark);
    }
    c.Frame(0, 1, 16, 14, Outline);
}

ARTGEN_SPRITE(MapObjects, Counter, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 1, 16, 13, MetalLight);
    c.HLine(1, 2, 14, Pillow);
    c.HLine(0, 13, 16, MetalDark);
    c.Fill(4, 5, 3, 6, StoneLight);  // cutlery
    c.Fill(9, 4, 3, 7, StoneLight);
    c.Frame(0, 1, 16, 14, Outline);
}

ARTGEN_SPRITE(MapObjects, Shelf, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 1, 16, 13, WoodDark);
    c.Fill(1, 2, 14, 5, Wood);
    c.Fill(1, 8, 14, 5, Wood);
    c.Fill(2, 3, 3, 4, Blanket);
    c.Fill(6, 3, 2, 4, PaintYellow);
    c.Fill(10, 9, 4, 4, Paper);
    c.Fill(3, 10, 3, 3, CanteenRed);
    c.Frame(0, 1, 16, 14, Outline);
}

// The clean-laundry shelf: two boards of folded orange jumpsuits.
ARTGEN_SPRITE(MapObjects, LaundryClean, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 1, 16, 13, WoodDark);
    c.Fill(1, 2, 14, 5, Wood);
    c.Fill(1, 8, 14, 5, Wood);
    for (int y : {3, 9}) {
        for (int x : {2, 7, 11}) {
            c.Fill(x, y, 3, 4, InmateOrange);
            c.HLine(x, y, 3, InmateOrangeLight);
            c.Set(x + 1, y, InmateOrangeShade);  // the collar
            c.HLine(x, y + 3, 3, InmateOrangeShade);
        }
    }
    c.HLine(1, 7, 14, WoodLight);
    c.Frame(0, 1, 16, 14, Outline);
}

// The guards' weapon rack on a wall: a steel cabinet open at the front, three black batons with
// leather straps hanging from its rail, a brass lock plate on the side.
ARTGEN_SPRITE(MapObjects, WeaponRack, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 1, 14, 13, MetalDark);
    c.Fill(2, 2, 12, 11, StoneDark);
    c.HLine(2, 3, 12, MetalLight);
    for (int x : {4, 7, 10}) {
        c.VLine(x, 3, 9, Outline);
        c.VLine(x + 1, 4, 8, AsphaltDark);
        c.Set(x + 1, 3, WoodDark);
        c.Set(x, 12, Metal);
    }
    c.Fill(12, 6, 2, 3, Brass);
    c.HLine(1, 14, 14, StoneDark);
    c.Frame(1, 1, 14, 14, Outline);
}

// A dirty patch of floor: grey-brown smears and a few dark spots, see-through between them.
ARTGEN_SPRITE(MapObjects, DirtyFloor, 16, 16, 0.5f, 0.5f) {
    c.Ellipse(2, 4, 10, 7, DirtLight);
    c.Ellipse(7, 7, 7, 6, Dirt);
    c.Ellipse(4, 6, 5, 3, DirtDark);
    c.Speckle(1, 2, 14, 12, DirtDark, 90, 17u);
}

// A weed patch on the grass: a few dark tufts with lighter tips.
ARTGEN_SPRITE(MapObjects, Weeds, 16, 16, 0.5f, 0.5f) {
    for (int x : {2, 6, 10, 13}) {
        c.VLine(x, 6 + x % 3, 7 - x % 3, GrassDark);
        c.VLine(x - 1, 9, 4, GrassDark);
        c.Set(x, 5 + x % 3, GrassLight);
        c.Set(x + 1, 8, Grass);
    }
    c.Speckle(1, 10, 14, 5, EarthDark, 200, 5u);
}

// A wooden crate: planks in a frame, a cross brace.
ARTGEN_SPRITE(MapObjects, Crate, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 2, 14, 12, Wood);
    for (int y : {5, 9}) c.HLine(2, y, 12, WoodDark);
    for (int i = 0; i < 10; ++i) c.Set(3 + i, 3 + i, WoodLight);
    c.Frame(1, 2, 14, 12, WoodDark);
    c.Frame(0, 1, 16, 14, Outline);
}

// The crate smashed: loose planks and splinters on the ground.
ARTGEN_SPRITE(MapObjects, CrateBroken, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 10, 6, 2, Wood);
    c.Fill(8, 11, 7, 2, WoodDark);
    c.Fill(3, 7, 2, 6, Wood);
    c.Fill(10, 6, 5, 2, WoodLight);
    c.Speckle(0, 5, 16, 10, WoodDark, 120, 9u);
}

// A zip wire's anchor on a roof: a steel post with a pulley and the wire's stub.
ARTGEN_SPRITE(MapObjects, ZipWireEnd, 16, 16, 0.5f, 0.5f) {
    c.Fill(6, 3, 4, 11, MetalDark);
    c.VLine(7, 3, 11, Metal);
    c.Ellipse(5, 1, 6, 5, MetalLight);
    c.Ellipse(6, 2, 4, 3, Outline);
    c.HLine(0, 3, 16, AsphaltDark);
    c.Fill(4, 13, 8, 2, StoneDark);
}

// The laundry bin: a round canvas hamper, a sleeve of a worn jumpsuit hanging over its rim.
ARTGEN_SPRITE(MapObjects, LaundryBin, 16, 16, 0.5f, 0.5f) {
    c.Fill(2, 4, 12, 10, Blanket);
    for (int x = 4; x < 13; x += 3) c.VLine(x, 5, 8, BlanketDark);
    c.Ellipse(1, 1, 14, 6, Outline);
    c.Ellipse(2, 2, 12, 4, BlanketDark);
    c.Fill(4, 3, 6, 2, InmateOrangeShade);
    c.Fill(9, 4, 2, 5, InmateOrange);
    c.Frame(1, 4, 14, 11, Outline);
}

ARTGEN_SPRITE(MapObjects, Treadmill, 16, 32, 0.5f, 0.5f) {
    c.Fill(2, 1, 12, 30, MetalDark);
    c.Fill(4, 8, 8, 21, Outline);
    for (int y = 9; y < 29; y += 3) c.HLine(4, y, 8, AsphaltDark);
    c.Fill(1, 2, 14, 5, Metal);
    c.Fill(5, 3, 6, 2, GrassLight);  // the display
    c.Frame(2, 1, 12, 30, Outline);
}

ARTGEN_SPRITE(MapObjects, WeightBench, 16, 32, 0.5f, 0.5f) {
    c.Fill(5, 8, 6, 20, CanteenRedDark);
    c.Fill(6, 9, 4, 18, CanteenRed);
    c.HLine(0, 5, 16, MetalLight);  // the bar
    c.HLine(0, 6, 16, MetalDark);
    for (int x : {0, 12}) {
        c.Fill(x, 2, 4, 8, Outline);
        c.Fill(x + 1, 3, 2, 6, MetalDark);
    }
    c.Frame(5, 8, 6, 20, Outline);
}

ARTGEN_SPRITE(MapObjects, PunchBag, 16, 16, 0.5f, 0.5f) {
    c.Ellipse(2, 2, 12, 12, Outline);
    c.Ellipse(3, 3, 10, 10, CanteenRedDark);
    c.Ellipse(4, 4, 6, 6, CanteenRed);
    c.Fill(7, 7, 2, 2, MetalLight);
}

ARTGEN_SPRITE(MapObjects, SpeedBag, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 1, 14, 4, WoodDark);
    c.Frame(1, 1, 14, 4, Outline);
    c.Ellipse(5, 5, 6, 8, Outline);
    c.Ellipse(6, 6, 4, 6, Brass);
}

ARTGEN_SPRITE(MapObjects, VentCover, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 1, 14, 14, MetalDark);
    c.Fill(2, 2, 12, 12, Metal);
    for (int y = 3; y < 13; y += 2) c.HLine(3, y, 10, Outline);
    for (auto [x, y] : {std::pair{2, 2}, {13, 2}, {2, 13}, {13, 13}}) c.Set(x, y, MetalLight);
    c.Frame(1, 1, 14, 14, Outline);
}
ARTGEN_SPRITE(MapObjects, VentOpen, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 1, 14, 14, MetalDark);
    c.Fill(3, 3, 10, 10, Outline);
    c.Frame(1, 1, 14, 14, Outline);
}
// The player's fake grille: like the real one, the slats a little uneven and the screws missing.
ARTGEN_SPRITE(MapObjects, VentFake, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 1, 14, 14, MetalDark);
    c.Fill(2, 2, 12, 12, Metal);
    for (int y = 3; y < 13; y += 2) c.HLine(3 + (y % 4 == 1), y, 10 - (y % 4 == 1), Outline);
    c.Frame(1, 1, 14, 14, Outline);
}
// A security camera on its wall bracket, looking south; the lamp tells its state: dark when off
// or covered, amber while watching an empty view, green when the player behaves, red when not.
void SecurityCamera(Canvas& c, Rgba lamp, Rgba lens) {
    c.Fill(6, 1, 4, 3, MetalDark);
    c.Frame(6, 1, 4, 3, Outline);
    c.Fill(3, 4, 10, 7, Metal);
    c.HLine(4, 5, 8, MetalLight);
    c.Frame(3, 4, 10, 7, Outline);
    c.Fill(5, 11, 6, 3, MetalDark);
    c.Frame(5, 11, 6, 3, Outline);
    c.Fill(7, 12, 2, 2, lens);
    c.Fill(5, 6, 6, 3, Outline);
    c.Fill(6, 7, 4, 1, lamp);
}
ARTGEN_SPRITE(MapObjects, CameraOff, 16, 16, 0.5f, 0.5f) {
    SecurityCamera(c, StoneDark, Outline);
}
ARTGEN_SPRITE(MapObjects, CameraWatching, 16, 16, 0.5f, 0.5f) {
    SecurityCamera(c, AlertYellow, AlertYellow);
}
ARTGEN_SPRITE(MapObjects, CameraContent, 16, 16, 0.5f, 0.5f) {
    SecurityCamera(c, AlertGreen, AlertGreen);
}
ARTGEN_SPRITE(MapObjects, CameraAlarmed, 16, 16, 0.5f, 0.5f) {
    SecurityCamera(c, CanteenRed, CanteenRed);
}
// A payphone on a north wall, seen from above: the steel box with its coin slot and keypad, the
// black handset on its hook at the left and the armoured cord, and a hood over it all.
ARTGEN_SPRITE(MapObjects, Payphone, 16, 16, 0.5f, 0.5f) {
    c.Fill(2, 0, 12, 3, MetalDark);
    c.HLine(2, 2, 12, Metal);
    c.Frame(2, 0, 12, 3, Outline);
    c.Fill(4, 3, 9, 10, Metal);
    c.HLine(5, 4, 7, MetalLight);
    c.VLine(12, 4, 8, MetalDark);
    c.Frame(4, 3, 9, 10, Outline);
    c.Fill(9, 5, 2, 1, Outline);
    for (int y = 7; y <= 10; y += 1)
        for (int x = 7; x <= 11; x += 2) c.Set(x, y, (y + x) % 2 ? MetalLight : MetalDark);
    c.Fill(2, 4, 3, 8, Outline);
    c.VLine(3, 5, 6, StoneDark);
    c.Set(3, 4, Brass);
    c.VLine(5, 12, 2, MetalDark);
    c.HLine(4, 13, 2, MetalDark);
    c.HLine(3, 14, 10, StoneDark);
}

// The canteen's notice board on its wall: a cork board in a wooden frame, three pinned sheets.
ARTGEN_SPRITE(MapObjects, NoticeBoard, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 2, 14, 11, WoodDark);
    c.Fill(2, 3, 12, 9, Earth);
    c.Frame(1, 2, 14, 11, Outline);
    c.Fill(3, 4, 4, 5, Paper);
    c.Fill(8, 4, 5, 3, Cream);
    c.Fill(8, 8, 4, 3, Paper);
    for (int y = 5; y <= 7; ++y) c.HLine(4, y, 2, StoneDark);
    c.HLine(9, 5, 3, StoneDark);
    c.HLine(9, 9, 2, StoneDark);
    c.Set(5, 4, CanteenRed);
    c.Set(10, 4, Brass);
    c.Set(10, 8, CanteenRed);
    c.HLine(2, 13, 12, StoneDark);
}

// The job board on a north wall, seen from above: a wooden frame round a cork board with the
// job notices pinned to it, one with a red pin and a heading bar.
ARTGEN_SPRITE(MapObjects, JobBoard, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 1, 14, 11, WoodDark);
    c.Frame(1, 1, 14, 11, Outline);
    c.Fill(2, 2, 12, 9, Wood);
    c.HLine(2, 2, 12, WoodLight);
    c.Fill(3, 3, 4, 4, Paper);
    c.HLine(3, 4, 4, StoneLight);
    c.Fill(8, 3, 5, 3, Paper);
    c.HLine(8, 4, 5, CanteenRed);
    c.Fill(4, 8, 6, 2, Paper);
    c.Fill(11, 7, 2, 3, Cream);
    c.Set(5, 3, CanteenRed);
    c.Set(10, 3, Brass);
    c.Set(7, 8, Brass);
    c.HLine(2, 12, 12, Shadow);
}

// A cell window's bars, seen from above in the wall's face: dark glass behind five bars; with a
// sheet hung on them the bars disappear behind the cloth.
void WindowBars(Canvas& c) {
    c.Fill(1, 4, 14, 8, WaterDeep);
    c.Frame(1, 4, 14, 8, Outline);
    for (int x = 3; x < 14; x += 2) c.VLine(x, 5, 6, MetalLight);
}
ARTGEN_SPRITE(MapObjects, Bars, 16, 16, 0.5f, 0.5f) {
    WindowBars(c);
}
ARTGEN_SPRITE(MapObjects, BarsSheet, 16, 16, 0.5f, 0.5f) {
    WindowBars(c);
    c.Fill(2, 3, 12, 11, Paper);
    for (int x = 4; x < 13; x += 3) c.VLine(x, 4, 9, PorcelainShade);
    c.HLine(2, 3, 12, MetalLight);
    c.Frame(2, 3, 12, 11, Outline);
}
// A timber brace standing in a tunnel: two posts under a lintel.
ARTGEN_SPRITE(MapObjects, TimberBracePlaced, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 1, 14, 3, WoodLight);
    c.Fill(1, 4, 3, 11, Wood);
    c.Fill(12, 4, 3, 11, Wood);
    c.VLine(3, 4, 11, WoodDark);
    c.VLine(14, 4, 11, WoodDark);
    c.HLine(1, 3, 14, WoodDark);
    c.OutlineShape(Outline);
}

ARTGEN_SPRITE(MapObjects, DoorCellH, 16, 16, 0.5f, 0.5f) {
    DoorH(c, kCellDoor);
}
ARTGEN_SPRITE(MapObjects, DoorCellV, 16, 16, 0.5f, 0.5f) {
    DoorV(c, kCellDoor);
}
ARTGEN_SPRITE(MapObjects, DoorH, 16, 16, 0.5f, 0.5f) {
    DoorH(c, kPlainDoor);
}
ARTGEN_SPRITE(MapObjects, DoorV, 16, 16, 0.5f, 0.5f) {
    DoorV(c, kPlainDoor);
}
ARTGEN_SPRITE(MapObjects, DoorOuterH, 16, 16, 0.5f, 0.5f) {
    DoorH(c, kOuterDoor);
}
ARTGEN_SPRITE(MapObjects, DoorOuterV, 16, 16, 0.5f, 0.5f) {
    DoorV(c, kOuterDoor);
}
// The door manager's other looks of an outer door: a lamp on the leaf, green while unlocked,
// red while locked.
void DoorLamp(Canvas& c, Rgba lamp, Rgba glow) {
    DoorH(c, kOuterDoor);
    c.Fill(5, 8, 2, 2, lamp);
    c.Set(5, 8, glow);
    c.Set(4, 8, Outline);
    c.Set(4, 9, Outline);
}
ARTGEN_SPRITE(MapObjects, DoorUnlockedH, 16, 16, 0.5f, 0.5f) {
    DoorLamp(c, Hex(0x3fbf4a), Hex(0xa8f5a0));
}
ARTGEN_SPRITE(MapObjects, DoorLockedH, 16, 16, 0.5f, 0.5f) {
    DoorLamp(c, Hex(0xd23c2f), Hex(0xf7a090));
}
ARTGEN_SPRITE(MapObjects, DoorStaffH, 16, 16, 0.5f, 0.5f) {
    DoorH(c, kStaffDoor);
}
ARTGEN_SPRITE(MapObjects, DoorStaffV, 16, 16, 0.5f, 0.5f) {
    DoorV(c, kStaffDoor);
}
ARTGEN_SPRITE(MapObjects, DoorWorkH, 16, 16, 0.5f, 0.5f) {
    DoorH(c, kWorkDoor);
}
ARTGEN_SPRITE(MapObjects, DoorWorkV, 16, 16, 0.5f, 0.5f) {
    DoorV(c, kWorkDoor);
}
ARTGEN_SPRITE(MapObjects, DoorSolitaryH, 16, 16, 0.5f, 0.5f) {
    DoorH(c, kSolitaryDoor);
}
ARTGEN_SPRITE(MapObjects, DoorSolitaryV, 16, 16, 0.5f, 0.5f) {
    DoorV(c, kSolitaryDoor);
}

// A gate in a fence running east-west: posts on both ends, a framed mesh leaf.
ARTGEN_SPRITE(MapObjects, GateH, 16, 16, 0.5f, 0.5f) {
    for (int y = 5; y < 11; ++y) {
        for (int x = 2; x < 14; ++x) {
            if ((x + y) % 3 == 0) c.Set(x, y, Metal);
        }
    }
    c.Frame(2, 4, 12, 8, MetalLight);
    c.HLine(2, 11, 12, MetalDark);
    for (int x : {0, 13}) {
        c.Fill(x, 3, 3, 10, MetalDark);
        c.Frame(x, 3, 3, 10, Outline);
    }
    c.Fill(7, 7, 2, 2, CanteenRed);
}

ARTGEN_SPRITE(MapObjects, Inmate, 16, 16, 0.5f, 0.5f) {
    Person(c, Jumpsuit, JumpsuitDark, Hair);
}
ARTGEN_SPRITE(MapObjects, Guard, 16, 16, 0.5f, 0.5f) {
    Person(c, GuardBlue, GuardBlueDark, GuardBlueDark);
    c.Set(10, 8, Brass);  // badge
}
ARTGEN_SPRITE(MapObjects, Medic, 16, 16, 0.5f, 0.5f) {
    Person(c, Paper, PorcelainShade, Hair);
    c.Fill(7, 8, 2, 4, CanteenRed);
    c.Fill(6, 9, 4, 2, CanteenRed);
}

// The checkpoint gate: a barrier of painted steel bars between two posts.
ARTGEN_SPRITE(MapObjects, CheckpointGate, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 2, 2, 13, MetalDark);
    c.Fill(14, 2, 2, 13, MetalDark);
    c.Fill(2, 4, 12, 2, PaintYellow);
    c.Fill(2, 10, 12, 2, PaintYellow);
    for (int x = 3; x < 14; x += 4) {
        c.Fill(x, 4, 2, 2, Outline);
        c.Fill(x + 1, 10, 2, 2, Outline);
    }
    for (int x = 3; x < 14; x += 3) c.VLine(x, 6, 4, Metal);
    c.HLine(0, 15, 16, Shadow);
    c.Frame(0, 2, 16, 13, Outline);
}

// The checkpoint window: a hatch with a sill for papers, set in the wall.
ARTGEN_SPRITE(MapObjects, CheckpointWindow, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 0, 16, 16, WallFace);
    c.Fill(2, 2, 12, 8, WaterLight);
    c.Fill(3, 3, 10, 6, Water);
    c.VLine(8, 2, 8, MetalDark);
    c.Fill(1, 10, 14, 3, WoodLight);
    c.HLine(1, 12, 14, WoodDark);
    c.Fill(5, 10, 6, 1, Paper);
    c.Frame(2, 2, 12, 8, Outline);
    c.Frame(0, 0, 16, 16, WallFaceDark);
}

// The patrol jeep from above, nose up: olive body, dark canvas top, four tyres and a windscreen.
ARTGEN_SPRITE(MapObjects, Jeep, 32, 48, 0.5f, 0.5f) {
    constexpr Rgba Olive = Hex(0x5f6b3a);
    constexpr Rgba OliveDark = Hex(0x454e29);
    constexpr Rgba OliveLight = Hex(0x7b8a4c);
    for (int y : {6, 34}) {
        c.Fill(1, y, 5, 9, Outline);
        c.Fill(26, y, 5, 9, Outline);
    }
    c.Fill(4, 2, 24, 44, Olive);
    c.Fill(4, 2, 24, 3, OliveDark);
    c.Fill(6, 5, 20, 8, OliveLight);
    c.Fill(7, 14, 18, 4, WaterLight);
    c.Fill(8, 15, 16, 2, Water);
    c.Fill(6, 19, 20, 25, OliveDark);
    c.Fill(8, 21, 16, 21, Hex(0x3a3f2a));
    c.HLine(6, 3, 4, AlertYellow);
    c.HLine(22, 3, 4, AlertYellow);
    c.Fill(13, 28, 6, 6, Paper);
    c.Fill(15, 29, 2, 4, CanteenRed);
    c.Frame(4, 2, 24, 44, Outline);
}

}  // namespace artgen
