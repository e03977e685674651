// The world labels' art in the UI atlas: the name label's background and cursor, the speech
// bubble and the stat pop-up icons.
//
// Drawn at half size and doubled like the rest of the interface.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

// A rounded box: the corners cut by one texel.
void RoundBox(Canvas& s, Rgba face, Rgba edge) {
    // The face and the four edge lines never overlap, which matters because callers may pass
    // see-through colours, and none of them touches a corner texel. On the 8 x 8 half canvas of a
    // 16 x 16 sprite the face covers 1 to 6 both ways and each edge line is six texels long.
    const int w = s.Width(), h = s.Height();
    s.Fill(1, 1, w - 2, h - 2, face);
    s.HLine(1, 0, w - 2, edge);
    s.HLine(1, h - 1, w - 2, edge);
    s.VLine(0, 1, h - 2, edge);
    s.VLine(w - 1, 1, h - 2, edge);
}

// A 10 x 10 icon from a pattern, outlined.
void Icon(Canvas& c, std::initializer_list<const char*> rows, Rgba colour,
          std::initializer_list<const char*> shade = {}, Rgba shadeColour = Clear) {
    // The lambda captures the parameters by reference, so it is valid only while this call runs.
    Doubled(c, [&](Canvas& s) {
        Pattern(s, 0, 0, rows, colour);
        // The shade is drawn from the same origin over the base, so leading empty rows in it serve
        // to move it down. Without a shade the default Clear is never used.
        if (shade.size()) Pattern(s, 0, 0, shade, shadeColour);
        Ring(s, Outline);
    });
}
}  // namespace

// Dark and see-through, so the world shows under a name.
ARTGEN_SLICED_SPRITE(UiAtlas, NameLabelBackground, 16, 16, 6, 6, 6, 6) {
    Doubled(c, [](Canvas& s) { RoundBox(s, Hex(0x14151b, 200), Hex(0x14151b, 140)); });
}

// A brass marker pointing down at the focused thing.
ARTGEN_SPRITE(UiAtlas, NameLabelCursor, 16, 10, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        // Four rows on the 8 x 5 half canvas leave the fifth row free for the outline below the
        // tip.
        Pattern(s, 0, 0, {"########", ".######.", "..####..", "...##..."}, Brass);
        // Repaints the top row of the marker just drawn, so it has to follow the full shape.
        Pattern(s, 0, 0, {"########"}, Hex(0xeed780));
        Ring(s, Outline);
    });
}

// The margins of 8 hold the cut corners and the edge lines, each 2 texels thick after doubling, so
// stretching the bubble leaves them alone.
ARTGEN_SLICED_SPRITE(UiAtlas, SpeechBubble, 24, 24, 8, 8, 8, 8) {
    Doubled(c, [](Canvas& s) { RoundBox(s, Paper, Outline); });
}

// The tail under a bubble, pointing at the speaker.
ARTGEN_SPRITE(UiAtlas, SpeechBubbleTail, 12, 10, 0.5f, 1.0f) {
    Doubled(c, [](Canvas& s) {
        // The top row spans the full width in Paper, the same colour as the bubble's face, so the
        // two join without a seam.
        Pattern(s, 0, 0, {"######", ".####.", "..###.", "...#..", "......"}, Paper);
        // Starts at row 1, which leaves the top row as it is and keeps y - 1 on the canvas.
        for (int y = 1; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (s.Get(x, y).a) continue;
                if (s.Get(x - 1, y).a || s.Get(x + 1, y).a || s.Get(x, y - 1).a) s.Set(x, y, Outline);
            }
        }
    });
}

ARTGEN_SPRITE(UiAtlas, energy_small, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"......##..", ".....##...", "....##....", "...#####..", ".....##...", "....##....", "...##.....",
          "..##......", "..#......."},
         Brass);
}

ARTGEN_SPRITE(UiAtlas, Dumbell_small, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"..........", ".##....##.", ".##....##.", "##########", ".##....##.", ".##....##.", ".........."},
         Metal, {"...####..."}, MetalDark);
}

ARTGEN_SPRITE(UiAtlas, FForward_small, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"..........", ".#...#....", ".##..##...", ".###.###..", ".########.", ".###.###..", ".##..##...",
          ".#...#...."},
         WaterLight);
}

ARTGEN_SPRITE(UiAtlas, ThumbsUp_Small, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"....#.....", "...##.....", "...##.....", ".#.######.", ".#.#####..", ".#.######.", ".#.#####..",
          ".#.#####.."},
         GrassLight);
}

// The eight rows of ThumbsUp_Small in reverse order below one empty row, so a change to one hand
// belongs in both.
ARTGEN_SPRITE(UiAtlas, ThumbsDown_small, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"..........", ".#.#####..", ".#.#####..", ".#.######.", ".#.#####..", ".#.######.", "...##.....",
          "...##.....", "....#....."},
         CanteenRed);
}

ARTGEN_SPRITE(UiAtlas, Intellect_small, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"...####...", "..######..", ".########.", ".########.", ".########.", "..######..", "...####...",
          "...####...", "....##...."},
         Hex(0xf4e27a), {"..........", "...#......", "..#......."}, Pillow);
}

// Uses the same silhouette as Intellect_small. The shade is a bar in row 3 over columns 2 to 7,
// one texel short of the shape on either side.
ARTGEN_SPRITE(UiAtlas, Intellectdecrease, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"...####...", "..######..", ".########.", ".########.", ".########.", "..######..", "...####...",
          "...####...", "....##...."},
         Stone, {"..........", "..........", "..........", "..######..", ".........."}, CanteenRed);
}

// The shade is an inner flame in rows 4 to 8, wholly inside the outer one.
ARTGEN_SPRITE(UiAtlas, heat_small, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"....#.....", "....##....", "...###.#..", "..#####...", "..######..", ".#######..", ".########.",
          ".########.", "..######.."},
         CanteenRed,
         {"..........", "..........", "..........", "..........", "....#.....", "....##....", "...####...",
          "...####...", "....##...."},
         Hex(0xf4c84a));
}

ARTGEN_SPRITE(UiAtlas, heart_small, 20, 20, 0.5f, 0.5f) {
    Icon(c,
         {"..........", ".##...##..", "####.####.", "#########.", "#########.", ".#######..", "..#####...",
          "...###....", "....#....."},
         CanteenRed, {"..........", "..........", ".#........", "#........."}, Hex(0xe88a7a));
}

}  // namespace artgen
