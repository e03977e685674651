// Atlases the generator writes and the sprites that register themselves into them.
//
// Adding art: in a .cpp of this folder write
//   ARTGEN_SPRITE(MapTiles, FloorConcrete, 16, 16, 0.0f, 0.0f) { c.Fill(pal::Stone); ... }
// which draws into the Canvas c of that size; the pivot (0..1, bottom-left origin) and 16
// pixels per unit go into the description. A new atlas is just a new first argument: its files
// are Resources/Atlases/<Atlas>.png and .atlas under the output folder.
//   ARTGEN_SLICED_SPRITE(UiAtlas, PanelBackground, 24, 24, 8, 8, 8, 8) { ... }
// adds nine-slice borders (left, bottom, right, top texels) for the UI's sliced sprites.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct SpriteDef {
    std::string name;
    int width;
    int height;
    float pivotX;
    float pivotY;
    std::function<void(Canvas&)> draw;
    int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

// Atlas name -> sprites in registration order (file order within a source file).
std::map<std::string, std::vector<SpriteDef>>& Atlases();
bool RegisterSprite(const std::string& atlas, SpriteDef def);

// Packs, draws and writes one atlas; returns false on a write error.
bool WriteAtlas(const std::string& outDir, const std::string& atlas, const std::vector<SpriteDef>& sprites);

}  // namespace artgen

#define ARTGEN_SPRITE(atlas, name, w, h, px, py)                                                            \
    static void Draw_##atlas##_##name(::artgen::Canvas& c);                                                 \
    [[maybe_unused]] static const bool s_Sprite_##atlas##_##name =                                          \
        ::artgen::RegisterSprite(#atlas, ::artgen::SpriteDef{#name, w, h, px, py, &Draw_##atlas##_##name}); \
    static void Draw_##atlas##_##name(::artgen::Canvas& c)

#define ARTGEN_SLICED_SPRITE(atlas, name, w, h, left, bottom, right, top)                                  \
    static void Draw_##atlas##_##name(::artgen::Canvas& c);                                                \
    [[maybe_unused]] static const bool s_Sprite_##atlas##_##name = ::artgen::RegisterSprite(               \
        #atlas,                                                                                            \
        ::artgen::SpriteDef{#name, w, h, 0.5f, 0.5f, &Draw_##atlas##_##name, {left, bottom, right, top}}); \
    static void Draw_##atlas##_##name(::artgen::Canvas& c)
