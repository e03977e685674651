// The people atlas: bodies in nine looks and the warden, the inmate, guard and medic outfits drawn
// over them, in four directions with walk, attack, carry and tray poses and three lying poses;
// the indicators over heads and the stars of a hit. 16 x 24 pixels a frame, seen from above.
//
// Every frame is first laid out as a figure: a grid of body parts (skin, hair, torso, arms, hips,
// legs, shoes, tray). The body layer colours every part and outlines the whole silhouette; an
// outfit layer colours only the parts its clothes cover (plus the tray, the rope and a guard's
// cap), so drawn one above the body it dresses it without hiding the outline.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "Atlas.h"
#include "CharacterSprites.h"

namespace artgen {
namespace {
using namespace pal;
using people::Dir;
using people::Pose;

// Registers the character sprites in "Characters" and the portraits in "UiAtlas" while the
// program's statics are initialised; the pixels are drawn later, when a registered closure is
// called with its canvas. A closure goes through three stages: Build lays a pose out as a Figure
// of body parts, Paint turns the parts into colours through a layer's palette and adds the
// outline, and the detail functions set marks at fixed pixels on top. Coordinates are pixels with
// y counted down from the top row, and drawing order decides what covers what.
constexpr int kW = 16;
constexpr int kH = 24;
// The feet stand a little below the object's position: its tile holds the body, the head rises
// into the tile above.
constexpr float kPivotY = 0.25f;

// PNone has to stay the zero value: a Figure is zero-initialised and relies on that meaning empty.
// The other values are just labels that the palettes switch on, so a new part needs a colour in
// BodyColours or Shared, or Paint leaves its pixels clear.
enum Part : uint8_t {
    PNone,
    PSkin,
    PHair,
    PEye,
    PMouth,  // mouth and closed eyes: the skin's shade
    PTorso,
    PArmUpper,
    PArmLower,
    PHand,
    PHips,
    PLeg,
    PLegBack,  // the far leg of a side view, a little darker
    PShoe,
    PTray,
    PFood,  // the meal on the tray: stew, bread, an apple by position
    PRope,
    PBlanket,
    PBar,    // a weights bar
    PPlate,  // its weight plates
};

// A pixel holds a single part, so a later Put or Box replaces what lay there. The layout functions
// use that as depth: whatever is nearer to the viewer is drawn last.
struct Figure {
    Part p[kH][kW] = {};

    // Outside the grid reads as PNone, so the edge and outline tests can look at all four
    // neighbours without checking bounds themselves.
    Part At(int x, int y) const { return x < 0 || y < 0 || x >= kW || y >= kH ? PNone : p[y][x]; }
    void Put(int x, int y, Part part) {
        if (x >= 0 && y >= 0 && x < kW && y < kH) p[y][x] = part;
    }
    // Inclusive corners.
    void Box(int x0, int y0, int x1, int y1, Part part) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) Put(x, y, part);
        }
    }
    // Swaps columns 0 and 15, 1 and 14, up to 7 and 8. The nose that HeadSide puts in column 12
    // ends up in column 3.
    void Mirror() {
        for (auto& row : p) {
            for (int x = 0; x < kW / 2; ++x) std::swap(row[x], row[kW - 1 - x]);
        }
    }
};

enum class Hair { Short, Buzz, Afro, Long, Bald, Mohawk, Curly, Parted };

// The table below fills this by position, so a new field belongs at the end with a default; put in
// the middle it would shift the values of existing rows. The cloth colours are read only when suit
// is set.
struct Look {
    Rgba skin, skinShade, hair, hairShade;
    Hair style;
    bool beard;
    bool suit;  // the warden: a suit instead of underwear
    bool moustache = false;
    bool glasses = false;  // dark glasses over the eyes
    // With a suit: its colours, and whether it has a collar and tie.
    Rgba cloth = Suit, clothShade = SuitShade;
    bool tie = true;
    bool antlers = false;  // the reindeer: antlers and a red nose
};

// The row order is a contract: AddPeople pairs row i with entry i of people::BodyLayers(), and
// AddPortraits uses row n - 1 for portrait n. The table needs at least as many rows as there are
// body layers. Row 0 is also the figure on which the outfits are laid out, so changing its hair
// style can change the outfit layers.
const Look kLooks[] = {
    {SkinTan, SkinTanShade, HairBrown, HairBrownShade, Hair::Short, false, false},
    {SkinDeep, SkinDeepShade, HairBlack, HairBlackShade, Hair::Buzz, false, false},
    {SkinLight, SkinLightShade, HairBlond, HairBlondShade, Hair::Long, false, false},
    {SkinBrown, SkinBrownShade, HairBlack, HairBlackShade, Hair::Afro, false, false},
    {SkinLight, SkinLightShade, HairGinger, HairGingerShade, Hair::Short, true, false},
    {SkinTan, SkinTanShade, HairBlack, HairBlackShade, Hair::Bald, true, false},
    {SkinLight, SkinLightShade, HairBlack, HairBlackShade, Hair::Mohawk, false, false, false, true},
    {SkinDeep, SkinDeepShade, HairGrey, HairGreyShade, Hair::Curly, false, false, true, false},
    {SkinBrown, SkinBrownShade, HairBrown, HairBrownShade, Hair::Parted, false, false, true, true},
    // The warden.
    {SkinLight, SkinLightShade, HairGrey, HairGreyShade, Hair::Short, false, true},
    // His deputy, in grey.
    {SkinTan, SkinTanShade, HairBlack, HairBlackShade, Hair::Parted, false, true, true, false, DeputyGrey,
     DeputyGreyShade},
    // The visitors: a mother, a lawyer, a friend.
    {SkinLight, SkinLightShade, HairGrey, HairGreyShade, Hair::Curly, false, true, false, false, DressRose,
     DressRoseShade, false},
    {SkinDeep, SkinDeepShade, HairBlack, HairBlackShade, Hair::Short, false, true, false, true, LawyerNavy,
     LawyerNavyShade},
    {SkinBrown, SkinBrownShade, HairBrown, HairBrownShade, Hair::Mohawk, false, true, false, false,
     JumperGreen, JumperGreenShade, false},
    // The prison worker in his overalls.
    {SkinTan, SkinTanShade, HairGinger, HairGingerShade, Hair::Buzz, true, true, false, false, WorkKhaki,
     WorkKhakiShade, false},
    // The reindeer.
    {Fur, FurShade, FurShade, FurShade, Hair::Bald, false, true, false, false, Fur, FurShade, false, true},
};

// ---------------------------------------------------------------- heads

