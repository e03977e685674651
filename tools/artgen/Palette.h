// The project's palette: every colour the generated art uses, in one place.
#pragma once

#include <cstdint>

namespace artgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}

namespace pal {
constexpr Rgba Clear{0, 0, 0, 0};
constexpr Rgba Outline = Hex(0x1d1b26);

// Concrete and stone.
constexpr Rgba StoneDark = Hex(0x5b5f68);
constexpr Rgba Stone = Hex(0x7d818a);
constexpr Rgba StoneLight = Hex(0x9ca1a9);
constexpr Rgba StoneHighlight = Hex(0xc3c7cd);

// Walls: the top of a wall and its face.
constexpr Rgba WallCap = Hex(0xbdb6a6);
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
constexpr Rgba Jumpsuit = Hex(0xd9782d);
constexpr Rgba JumpsuitDark = Hex(0xa95a1f);
constexpr Rgba GuardBlue = Hex(0x35507e);
constexpr Rgba GuardBlueDark = Hex(0x253a5d);
constexpr Rgba Skin = Hex(0xd9a47c);
constexpr Rgba SkinDark = Hex(0xb07f5c);
constexpr Rgba Hair = Hex(0x3b2a1e);
constexpr Rgba Shadow = Hex(0x000000, 120);
constexpr Rgba ShadowLight = Hex(0x000000, 60);

// Interface panels.
constexpr Rgba UiPanelDark = Hex(0x23262f);
constexpr Rgba UiPanel = Hex(0x2f3340);
constexpr Rgba UiPanelLight = Hex(0x454b5e);
}  // namespace pal

}  // namespace artgen
