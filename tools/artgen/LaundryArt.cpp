// The laundry job's art: the washing machine standing (its door dark), washing (the drum turning,
// two pictures) and done (folded clothes behind the glass, the light green) with its animator
// controller, the wicker basket of worn clothes, the laundry's shelf, and the dirty and clean
// laundry items.
#include <string>

#include "Atlas.h"
#include "Outputs.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba Suds = Hex(0xd8ecf4);
constexpr Rgba Drum = Hex(0x4a78a8);
constexpr Rgba Stain = Hex(0x7a6a44);
constexpr Rgba Wicker = Hex(0xb08a4a);
constexpr Rgba WickerDark = Hex(0x7e5e2e);
constexpr Rgba DoneLight = Hex(0x50d060);

// The machine's white body, its knobs and the round door filled with the given glass colour.
void WasherBody(Canvas& c, Rgba glass) {
    c.Fill(0, 1, 16, 14, MedicWhiteShade);
    c.Fill(1, 2, 14, 12, MedicWhite);
    c.HLine(1, 4, 14, MedicWhiteShade);
    c.Set(3, 3, MetalDark);
    c.Set(5, 3, MetalDark);
    c.Ellipse(3, 5, 10, 8, MetalDark);
    c.Ellipse(4, 6, 8, 6, glass);
    c.Frame(0, 1, 16, 14, Outline);
}

// Washing: the drum's clothes and suds on one side of the glass or the other.
void Washing(Canvas& c, int phase) {
    WasherBody(c, Drum);
    c.Fill(phase ? 8 : 5, 8, 3, 2, InmateOrange);
    c.Fill(phase ? 5 : 8, 7, 2, 2, Suds);
    c.Set(phase ? 10 : 6, 10, Suds);
}

}  // namespace

ARTGEN_SPRITE(MapObjects, WashingMachine, 16, 16, 0.5f, 0.5f) {
    WasherBody(c, Outline);
}
ARTGEN_SPRITE(MapObjects, WashingMachineActive_0, 16, 16, 0.5f, 0.5f) {
    Washing(c, 0);
}
ARTGEN_SPRITE(MapObjects, WashingMachineActive_1, 16, 16, 0.5f, 0.5f) {
    Washing(c, 1);
}
ARTGEN_SPRITE(MapObjects, WashingMachineFinished, 16, 16, 0.5f, 0.5f) {
    WasherBody(c, Suds);
    c.Fill(5, 8, 6, 3, InmateOrangeLight);  // the washed clothes
    c.HLine(5, 8, 6, InmateOrange);
    c.Set(13, 3, DoneLight);
}

ARTGEN_OUTPUT(WasherController) {
    return WriteTextFile(out + "/Prefabs/MapObjects/AnimatorControllers/WashingMachine.controller",
                         MachineController("WashingMachine", 4,
                                           "the washing machine stands still, turns while Active and shows "
                                           "the washed clothes while Finished; TurnOff stops it."));
}

// A square wicker basket heaped with worn clothes.
ARTGEN_SPRITE(MapObjects, LaundryBasket, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 5, 14, 10, Wicker);
    for (int y = 7; y < 15; y += 2) c.HLine(2, y, 12, WickerDark);
    c.Ellipse(2, 1, 12, 7, InmateOrangeShade);
    c.Fill(4, 2, 4, 3, Stain);
    c.Fill(9, 3, 3, 2, InmateOrange);
    c.Frame(1, 5, 14, 10, Outline);
}

// A plain metal rack with folded washed clothes on its two boards.
ARTGEN_SPRITE(MapObjects, LaundryShelf, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 1, 16, 13, MetalDark);
    c.Fill(1, 2, 14, 5, Metal);
    c.Fill(1, 8, 14, 5, Metal);
    for (int y : {3, 9}) {
        for (int x : {3, 10}) {
            c.Fill(x, y, 4, 4, MedicWhite);
            c.HLine(x, y + 2, 4, MedicWhiteShade);
        }
    }
    c.Frame(0, 1, 16, 13, Outline);
}

// A crumpled, stained bundle of clothes.
ARTGEN_SPRITE(Items, DirtyLaundry, 16, 16, 0.5f, 0.5f) {
    c.Ellipse(1, 4, 14, 10, InmateOrangeShade);
    c.Ellipse(3, 5, 6, 5, InmateOrange);
    c.Fill(9, 8, 3, 3, Stain);
    c.Set(5, 11, Stain);
    c.OutlineShape(Outline);
}

// A neat stack of folded clothes.
ARTGEN_SPRITE(Items, CleanLaundry, 16, 16, 0.5f, 0.5f) {
    c.Fill(2, 9, 12, 5, InmateOrange);
    c.HLine(2, 9, 12, InmateOrangeLight);
    c.Fill(3, 4, 10, 5, MedicWhite);
    c.HLine(3, 4, 10, Suds);
    c.HLine(3, 7, 10, MedicWhiteShade);
    c.OutlineShape(Outline);
}

}  // namespace artgen
