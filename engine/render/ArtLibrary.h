// Finds and caches art by resource path ("Atlases/MapTiles") over the ordered data roots:
// the source tree's data/Resources/, then the build's generated/Resources/. A picture under
// data/ therefore replaces a generated one of the same name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class ArtLibrary {
public:
    // The file of a resource path plus extension (".png"), or "" when no root has it. Absolute
    // paths and ".." parts are refused (logged).
    static std::string FindFile(const std::string& resourcePathWithExtension);
    // Cached; null (logged) when missing.
    static std::shared_ptr<Texture> GetTexture(const std::string& resourcePath);
    // The size of the picture GetTexture gives for that path, from the cache or from the file's
    // header without decoding it; false with the reason when it is missing or no readable PNG.
    static bool GetPictureSize(const std::string& resourcePath, int& width, int& height, std::string& error);
    static std::shared_ptr<SpriteAtlas> GetAtlas(const std::string& resourcePath);
    // A sprite of an atlas; null (logged) when the atlas or sprite is missing.
    static std::shared_ptr<Sprite> GetSprite(const std::string& atlasPath, const std::string& spriteName);
    static void ClearCache();
    // Lets every cached picture loaded from a file and never changed drop its pixels until next
    // used (for a run that draws nothing); the number that did, and their bytes.
    static size_t RestPixels(size_t* bytes = nullptr);
};

}  // namespace engine
