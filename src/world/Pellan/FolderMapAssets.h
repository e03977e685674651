// Map side files and pictures read from one folder of the filesystem (the map file's own folder).
#pragma once

#include <string>

#include "world/Pellan/MapAssets.h"

namespace Pellan {

class FolderMapAssets final : public MapAssets {
public:
    // "" is the working directory.
    explicit FolderMapAssets(std::string folder) : m_Folder(std::move(folder)) {}

    bool LoadText(const std::string& path, std::string& text, std::string& error) override;
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path, std::string& error) override;
    bool PeekPictureSize(const std::string& path, int& width, int& height, std::string& error) override;
    std::string Describe(const std::string& path) const override;

private:
    bool Check(const std::string& path, std::string& error) const;
    std::string m_Folder;
};

}  // namespace Pellan
