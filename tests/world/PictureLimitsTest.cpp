// Tileset pictures: a size beyond the cap or beyond what the tileset declares is refused unread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "world/Pellan/FolderMapAssets.h"
#include "world/Pellan/Map.h"

namespace {

// bomb_16000.png is 141 bytes whose header declares 16000x16000 pixels (about 1 GB decoded).
TEST(PictureLimits, TheHeaderDecidesBeforeAnythingIsDecoded) {
    const std::string bomb = test::FixturePath("pictures/bomb_16000.png");
    int w = -1, h = -1;
    std::string error;
    EXPECT_FALSE(engine::Image::ReadFileSize(bomb, w, h, error));
    EXPECT_NE(error.find("16000x16000"), std::string::npos) << error;
    EXPECT_NE(error.find("bomb_16000.png"), std::string::npos) << "the error names the file: " << error;
    engine::MemoryLogSink log;
    EXPECT_TRUE(engine::Image::LoadFile(bomb).Empty());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadBytes(bomb, bytes));
    EXPECT_TRUE(engine::Image::DecodePNG(bytes).Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

    ASSERT_TRUE(engine::Image::ReadFileSize(test::FixturePath("pictures/tiles_32x16.png"), w, h, error));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    EXPECT_FALSE(engine::Image::ReadFileSize(test::FixturePath("pictures/bomb.tsx"), w, h, error));
    EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;
}

// The fixture folder's files, counting the pictures that are decoded.
class CountingAssets final : public Pellan::MapAssets {
public:
    explicit CountingAssets(const std::string& folder) : m_Files(folder) {}
    bool LoadText(const std::string& path, std::string& text, std::string& error) override {
        return m_Files.LoadText(path, text, error);
    }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path, std::string& error) override {
        decoded.push_back(path);
        return m_Files.LoadTexture(path, error);
    }
    bool PeekPictureSize(const std::string& path, int& width, int& height, std::string& error) override {
        return m_Files.PeekPictureSize(path, width, height, error);
    }
    std::string Describe(const std::string& path) const override { return m_Files.Describe(path); }
    std::vector<std::string> decoded;

private:
    Pellan::FolderMapAssets m_Files;
};

TEST(PictureLimits, ATilesetPictureLargerThanDeclaredOrCappedIsRefused) {
    test::TestApp app;
    engine::MemoryLogSink log;
    CountingAssets assets(test::FixturePath("pictures"));
    Pellan::MapLoadSettings s;
    s.mapName = "pictures";
    s.sourceName = "pictures.tmx";
    s.assets = &assets;
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(test::FixturePath("pictures/pictures.tmx"), text));
    Pellan::Map map;
    ASSERT_TRUE(map.Load(text, s))
        << "a refused picture leaves its tiles without sprites, not the map unread";
    ASSERT_EQ(map.TileSets.size(), 2u);
    EXPECT_EQ(map.TileSets[0]->Image, nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "is 32x16 pixels, larger than the 16x16 the tileset declares"));
    EXPECT_EQ(map.TileSets[1]->Image, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "declares 16000x16000 pixels; at most 8192x8192"));
    // The header tells the first picture is too large, so it is never decoded; the second has no
    // size to compare, and its load stops at the header.
    EXPECT_EQ(assets.decoded, (std::vector<std::string>{"bomb_16000.png"}));
}

}  // namespace
