// The "Items" atlas: one 16x16 icon per item, named by the item's localisation name (its name
// without blanks), drawn like the tiles and people: flat palette colours, a shade, a dark outline.
#include "Atlas.h"

namespace artgen {
namespace {
using namespace pal;

// Each of the five key colours feeds both the metal key and its plastic copy, so a change here
// shifts two icons at once.
constexpr Rgba KeyRed = Hex(0xc8423a);
constexpr Rgba KeyGreen = Hex(0x4fa04a);
constexpr Rgba KeyCyan = Hex(0x45b8c4);
// EnergyBar writes this same value out as a literal for its wrapper ends, so a change here does
// not reach them.
constexpr Rgba KeyYellow = Hex(0xe0c445);
constexpr Rgba KeyPurple = Hex(0x8e55b8);
// Also the ink of the stamp on SignedPapers and the cup of the Plunger, not just the medical
// cross.
constexpr Rgba MedRed = Hex(0xd23c3c);
constexpr Rgba PillBlue = Hex(0x6f8fd8);
constexpr Rgba PlasticWhite = Hex(0xe8e8e0);
constexpr Rgba PlasticShade = Hex(0xbdbdb2);
constexpr Rgba SoapPink = Hex(0xe7a6c0);
constexpr Rgba SoapPinkDark = Hex(0xc57d9b);
// Shared by the comb, the comb shiv and the upper part of the baton.
constexpr Rgba Comb = Hex(0x2f2f38);
constexpr Rgba BrushGreen = Hex(0x58b070);
constexpr Rgba PouchBrown = Hex(0x7a5a3a);
constexpr Rgba PouchBrownDark = Hex(0x5a3f27);

// Icons are drawn with y = 0 at the bottom row; the canvas counts rows from the top.
void FlipVertical(Canvas& c) {
    // Stops at half the height because each pass swaps a pair of rows; going on to the end would
    // swap them back. With 16 rows, 0 to 7 trade places with 15 to 8, and an odd middle row would
    // stay put.
    for (int y = 0; y < c.Height() / 2; ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            // Kept aside because the next line overwrites this pixel before its partner has
            // received it.
            const Rgba top = c.Get(x, y);
            c.Set(x, y, c.Get(x, c.Height() - 1 - y));
            c.Set(x, c.Height() - 1 - y, top);
        }
    }
}

// A folded garment: body and sleeves, a collar, a shade down the right.
void Outfit(Canvas& c, Rgba face, Rgba shade) {
    // The body fills x 4 to 11 and y 1 to 10, while the sleeves reach y 11, so the shoulders stand
    // one row above it. Callers add their details after the outline is drawn and have to stay
    // inside these areas.
    c.Fill(4, 1, 8, 10, face);
    c.Fill(1, 8, 3, 4, face);
    c.Fill(12, 8, 3, 4, face);
    c.Fill(10, 1, 2, 10, shade);
    c.Fill(6, 10, 4, 2, shade);
    c.OutlineShape(Outline);
}

// A key: ring on the left, shaft and two teeth.
void Key(Canvas& c, Rgba colour) {
    c.Ellipse(1, 5, 6, 6, colour);
    // Punches the hole through the bow before OutlineShape runs, so the outline is made from a
    // shape that already has the opening.
    c.Fill(3, 7, 2, 2, Clear);
    c.Fill(7, 7, 8, 2, colour);
    c.Fill(11, 4, 2, 3, colour);
    c.Fill(14, 5, 1, 2, colour);
    c.OutlineShape(Outline);
}

// A plastic copy of a key: the key's colour washed out, with a white shine along the shaft.
void PlasticKey(Canvas& c, Rgba colour) {
    // Averages each channel with 255, which lifts it to 127 or more and keeps some of the hue:
    // KeyRed (200, 66, 58) becomes (227, 160, 156). The sums can pass 255, so they are worked out
    // as int and cast back only after halving.
    const Rgba washed{static_cast<uint8_t>((colour.r + 255) / 2), static_cast<uint8_t>((colour.g + 255) / 2),
                      static_cast<uint8_t>((colour.b + 255) / 2), 255};
    Key(c, washed);
    // Drawn after Key has outlined the shape, but it stays on the shaft's upper row, x 7 to 13,
    // one pixel short of the tip.
    c.HLine(7, 8, 7, PlasticWhite);
}

// Plastic cutlery, upright: a handle and a head drawn by the caller.
void Handle(Canvas& c) {
    // Fills y 0 to 8, so a head has to start at y 9 to join it. No outline is drawn here: the
    // caller adds one once the head is in place, around both parts together.
    c.Fill(6, 0, 4, 9, PlasticWhite);
    c.VLine(8, 1, 7, PlasticShade);
}
}  // namespace

