// The person pop-up's button icons and the followers' target marker. Each icon is drawn at half
// size (16 x 16) and doubled.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

const Rgba kSkin = Hex(0xd9a273);
const Rgba kGreen = Hex(0x57e033);
const Rgba kRed = Hex(0xe04b3a);

// A head and shoulders, the person every icon is about.
void Person(Canvas& s, int x0, int y0, Rgba body) {
    Pattern(s, x0, y0, {"..##..", ".####.", ".####.", "..##.."}, kSkin);
    Pattern(s, x0, y0 + 5, {".####.", "######", "######", "######"}, body);
}

}  // namespace

// A speech bubble with three dots.
ARTGEN_SPRITE(UiAtlas, TalkIcon, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Pattern(s, 2, 3,
                {".##########.", "############", "############", "############", "############",
                 ".##########.", "...##.......", "..##........"},
                Paper);
        Pattern(s, 2, 3, {"............", "............", "..#..#..#...", "..#..#..#..."}, StoneDark);
        Ring(s, Outline);
    });
}

// A card with a face and lines of writing.
ARTGEN_SPRITE(UiAtlas, ProfileIcon, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Fill(2, 3, 12, 10, Paper);
        Person(s, 3, 4, InmateOrange);
        s.HLine(10, 5, 3, StoneDark);
        s.HLine(10, 8, 3, StoneDark);
        s.HLine(10, 11, 3, StoneDark);
        Ring(s, Outline);
    });
}

// A person with a green plus: come along.
ARTGEN_SPRITE(UiAtlas, MinionFollwIcon, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Person(s, 2, 4, InmateOrange);
        Pattern(s, 9, 3, {"..#..", "..#..", "#####", "..#..", "..#.."}, kGreen);
        Ring(s, Outline);
    });
}

// A person with a red minus: go your own way.
ARTGEN_SPRITE(UiAtlas, MinionLeaveIcon, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Person(s, 2, 4, InmateOrange);
        s.HLine(9, 5, 5, kRed);
        s.HLine(9, 6, 5, kRed);
        Ring(s, Outline);
    });
}

// Two people and an arrow pointing ahead: at him.
ARTGEN_SPRITE(UiAtlas, MinionAttackIcon, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Person(s, 1, 5, InmateOrange);
        Person(s, 5, 6, InmateOrange);
        Pattern(s, 11, 4, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}, kRed);
        Ring(s, Outline);
    });
}

// An open bag: his pockets.
ARTGEN_SPRITE(UiAtlas, LootIcon, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        const Rgba sack = Hex(0xa67c4e), shade = Hex(0x7d5b37);
        Pattern(s, 3, 2, {"...####...", "..#....#..", "...####..."}, shade);
        Pattern(s, 3, 5,
                {"..######..", ".########.", "##########", "##########", "##########", "##########",
                 ".########."},
                sack);
        s.HLine(5, 8, 6, shade);
        Ring(s, Outline);
    });
}

// The marker under the chosen target: a yellow arrow pointing up at his feet.
ARTGEN_SPRITE(UiAtlas, TargetMarker, 32, 32, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Pattern(s, 3, 3,
                {".....##.....", "....####....", "...######...", "..########..", ".##########.",
                 "....####....", "....####....", "....####...."},
                Hex(0xffd36b));
        Ring(s, Outline);
    });
}

}  // namespace artgen
