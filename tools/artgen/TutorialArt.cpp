// The "Tutorial" atlas: the demonstrating hand, the world marker's arrow and button faces, the
// instruction panel's picture pages and the welcome board.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba kSkin = Hex(0xf1c9a5);
constexpr Rgba kSkinShade = Hex(0xc99a77);
constexpr Rgba kNail = Hex(0xfbe7da);
constexpr Rgba kArrow = Hex(0xffd23f);
constexpr Rgba kArrowDark = Hex(0xb8860b);
constexpr Rgba kFaceLight = Hex(0xe9e4d4);
constexpr Rgba kFaceDark = Hex(0x3a3f4b);
constexpr Rgba kPadA = Hex(0x4caf50);
constexpr Rgba kPadB = Hex(0xe53935);
constexpr Rgba kPadX = Hex(0x1e88e5);
constexpr Rgba kPadY = Hex(0xfdd835);
constexpr Rgba kCork = Hex(0xc08a4d);
constexpr Rgba kCorkDark = Hex(0x9a6a37);
constexpr Rgba kPaper = Hex(0xf4efdf);
constexpr Rgba kSteel = Hex(0xb8bec8);
constexpr Rgba kSock = Hex(0xe8e2d0);
constexpr Rgba kBlue = Hex(0x3b5f9e);

// 5 x 7 letters and arrows of the buttons.
const std::initializer_list<const char*> kGlyphs[] = {
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"..#..", ".###.", "#####", "..#..", "..#..", "..#..", "....."},  // up
    {".....", "..#..", "..##.", "#####", "..##.", "..#..", "....."},  // right
};

// A pointing hand, the finger tip at the top centre; press bends the finger down by p pixels.
void Hand(Canvas& c, int press) {
    Canvas s(24, 24);
    s.Fill(10, 1 + press, 4, 11 - press, kSkin);  // finger
    s.Fill(10, 1 + press, 4, 2, kNail);           // nail
    s.Fill(6, 10, 13, 10, kSkin);                 // palm
    s.Fill(4, 12, 3, 5, kSkin);                   // thumb
    s.Fill(14, 10, 2, 4, kSkinShade);             // knuckles
    s.Fill(17, 10, 2, 4, kSkinShade);
    s.Fill(7, 20, 11, 3, kBlue);  // cuff
    Ring(s, Outline);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, s.Get(x / 2, y / 2));
}

// A round button face of the on-screen controls, or a controller's coloured one.
void Face(Canvas& c, int glyph, Rgba ring, Rgba face, Rgba mark) {
    c.Ellipse(0, 0, 16, 16, ring);
    c.Ellipse(1, 1, 14, 14, face);
    Pattern(c, 5, 4, kGlyphs[glyph], mark);
}

Rgba PadColour(int glyph) {
    switch (glyph) {
        case 0:
            return kPadA;
        case 1:
            return kPadB;
        case 2:
            return kPadX;
        case 3:
            return kPadY;
        default:
            return kFaceDark;
    }
}

// A picture page: a desk with something on it, or the player with an item in hand.
void Desk(Canvas& c) {
    c.Fill(0, 0, c.Width(), c.Height(), Hex(0x2b2f3a));
    c.Fill(40, 50, 80, 16, WoodLight);
    c.Fill(40, 66, 80, 8, Wood);
    c.Fill(44, 74, 6, 18, WoodDark);
    c.Fill(110, 74, 6, 18, WoodDark);
}

void Person(Canvas& c, int x, int y) {
    c.Fill(x + 4, y, 12, 12, kSkin);
    c.Fill(x, y + 12, 20, 18, Hex(0xe07b2a));
    c.Fill(x + 2, y + 30, 6, 10, kBlue);
    c.Fill(x + 12, y + 30, 6, 10, kBlue);
}
}  // namespace

ARTGEN_SPRITE(Tutorial, Hand_0, 48, 48, 0.5f, 1.0f) {
    Hand(c, 0);
}
ARTGEN_SPRITE(Tutorial, Hand_1, 48, 48, 0.5f, 1.0f) {
    Hand(c, 2);
}
ARTGEN_SPRITE(Tutorial, Hand_2, 48, 48, 0.5f, 1.0f) {
    Hand(c, 4);
}