// An icon of the "Items" atlas drawn bottom-up, then flipped into the canvas's order.
#define ITEM_ICON(name)                              \
    static void DrawUp_##name(Canvas& c);            \
    ARTGEN_SPRITE(Items, name, 16, 16, 0.5f, 0.5f) { \
        DrawUp_##name(c);                            \
        FlipVertical(c);                             \
    }                                                \
    static void DrawUp_##name(Canvas& c)

// The braces become the body of DrawUp_Inmatesoutfit, which runs before the flip. A larger y is
// therefore higher in the finished icon: the collar at y 10 and 11 ends up on canvas rows 5 and 4.
ITEM_ICON(Inmatesoutfit) {
    Outfit(c, Jumpsuit, JumpsuitDark);
}

ITEM_ICON(GuardsOutfit) {
    Outfit(c, GuardBlue, GuardBlueDark);
    c.Fill(5, 8, 2, 2, Brass);
}

ITEM_ICON(Overalls) {
    Outfit(c, Blanket, BlanketDark);
    // The bib covers x 5 to 10, so it also hides the left column of Outfit's shade on these rows.
    c.Fill(5, 5, 6, 3, BlanketLight);
}

ITEM_ICON(Baton) {
    // Each 2 x 2 square overlaps the one before by a pixel, which keeps the diagonal unbroken from
    // (2, 2) to (13, 13). The first three squares form the grip.
    for (int i = 0; i < 11; ++i) c.Fill(2 + i, 2 + i, 2, 2, i < 3 ? Hair : Comb);
    c.OutlineShape(Outline);
}

ITEM_ICON(RedKey) {
    Key(c, KeyRed);
}
ITEM_ICON(GreenKey) {
    Key(c, KeyGreen);
}
ITEM_ICON(CyanKey) {
    Key(c, KeyCyan);
}
ITEM_ICON(YellowKey) {
    Key(c, KeyYellow);
}
ITEM_ICON(PurpleKey) {
    Key(c, KeyPurple);
}

ITEM_ICON(RedKeyPlastic) {
    PlasticKey(c, KeyRed);
}
ITEM_ICON(GreenKeyPlastic) {
    PlasticKey(c, KeyGreen);
}
ITEM_ICON(CyanKeyPlastic) {
    PlasticKey(c, KeyCyan);
}
ITEM_ICON(YellowKeyPlastic) {
    PlasticKey(c, KeyYellow);
}
ITEM_ICON(PurpleKeyPlastic) {
    PlasticKey(c, KeyPurple);
}

ITEM_ICON(Soil) {
    c.Ellipse(2, 2, 12, 8, Earth);
    c.Ellipse(4, 5, 8, 6, EarthLight);
    c.Speckle(2, 2, 12, 9, EarthDark, 180, 11);
    c.OutlineShape(Outline);
}

ITEM_ICON(WallBlock) {
    c.Fill(2, 3, 12, 9, WallFace);
    c.Fill(2, 9, 12, 3, WallCap);
    // The speckled area ends at y 8, just under the cap, so the cap stays plain.
    c.Speckle(2, 3, 12, 6, WallFaceDark, 160, 5);
    c.OutlineShape(Outline);
}

ITEM_ICON(TimberBrace) {
    c.Fill(2, 1, 3, 13, Wood);
    c.Fill(11, 1, 3, 13, Wood);
    c.Fill(2, 12, 12, 3, WoodLight);
    // The shade lines stop at y 11 because the lintel covers the posts from y 12 up.
    c.VLine(4, 1, 11, WoodDark);
    c.VLine(13, 1, 11, WoodDark);
    c.OutlineShape(Outline);
}

