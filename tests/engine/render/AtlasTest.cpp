// Atlas descriptions, the art lookup over data roots, and the generated map tile atlas.
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SortingLayers.h"

namespace rendertest {
namespace {
namespace fs = std::filesystem;
using engine::ArtLibrary;
using engine::SpriteAtlas;

// Stands in for the image loader: whatever path it is given, it returns a white sheet of 64 by 32
// pixels, which is the size the sprite rectangles are checked against.
std::shared_ptr<engine::Texture> Image64(const std::string&) {
    return engine::Texture::Create(64, 32, "sheet", {255, 255, 255, 255});
}

TEST(SpriteAtlas, ReadsSpritesAndSkipsBadEntriesWithTheirLine) {
    engine::MemoryLogSink log;
    const std::string text =
        "<atlas version=\"1\" image=\"Sheet.png\" pixelsPerUnit=\"16\" pivotX=\"0\" pivotY=\"0\">\n"
        "  <sprite name=\"Floor\" x=\"0\" y=\"0\" w=\"16\" h=\"16\"/>\n"
        "  <sprite name=\"Bed\" x=\"16\" y=\"0\" w=\"16\" h=\"32\" pivotX=\"0.5\" pixelsPerUnit=\"32\"/>\n"
        "  <sprite name=\"Floor\" x=\"32\" y=\"0\" w=\"16\" h=\"16\"/>\n"
        "  <sprite name=\"Outside\" x=\"60\" y=\"0\" w=\"16\" h=\"16\"/>\n"
        "  <sprite x=\"0\" y=\"0\" w=\"16\" h=\"16\"/>\n"
        "  <frame name=\"Odd\"/>\n"
        "</atlas>\n";
    auto atlas = SpriteAtlas::Parse(text, "Test.atlas", Image64);
    ASSERT_NE(atlas, nullptr);
    // Bad entries are dropped one at a time: the sprites that are fine survive, in the order they
    // were written.
    EXPECT_EQ(atlas->GetSpriteNames(), (std::vector<std::string>{"Floor", "Bed"}));
    auto bed = atlas->GetSprite("Bed");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->GetRect(), (engine::IntRect{16, 0, 16, 32}));
    EXPECT_EQ(bed->GetPivot(), (engine::Vector2{0.5f, 0.0f})) << "pivotY from the atlas default";
    // Bed overrides the atlas's 16 pixels per unit with 32, so 16 by 32 pixels become 0.5 by 1
    // units.
    EXPECT_EQ(bed->GetSize(), (engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(atlas->GetSprite("Floor")->GetPixelsPerUnit(), 16.0f);
    EXPECT_EQ(atlas->GetSprite("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Test.atlas:4: the sprite Floor is named twice"));
    EXPECT_TRUE(log.Contains("Test.atlas:5: the sprite Outside lies outside the image"));
    EXPECT_TRUE(log.Contains("Test.atlas:6: a sprite needs a name and a size"));
    EXPECT_TRUE(log.Contains("Test.atlas:7: unknown element <frame>"));
}

TEST(SpriteAtlas, UnreadableDescriptionsGiveNull) {
    engine::MemoryLogSink log;
    struct Row {
        const char* text;
        const char* message;
    };
    // Each row fails at a different step: broken XML, a wrong root element, no image named, and a
    // format version that is too new. The log collects over all rows, so the messages have to
    // differ for the checks to mean anything.
    for (Row r :
         {Row{"<atlas image=\"x.png\"><sprite", "Bad.atlas:1"}, Row{"<sheet/>", "no <atlas> element"},
          Row{"<atlas/>", "names no image"}, Row{"<atlas version=\"2\" image=\"x.png\"/>", "newer"}}) {
        EXPECT_EQ(SpriteAtlas::Parse(r.text, "Bad.atlas", Image64), nullptr) << r.text;
        EXPECT_TRUE(log.Contains(r.message)) << r.message;
    }
    // The description itself is fine here; with no loader to fetch the image there is still no
    // atlas.
    EXPECT_EQ(SpriteAtlas::Parse("<atlas image=\"x.png\"/>", "NoImage.atlas", nullptr), nullptr);
}

TEST(Sprite, CreateFromATextureRectAtRunTime) {
    engine::MemoryLogSink log;
    auto tex = engine::Texture::Create(32, 32, "t");
    auto s = engine::Sprite::Create(tex, {16, 8, 32, 32}, {0, 0}, 16.0f, "Clipped");
    ASSERT_NE(s, nullptr);
    // The rectangle starts at 16, 8 and asks for 32 by 32, but the texture ends at 32, which
    // leaves 32 - 16 = 16 wide and 32 - 8 = 24 high.
    EXPECT_EQ(s->GetRect(), (engine::IntRect{16, 8, 16, 24})) << "clipped to the texture";
    // Starts beyond the right edge, so clipping would leave nothing and no sprite is made.
    EXPECT_EQ(engine::Sprite::Create(tex, {40, 0, 8, 8}), nullptr);
    EXPECT_EQ(engine::Sprite::Create(nullptr, {0, 0, 8, 8}), nullptr);
    // A scale of 0 pixels per unit is replaced by 16 rather than refused.
    EXPECT_EQ(engine::Sprite::Create(tex, {0, 0, 8, 8}, {}, 0.0f)->GetPixelsPerUnit(), 16.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// Gives each test two empty data roots of its own, one for hand-drawn art and one for generated
// art, inside a temporary folder.
class ArtRoots : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        base = fs::temp_directory_path() / ("cellbreak-art-" + std::to_string(::getpid()));
        fs::create_directories(base / "data/Resources/Atlases");
        fs::create_directories(base / "generated/Resources/Atlases");
        engine::DataRoots::SetSourceRoot((base / "data").string());
        engine::DataRoots::SetGeneratedRoot((base / "generated").string());
    }
    void TearDown() override {
        // The roots are static state that outlives the test, and the generated art test below
        // reads through them, so they are put back before the folder goes. GoogleTest calls
        // TearDown even when an ASSERT ended the test early.
        engine::DataRoots::SetSourceRoot("");
        engine::DataRoots::SetGeneratedRoot("");
        fs::remove_all(base);
    }
    fs::path base;
};

TEST_F(ArtRoots, APictureUnderDataReplacesTheGeneratedOne) {
    engine::Image(16, 16, kBlue).SavePNG((base / "generated/Resources/Atlases/Tiles.png").string());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library reads it. The version and scale attributes may be left out.
    std::ofstream(base / "generated/Resources/Atlases/Tiles.atlas")
        << "<atlas image=\"Tiles.png\"><sprite name=\"A\" x=\"0\" y=\"0\" w=\"16\" h=\"16\"/></atlas>";
    auto generated = ArtLibrary::GetSprite("Atlases/Tiles", "A");
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(generated->GetTexture()->ReadPixels().GetPixel(0, 0), kBlue);

    // Only the picture is added under data; the description still exists only under generated. The
    // two files are therefore looked up separately, each in its own right.
    engine::Image(16, 16, kRed).SavePNG((base / "data/Resources/Atlases/Tiles.png").string());
    // Without this the library would hand back the atlas it loaded before, still blue.
    ArtLibrary::ClearCache();
    auto drawn = ArtLibrary::GetSprite("Atlases/Tiles", "A");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetTexture()->ReadPixels().GetPixel(0, 0), kRed) << "the artist's picture wins";
    EXPECT_EQ(ArtLibrary::GetAtlas("Atlases/Tiles"), ArtLibrary::GetAtlas("Atlases/Tiles")) << "cached";
}

TEST_F(ArtRoots, RestingPicturesGiveTheSamePixelsBackAndOnlyUnchangedFilesRest) {
    engine::Image picture(16, 16, kRed);
    // One clear pixel at 3, 5 lets the opacity checks further down tell whether the real pixels
    // came back.
    picture.SetPixel(3, 5, {0, 0, 0, 0});
    picture.SavePNG((base / "data/Resources/Atlases/Sheet.png").string());
    engine::Image(8, 8, kBlue).SavePNG((base / "data/Resources/Atlases/Changed.png").string());
    auto sheet = ArtLibrary::GetTexture("Atlases/Sheet");
    auto changed = ArtLibrary::GetTexture("Atlases/Changed");
    ASSERT_TRUE(sheet && changed);
    const engine::Image before = sheet->ReadPixels();
    // From here the texture no longer matches its file. Dropping its pixels would lose the change,
    // since reading the file again would give blue.
    ASSERT_TRUE(changed->SetPixels(engine::Image(8, 8, kRed)));
    auto made = engine::Texture::Create(4, 4, "made", kBlue);

    size_t bytes = 0;
    // Resting frees a texture's pixels in memory and relies on its file to restore them. The byte
    // count is what was freed: 16 * 16 pixels of 4 bytes, 1024 in all.
    EXPECT_EQ(ArtLibrary::RestPixels(&bytes), 1u) << "the changed picture keeps its pixels";
    EXPECT_EQ(bytes, 16u * 16u * 4u);
    EXPECT_TRUE(sheet->IsResting());
    EXPECT_FALSE(changed->IsResting());
    EXPECT_FALSE(made->RestPixels()) << "made in code: no file to read again";
    // The size stays known while the pixels are gone.
    EXPECT_EQ(sheet->Width(), 16);

    // A sprite cut while resting sees the file's pixels, then they stay.
    EXPECT_FALSE(engine::Sprite::Create(sheet, {0, 0, 8, 8})->IsOpaque());
    // This rectangle covers 8 to 15 both ways and misses the clear pixel; the one above covers 0
    // to 7 and holds it.
    EXPECT_TRUE(engine::Sprite::Create(sheet, {8, 8, 8, 8})->IsOpaque());
    // Asking for opacity needed the pixels, which woke the texture.
    EXPECT_FALSE(sheet->IsResting());
    const engine::Image after = sheet->ReadPixels();
    ASSERT_EQ(after.Width(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(after.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(changed->ReadPixels().GetPixel(0, 0), kRed);

    // A file that changed size meanwhile is not taken: logged, and the texture stays empty.
    ASSERT_TRUE(sheet->RestPixels());
    // The texture was 16 by 16, and sprites already cut from it hold rectangles that fit that
    // size.
    engine::Image(32, 32, kBlue).SavePNG((base / "data/Resources/Atlases/Sheet.png").string());
    engine::MemoryLogSink log;
    // Any need for pixels triggers the reload, so this is where the changed file is noticed.
    EXPECT_FALSE(sheet->IsOpaque({0, 0, 4, 4}));
    EXPECT_TRUE(log.Contains("changed or went while its texture rested"));
    EXPECT_EQ(sheet->ReadPixels().Width(), 0);
}

TEST_F(ArtRoots, PathsLeavingTheDataFoldersAreRefused) {
    engine::MemoryLogSink log;
    // Covers climbing out at once, absolute paths, climbing out after a harmless first folder, and
    // a Windows drive path.
    for (const char* p : {"../etc/passwd", "/etc/passwd", "Atlases/../../x.png", "C:\\x.png", ""}) {
        EXPECT_EQ(ArtLibrary::FindFile(p), "") << p;
    }
    EXPECT_EQ(ArtLibrary::GetTexture("Atlases/Missing"), nullptr);
    // The caller gives the name without an extension; the library adds .png.
    EXPECT_TRUE(log.Contains("no picture Atlases/Missing.png"));
}

TEST(GeneratedArt, MapTileAtlasHasEveryKindOfTile) {
    // Uses the real data roots, not the temporary ones, so the generated art has to exist before
    // this test runs.
    auto atlas = ArtLibrary::GetAtlas("Atlases/MapTiles");
    ASSERT_NE(atlas, nullptr) << "the build runs tools/artgen before the engine";
    for (const char* name : {"FloorConcrete", "FloorTiles",     "FloorWood",   "FloorCanteen", "GroundEarth",
                             "GroundGrass",   "GroundDirtPath", "GroundWater", "WallH",        "WallV",
                             "WallCornerTL",  "WallCornerBR",   "FenceH",      "FenceV",       "PropBed",
                             "PropDesk",      "PropTable",      "PropToilet",  "DoorH",        "DoorV"}) {
        auto s = atlas->GetSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->GetPixelsPerUnit(), 16.0f) << name;
        EXPECT_EQ(s->GetPivot(), (engine::Vector2{0, 0}))
            << name << ": tiles sit on their bottom-left corner";
    }
    EXPECT_EQ(atlas->GetSprite("FloorWood")->GetSize(), (engine::Vector2{1, 1}));
    // At 16 pixels per unit this makes the bed 16 by 32 pixels, two map cells high.
    EXPECT_EQ(atlas->GetSprite("PropBed")->GetSize(), (engine::Vector2{1, 2}));
    // Ground tiles are opaque everywhere; fences let the ground show through.
    engine::Image sheet = atlas->GetTexture()->ReadPixels();
    // The pixels are those of the whole sheet, so each lookup is offset by the sprite's corner.
    auto rect = atlas->GetSprite("GroundGrass")->GetRect();
    for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x) ASSERT_EQ(sheet.GetPixel(rect.x + x, rect.y + y).a, 255);
    }
    auto fence = atlas->GetSprite("FenceH")->GetRect();
    EXPECT_EQ(sheet.GetPixel(fence.x + 8, fence.y + 0).a, 0);
}

TEST(SortingLayersTable, OrderNamesAndDefault) {
    engine::MemoryLogSink log;
    // The blank name and the second Floor are skipped with a warning each, the two counted below.
    // Default is missing from the list and is put first, which makes Underground 1, Floor 2 and
    // Roof 3.
    engine::SortingLayers::SetSortingLayers({"Underground", "Floor", "", "Floor", "Roof"});
    EXPECT_EQ(engine::SortingLayers::GetNames(),
              (std::vector<std::string>{"Default", "Underground", "Floor", "Roof"}));
    EXPECT_EQ(engine::SortingLayers::NameToID("Roof"), 3);
    EXPECT_EQ(engine::SortingLayers::NameToID("roof"), -1) << "names are exact";
    EXPECT_EQ(engine::SortingLayers::IDToName(9), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    engine::SortingLayers::SetSortingLayers({"Floor", "Default", "UI"});
    // When the list names Default itself, it keeps the place it was given, so Floor sorts below
    // it.
    EXPECT_EQ(engine::SortingLayers::DefaultID(), 1);
    // The table is shared by the whole process; later tests expect the standard one.
    engine::SortingLayers::Reset();
}

}  // namespace
}  // namespace rendertest