void HeadFront(Figure& f, const Look& look) {
    const Hair h = look.style;
    // The face is an 8 x 8 block of skin. Hair goes over it and the features come last, so a
    // fringe can't hide the eyes.
    f.Box(4, 2, 11, 9, PSkin);
    // Emptying the four corners rounds the head. Styles such as Short fill the top two again with
    // hair; a bald head keeps them empty, and the outline then follows the rounded shape.
    for (auto [x, y] : {std::pair{4, 2}, {11, 2}, {4, 9}, {11, 9}}) f.Put(x, y, PNone);
    switch (h) {
        case Hair::Short:
            f.Box(5, 1, 10, 1, PHair);
            f.Box(4, 2, 11, 3, PHair);
            f.Box(4, 4, 4, 5, PHair);
            f.Box(11, 4, 11, 5, PHair);
            break;
        case Hair::Buzz:
            f.Box(5, 2, 10, 2, PHair);
            f.Put(4, 3, PHair);
            f.Put(11, 3, PHair);
            break;
        case Hair::Afro:
            f.Box(5, 0, 10, 0, PHair);
            f.Box(4, 1, 11, 1, PHair);
            f.Box(3, 2, 12, 4, PHair);
            f.Box(3, 5, 3, 6, PHair);
            f.Box(12, 5, 12, 6, PHair);
            break;
        case Hair::Long:
            f.Box(5, 1, 10, 1, PHair);
            f.Box(4, 2, 11, 3, PHair);
            f.Box(3, 3, 4, 10, PHair);
            f.Box(11, 3, 12, 10, PHair);
            break;
        case Hair::Mohawk:
            f.Box(7, 0, 8, 3, PHair);
            break;
        case Hair::Curly:
            for (int x = 5; x <= 10; x += 2) f.Put(x, 0, PHair);
            f.Box(4, 1, 11, 3, PHair);
            f.Box(4, 4, 4, 6, PHair);
            f.Box(11, 4, 11, 6, PHair);
            break;
        case Hair::Parted:
            f.Box(5, 1, 10, 1, PHair);
            f.Box(4, 2, 11, 2, PHair);
            f.Box(4, 3, 8, 3, PHair);
            f.Box(4, 4, 4, 6, PHair);
            f.Box(11, 3, 11, 4, PHair);
            break;
        case Hair::Bald:
            break;
    }
    // The beard goes on before the mouth, whose two pixels at row 8 then sit inside it.
    if (look.beard) f.Box(5, 8, 10, 9, PHair);
    if (look.moustache) f.Box(6, 7, 9, 7, PHair);
    f.Put(6, 6, PEye);
    f.Put(9, 6, PEye);
    // Glasses are the eyes widened to a band over columns 5 to 10, in the same part, so they take
    // the eye colour without a palette entry of their own.
    if (look.glasses) f.Box(5, 6, 10, 6, PEye);
    f.Put(7, 8, PMouth);
    f.Put(8, 8, PMouth);
}

// Takes just the hair style, since no facial feature shows from behind. Hair reaches further down
// than in HeadFront: Short covers rows 2 to 7 here and leaves skin at rows 8 and 9 as the nape.
void HeadBack(Figure& f, Hair h) {
    f.Box(4, 2, 11, 9, PSkin);
    for (auto [x, y] : {std::pair{4, 2}, {11, 2}, {4, 9}, {11, 9}}) f.Put(x, y, PNone);
    switch (h) {
        case Hair::Short:
            f.Box(5, 1, 10, 1, PHair);
            f.Box(4, 2, 11, 7, PHair);
            break;
        case Hair::Buzz:
            f.Box(5, 2, 10, 2, PHair);
            f.Box(4, 3, 11, 6, PHair);
            break;
        case Hair::Afro:
            f.Box(5, 0, 10, 0, PHair);
            f.Box(4, 1, 11, 1, PHair);
            f.Box(3, 2, 12, 7, PHair);
            f.Box(4, 8, 11, 8, PHair);
            break;
        case Hair::Long:
            f.Box(5, 1, 10, 1, PHair);
            f.Box(4, 2, 11, 10, PHair);
            f.Box(3, 3, 3, 10, PHair);
            f.Box(12, 3, 12, 10, PHair);
            break;
        case Hair::Mohawk:
            f.Box(7, 0, 8, 8, PHair);
            break;
        case Hair::Curly:
            for (int x = 5; x <= 10; x += 2) f.Put(x, 0, PHair);
            f.Box(4, 1, 11, 8, PHair);
            break;
        case Hair::Parted:
            f.Box(5, 1, 10, 1, PHair);
            f.Box(4, 2, 11, 7, PHair);
            break;
        case Hair::Bald:
            break;
    }
}

// Facing right; a left view is its mirror.
void HeadSide(Figure& f, const Look& look) {
    // The skull is one column narrower than from the front, columns 5 to 11, and the nose stands
    // out in column 12. Hair is heavier on the low columns, which are the back of the head in this
    // view.
    const Hair h = look.style;
    f.Box(5, 2, 11, 9, PSkin);
    for (auto [x, y] : {std::pair{5, 2}, {11, 2}, {5, 9}, {11, 9}}) f.Put(x, y, PNone);
    f.Put(12, 6, PSkin);  // nose
    switch (h) {
        case Hair::Short:
            f.Box(6, 1, 10, 1, PHair);
            f.Box(5, 2, 11, 3, PHair);
            f.Box(5, 4, 7, 6, PHair);
            break;
        case Hair::Buzz:
            f.Box(6, 2, 11, 2, PHair);
            f.Box(5, 3, 7, 5, PHair);
            break;
        case Hair::Afro:
            f.Box(5, 0, 10, 0, PHair);
            f.Box(4, 1, 11, 2, PHair);
            f.Box(3, 3, 8, 7, PHair);
            break;
        case Hair::Long:
            f.Box(6, 1, 10, 1, PHair);
            f.Box(5, 2, 11, 3, PHair);
            f.Box(4, 3, 7, 10, PHair);
            break;
        case Hair::Mohawk:
            f.Box(6, 0, 10, 1, PHair);
            break;
        case Hair::Curly:
            for (int x = 6; x <= 10; x += 2) f.Put(x, 0, PHair);
            f.Box(5, 1, 11, 3, PHair);
            f.Box(4, 3, 7, 7, PHair);
            break;
        case Hair::Parted:
            f.Box(6, 1, 10, 1, PHair);
            f.Box(5, 2, 11, 3, PHair);
            f.Box(5, 4, 7, 6, PHair);
            break;
        case Hair::Bald:
            break;
    }
    // The beard reaches column 11 at row 9, a corner that was emptied above, so a bearded chin
    // comes out square. The mouth follows later and stays visible.
    if (look.beard) f.Box(8, 8, 11, 9, PHair);
    if (look.moustache) f.Box(10, 7, 11, 7, PHair);
    f.Put(10, 6, PEye);
    if (look.glasses) f.Box(9, 6, 11, 6, PEye);
    f.Put(11, 8, PMouth);
}

// ---------------------------------------------------------------- standing bodies

enum class Arms { Swing, WindUp, Punch, Hold, Tray };

// step: 0 standing, 1 the viewer's left leg forward, 2 the right one.
void LegsFront(Figure& f, int step) {
    // Seen from the front, a leg that steps forward looks longer. With length 3 the leg takes rows
    // 18 to 20 and the shoe 21 and 22; with length 1 the leg is row 18 alone and the shoe 19 and
    // 20.
    auto leg = [&](int x0, int length) {
        f.Box(x0, 18, x0 + 2, 17 + length, PLeg);
        f.Box(x0, 18 + length, x0 + 2, 19 + length, PShoe);
    };
    // Step 1 gives the left leg length 3 and the right one 1, step 2 the reverse, and any other
    // step gives both 2.
    leg(4, step == 1 ? 3 : step == 2 ? 1 : 2);
    leg(9, step == 2 ? 3 : step == 1 ? 1 : 2);
}

