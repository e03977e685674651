// The selected map's side files and pictures, loaded through the map list from the map's folder.
#pragma once

#include <string>

#include "world/Pellan/MapAssets.h"

namespace Pellan {

// mapPath is the map's resource folder ("GameMapResources/"). A side file "walls.tsx" is the
// asset mapPath + "walls" (MapsConfiguration::Load: the map's content bundle or the game's
// resources); a picture "props/desk.png" is the picture mapPath + "props/desk".
class GameMapAssets final : public MapAssets {
public:
    explicit GameMapAssets(std::string mapPath);

    bool LoadText(const std::string& path, std::string& text, std::string& error) override;
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path, std::string& error) override;
    bool PeekPictureSize(const std::string& path, int& width, int& height, std::string& error) override;
    std::string Describe(const std::string& path) const override { return m_MapPath + path; }

private:
    // mapPath + the path without its extension, leading "/" removed.
    std::string AssetPath(const std::string& path) const;
    std::string m_MapPath;
};

}  // namespace Pellan