// A coil of knotted sheet, its loose end hanging down the right.
ITEM_ICON(Rope) {
    c.Ellipse(1, 4, 12, 10, Paper);
    c.Ellipse(4, 7, 6, 4, Clear);
    c.Ellipse(3, 6, 8, 6, CreamDark);
    // The dark inner coil was painted over the first hole, so the middle has to be cleared again
    // after it.
    c.Ellipse(5, 8, 4, 2, Clear);
    c.VLine(12, 1, 6, Paper);
    c.VLine(13, 1, 5, CreamDark);
    c.Fill(11, 2, 3, 2, Cream);
    c.OutlineShape(Outline);
}

ITEM_ICON(Poster) {
    c.Fill(3, 1, 10, 14, Paper);
    c.Fill(4, 7, 8, 7, Blanket);
    c.Ellipse(6, 9, 4, 4, PaintYellow);
    c.HLine(4, 3, 8, StoneDark);
    c.HLine(4, 5, 6, StoneDark);
    c.OutlineShape(Outline);
}

ITEM_ICON(FakeWallBlock) {
    c.Fill(2, 3, 12, 9, WallCap);
    c.Fill(2, 3, 12, 3, WallFace);
    c.HLine(2, 8, 12, WallCapDark);
    c.VLine(8, 8, 4, WallCapDark);
    c.Set(4, 10, Paint);
    c.OutlineShape(Outline);
}

ITEM_ICON(FakeFence) {
    c.Fill(2, 2, 12, 12, GrassDark);
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x) {
            // Two sets of diagonals, three pixels apart, make the mesh. Adding 63, a multiple of
            // 3, keeps the difference positive without moving the lines: x 2, y 5 gives 60, so
            // that pixel is wire.
            if ((x + y) % 3 == 0 || (x - y + 63) % 3 == 0) c.Set(x, y, MetalLight);
        }
    }
    c.HLine(2, 7, 12, Wood);
    c.OutlineShape(Outline);
}

ITEM_ICON(FakeVentCover) {
    c.Fill(2, 2, 12, 12, Metal);
    // Slats fall on y 4, 6, 8, 10 and 12, which leaves the two lowest rows for the paper strip.
    for (int y = 4; y < 13; y += 2) c.HLine(4, y, 8, MetalDark);
    c.Fill(2, 2, 12, 2, Paper);
    c.OutlineShape(Outline);
}

ITEM_ICON(BedSheet) {
    c.Fill(2, 3, 12, 10, Paper);
    c.Fill(2, 3, 12, 3, Pillow);
    c.HLine(2, 6, 12, PorcelainShade);
    c.OutlineShape(Outline);
}

ITEM_ICON(Pillow) {
    c.Ellipse(1, 4, 14, 9, Pillow);
    c.HLine(3, 5, 10, PorcelainShade);
    c.OutlineShape(Outline);
}

ITEM_ICON(BedDummy) {
    c.Ellipse(4, 9, 8, 6, Mattress);
    c.Fill(3, 1, 10, 9, Blanket);
    c.Fill(9, 1, 4, 9, BlanketDark);
    c.Fill(6, 11, 4, 2, Hair);
    c.OutlineShape(Outline);
}

ITEM_ICON(MediKit) {
    c.Fill(2, 2, 12, 10, Porcelain);
    c.Fill(6, 12, 4, 2, PorcelainShade);
    // Both bars of the cross share one centre: this one spans y 4 to 9 and the other y 6 to 7.
    c.Fill(7, 4, 2, 6, MedRed);
    c.Fill(5, 6, 6, 2, MedRed);
    c.OutlineShape(Outline);
}

ITEM_ICON(Medicine) {
    c.Fill(5, 1, 6, 10, Hex(0xe08a3a));
    c.Fill(5, 11, 6, 3, Porcelain);
    c.Fill(6, 4, 4, 4, Paper);
    c.OutlineShape(Outline);
}