// The shoulder stays put and dy moves the forearm and hand. With dy = -1 the forearm takes rows 11
// to 13, over the lower row of the upper arm, and the hand lands on row 14 instead of 15.
void ArmFront(Figure& f, int x0, int dy) {
    f.Box(x0, 10, x0 + 1, 11, PArmUpper);
    f.Box(x0, 12 + dy, x0 + 1, 14 + dy, PArmLower);
    f.Box(x0, 15 + dy, x0 + 1, 15 + dy, PHand);
}

void Front(Figure& f, Dir dir, const Look& look, int step, Arms arms) {
    const bool back = dir == Dir::Up;
    // Seen from behind, the tray has to go in first so the body can cover it: the torso takes
    // columns 4 to 11 and the arms 2, 3, 12 and 13, which leaves columns 1 and 14 of the tray in
    // sight.
    if (arms == Arms::Tray && back) f.Box(1, 12, 14, 13, PTray);  // held in front, seen past the sides
    LegsFront(f, step);
    f.Box(4, 16, 11, 17, PHips);
    f.Box(4, 10, 11, 15, PTorso);
    if (!back) {
        f.Put(7, 10, PSkin);  // the neck
        f.Put(8, 10, PSkin);
    }
    // Arms swing against the legs. On step 1 the viewer's left leg is forward, so the left arm is
    // drawn one row higher and the right arm one row lower.
    const int swing = step == 1 ? -1 : step == 2 ? 1 : 0;
    switch (arms) {
        case Arms::Swing:
            ArmFront(f, 2, swing);
            ArmFront(f, 12, -swing);
            break;
        case Arms::Tray:
            ArmFront(f, 2, 0);
            ArmFront(f, 12, 0);
            break;
        // Only the viewer's right arm acts; the left one hangs. The raised arm is stacked upwards
        // from the shoulder at row 10 to the hand at row 6, beside the head.
        case Arms::WindUp:
            ArmFront(f, 2, 0);
            f.Box(12, 9, 13, 10, PArmUpper);
            f.Box(12, 7, 13, 8, PArmLower);
            f.Box(12, 6, 13, 6, PHand);
            break;
        case Arms::Punch:
            ArmFront(f, 2, 0);
            // The blow goes away from the viewer when the back is turned, so the arm reaches up
            // the picture, and down it when facing front. The head is drawn afterwards and takes
            // column 11 back from the fist of the back view.
            if (back) {
                f.Box(12, 8, 13, 10, PArmUpper);
                f.Box(12, 5, 13, 7, PArmLower);
                f.Box(11, 2, 13, 4, PHand);
            } else {
                f.Box(12, 10, 13, 11, PArmUpper);
                f.Box(11, 12, 13, 14, PArmLower);
                f.Box(10, 15, 13, 17, PHand);
            }
            break;
        case Arms::Hold:
            // From behind, the forearms are in front of the body and so out of sight; the upper
            // arms are all there is to draw. From the front the forearms bend inwards and the
            // hands meet in columns 6 to 9.
            if (back) {
                f.Box(2, 10, 3, 12, PArmUpper);
                f.Box(12, 10, 13, 12, PArmUpper);
            } else {
                f.Box(2, 10, 3, 11, PArmUpper);
                f.Box(3, 12, 5, 13, PArmLower);
                f.Box(6, 12, 7, 13, PHand);
                f.Box(12, 10, 13, 11, PArmUpper);
                f.Box(10, 12, 12, 13, PArmLower);
                f.Box(8, 12, 9, 13, PHand);
            }
            break;
    }
    if (back) {
        HeadBack(f, look.style);
    } else {
        // The head follows the torso and arms so that long hair, which reaches row 10, falls over
        // the shoulders.
        HeadFront(f, look);
        if (arms == Arms::Tray) {
            // The tray goes over the finished body and hides the forearms in rows 12 to 14. The
            // hands at row 15 stay visible just below it, as if holding it up.
            f.Box(2, 12, 13, 14, PTray);
            // These positions work together with FoodColour, which picks the food by column and
            // its light or dark tone by row 12 or 13. Moving a pixel here can turn it into another
            // food.
            for (auto [x, y] : {std::pair{3, 12},
                                {4, 12},
                                {7, 12},
                                {8, 12},
                                {11, 12},
                                {12, 12},
                                {4, 13},
                                {7, 13},
                                {11, 13}})
                f.Put(x, y, PFood);
        }
    }
}

// Facing right.
void Side(Figure& f, const Look& look, int step, Arms arms) {
    // Standing, the two legs coincide from the side, so one is enough; its shoe is a column longer
    // towards the toes.
    if (step == 0) {
        f.Box(6, 18, 8, 19, PLeg);
        f.Box(6, 20, 9, 21, PShoe);
    } else {
        // The near leg forward on step 1, back on step 2; the far leg is drawn first.
        const bool nearForward = step == 1;
        // A forward leg takes columns 8 and 9 and reaches down to a shoe in rows 21 and 22. A
        // trailing one takes columns 5 and 6 with its shoe a row higher, in rows 20 and 21.
        auto leg = [&](bool forward, Part part) {
            if (forward) {
                f.Box(8, 18, 9, 20, part);
                f.Box(8, 21, 10, 22, PShoe);
            } else {
                f.Box(5, 18, 6, 19, part);
                f.Box(4, 20, 6, 21, PShoe);
            }
        };
        leg(!nearForward, PLegBack);
        leg(nearForward, PLeg);
    }
    f.Box(5, 16, 10, 17, PHips);
    f.Box(5, 10, 10, 15, PTorso);
    switch (arms) {
        case Arms::Swing:
            f.Box(7, 10, 8, 11, PArmUpper);
            if (step == 1) {  // the arm swings against the near leg
                f.Box(6, 12, 7, 13, PArmLower);
                f.Box(5, 14, 6, 14, PHand);
            } else if (step == 2) {
                f.Box(8, 12, 9, 13, PArmLower);
                f.Box(9, 14, 10, 14, PHand);
            } else {
                f.Box(7, 12, 8, 14, PArmLower);
                f.Box(7, 15, 8, 15, PHand);
            }
            break;
        // The arm is drawn back behind the body, to a hand in column 3, and the punch then carries
        // it forward to a fist in columns 13 and 14. The two frames differ this widely so the blow
        // reads at this small size.
        case Arms::WindUp:
            f.Box(6, 10, 7, 11, PArmUpper);
            f.Box(4, 11, 5, 12, PArmLower);
            f.Box(3, 11, 3, 12, PHand);
            break;
        case Arms::Punch:
            f.Box(8, 11, 10, 12, PArmUpper);
            f.Box(11, 11, 12, 12, PArmLower);
            f.Box(13, 10, 14, 12, PHand);
            break;
        // Carrying and holding a tray share one stretched arm; the tray itself is added after the
        // head.
        case Arms::Hold:
        case Arms::Tray:
            f.Box(7, 10, 8, 11, PArmUpper);
            f.Box(9, 11, 11, 12, PArmLower);
            f.Box(12, 11, 13, 12, PHand);
            break;
    }
    HeadSide(f, look);
    if (arms == Arms::Tray) {
        // The tray lies on row 10, right above the hand at rows 11 and 12. The food is on row 9,
        // and FoodColour recognises the side view by that row.
        f.Box(10, 10, 14, 10, PTray);
        f.Put(10, 9, PFood);
        f.Put(12, 9, PFood);
        f.Put(14, 9, PFood);
    }
}

