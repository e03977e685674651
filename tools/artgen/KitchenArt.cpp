// The kitchen job's art: the oven cooking (its rings aglow, two pictures) and done (a dish on top,
// the light green) with its animator controller, the crate of raw food, and the raw and cooked
// food items.
#include <string>

#include "Atlas.h"
#include "Outputs.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba Glow = Hex(0xf08a2c);
constexpr Rgba GlowHot = Hex(0xffd060);
constexpr Rgba Meat = Hex(0xc8585a);
constexpr Rgba MeatDark = Hex(0x8e3438);
constexpr Rgba Roast = Hex(0x9a5a2a);
constexpr Rgba RoastLight = Hex(0xc98a4a);
constexpr Rgba Leaf = Hex(0x5e9a4a);

// The oven's body and four rings in the given colour.
void OvenBody(Canvas& c, Rgba ring, Rgba core) {
    c.Fill(0, 1, 16, 14, MetalDark);
    c.Fill(1, 2, 14, 12, Metal);
    for (auto [x, y] : {std::pair{2, 3}, {9, 3}, {2, 9}, {9, 9}}) {
        c.Ellipse(x, y, 5, 4, ring);
        c.Ellipse(x + 1, y + 1, 3, 2, core);
    }
    c.Frame(0, 1, 16, 14, Outline);
}

}  // namespace

ARTGEN_SPRITE(MapObjects, OvenActive_0, 16, 16, 0.5f, 0.5f) {
    OvenBody(c, Outline, Glow);
}
ARTGEN_SPRITE(MapObjects, OvenActive_1, 16, 16, 0.5f, 0.5f) {
    OvenBody(c, Outline, GlowHot);
}
ARTGEN_SPRITE(MapObjects, OvenFinished, 16, 16, 0.5f, 0.5f) {
    OvenBody(c, Outline, CanteenRedDark);
    c.Ellipse(4, 5, 8, 6, MetalLight);  // the dish
    c.Ellipse(5, 6, 6, 4, Roast);
    c.HLine(6, 7, 3, RoastLight);
    c.Set(13, 13, Hex(0x50d060));  // the done light
}

ARTGEN_OUTPUT(OvenController) {
    return WriteTextFile(out + "/Prefabs/MapObjects/AnimatorControllers/Oven.controller",
                         MachineController("Oven", 3,
                                           "the oven stands cold, glows while Active and shows the cooked "
                                           "dish while Finished; TurnOff sends it back cold."));
}

// A slatted wooden crate, a cabbage and a joint of meat on top.
ARTGEN_SPRITE(MapObjects, FoodCrate, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 3, 14, 12, WoodDark);
    for (int y : {4, 8, 12}) c.Fill(2, y, 12, 2, Wood);
    c.Ellipse(3, 1, 5, 5, Leaf);
    c.Ellipse(8, 2, 6, 4, Meat);
    c.Set(12, 3, Cream);
    c.Frame(1, 3, 14, 12, Outline);
}

// A raw joint with its bone.
ARTGEN_SPRITE(Items, RawFood, 16, 16, 0.5f, 0.5f) {
    c.Ellipse(2, 4, 10, 8, Meat);
    c.Ellipse(4, 6, 5, 3, MeatDark);
    c.Fill(11, 7, 4, 2, Cream);
    c.OutlineShape(Outline);
}

// A steaming plate of stew.
ARTGEN_SPRITE(Items, CookedFood, 16, 16, 0.5f, 0.5f) {
    c.Ellipse(1, 6, 14, 8, MetalLight);
    c.Ellipse(3, 7, 10, 5, Roast);
    c.HLine(5, 9, 4, RoastLight);
    for (int x : {5, 8, 11}) c.VLine(x, 1, 3, StoneLight);
    c.OutlineShape(Outline);
}

}  // namespace artgen