ITEM_ICON(SleepingPills) {
    c.Ellipse(1, 3, 7, 5, PillBlue);
    c.Ellipse(8, 6, 7, 5, PillBlue);
    c.Ellipse(4, 9, 6, 5, Porcelain);
    c.OutlineShape(Outline);
}

ITEM_ICON(PlasticFork) {
    Handle(c);
    c.Fill(5, 9, 6, 2, PlasticWhite);
    for (int x : {5, 7, 9}) c.Fill(x, 11, 1, 4, PlasticWhite);
    // Sits right beside the tine at x 9 and serves as its shaded side, so the fork shows three
    // tines with gaps at x 6 and 8.
    c.Fill(10, 11, 1, 4, PlasticShade);
    c.OutlineShape(Outline);
}

ITEM_ICON(PlasticKnife) {
    Handle(c);
    c.Fill(6, 9, 4, 6, PlasticWhite);
    c.VLine(8, 9, 5, PlasticShade);
    c.OutlineShape(Outline);
}

ITEM_ICON(PlasticSpoon) {
    Handle(c);
    c.Ellipse(5, 9, 6, 6, PlasticWhite);
    c.Ellipse(7, 11, 3, 3, PlasticShade);
    c.OutlineShape(Outline);
}

ITEM_ICON(CombShiv) {
    c.Fill(2, 3, 5, 10, Comb);
    // Tooth stubs two pixels long, against five on the whole Comb; the blade begins at x 9, where
    // they end.
    for (int y = 4; y < 13; y += 2) c.HLine(7, y, 2, Comb);
    c.Fill(9, 6, 5, 3, MetalLight);
    c.HLine(9, 6, 5, Metal);
    c.OutlineShape(Outline);
}

ITEM_ICON(ToothbrushShiv) {
    // The same shaft as Toothbrush, written out in both icons, so a change of shape has to be made
    // twice.
    for (int i = 0; i < 10; ++i) c.Fill(3 + i, 2 + i, 2, 2, BrushGreen);
    c.Fill(12, 12, 2, 2, MetalLight);
    c.Set(14, 14, MetalLight);
    c.OutlineShape(Outline);
}

ITEM_ICON(BarOfSoap) {
    c.Ellipse(2, 4, 12, 8, SoapPink);
    // A rectangle rather than an ellipse, which gives the rounded bar a flat underside.
    c.Fill(3, 4, 10, 3, SoapPinkDark);
    c.Set(6, 9, Porcelain);
    c.OutlineShape(Outline);
}

ITEM_ICON(Sock) {
    c.Fill(6, 5, 5, 10, Paper);
    c.Fill(3, 2, 8, 5, Paper);
    c.Fill(6, 12, 5, 2, MetalLight);
    c.Fill(3, 2, 3, 3, Cream);
    c.OutlineShape(Outline);
}

// A sock swung by its cuff, a bar of soap weighing down the toe.
ITEM_ICON(SockMace) {
    c.Fill(9, 9, 3, 6, Paper);
    c.Fill(7, 5, 4, 5, Paper);
    c.Fill(9, 13, 3, 2, MetalLight);
    c.Ellipse(2, 1, 8, 7, Paper);
    // One pixel smaller on each side than the toe beneath it, so a rim of sock stays around the
    // soap.
    c.Ellipse(3, 2, 6, 5, SoapPink);
    c.Fill(4, 2, 4, 2, SoapPinkDark);
    c.OutlineShape(Outline);
}

ITEM_ICON(ContrabandPouch) {
    c.Ellipse(2, 1, 12, 11, PouchBrown);
    c.Fill(5, 11, 6, 3, PouchBrownDark);
    // Drawn after the neck to cross its lowest row, reaching one pixel past it on both sides.
    c.HLine(4, 11, 8, Brass);
    c.Speckle(3, 2, 10, 8, PouchBrownDark, 120, 3);
    c.OutlineShape(Outline);
}

ITEM_ICON(EnergyBar) {
    c.Fill(1, 5, 14, 6, Hex(0x3a6fc8));
    c.Fill(1, 5, 3, 6, Hex(0xe0c445));
    c.Fill(12, 5, 3, 6, Hex(0xe0c445));
    c.HLine(5, 8, 6, Paper);
    c.OutlineShape(Outline);
}