// ---------------------------------------------------------------- lying

// A face seen from above on its back, its top row at y (the hair above it); eyes shut or open.
void HeadOnBack(Figure& f, const Look& look, int y, bool eyesShut) {
    // The numbers below are written for a face whose top row is 5, and d shifts them. Asleep
    // passes 5, so d is 0; Lifting passes 3, so d is -2 and the eyes move from row 7 to row 5.
    const int d = y - 5;
    f.Box(5, 5 + d, 10, 10 + d, PSkin);
    for (auto [x, yy] : {std::pair{5, 5}, {10, 5}, {5, 10}, {10, 10}}) f.Put(x, yy + d, PNone);
    switch (look.style) {
        case Hair::Short:
        case Hair::Parted:
            f.Box(5, 4 + d, 10, 5 + d, PHair);
            break;
        case Hair::Buzz:
            f.Box(6, 4 + d, 9, 4 + d, PHair);
            break;
        case Hair::Mohawk:
            f.Box(7, 3 + d, 8, 5 + d, PHair);
            break;
        case Hair::Curly:
            f.Box(5, 3 + d, 10, 5 + d, PHair);
            break;
        case Hair::Afro:
            f.Box(4, 3 + d, 11, 5 + d, PHair);
            break;
        case Hair::Long:
            f.Box(4, 3 + d, 11, 5 + d, PHair);
            f.Box(4, 6 + d, 4, 10 + d, PHair);
            f.Box(11, 6 + d, 11, 10 + d, PHair);
            break;
        case Hair::Bald:
            break;
    }
    // Shut eyes use the mouth's part, which is painted in the skin's shade, so they show as faint
    // lids instead of dark dots.
    f.Put(6, 7 + d, eyesShut ? PMouth : PEye);
    f.Put(9, 7 + d, eyesShut ? PMouth : PEye);
    f.Box(7, 9 + d, 8, 9 + d, PMouth);
    if (look.beard) f.Box(6, 10 + d, 9, 10 + d, PHair);
    // Covers the same two pixels as the mouth and is drawn after it, so with a moustache the mouth
    // doesn't show.
    if (look.moustache) f.Box(7, 9 + d, 8, 9 + d, PHair);
}

// Asleep in a bed: on the back along the bed, the head on the pillow, the blanket pulled up to
// the chest and the hands on it. Drawn at the bed's centre, so the head lies on its pillow.
void Asleep(Figure& f, const Look& look) {
    HeadOnBack(f, look, 5, true);
    f.Box(4, 11, 11, 12, PTorso);
    f.Box(3, 11, 3, 13, PArmUpper);
    f.Box(12, 11, 12, 13, PArmUpper);
    // The blanket replaces the lowest row of the arms and stands in for the legs, which are not
    // laid out at all. The hands have to come after it to lie on top.
    f.Box(2, 13, 13, 23, PBlanket);
    f.Put(4, 14, PHand);
    f.Put(11, 14, PHand);
}

// On the back on a weights bench, drawn at the bench's centre: the head just under the bench's
// rack, the bar held over the chest (frame 0, elbows out) and pressed up past the face (frame 3,
// arms straight).
void Lifting(Figure& f, const Look& look, int frame) {
    HeadOnBack(f, look, 3, false);
    f.Box(4, 9, 11, 15, PTorso);
    f.Box(5, 16, 10, 17, PHips);
    f.Box(5, 18, 6, 21, PLeg);
    f.Box(9, 18, 10, 21, PLeg);
    f.Box(5, 22, 6, 23, PShoe);
    f.Box(9, 22, 10, 23, PShoe);
    // The bar's row for each frame, rising two rows at a time. The mask keeps the index within the
    // four entries.
    static constexpr int kBarRow[] = {11, 9, 7, 5};
    const int bar = kBarRow[frame & 3];
    // Elbows out while the bar is low, in over the shoulders once it is up.
    const int elbow = frame < 2 ? 1 : 3;
    // The mirror column of elbow: 14 for elbow 1, 12 for elbow 3.
    const int far = kW - 1 - elbow;
    f.Box(elbow, 9, 3, 10, PArmUpper);
    f.Box(12, 9, far, 10, PArmUpper);
    // The forearm fills the rows between the elbow at row 10 and the bar, whichever is higher. For
    // frame 3 the bar is at row 5, which gives rows 6 to 10; for frame 0 it is at row 11, and min
    // and max both give 10, a single row.
    const int from = std::min(bar + 1, 10), to = std::max(bar - 1, 10);
    f.Box(elbow, from, elbow + 1, to, PArmLower);
    f.Box(far - 1, from, far, to, PArmLower);
    // The bar comes after the body, so in frame 3 it crosses the face at row 5. Hands come after
    // bar and plates, so the grip stays visible even where it meets a plate.
    f.Box(0, bar, 15, bar, PBar);
    f.Box(0, bar - 1, 1, bar + 1, PPlate);
    f.Box(14, bar - 1, 15, bar + 1, PPlate);
    f.Box(elbow, bar, elbow + 1, bar, PHand);
    f.Box(far - 1, bar, far, bar, PHand);
}

