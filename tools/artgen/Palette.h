// The project's palette: every colour the generated art uses, in one place.
#pragma once

#include <cstdint>

namespace artgen {

// Stores a colour as four bytes and names the shared colours as compile-time constants, which the
// art code brings in with a using directive and hands to its drawing calls. SavePng gives a
// canvas's pixels to SDL as RGBA32 at four bytes each, so the order r, g, b, a and the size of the
// struct must stay as they are. A default-made Rgba is all zeros, and equality compares alpha as
// well as the three colour channels.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

// Each cast keeps only the low byte after the shift: 0x1d1b26 gives r = 0x1d (29), g = 0x1b (27)
// and b = 0x26 (38). Bits above the lowest 24 are dropped, so transparency can only come from the
// second argument.
constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}

namespace pal {
// Spelled out field by field because Hex would make it opaque by default; it equals a default-made
// Rgba.
constexpr Rgba Clear{0, 0, 0, 0};
// Also a solid fill, for the prison gate and the alert mark. CrackShade in the tile damage art
// repeats this value with alpha 160, so change both together.
constexpr Rgba Outline = Hex(0x1d1b26);

// Concrete and stone.
constexpr Rgba StoneDark = Hex(0x5b5f68);
// The four stones run from dark to light; Rock layers them in that order, ending in a single
// highlight pixel.
constexpr Rgba Stone = Hex(0x7d818a);
constexpr Rgba StoneLight = Hex(0x9ca1a9);
constexpr Rgba StoneHighlight = Hex(0xc3c7cd);

// Walls: the top of a wall and its face.
constexpr Rgba WallCap = Hex(0xbdb6a6);
// Marks the joints: WallTop fills with WallCap, then draws a line of this on every fourth row and
// uprights between the bricks.
constexpr Rgba WallCapDark = Hex(0xa39c8c);
constexpr Rgba WallFace = Hex(0x857e70);
constexpr Rgba WallFaceDark = Hex(0x645e53);

// Wood.
constexpr Rgba WoodDark = Hex(0x6a4127);
constexpr Rgba Wood = Hex(0x8e5b34);
constexpr Rgba WoodLight = Hex(0xb07c48);

// Ceramic tiles.
constexpr Rgba TileLight = Hex(0xdcdfe0);
constexpr Rgba TileShade = Hex(0xc5cacd);
constexpr Rgba Grout = Hex(0x9ea6ad);

// Canteen floor.
constexpr Rgba CanteenRed = Hex(0xa6493d);
constexpr Rgba CanteenRedDark = Hex(0x8a3a31);
constexpr Rgba Cream = Hex(0xe2d6b6);
constexpr Rgba CreamDark = Hex(0xcbbd9a);

// Ground.
constexpr Rgba EarthDark = Hex(0x48321f);
// The base that Earthy fills before speckling it with the lighter and darker earth. The value of
// EarthDark is repeated as Scuff, with alpha 120, in the tile damage art.
constexpr Rgba Earth = Hex(0x654630);
constexpr Rgba EarthLight = Hex(0x80603e);
constexpr Rgba DirtDark = Hex(0x7c6042);
constexpr Rgba Dirt = Hex(0x9c7b53);
constexpr Rgba DirtLight = Hex(0xb9976b);
constexpr Rgba GrassDark = Hex(0x3d6a33);
constexpr Rgba Grass = Hex(0x53863f);
constexpr Rgba GrassLight = Hex(0x74a64f);
constexpr Rgba WaterDeep = Hex(0x2c5888);
constexpr Rgba Water = Hex(0x3d79ae);
constexpr Rgba WaterLight = Hex(0x7db3db);

// Metal.
constexpr Rgba MetalDark = Hex(0x58606a);
// FenceCut takes this for the mesh, MetalLight for one edge and MetalDark for the other, so the
// three must stay distinguishable.
constexpr Rgba Metal = Hex(0x8b939c);
constexpr Rgba MetalLight = Hex(0xc1c8cf);

// Cloth, porcelain, paper, accents.
constexpr Rgba Blanket = Hex(0x4d6c9f);
constexpr Rgba BlanketDark = Hex(0x394f77);
constexpr Rgba BlanketLight = Hex(0x6d8cbd);
constexpr Rgba Mattress = Hex(0xd6cdb8);
constexpr Rgba Pillow = Hex(0xefefea);
constexpr Rgba Porcelain = Hex(0xf1f3f3);
constexpr Rgba PorcelainShade = Hex(0xc7cdd1);
// The remote's kLabel holds the same value as its own constant and does not follow a change here.
constexpr Rgba Paper = Hex(0xf3efde);
constexpr Rgba Brass = Hex(0xd6b54a);

// Prison map extras: paint, asphalt, linoleum, roof gravel, staff carpet, outfits and skin.
constexpr Rgba Paint = Hex(0xe9e4d0);
constexpr Rgba PaintYellow = Hex(0xd8b640);
constexpr Rgba AsphaltDark = Hex(0x3a3c44);
constexpr Rgba Asphalt = Hex(0x4a4d56);
constexpr Rgba Linoleum = Hex(0xa9ad9c);
constexpr Rgba LinoleumDark = Hex(0x8f9484);
constexpr Rgba Gravel = Hex(0x8a8578);
constexpr Rgba GravelDark = Hex(0x6f6a5f);
constexpr Rgba Carpet = Hex(0x4a5a7a);
constexpr Rgba CarpetDark = Hex(0x3b4863);
// Close to InmateOrange (0xe27b2e) but a separate colour; the pop-up icons draw people with
// InmateOrange, so editing this one leaves them alone.
constexpr Rgba Jumpsuit = Hex(0xd9782d);
constexpr Rgba JumpsuitDark = Hex(0xa95a1f);
constexpr Rgba GuardBlue = Hex(0x35507e);
constexpr Rgba GuardBlueDark = Hex(0x253a5d);
constexpr Rgba Skin = Hex(0xd9a47c);
constexpr Rgba SkinDark = Hex(0xb07f5c);
constexpr Rgba Hair = Hex(0x3b2a1e);
// Black at alpha 120 of 255, about 47 percent; ShadowLight at 60 is about 24 percent. Besides
// Clear, these two are the only colours in pal that are not opaque.
constexpr Rgba Shadow = Hex(0x000000, 120);
// Prison_Oxmo passes this as its sky, so a change of alpha shows on that card too.
constexpr Rgba ShadowLight = Hex(0x000000, 60);

// Interface panels.
constexpr Rgba UiPanelDark = Hex(0x23262f);
constexpr Rgba UiPanel = Hex(0x2f3340);
constexpr Rgba UiPanelLight = Hex(0x454b5e);

// People: skin tones and hair, each with its shade.
constexpr Rgba SkinLight = Hex(0xf0c8a0);
// Each Shade from here through the hair colours is lower than its base in all three channels; keep
// that when adding a tone, or the shading turns inside out.
constexpr Rgba SkinLightShade = Hex(0xd4a47c);
constexpr Rgba SkinTan = Hex(0xd89c68);
constexpr Rgba SkinTanShade = Hex(0xb67d4e);
constexpr Rgba SkinBrown = Hex(0xa8683e);
constexpr Rgba SkinBrownShade = Hex(0x86502e);
constexpr Rgba SkinDeep = Hex(0x6e4428);
constexpr Rgba SkinDeepShade = Hex(0x54321c);
constexpr Rgba HairBlack = Hex(0x2c2624);
constexpr Rgba HairBlackShade = Hex(0x1f1a1a);
constexpr Rgba HairBrown = Hex(0x62402a);
constexpr Rgba HairBrownShade = Hex(0x472d1d);
constexpr Rgba HairBlond = Hex(0xe2c466);
constexpr Rgba HairBlondShade = Hex(0xbf9f48);
constexpr Rgba HairGinger = Hex(0xc4642e);
constexpr Rgba HairGingerShade = Hex(0x9c4b20);
constexpr Rgba HairGrey = Hex(0xb8b8b4);
constexpr Rgba HairGreyShade = Hex(0x8f8f8c);
constexpr Rgba Shoe = Hex(0x3b3532);
// The reverse of the pairs above: the companion is lighter than the base, not darker.
constexpr Rgba ShoeLight = Hex(0x57504b);

// Clothes: the inmates' jumpsuit, the guards' uniform, the medic's coat and scrubs, the warden's suit.
constexpr Rgba InmateOrange = Hex(0xe27b2e);
constexpr Rgba InmateOrangeShade = Hex(0xb95e1f);
// Lighter than InmateOrange, so this set has three steps where most clothes have two.
constexpr Rgba InmateOrangeLight = Hex(0xf29d52);
constexpr Rgba GuardUniform = Hex(0x3a5796);
constexpr Rgba GuardUniformShade = Hex(0x2a406f);
constexpr Rgba GuardUniformLight = Hex(0x5273b5);
constexpr Rgba GuardNavy = Hex(0x2e3c62);
constexpr Rgba GuardNavyShade = Hex(0x222d4b);
constexpr Rgba MedicWhite = Hex(0xf0f4f4);
constexpr Rgba MedicWhiteShade = Hex(0xc6d0d4);
constexpr Rgba MedicTeal = Hex(0x5aa89e);
constexpr Rgba MedicTealShade = Hex(0x43867d);
constexpr Rgba MedicCross = Hex(0xcc3b3b);
constexpr Rgba Suit = Hex(0x565d6d);
constexpr Rgba SuitShade = Hex(0x414653);
constexpr Rgba Tie = Hex(0xa8302f);
// The clothes of the people from outside: the deputy's grey suit, the visitors' own clothes, the
// worker's overalls, and the reindeer's coat and antlers.
constexpr Rgba DeputyGrey = Hex(0x8c8f94);
constexpr Rgba DeputyGreyShade = Hex(0x6c6f74);
constexpr Rgba DressRose = Hex(0xb8607a);
constexpr Rgba DressRoseShade = Hex(0x934a60);
constexpr Rgba LawyerNavy = Hex(0x2c3550);
constexpr Rgba LawyerNavyShade = Hex(0x1f263b);
constexpr Rgba JumperGreen = Hex(0x4f8a4b);
constexpr Rgba JumperGreenShade = Hex(0x3a6a37);
constexpr Rgba WorkKhaki = Hex(0x9a8a54);
constexpr Rgba WorkKhakiShade = Hex(0x786b3f);
constexpr Rgba Fur = Hex(0x8a5d3b);
constexpr Rgba FurShade = Hex(0x6b462b);
constexpr Rgba Antler = Hex(0xd8c49a);
constexpr Rgba NoseRed = Hex(0xd8322c);
constexpr Rgba Underwear = Hex(0xe9e9e2);
constexpr Rgba UnderwearShade = Hex(0xc4c4bc);
// Equal to BlanketLight, and ShortsShade equals Blanket, but the values are written out, so
// recolouring the blanket does not touch the shorts.
constexpr Rgba Shorts = Hex(0x6d8cbd);
constexpr Rgba ShortsShade = Hex(0x4d6c9f);

// Indicators over people and the hit effect.
constexpr Rgba AlertYellow = Hex(0xf4c430);
// The alert shades are opaque darker colours, not black with alpha like Shadow.
constexpr Rgba AlertYellowShade = Hex(0xc89a1c);
constexpr Rgba AlertGreen = Hex(0x5cbc4a);
constexpr Rgba AlertGreenShade = Hex(0x3f8c33);
constexpr Rgba AlertBlue = Hex(0x4c90dc);
constexpr Rgba AlertBlueShade = Hex(0x3468aa);
// Prison_Vulmo also uses this for the disc in its sky, so a change reaches beyond the hit effect.
constexpr Rgba StarYellow = Hex(0xfbe46a);
constexpr Rgba StarOrange = Hex(0xe8a23a);
}  // namespace pal

}  // namespace artgen
