// The generated art of broken tiles: every picture the map tilesets need, and damage that grows with its
// stage.
#include <gtest/gtest.h>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"

namespace {

// Counts the pixels with alpha above 0 inside the sprite's rectangle. The rectangle's numbers are
// used directly as sheet coordinates, and its far edges are excluded, so a 16 by 16 sprite gives
// at most 256.
int OpaquePixels(const engine::Image& sheet, const engine::Sprite& s) {
    int n = 0;
    const engine::IntRect& r = s.GetRect();
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) n += sheet.GetPixel(x, y).a > 0 ? 1 : 0;
    }
    return n;
}

TEST(TileArt, TheBrokenTileAtlasHasEveryPictureAsAWholeTile) {
    auto atlas = engine::ArtLibrary::GetAtlas("Atlases/MapTileDamage");
    ASSERT_NE(atlas, nullptr) << "the build runs tools/artgen before the engine";
    for (const char* name :
         {"GroundDamage1",  "GroundDamage2", "GroundDamage3", "DigBlocked",  "HoleDown",    "HoleUp",
          "Tunnel",         "Rock",          "WallDamage1",   "WallDamage2", "WallDamage3", "WallDestroyedH",
          "WallDestroyedV", "FenceCutH",     "FenceCutV",     "PosterLeft",  "PosterRight", "PosterUp",
          "FakeWallH",      "FakeWallV",     "FakeFenceH",    "FakeFenceV"}) {
        // A null sprite ends the test here, which is why the loops further down may dereference
        // the same names unchecked.
        auto s = atlas->GetSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->GetSize(), (engine::Vector2{1, 1})) << name;
        EXPECT_EQ(s->GetPivot(), (engine::Vector2{0, 0}))
            << name << ": tiles sit on their bottom-left corner";
    }

    // The atlas supplies the rectangles, but the pixels have to be loaded from the picture itself.
    const engine::Image sheet =
        engine::Image::LoadFile(engine::ArtLibrary::FindFile("Atlases/MapTileDamage.png"));
    ASSERT_GT(sheet.Width(), 0);
    for (const char* kind : {"GroundDamage", "WallDamage"}) {
        // Starting at 0 with a strict comparison means even stage 1 must have at least one opaque
        // pixel.
        int previous = 0;
        for (int stage = 1; stage <= 3; ++stage) {
            const int n = OpaquePixels(sheet, *atlas->GetSprite(kind + std::to_string(stage)));
            EXPECT_GT(n, previous) << kind << stage << " shows more damage than the stage before";
            // 256 is a full 16 by 16 tile, so an overlay must leave at least one pixel fully
            // transparent.
            EXPECT_LT(n, 256) << kind << stage << " is an overlay: the tile shows through";
            previous = n;
        }
    }
    // Whole-tile replacements cover their tile.
    for (const char* name : {"HoleDown", "HoleUp", "Tunnel", "Rock"})
        EXPECT_EQ(OpaquePixels(sheet, *atlas->GetSprite(name)), 256) << name;
}

}  // namespace