// Sleep has its own upright layout. The other poses that arrive here lie sideways, the head in
// columns 1 to 5 and the feet at column 14, with arms and legs laid out evenly above and below the
// middle of rows 16 and 17.
void Lying(Figure& f, const Look& look, Pose pose) {
    if (pose == Pose::Sleep) {
        Asleep(f, look);
        return;
    }
    f.Box(6, 12, 8, 12, PArmUpper);
    f.Box(9, 12, 10, 12, PArmLower);
    f.Put(11, 12, PHand);
    f.Box(6, 21, 8, 21, PArmUpper);
    f.Box(9, 21, 10, 21, PArmLower);
    f.Put(11, 21, PHand);
    f.Box(6, 13, 9, 20, PTorso);
    f.Box(10, 14, 11, 19, PHips);
    f.Box(12, 14, 13, 15, PLeg);
    f.Box(12, 18, 13, 19, PLeg);
    f.Box(14, 14, 14, 15, PShoe);
    f.Box(14, 18, 14, 19, PShoe);
    f.Box(1, 14, 5, 19, PSkin);
    // Rounded like the standing heads. The hair that follows may fill the corners at column 1
    // again, as Curly does.
    for (auto [x, y] : {std::pair{1, 14}, {5, 14}, {1, 19}, {5, 19}}) f.Put(x, y, PNone);
    switch (look.style) {
        case Hair::Short:
        case Hair::Parted:
            f.Box(1, 15, 2, 18, PHair);
            f.Put(2, 14, PHair);
            f.Put(2, 19, PHair);
            break;
        case Hair::Mohawk:
            f.Box(0, 16, 1, 17, PHair);
            break;
        case Hair::Curly:
            f.Box(0, 15, 2, 18, PHair);
            f.Put(1, 14, PHair);
            f.Put(1, 19, PHair);
            break;
        case Hair::Buzz:
            f.Box(1, 15, 1, 18, PHair);
            break;
        case Hair::Afro:
        case Hair::Long:
            f.Box(0, 14, 2, 19, PHair);
            f.Box(1, 13, 3, 13, PHair);
            f.Box(1, 20, 3, 20, PHair);
            break;
        case Hair::Bald:
            break;
    }
    // From this angle beard and moustache come down to the same two pixels beside the mouth, so
    // having both looks the same as having one.
    if (look.beard || look.moustache) {
        f.Put(5, 15, PHair);
        f.Put(5, 18, PHair);
    }
    const Part eyes = pose == Pose::Sleep ? PMouth : PEye;
    f.Put(3, 15, eyes);
    f.Put(3, 18, eyes);
    f.Put(5, 16, PMouth);
    f.Put(5, 17, PMouth);
    // The ropes go on last to lie over the limbs. The first runs down column 8 from one arm across
    // the torso to the other; the second, in column 13, ties the legs together across the gap
    // between them.
    if (pose == Pose::Bound) {
        f.Box(8, 12, 8, 21, PRope);
        f.Box(13, 14, 13, 19, PRope);
    }
}

// Returns a finished figure for one frame, the same for the same arguments, so the body layer and
// the outfit layers can build it separately and still line up. Lift is taken out before the lying
// poses because it needs the frame number, which Lying doesn't receive.
Figure Build(Pose pose, Dir dir, int frame, const Look& look) {
    Figure f;
    if (pose == Pose::Lift) {
        Lifting(f, look, frame);
        return f;
    }
    if (people::IsLying(pose)) {
        Lying(f, look, pose);
        return f;
    }
    const bool walking = pose == Pose::Walk || pose == Pose::CarryWalk || pose == Pose::FoodWalk;
    // Walk frames 0 and 1 become steps 1 and 2. Step 0 is kept for standing, so neither of those
    // frames shows the legs together.
    const int step = walking ? frame + 1 : 0;
    // Swing with step 0 lets the arms hang straight, which serves the poses that none of the lines
    // below pick out. A new pose therefore falls back to plain standing arms.
    Arms arms = Arms::Swing;
    if (pose == Pose::Attack) arms = frame == 0 ? Arms::WindUp : Arms::Punch;
    if (pose == Pose::Carry || pose == Pose::CarryWalk) arms = Arms::Hold;
    if (pose == Pose::Food || pose == Pose::FoodWalk) arms = Arms::Tray;
    // The work poses: a tool raised and brought down (dig, chip), worked at chest height (cut),
    // hand over hand up a rope.
    if (pose == Pose::Dig || pose == Pose::Chip) arms = frame == 0 ? Arms::WindUp : Arms::Punch;
    if (pose == Pose::Cut) arms = frame == 0 ? Arms::Hold : Arms::Punch;
    if (pose == Pose::Rope) arms = frame == 0 ? Arms::WindUp : Arms::Hold;
    if (dir == Dir::Down || dir == Dir::Up) {
        Front(f, dir, look, step, arms);
    } else {
        Side(f, look, step, arms);
        // The mirror runs after the whole figure is laid out, so arm, tray and food turn with the
        // body. Marks that are painted later don't pass through here and have to handle Left
        // themselves.
        if (dir == Dir::Left) f.Mirror();
    }
    return f;
}

// ---------------------------------------------------------------- colouring

struct Shades {
    // The base fills a part and the shade goes on its lower and right edges. Giving both the same
    // colour makes a part flat.
    Rgba base, shade;
};
using Palette = std::optional<Shades> (*)(Part, const Look&);

// The fallback of all the palettes, so props get the same colours in the body layer and in an
// outfit layer. An empty result means that this layer leaves the pixel clear and whatever is drawn
// underneath shows.
std::optional<Shades> Shared(Part p) {
    switch (p) {
        case PTray:
            return Shades{MetalLight, Metal};
        case PRope:
            return Shades{WoodLight, Wood};
        case PBlanket:
            return Shades{Blanket, BlanketDark};
        case PBar:
            return Shades{MetalLight, Metal};
        case PPlate:
            return Shades{MetalDark, Outline};
        default:
            return std::nullopt;
    }
}

// Together with Shared this names each part that Paint passes to a palette, so the body layer has
// no holes. An outfit palette may leave parts out; this one may not.
std::optional<Shades> BodyColours(Part p, const Look& l) {
    const Shades skin{l.skin, l.skinShade};
    const Shades suit{l.cloth, l.clothShade};
    switch (p) {
        case PSkin:
        case PHand:
            return skin;
        case PHair:
            return Shades{l.hair, l.hairShade};
        case PEye:
            return Shades{Outline, Outline};
        case PMouth:
            return Shades{l.skinShade, l.skinShade};
        case PTorso:
            return l.suit ? suit : Shades{Underwear, UnderwearShade};
        case PArmUpper:
        case PArmLower:
            return l.suit ? suit : skin;
        case PHips:
            return l.suit ? suit : Shades{Shorts, ShortsShade};
        case PLeg:
            return l.suit ? suit : skin;
        // The far leg uses the shade for both tones, which sets it apart from the near leg where
        // the two overlap.
        case PLegBack:
            return l.suit ? Shades{l.clothShade, l.clothShade} : Shades{l.skinShade, l.skinShade};
        case PShoe:
            return Shades{ShoeLight, Shoe};
        default:
            return Shared(p);
    }
}

// The forearm is left out, so the sleeves end at the elbow and the skin of the body layer shows
// below. Skin, hair, hands and shoes are missing for the same reason.
std::optional<Shades> InmateColours(Part p, const Look&) {
    const Shades suit{InmateOrange, InmateOrangeShade};
    switch (p) {
        case PTorso:
        case PArmUpper:
        case PHips:
        case PLeg:
            return suit;
        case PLegBack:
            return Shades{InmateOrangeShade, InmateOrangeShade};
        default:
            return Shared(p);
    }
}

std::optional<Shades> GuardColours(Part p, const Look&) {
    switch (p) {
        case PTorso:
        // Unlike the other two outfits this one covers the forearm, which gives the guard long
        // sleeves.
        case PArmUpper:
        case PArmLower:
            return Shades{GuardUniform, GuardUniformShade};
        case PHips:
        case PLeg:
            return Shades{GuardNavy, GuardNavyShade};
        case PLegBack:
            return Shades{GuardNavyShade, GuardNavyShade};
        default:
            return Shared(p);
    }
}

