// The front end's pictures: the studio logo (a barred window with one bent bar over the wordmark),
// and the title picture (a prison wall at night) with its separate wordmark, which bobs.
//
// Written as plain PNGs under Textures/ (whole pictures, not atlas sprites), drawn small and
// shown scaled up.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Outputs.h"
#include "UiDrawing.h"

namespace artgen {
namespace {
using namespace pal;

constexpr Rgba Night = Hex(0x141a2e);
constexpr Rgba NightHigh = Hex(0x0b0f1c);
constexpr Rgba NightLow = Hex(0x24304f);
constexpr Rgba Moon = Hex(0xf3efde);
constexpr Rgba Star = Hex(0xc9d2e8);

// A quarter of the way towards the searchlight's pale yellow.
Rgba Lighten(Rgba p) {
    auto mix = [](uint8_t a, int b) { return static_cast<uint8_t>(a + (b - a) / 4); };
    return {mix(p.r, 0xf6), mix(p.g, 0xe9), mix(p.b, 0xa8), p.a};
}

// Lower-case pixel letters of the wordmark, 7 rows each.
const std::map<char, std::vector<std::string>>& Glyphs() {
    static const std::map<char, std::vector<std::string>> glyphs = {
        {'c', {".....", ".....", ".####", "#....", "#....", "#....", ".####"}},
        {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".####"}},
        {'l', {"##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'b', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####."}},
        {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
        {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
        {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    };
    return glyphs;
}

constexpr const char* kWord = "cellbreak";
constexpr int kGlyphRows = 7;

int WordWidth() {
    int w = 0;
    for (const char* p = kWord; *p; ++p) w += static_cast<int>(Glyphs().at(*p).front().size()) + 1;
    return w - 1;
}

// The wordmark at a whole-number scale, with an outline and a drop shadow.
void Wordmark(Canvas& c, int x0, int y0, int scale, Rgba face, Rgba shade) {
    Canvas word(WordWidth() + 2, kGlyphRows + 2);
    int x = 1;
    for (const char* p = kWord; *p; ++p) {
        const auto& rows = Glyphs().at(*p);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t i = 0; i < rows[r].size(); ++i) {
                if (rows[r][i] == '#') word.Set(x + static_cast<int>(i), 1 + static_cast<int>(r), face);
            }
        }
        x += static_cast<int>(rows.front().size()) + 1;
    }
    // The lower rows of every letter take the shade.
    for (int y = 5; y < kGlyphRows + 1; ++y) {
        for (int i = 0; i < word.Width(); ++i) {
            if (word.Get(i, y) == face) word.Set(i, y, shade);
        }
    }
    Ring(word, Outline);
    for (int j = 0; j < word.Height() * scale; ++j) {
        for (int i = 0; i < word.Width() * scale; ++i) {
            const Rgba px = word.Get(i / scale, j / scale);
            if (!px.a) continue;
            c.Set(x0 + i + scale, y0 + j + scale, Shadow);
        }
    }
    for (int j = 0; j < word.Height() * scale; ++j) {
        for (int i = 0; i < word.Width() * scale; ++i) {
            const Rgba px = word.Get(i / scale, j / scale);
            if (px.a) c.Set(x0 + i, y0 + j, px);
        }
    }
}

// A barred window in a stone wall: night sky, a moon, five bars, the middle one bent aside.
void BarredWindow(Canvas& c, int x0, int y0, int w, int h) {
    c.Fill(x0 - 6, y0 - 6, w + 12, h + 12, StoneDark);
    c.Speckle(x0 - 6, y0 - 6, w + 12, h + 12, Stone, 180, 11);
    c.Frame(x0 - 6, y0 - 6, w + 12, h + 12, Outline);
    c.Fill(x0, y0, w, h, Night);
    c.Fill(x0, y0, w, h / 3, NightHigh);
    c.Speckle(x0, y0, w, h / 2, Star, 8, 5);
    c.Ellipse(x0 + w - 22, y0 + 6, 12, 12, Moon);
    c.Frame(x0 - 1, y0 - 1, w + 2, h + 2, Outline);
    const int bars = 5;
    const int gap = w / (bars + 1);
    for (int b = 1; b <= bars; ++b) {
        const int bx = x0 + b * gap - 1;
        for (int y = y0; y < y0 + h; ++y) {
            int dx = 0;
            if (b == 3) {
                // Bent outward in the middle third, as if pulled apart.
                const int mid = y0 + h / 2;
                const int reach = h / 3;
                const int d = reach - std::abs(y - mid);
                if (d > 0) dx = -(d * 6) / reach;
            }
            c.Set(bx + dx - 1, y, Outline);
            c.Set(bx + dx, y, MetalLight);
            c.Set(bx + dx + 1, y, Metal);
            c.Set(bx + dx + 2, y, Outline);
        }
    }
    c.Fill(x0, y0 + h - 3, w, 3, MetalDark);
    c.HLine(x0, y0 + h - 3, w, Metal);
}

}  // namespace

// The studio logo of the start-up sequence: 160 x 100, shown at three times the size.
ARTGEN_OUTPUT(StudioLogo) {
    Canvas c(160, 100);
    BarredWindow(c, 50, 10, 60, 52);
    Wordmark(c, (160 - (WordWidth() + 2) * 2) / 2, 76, 2, Paper, Cream);
    return SavePng(out + "/Textures/Logos/CellbreakStudio.png", c);
}

// The title picture: 320 x 180, shown at four times the size (1280 x 720).
ARTGEN_OUTPUT(TitlePicture) {
    Canvas c(320, 180);
    for (int y = 0; y < 180; ++y) c.HLine(0, y, 320, y < 60 ? NightHigh : (y < 110 ? Night : NightLow));
    c.Speckle(0, 0, 320, 90, Star, 6, 3);
    c.Ellipse(250, 18, 22, 22, Moon);
    // The outer wall, a watch tower on the left with its searchlight, barbed wire on top.
    const int wallTop = 118;
    c.Fill(0, wallTop, 320, 180 - wallTop, WallFace);
    for (int row = 0; row * 8 < 180 - wallTop; ++row) {
        const int y = wallTop + row * 8;
        c.HLine(0, y, 320, WallFaceDark);
        for (int x = (row % 2) * 8; x < 320; x += 16) c.VLine(x, y, 8, WallFaceDark);
    }
    c.Fill(0, wallTop - 4, 320, 4, WallCap);
    c.HLine(0, wallTop - 4, 320, Outline);
    for (int x = 0; x < 320; x += 6) {
        c.Set(x, wallTop - 6, MetalLight);
        c.Set(x + 1, wallTop - 7, Metal);
        c.Set(x + 2, wallTop - 6, MetalLight);
        c.HLine(x, wallTop - 5, 6, MetalDark);
    }
    for (int x = 50; x < 210; ++x) {
        const int i = x - 50;
        const int centre = 39 + (i * 70) / 160;
        const int half = 2 + (i * 14) / 160;
        for (int y = centre - half; y <= centre + half && y < wallTop - 7; ++y)
            c.Set(x, y, Lighten(c.Get(x, y)));
    }
    c.Fill(30, 40, 20, 78, StoneDark);
    c.Frame(30, 40, 20, 78, Outline);
    c.Fill(26, 34, 28, 10, Stone);
    c.Frame(26, 34, 28, 10, Outline);
    c.Fill(34, 36, 12, 6, Brass);
    c.Fill(24, 28, 32, 6, WallFaceDark);
    c.Frame(24, 28, 32, 6, Outline);
    // Lit cell windows along the wall.
    for (int x = 80; x < 300; x += 36) {
        c.Fill(x, 136, 10, 14, PaintYellow);
        for (int b = 2; b < 10; b += 3) c.VLine(x + b, 136, 14, MetalDark);
        c.Frame(x - 1, 135, 12, 16, Outline);
    }
    return SavePng(out + "/Textures/Title/TitleBackdrop.png", c);
}

// The title's wordmark, separate so it can bob: shown at four times the size.
ARTGEN_OUTPUT(TitleWordmark) {
    Canvas c((WordWidth() + 2) * 3 + 3, (kGlyphRows + 2) * 3 + 3);
    Wordmark(c, 0, 0, 3, InmateOrangeLight, InmateOrange);
    return SavePng(out + "/Textures/Title/TitleWordmark.png", c);
}

}  // namespace artgen
