// Helpers of the map tests: fixture maps read as the game reads them, with drawn stand-in pictures.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "TestApp.h"
#include "engine/core/Files.h"
#include "world/Pellan/FolderMapAssets.h"
#include "world/Pellan/Map.h"

namespace maptest {

inline std::string FixtureText(const std::string& name) {
    std::string text, error;
    EXPECT_TRUE(engine::Files::ReadText(test::FixturePath("maps/" + name), text, &error)) << error;
    return text;
}

// Side files from tests/fixtures/maps; pictures are plain textures of the sizes the fixtures name,
// so no picture file is needed.
class FixtureAssets final : public Pellan::MapAssets {
public:
    FixtureAssets() : m_Files(test::FixturePath("maps")) {}
    bool LoadText(const std::string& path, std::string& text, std::string& error) override {
        return m_Files.LoadText(path, text, error);
    }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path, std::string& error) override {
        static const std::map<std::string, std::pair<int, int>> sizes = {
            {"floor.png", {64, 32}}, {"walls.png", {64, 16}},    {"props/desk.png", {32, 16}},
            {"bed.png", {16, 32}},   {"backdrop.png", {64, 48}}, {"shade.png", {64, 16}},
            {"glow.png", {64, 16}}};
        ++loads;
        auto it = sizes.find(path);
        if (it == sizes.end()) {
            error = "no picture " + path;
            return nullptr;
        }
        return engine::Texture::Create(it->second.first, it->second.second, Pellan::TileSet::FileStem(path),
                                       {255, 255, 255, 255});
    }
    std::string Describe(const std::string& path) const override { return m_Files.Describe(path); }
    int loads = 0;

private:
    Pellan::FolderMapAssets m_Files;
};

inline Pellan::MapLoadSettings ReadOnly(Pellan::MapAssets& assets, const std::string& name = "test.tmx") {
    Pellan::MapLoadSettings s;
    s.mapName = Pellan::TileSet::FileStem(name);
    s.sourceName = name;
    s.buildObjects = false;
    s.assets = &assets;
    return s;
}

// A map file around the given children, in the editor's layout.
inline std::string MapText(const std::string& children, int width = 2, int height = 1,
                           const std::string& extra = "orientation=\"orthogonal\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" tiledversion=\"1.10.2\" " +
           extra + " renderorder=\"right-down\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) +
           "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n" +
           children + "</map>\n";
}

}  // namespace maptest