std::optional<Shades> MedicColours(Part p, const Look&) {
    switch (p) {
        case PTorso:
        case PArmUpper:
        // The hips are coloured with the torso, so the white top hangs down over the trousers.
        case PHips:
            return Shades{MedicWhite, MedicWhiteShade};
        case PLeg:
            return Shades{MedicTeal, MedicTealShade};
        case PLegBack:
            return Shades{MedicTealShade, MedicTealShade};
        default:
            return Shared(p);
    }
}

// On the tray: a bowl of stew, a bread roll, an apple, left to right from the front; one pixel
// each from the side.
Rgba FoodColour(int x, int y) {
    // Row 9 holds food only in the side view; the front view uses rows 12 and 13. Facing right,
    // columns 10, 12 and 14 give indices 2, 0 and 1. Mirrored, they are columns 5, 3 and 1 and
    // give 2, 1 and 0, so three different foods show either way.
    if (y == 9) {
        static constexpr Rgba side[] = {Wood, Cream, CanteenRed};
        return side[(x / 2) % 3];
    }
    if (x <= 5) return y == 12 ? Wood : StoneDark;
    if (x <= 9) return y == 12 ? Cream : CreamDark;
    return y == 12 ? CanteenRed : CanteenRedDark;
}

// A part's bottom and right edges take its shade, so every piece reads as rounded.
Rgba Colour(const Figure& f, int x, int y, const Shades& s) {
    const Part here = f.At(x, y);
    // For an arm two pixels wide, the left column gets the base and the right column the shade, as
    // does the bottom row. A part one row high, such as the weights bar, comes out in the shade
    // throughout.
    const bool edge = f.At(x, y + 1) != here || f.At(x + 1, y) != here;
    return edge ? s.shade : s.base;
}

// Paints the parts the palette names; then outlines, from outside, every painted pixel that is
// not next to the silhouette already outlined by the body layer (withSilhouette: the body itself).
void Paint(Canvas& c, const Figure& f, const Look& look, Palette palette, bool withSilhouette) {
    // Records what this layer really coloured. For an outfit that is less than the figure, and the
    // outline below has to follow the clothes, not the bare hands and head.
    Figure painted;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Part part = f.At(x, y);
            if (part == PNone) continue;
            // Food has a colour per position instead of per part, so it skips the palette. It is
            // painted in each layer, like the tray it lies on.
            if (part == PFood) {
                c.Set(x, y, FoodColour(x, y));
                painted.Put(x, y, part);
                continue;
            }
            if (auto s = palette(part, look)) {
                c.Set(x, y, Colour(f, x, y, *s));
                painted.Put(x, y, part);
            }
        }
    }
    // The body is outlined around the whole figure and an outfit only around its own pixels. An
    // inmate's sleeve gets a line beside the upper arm, while the bare forearm keeps the line from
    // the body layer.
    const Figure& shape = withSilhouette ? f : painted;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // A pixel that belongs to the figure is passed over even if this layer left it clear,
            // so no dark line is drawn across the skin where a sleeve ends.
            if (f.At(x, y) != PNone || c.Get(x, y).a) continue;
            const bool touches = shape.At(x - 1, y) != PNone || shape.At(x + 1, y) != PNone ||
                                 shape.At(x, y - 1) != PNone || shape.At(x, y + 1) != PNone;
            // The neighbours are read from the figure and not from the canvas, so outline pixels
            // don't attract more outline and the line stays one pixel wide. Diagonal neighbours
            // don't count, which leaves the corners open.
            if (touches) c.Set(x, y, Outline);
        }
    }
}

// Marks drawn over a painted layer: badges, patches, the cross, a tie, a guard's cap.
void BodyDetails(Canvas& c, const Look& look, Pose pose, Dir dir) {
    if (look.antlers && !people::IsLying(pose)) {
        for (int x : {3, 12}) {
            c.Fill(x, 0, 1, 3, Antler);
            // The side branch points inwards on both antlers: from column 3 to 4 and from column
            // 12 to 11.
            c.Set(x + (x < 8 ? 1 : -1), 1, Antler);
        }
        if (dir == Dir::Down) c.Fill(7, 6, 2, 1, NoseRed);
    }
    // Collar and tie belong to the chest and show only on an upright figure that faces the viewer.
    // The collar takes the two neck pixels that Front left as skin in row 10.
    if (!look.suit || !look.tie || people::IsLying(pose) || dir != Dir::Down) return;
    c.Fill(7, 10, 2, 1, Paper);  // collar
    c.Fill(7, 11, 2, 3, Tie);
}

// The corners are inclusive, and the outline lies one pixel outside them, diagonals included. The
// fill replaces whatever is there, while the outline takes only clear pixels. On an outfit layer
// the head is still clear, so the outline can run across the face of the body beneath.
void OutlinedBox(Canvas& c, int x0, int y0, int x1, int y1, Rgba fill) {
    for (int y = y0 - 1; y <= y1 + 1; ++y) {
        for (int x = x0 - 1; x <= x1 + 1; ++x) {
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) {
                c.Set(x, y, fill);
            } else if (!c.Get(x, y).a) {
                c.Set(x, y, Outline);
            }
        }
    }
}

void GuardCap(Canvas& c, Pose pose, Dir dir) {
    // Sleep and Lift come before the general lying case because their heads are at the top of the
    // picture, not at the left. Lift's face is two rows higher than Sleep's, and so is its cap:
    // rows 1 to 3 against 3 to 5.
    if (pose == Pose::Sleep) {
        OutlinedBox(c, 5, 3, 10, 5, GuardNavy);
        return;
    }
    if (pose == Pose::Lift) {
        OutlinedBox(c, 5, 1, 10, 3, GuardNavy);
        return;
    }
    if (people::IsLying(pose)) {
        OutlinedBox(c, 1, 14, 2, 19, GuardNavy);
        return;
    }
    switch (dir) {
        case Dir::Down:
            OutlinedBox(c, 4, 1, 11, 3, GuardNavy);
            // The box above ends at row 3 and puts its outline on row 4. The peak replaces that
            // line in columns 4 to 11 and leaves the outline pixels at 3 and 12 as its ends, so it
            // has to be drawn after the box.
            c.Fill(4, 4, 8, 1, GuardNavyShade);  // the peak
            c.Fill(7, 2, 2, 1, Brass);
            break;
        case Dir::Up:
            OutlinedBox(c, 4, 1, 11, 4, GuardNavy);
            c.Fill(4, 4, 8, 1, GuardNavyShade);
            break;
        case Dir::Right:
        case Dir::Left: {
            const bool right = dir == Dir::Right;
            // Mirrors a column for Left, as Figure::Mirror does for the body. This swaps the two
            // ends of a range: 5 and 11 become 10 and 4. OutlinedBox needs the smaller one first,
            // hence the min and max below.
            auto X = [&](int x) { return right ? x : kW - 1 - x; };
            const int a = std::min(X(5), X(11)), b = std::max(X(5), X(11));
            OutlinedBox(c, a, 1, b, 3, GuardNavy);
            const int pa = std::min(X(9), X(13)), pb = std::max(X(9), X(13));
            OutlinedBox(c, pa, 4, pb, 4, GuardNavyShade);
            break;
        }
    }
}