ARTGEN_SPRITE(Tutorial, Arrow, 16, 16, 0.5f, 0.0f) {
    // Pointing down at the target.
    c.Fill(5, 1, 6, 7, kArrow);
    for (int y = 0; y < 7; ++y) c.Fill(1 + y, 8 + y, 14 - 2 * y, 1, kArrow);
    Ring(c, kArrowDark);
}

#define TUTORIAL_BUTTON(name, glyph)                              \
    ARTGEN_SPRITE(Tutorial, Button_##name, 16, 16, 0.5f, 0.5f) {  \
        Face(c, glyph, Outline, kFaceLight, kFaceDark);           \
    }                                                             \
    ARTGEN_SPRITE(Tutorial, Pad_##name, 16, 16, 0.5f, 0.5f) {     \
        Face(c, glyph, Outline, PadColour(glyph), Hex(0xffffff)); \
    }
TUTORIAL_BUTTON(A, 0)
TUTORIAL_BUTTON(B, 1)
TUTORIAL_BUTTON(X, 2)
TUTORIAL_BUTTON(Y, 3)
TUTORIAL_BUTTON(Dup, 4)
TUTORIAL_BUTTON(Dright, 5)
#undef TUTORIAL_BUTTON

ARTGEN_SPRITE(Tutorial, Page_StandOnDesk, 160, 96, 0.5f, 0.5f) {
    Desk(c);
    Person(c, 70, 10);
}
ARTGEN_SPRITE(Tutorial, Page_EquipScrewdriver, 160, 96, 0.5f, 0.5f) {
    c.Fill(Hex(0x2b2f3a));
    Person(c, 60, 30);
    c.Fill(84, 44, 4, 10, kPadB);
    c.Fill(85, 34, 2, 10, kSteel);
}
ARTGEN_SPRITE(Tutorial, Page_EquipSockMace, 160, 96, 0.5f, 0.5f) {
    c.Fill(Hex(0x2b2f3a));
    Person(c, 60, 30);
    c.Fill(84, 30, 5, 20, kSock);
    c.Ellipse(82, 24, 10, 10, StoneLight);
}
ARTGEN_SPRITE(Tutorial, Page_EquipShovel, 160, 96, 0.5f, 0.5f) {
    c.Fill(Hex(0x2b2f3a));
    Person(c, 60, 30);
    c.Fill(85, 20, 2, 26, Wood);
    c.Fill(82, 46, 8, 10, kSteel);
}

ARTGEN_SPRITE(Tutorial, Board, 96, 64, 0.5f, 0.5f) {
    c.Fill(kCorkDark);
    c.Fill(3, 3, 90, 58, kCork);
    c.Speckle(3, 3, 90, 58, kCorkDark, 80, 7u);
    c.Fill(12, 10, 30, 22, kPaper);
    c.Fill(52, 14, 32, 26, kPaper);
    c.Fill(20, 38, 26, 18, kPaper);
    for (int y : {15, 19, 23}) c.HLine(15, y, 24, Grout);
    for (int y : {19, 23, 27, 31}) c.HLine(55, y, 26, Grout);
    c.Ellipse(25, 8, 4, 4, kPadB);
    c.Ellipse(66, 12, 4, 4, kPadX);
    c.Ellipse(31, 36, 4, 4, kPadA);
}

// The spot the desk goes on, painted on the cell floor: a red cross.
ARTGEN_SPRITE(Tutorial, XMarksTheSpot, 16, 16, 0.5f, 0.5f) {
    for (int i = 2; i < 14; ++i) {
        c.Fill(i, i, 2, 1, kPadB);
        c.Fill(15 - i, i, 2, 1, kPadB);
    }
}

// A hole already dug in the yard: a dark shaft in a rim of broken earth.
ARTGEN_SPRITE(Tutorial, DigHole, 16, 16, 0.5f, 0.5f) {
    c.Ellipse(1, 1, 14, 14, EarthDark);
    c.Ellipse(2, 2, 12, 12, Earth);
    c.Ellipse(3, 3, 10, 10, Outline);
    c.Ellipse(5, 4, 6, 4, Hex(0x2a2230));
}

}  // namespace artgen