ITEM_ICON(MoltenChocolate) {
    c.Fill(4, 1, 8, 9, Porcelain);
    c.Fill(5, 8, 6, 3, Hex(0x6b3b22));
    c.Ellipse(5, 10, 6, 4, Hex(0x8a4e2c));
    c.Set(7, 14, PorcelainShade);
    // Row 15 is the top of the canvas, so the steam cannot rise further.
    c.Set(9, 15, PorcelainShade);
    c.OutlineShape(Outline);
}

ITEM_ICON(DuctTape) {
    c.Ellipse(2, 2, 12, 12, MetalLight);
    c.Ellipse(5, 5, 6, 6, Clear);
    c.Fill(10, 2, 5, 3, MetalLight);
    c.OutlineShape(Outline);
}

ITEM_ICON(Comb) {
    c.Fill(2, 3, 5, 10, Comb);
    for (int y = 4; y < 13; y += 2) c.HLine(7, y, 5, Comb);
    c.OutlineShape(Outline);
}

ITEM_ICON(Toothbrush) {
    for (int i = 0; i < 10; ++i) c.Fill(3 + i, 2 + i, 2, 2, BrushGreen);
    c.Fill(11, 13, 3, 2, Paper);
    c.OutlineShape(Outline);
}

ITEM_ICON(Plunger) {
    c.Fill(7, 6, 2, 9, Wood);
    c.Ellipse(3, 1, 10, 6, MedRed);
    // Squares off the lower two rows of the cup, giving it a flat rim.
    c.Fill(3, 1, 10, 2, MedRed);
    c.OutlineShape(Outline);
}

ITEM_ICON(FloorMop) {
    c.Fill(7, 5, 2, 10, Wood);
    c.Fill(4, 1, 8, 5, Paper);
    for (int x = 4; x < 12; x += 2) c.VLine(x, 1, 3, PorcelainShade);
    c.OutlineShape(Outline);
}

ITEM_ICON(Rake) {
    c.Fill(7, 4, 2, 11, Wood);
    c.Fill(2, 3, 12, 2, Metal);
    for (int x = 2; x < 14; x += 3) c.VLine(x, 0, 3, Metal);
    c.OutlineShape(Outline);
}

// A board bristling with fork tines: a stinger for tyres.
ITEM_ICON(Stinger) {
    c.Fill(1, 5, 14, 4, Wood);
    c.HLine(1, 5, 14, WoodDark);
    for (int x = 2; x < 15; x += 3) {
        c.VLine(x, 9, 4, PlasticWhite);
        c.Set(x, 13, PlasticShade);
    }
    // Comes after the tines, so it hides the foot of the one at x 8.
    c.Fill(6, 4, 4, 6, MetalLight);
    c.OutlineShape(Outline);
}

// A form with ruled lines and an empty signature box.
ITEM_ICON(UnsignedPapers) {
    c.Fill(3, 1, 10, 14, Paper);
    c.Fill(4, 2, 9, 12, Paper);
    for (int y = 8; y < 14; y += 2) c.HLine(5, y, 6, PlasticShade);
    // The frame is three rows high, which leaves y 4 as the single blank row for a signature.
    // SignedPapers repeats this layout and should stay in step with it.
    c.Frame(5, 3, 6, 3, PlasticShade);
    c.OutlineShape(Outline);
}

// The same form, signed in ink and stamped.
ITEM_ICON(SignedPapers) {
    c.Fill(3, 1, 10, 14, Paper);
    for (int y = 8; y < 14; y += 2) c.HLine(5, y, 6, PlasticShade);
    c.Frame(5, 3, 6, 3, PlasticShade);
    c.HLine(6, 4, 2, GuardNavy);
    // The pen stroke rises onto the box's top edge here, so the ink has to be drawn after the
    // frame.
    c.Set(8, 5, GuardNavy);
    c.Set(9, 4, GuardNavy);
    c.Ellipse(9, 9, 4, 4, MedRed);
    c.OutlineShape(Outline);
}

}  // namespace artgen