// Runs after Paint, so the marks lie on the finished clothes. Fixed coordinates are enough because
// Front keeps the torso and hips in the same place whatever the step. The names compared here have
// to match those in AddPeople's outfit table; any other name gets no marks.
void OutfitDetails(Canvas& c, const std::string& outfit, Pose pose, Dir dir) {
    const bool lying = people::IsLying(pose);
    if (outfit == "Inmate" && !lying) {
        if (dir == Dir::Down) c.Fill(9, 11, 2, 2, Paper);  // the number patch
        if (dir == Dir::Up) {
            c.Fill(6, 11, 4, 3, Paper);
            c.Fill(7, 12, 2, 1, Outline);
        }
    }
    if (outfit == "Guard") {
        if (!lying) {
            c.Fill(4, 16, 8, 1, GuardNavyShade);  // belt
            if (dir == Dir::Down) {
                c.Fill(7, 16, 2, 1, Brass);
                c.Set(9, 12, Brass);  // badge
            }
            if (dir == Dir::Left || dir == Dir::Right) c.Fill(5, 16, 6, 1, GuardNavyShade);
        }
        // Outside the test for lying, because the cap stays on in those poses too, while belt and
        // badge are left off.
        GuardCap(c, pose, dir);
    }
    if (outfit == "Medic" && !lying && dir == Dir::Down) {
        // A plus sign centred on (9, 12), reaching one pixel each way.
        c.Set(9, 11, MedicCross);
        c.Fill(8, 12, 3, 1, MedicCross);
        c.Set(9, 13, MedicCross);
    }
}

// ---------------------------------------------------------------- registration

void AddPeople() {
    const std::vector<std::string> bodies = people::BodyLayers();
    // Registers the complete set of frames for one layer, so body and outfit layers get matching
    // frames under names that differ in the layer. The draw function decides what the layer looks
    // like.
    auto addFrames = [](const std::string& layer, auto draw) {
        auto addPose = [&](Pose p, Dir d) {
            for (int i = 0; i < people::FrameCount(p); ++i) {
                // The closure runs long after this function has returned, so it copies draw, pose,
                // direction and frame. Capturing them by reference would leave it reading dead
                // variables.
                RegisterSprite("Characters", SpriteDef{people::SpriteName(layer, p, d, i), kW, kH, 0.5f,
                                                       kPivotY, [=](Canvas& c) { draw(c, p, d, i); }});
            }
        };
        for (Dir d : people::kDirs) {
            for (Pose p : people::kStandingPoses) addPose(p, d);
        }
        for (Dir d : people::kDirs) {
            for (Pose p : people::kWorkPoses) addPose(p, d);
        }
        // Gym and lying poses exist in the Down direction alone, since the figure's position on
        // the bench, bed or floor is fixed by the layout.
        for (Pose p : people::kGymPoses) addPose(p, Dir::Down);
        for (Pose p : people::kLyingPoses) {
            RegisterSprite("Characters", SpriteDef{people::SpriteName(layer, p, Dir::Down, 0), kW, kH, 0.5f,
                                                   kPivotY, [=](Canvas& c) { draw(c, p, Dir::Down, 0); }});
        }
    };
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The body is drawn with its own look throughout. The copy goes into the closure, so each
        // layer keeps its own.
        const Look look = kLooks[i];
        addFrames(bodies[i], [look](Canvas& c, Pose p, Dir d, int frame) {
            Paint(c, Build(p, d, frame, look), look, &BodyColours, true);
            BodyDetails(c, look, p, d);
        });
    }
    // Outfits are laid out on the first look; every look shares the same silhouette below the head.
    const Look base = kLooks[0];
    const std::pair<std::string, Palette> outfits[] = {
        {"Inmate", &InmateColours}, {"Guard", &GuardColours}, {"Medic", &MedicColours}};
    for (const auto& entry : outfits) {
        const std::string name = entry.first;
        // Copied out of the table, which is a local and gone by the time the sprite is drawn.
        const Palette palette = entry.second;
        addFrames(name, [base, name, palette](Canvas& c, Pose p, Dir d, int frame) {
            // Passing false limits the outline to the clothes, since this layer is laid over a
            // body that has its own outline.
            Paint(c, Build(p, d, frame, base), base, palette, false);
            OutfitDetails(c, name, p, d);
        });
    }
}

// ---------------------------------------------------------------- customisation portraits

// Front portraits for the customisation screen, in the UI atlas: "Portrait_Inmate_<n>" and
// "Portrait_Guard_<n>" (n the 1-based look) show body and outfit standing, four times the game's
// size; the guard's is bare-headed, "Portrait_GuardHat" laid over it at the same size adds the cap.
constexpr int kPortraitScale = 4;

void Enlarged(Canvas& c, const Canvas& s) {
    for (int y = 0; y < c.Height(); ++y) {
        // Integer division repeats each source pixel in a 4 x 4 block: columns 0 to 3 read source
        // column 0, columns 4 to 7 read column 1. The target has to be kPortraitScale times the
        // source, here 64 x 96 from 16 x 24; anything beyond that would read as clear.
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, s.Get(x / kPortraitScale, y / kPortraitScale));
    }
}

void Portrait(Canvas& c, const Look& look, Palette outfit, bool inmate) {
    Canvas s(kW, kH);
    Paint(s, Build(Pose::Idle, Dir::Down, 0, look), look, &BodyColours, true);
    // The clothes get a canvas of their own, as in the game's separate layers. Painting them
    // straight onto the body would make Paint's test for clear pixels see the body.
    Canvas clothes(kW, kH);
    Paint(clothes, Build(Pose::Idle, Dir::Down, 0, kLooks[0]), kLooks[0], outfit, false);
    // The same marks at the same pixels as in OutfitDetails, so a change to one belongs in the
    // other. Calling that function for the guard would also draw the cap, which has its own
    // portrait sprite.
    if (inmate) {
        clothes.Fill(9, 11, 2, 2, Paper);
    } else {
        clothes.Fill(4, 16, 8, 1, GuardNavyShade);
        clothes.Fill(7, 16, 2, 1, Brass);
        clothes.Set(9, 12, Brass);
    }
    // Blit skips clear pixels, so face, hands and shoes of the body stay visible around the
    // clothes.
    s.Blit(clothes, 0, 0);
    Enlarged(c, s);
}

