// Art lookup over the data roots.
#include "engine/render/ArtLibrary.h"

#include <filesystem>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"

namespace engine {
namespace {
// Turns resource paths into shared textures, atlases and sprites, keeping what loads in two maps
// that live as long as the program. A lookup first drops both maps if the data roots have changed,
// then tries its map, then searches the roots for a file. Sprites come through their atlas, and an
// atlas gets its picture through the texture lookup, so both share one texture. Failures are not
// stored, so a later call tries again.
std::map<std::string, std::shared_ptr<Texture>>& Textures() {
    static std::map<std::string, std::shared_ptr<Texture>> m;
    return m;
}
std::map<std::string, std::shared_ptr<SpriteAtlas>>& Atlases() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>> m;
    return m;
}
// The roots' generation that the cached art belongs to.
uint64_t& SeenGeneration() {
    static uint64_t g = 0;
    return g;
}
// Cached art is dropped when the data roots change.
void CheckRoots() {
    // Must run before a map is searched, or art from the former roots would be returned. Clearing
    // drops the maps' references only; art still held elsewhere lives on.
    if (SeenGeneration() != DataRoots::Generation()) {
        SeenGeneration() = DataRoots::Generation();
        Textures().clear();
        Atlases().clear();
    }
}
}  // namespace

// Bypasses the caches and searches the roots on each call.
std::string ArtLibrary::FindFile(const std::string& path) {
    // Art lives under Resources/ of every data root; the first root holding the file wins.
    auto found = Resources::ResolveFile(path, {std::string()});
    return found ? *found : std::string();
}

std::shared_ptr<Texture> ArtLibrary::GetTexture(const std::string& resourcePath) {
    CheckRoots();
    auto& cache = Textures();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::string file = FindFile(resourcePath + ".png");
    if (file.empty()) {
        Log::Error("no picture " + resourcePath + ".png in the data folders", "Art");
        return nullptr;
    }
    auto t = Texture::LoadFromFile(file);
    if (t) cache[resourcePath] = t;
    return t;
}

// Logs nothing itself and leaves the reason in error. The cached texture is asked first, so the
// answer matches what GetTexture would return even if the file has since changed.
bool ArtLibrary::GetPictureSize(const std::string& resourcePath, int& width, int& height,
                                std::string& error) {
    CheckRoots();
    if (auto it = Textures().find(resourcePath); it != Textures().end() && it->second) {
        width = it->second->Width();
        height = it->second->Height();
        return true;
    }
    const std::string file = FindFile(resourcePath + ".png");
    if (file.empty()) {
        error = "no picture " + resourcePath + ".png in the data folders";
        return false;
    }
    return Image::ReadFileSize(file, width, height, error);
}

// Reads and parses the atlas text; the parser asks for its picture through the callback below,
// which resolves names beside the atlas.
std::shared_ptr<SpriteAtlas> ArtLibrary::GetAtlas(const std::string& resourcePath) {
    CheckRoots();
    auto& cache = Atlases();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::string file = FindFile(resourcePath + ".atlas");
    if (file.empty()) {
        Log::Error("no atlas " + resourcePath + ".atlas in the data folders", "Art");
        return nullptr;
    }
    std::string text, error;
    if (!Files::ReadText(file, text, &error)) {
        Log::Error("cannot read the atlas " + resourcePath + ": " + error, "Art");
        return nullptr;
    }
    std::string folder;
    // Keeps the slash, so "Atlases/MapTiles" gives "Atlases/"; a path without one leaves the
    // folder empty.
    if (size_t slash = resourcePath.find_last_of('/'); slash != std::string::npos) {
        folder = resourcePath.substr(0, slash + 1);
    }
    // The image is looked up over every root, so an artist's picture replaces a generated one.
    auto atlas = SpriteAtlas::Parse(text, file, [&](const std::string& image) -> std::shared_ptr<Texture> {
        std::string stem = image;
        // GetTexture appends ".png" itself, so "MapTiles.png" must become "MapTiles" or the
        // extension would be doubled.
        if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
        return GetTexture(folder + stem);
    });
    if (atlas) cache[resourcePath] = atlas;
    return atlas;
}

std::shared_ptr<Sprite> ArtLibrary::GetSprite(const std::string& atlasPath, const std::string& spriteName) {
    auto atlas = GetAtlas(atlasPath);
    // GetAtlas has already logged the reason.
    if (!atlas) return nullptr;
    auto s = atlas->GetSprite(spriteName);
    if (!s) Log::Error("the atlas " + atlasPath + " has no sprite " + spriteName, "Art");
    return s;
}

size_t ArtLibrary::RestPixels(size_t* bytes) {
    size_t n = 0, total = 0;
    for (auto& [path, texture] : Textures()) {
        // Pictures already resting are skipped, so a second call does not count them again.
        if (!texture || texture->IsResting() || !texture->RestPixels()) continue;
        ++n;
        // Four bytes a pixel: a 1024 x 1024 picture adds 4,194,304. Widening before the product
        // keeps it from overflowing an int.
        total += static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()) * 4;
    }
    if (bytes) *bytes = total;
#if defined(__GLIBC__)
    // Large pictures sit in the heap's middle: hand the freed pages back.
    if (n) malloc_trim(0);
#endif
    return n;
}

// Art that callers still hold stays alive, but the next lookup of its path loads a separate copy.
void ArtLibrary::ClearCache() {
    Textures().clear();
    Atlases().clear();
}

}  // namespace engine
