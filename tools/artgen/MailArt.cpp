// The post's art: the mail sack in the yard, a letter and a parcel, and the yard's tool desk.
#include "Atlas.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba Sack = Hex(0x9c8a5a);
constexpr Rgba SackDark = Hex(0x6e5f3a);
constexpr Rgba Stamp = Hex(0xc8585a);
constexpr Rgba Twine = Hex(0xd8c08a);

}  // namespace

// A bulging canvas sack tied at the neck, letters peeking out.
ARTGEN_SPRITE(MapObjects, MailSack, 16, 16, 0.5f, 0.5f) {
    c.Ellipse(2, 4, 12, 11, Sack);
    c.Ellipse(4, 7, 7, 6, SackDark);
    c.Fill(6, 2, 4, 3, SackDark);
    c.Fill(5, 0, 3, 3, Paper);
    c.Fill(8, 1, 3, 2, Cream);
    c.HLine(6, 4, 4, Twine);
    c.OutlineShape(Outline);
}

// An envelope with its flap and a red stamp.
ARTGEN_SPRITE(Items, Letter, 16, 16, 0.5f, 0.5f) {
    c.Fill(1, 4, 14, 9, Paper);
    for (int i = 0; i < 7; ++i) {
        c.Set(1 + i, 4 + i / 2, CreamDark);
        c.Set(14 - i, 4 + i / 2, CreamDark);
    }
    c.Fill(11, 5, 3, 3, Stamp);
    c.OutlineShape(Outline);
}

// A brown paper parcel tied with twine.
ARTGEN_SPRITE(Items, Parcel, 16, 16, 0.5f, 0.5f) {
    c.Fill(2, 3, 12, 11, WoodLight);
    c.Fill(2, 3, 12, 2, Wood);
    c.VLine(7, 3, 11, Twine);
    c.HLine(2, 8, 12, Twine);
    c.Fill(6, 1, 3, 2, Twine);
    c.OutlineShape(Outline);
}

// A squat tool desk: a top and two legs, a rag hanging off the side.
ARTGEN_SPRITE(MapObjects, ToolDesk, 16, 16, 0.5f, 0.5f) {
    c.Fill(0, 3, 16, 6, WoodDark);
    c.Fill(1, 4, 14, 4, Wood);
    c.Fill(1, 9, 2, 6, WoodDark);
    c.Fill(13, 9, 2, 6, WoodDark);
    c.Fill(3, 9, 10, 2, MetalDark);
    c.Fill(11, 5, 3, 5, Cream);
    c.Frame(0, 3, 16, 6, Outline);
}

}  // namespace artgen
