// Map assets for benchmarks that build maps from text: no side files, a plain texture per tileset.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "world/Pellan/Map.h"
#include "world/Pellan/TileSet.h"

class BenchAssets final : public Pellan::MapAssets {
public:
    bool LoadText(const std::string&, std::string&, std::string& error) override {
        error = "no side files";
        return false;
    }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path, std::string&) override {
        return engine::Texture::Create(128, 128, Pellan::TileSet::FileStem(path), {255, 255, 255, 255});
    }
    std::string Describe(const std::string& path) const override { return path; }
};
