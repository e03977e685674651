// The achievements and leaderboards screens: a progress bar, the done and not-done medals, a
// board row's stripe and the first- and last-page arrows; the badges of the prison list's buttons.
//
// Drawn at half size and doubled like the rest of the interface.
#include "Atlas.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

void Frame(Canvas& s, Rgba face, Rgba light, Rgba dark) {
    const int w = s.Width(), h = s.Height();
    s.Fill(1, 1, w - 2, h - 2, face);
    s.HLine(1, 1, w - 2, light);
    s.HLine(1, h - 2, w - 2, dark);
    s.HLine(1, 0, w - 2, Outline);
    s.HLine(1, h - 1, w - 2, Outline);
    s.VLine(0, 1, h - 2, Outline);
    s.VLine(w - 1, 1, h - 2, Outline);
}

ARTGEN_SLICED_SPRITE(UiAtlas, ProgressBarBack, 16, 16, 6, 6, 6, 6) {
    Doubled(c, [](Canvas& s) { Frame(s, UiPanelDark, Hex(0x17191f), UiPanel); });
}

ARTGEN_SLICED_SPRITE(UiAtlas, ProgressBarFill, 16, 16, 6, 6, 6, 6) {
    Doubled(c, [](Canvas& s) { Frame(s, Grass, GrassLight, GrassDark); });
}

// A round medal on a ribbon; the done one is brass with a star, the other a grey outline.
void Medal(Canvas& s, Rgba ribbon, Rgba face, Rgba edge, Rgba star) {
    Pattern(s, 4, 0, {"#..#", "#..#", "##.#", ".##."}, ribbon);
    s.Ellipse(2, 3, 8, 8, edge);
    s.Ellipse(3, 4, 6, 6, face);
    Pattern(s, 4, 5, {".##.", "####", ".##.", "#..#"}, star);
    Ring(s, Outline);
}

ARTGEN_SPRITE(UiAtlas, AchievementDone, 24, 24, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { Medal(s, CanteenRed, Brass, Hex(0xa5882f), Paper); });
}

ARTGEN_SPRITE(UiAtlas, AchievementOpen, 24, 24, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) { Medal(s, StoneDark, UiPanelLight, Stone, UiPanel); });
}

ARTGEN_SLICED_SPRITE(UiAtlas, BoardRow, 16, 16, 4, 4, 4, 4) {
    Doubled(c, [](Canvas& s) {
        s.Fill(0, 0, s.Width(), s.Height(), Hex(0x2f3340, 200));
        s.HLine(0, s.Height() - 1, s.Width(), UiPanelLight);
    });
}

ARTGEN_SPRITE(UiAtlas, IconFirstPage, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Pattern(s, 1, 1, {"#...#.", "#..##.", "#.###.", "#####.", "#.###.", "#..##.", "#...#."}, Paper);
        Ring(s, Outline);
    });
}

ARTGEN_SPRITE(UiAtlas, IconLastPage, 20, 20, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Pattern(s, 2, 1, {".#...#", ".##..#", ".###.#", ".#####", ".###.#", ".##..#", ".#...#"}, Paper);
        Ring(s, Outline);
    });
}

// The games service's badges on the prison list: white leaderboard bars and a white cup for the
// two buttons, and the service's own green tile, drawn square (the panel turns it to a diamond).
ARTGEN_SPRITE(UiAtlas, ic_play_games_badge_leaderboards_white, 24, 24, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Fill(2, 6, 2, 4, Paper);
        s.Fill(5, 2, 2, 8, Paper);
        s.Fill(8, 4, 2, 6, Paper);
        s.HLine(1, 10, 10, Paper);
    });
}

ARTGEN_SPRITE(UiAtlas, ic_play_games_badge_achievements_white, 24, 24, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        Pattern(s, 1, 1,
                {"##########", "#.######.#", "#.######.#", ".########.", "..######..", "...####...",
                 "....##....", "....##....", "..######..", "..######.."},
                Paper);
    });
}

ARTGEN_SPRITE(UiAtlas, ic_play_games_badge_green, 24, 24, 0.5f, 0.5f) {
    Doubled(c, [](Canvas& s) {
        s.Fill(1, 1, 10, 10, GrassDark);
        s.Fill(2, 2, 8, 8, Grass);
        s.HLine(2, 2, 8, GrassLight);
        Pattern(s, 4, 4, {"#...", "###.", "####", "###.", "#..."}, Paper);
    });
}

}  // namespace
}  // namespace artgen
