// Map side files through the map list.
#include "world/Pellan/GameMapAssets.h"

#include "engine/render/ArtLibrary.h"
#include "world/MapsConfiguration.h"

namespace Pellan {

// Turns the paths a map uses for its side files into asset names and fetches the assets. Each load
// first goes through AssetPath, which joins the map folder and the path and drops the extension;
// text then comes from MapsConfiguration and pictures from ArtLibrary. The folder is fixed at
// construction and ends in a slash unless it is empty, so joining is plain concatenation.
GameMapAssets::GameMapAssets(std::string mapPath) : m_MapPath(std::move(mapPath)) {
    if (!m_MapPath.empty() && m_MapPath.back() != '/') m_MapPath += '/';
}

std::string GameMapAssets::AssetPath(const std::string& path) const {
    std::string full = m_MapPath + path;
    const size_t slash = full.rfind('/');
    const size_t dot = full.rfind('.');
    // Only a dot inside the last path part is cut, so "Maps.v2/walls" stays whole while
    // "Maps/walls.tsx" becomes "Maps/walls". A last part whose only dot comes first, as in
    // "Maps/.tsx", is kept.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) full.resize(dot);
    const size_t start = full.find_first_not_of('/');
    return start == std::string::npos ? std::string() : full.substr(start);
}

bool GameMapAssets::LoadText(const std::string& path, std::string& text, std::string& error) {
    const std::string asset = AssetPath(path);
    const engine::TextAsset* file = MapsConfiguration::Load(asset);
    if (!file) {
        error = "no map file \"" + asset + "\"";
        return false;
    }
    text = file->GetText();
    return true;
}

bool GameMapAssets::PeekPictureSize(const std::string& path, int& width, int& height, std::string& error) {
    const std::string asset = AssetPath(path);
    if (asset.empty()) {
        error = "no picture \"" + path + "\"";
        return false;
    }
    return engine::ArtLibrary::GetPictureSize(asset, width, height, error);
}

std::shared_ptr<engine::Texture> GameMapAssets::LoadTexture(const std::string& path, std::string& error) {
    const std::string asset = AssetPath(path);
    auto texture = asset.empty() ? nullptr : engine::ArtLibrary::GetTexture(asset);
    if (!texture) error = "no picture \"" + asset + "\"";
    return texture;
}

}  // namespace Pellan