void AddPortraits() {
    for (int n = 1; n <= people::kBodyLooks; ++n) {
        // Names count from 1 and the table from 0, so "Portrait_Inmate_1" shows row 0.
        const Look look = kLooks[n - 1];
        RegisterSprite("UiAtlas", SpriteDef{"Portrait_Inmate_" + std::to_string(n), kW * kPortraitScale,
                                            kH * kPortraitScale, 0.5f, 0.5f,
                                            [look](Canvas& c) { Portrait(c, look, &InmateColours, true); }});
        RegisterSprite("UiAtlas", SpriteDef{"Portrait_Guard_" + std::to_string(n), kW * kPortraitScale,
                                            kH * kPortraitScale, 0.5f, 0.5f,
                                            [look](Canvas& c) { Portrait(c, look, &GuardColours, false); }});
    }
    RegisterSprite("UiAtlas", SpriteDef{"Portrait_GuardHat", kW * kPortraitScale, kH * kPortraitScale, 0.5f,
                                        0.5f, [](Canvas& c) {
                                            Canvas s(kW, kH);
                                            // The cap is drawn on an empty canvas at the position
                                            // it has on a standing figure, then enlarged like the
                                            // portraits. Equal size and pivot are what make it
                                            // land on the guard's head.
                                            GuardCap(s, Pose::Idle, Dir::Down);
                                            Enlarged(c, s);
                                        }});
}

// ---------------------------------------------------------------- indicators and hit stars

// 5 x 5 glyphs, rows top first.
constexpr const char* kExclamation[] = {"..#..", "..#..", "..#..", ".....", "..#.."};
constexpr const char* kDollar[] = {".###.", "##...", ".###.", "...##", ".###."};
constexpr const char* kFollow[] = {"..#..", ".###.", "#.#.#", "..#..", "..#.."};

// A speech bubble with a tail, lowered by dy rows (the pop and bob frames).
void Bubble(Canvas& c, int dy, Rgba fill, Rgba shade, const char* const* glyph) {
    // Drawn on a scratch canvas first, so that the outline is worked out from the bubble alone.
    Canvas s(c.Width(), c.Height());
    s.Fill(2, 1 + dy, 7, 7, fill);
    // Two overlapping boxes, one 7 wide and 7 high and one 9 wide and 5 high, give the bubble its
    // cut corners.
    s.Fill(1, 2 + dy, 9, 5, fill);
    s.Fill(2, 7 + dy, 7, 1, shade);
    s.Fill(4, 8 + dy, 3, 1, fill);  // the tail
    // The tip of the tail is the lowest pixel. With the largest dy in use, 3, it is at row 12 and
    // its outline at row 13, the last row of the 14 the sprites have. A larger dy would cut it
    // off.
    s.Set(5, 9 + dy, fill);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The glyph's five columns land on 3 to 7, in the middle of a bubble that spans
            // columns 1 to 9.
            if (glyph[y][x] == '#') s.Set(3 + x, 2 + dy + y, Outline);
        }
    }
    // The outline goes into a copy while the tests read s, so new outline pixels are not taken for
    // bubble and the line stays one pixel wide.
    Canvas ring = s;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.Get(x, y).a) continue;
            if (s.Get(x - 1, y).a || s.Get(x + 1, y).a || s.Get(x, y - 1).a || s.Get(x, y + 1).a)
                ring.Set(x, y, Outline);
        }
    }
    c.Blit(ring, 0, 0);
}

void AddIndicators() {
    struct Kind {
        const char* name;
        Rgba fill, shade;
        const char* const* glyph;
    };
    const Kind kinds[] = {{"QuestIndicator", AlertYellow, AlertYellowShade, kExclamation},
                          {"ItemIndicator", AlertGreen, AlertGreenShade, kDollar},
                          {"FollowerIndicator", AlertBlue, AlertBlueShade, kFollow}};
    // Pop frames rise from low to high and settle; the idle frames bob by a row.
    const int pop[] = {3, 0, 1};
    // The pop ends with dy = 1 and the idle begins with it, so the bubble doesn't jump when one
    // animation follows the other.
    const int idle[] = {1, 2};
    for (const Kind& k : kinds) {
        for (int i = 0; i < 3; ++i) {
            // The closure copies the Kind and the offset arrays. The glyph pointer inside stays
            // valid because the glyphs are defined at namespace scope. A pivot at the bottom
            // centre lets the bubble stand on the point where it is placed.
            RegisterSprite("Characters",
                           SpriteDef{std::string(k.name) + "_Pop_" + std::to_string(i), 11, 14, 0.5f, 0.0f,
                                     [=](Canvas& c) { Bubble(c, pop[i], k.fill, k.shade, k.glyph); }});
        }
        for (int i = 0; i < 2; ++i) {
            RegisterSprite("Characters",
                           SpriteDef{std::string(k.name) + "_Idle_" + std::to_string(i), 11, 14, 0.5f, 0.0f,
                                     [=](Canvas& c) { Bubble(c, idle[i], k.fill, k.shade, k.glyph); }});
        }
    }
}

void Star(Canvas& c, int cx, int cy, Rgba fill) {
    for (auto [x, y] : {std::pair{0, -2},
                        {-1, -1},
                        {0, -1},
                        {1, -1},
                        {-2, 0},
                        {-1, 0},
                        {0, 0},
                        {1, 0},
                        {2, 0},
                        {-1, 1},
                        {0, 1},
                        {1, 1},
                        {0, 2}}) {
        if (std::abs(x) + std::abs(y) <= 2) c.Set(cx + x, cy + y, fill);
    }
    // The bright centre goes on after the diamond, or the fill would cover it.
    c.Set(cx, cy, Paper);
}

void AddHitStars() {
    for (int frame = 0; frame < 4; ++frame) {
        RegisterSprite(
            "Characters",
            SpriteDef{"DustAndStars_" + std::to_string(frame), 16, 12, 0.5f, 0.5f, [frame](Canvas& c) {
                          Canvas s(16, 12);
                          for (int i = 0; i < 3; ++i) {
                              // Three stars circle 120 degrees apart and advance 30 degrees a
                              // frame. After four frames each one has reached the place where the
                              // next began, so the positions loop without a jump.
                              const float a = (frame * 30.0f + i * 120.0f) * 3.14159265f / 180.0f;
                              // The path is an ellipse, twice as wide as it is high, around (8,
                              // 6). In frame 1 the first star is at 30 degrees: 5 x 0.87 rounds to
                              // 4 and 2.5 x 0.5 to 1, which puts it at (12, 7).
                              const int x = 8 + static_cast<int>(std::lround(5.0f * std::cos(a)));
                              const int y = 6 + static_cast<int>(std::lround(2.5f * std::sin(a)));
                              Star(s, x, y, i == 1 ? StarOrange : StarYellow);
                          }
                          // Outlined as in Bubble, after all three stars are in place, so stars
                          // that touch share one outline and no line is drawn between them.
                          Canvas ring = s;
                          for (int y = 0; y < 12; ++y) {
                              for (int x = 0; x < 16; ++x) {
                                  if (s.Get(x, y).a) continue;
                                  if (s.Get(x - 1, y).a || s.Get(x + 1, y).a || s.Get(x, y - 1).a ||
                                      s.Get(x, y + 1).a)
                                      ring.Set(x, y, Outline);
                              }
                          }
                          c.Blit(ring, 0, 0);
                      }});
    }
}

// Initialising this constant is what runs the registration; its value is not read. It has to stay
// below kLooks and the other tables, because the statics of a source file are initialised in the
// order they are defined.
[[maybe_unused]] const bool s_People = [] {
    AddPeople();
    AddPortraits();
    AddIndicators();
    AddHitStars();
    return true;
}();

}  // namespace
}  // namespace artgen
