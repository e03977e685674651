// UI atlases over the render module's atlases.
#include "engine/ui/UIAtlas.h"

#include <pugixml.hpp>

#include <array>
#include <cstdio>

#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/xml/XmlDocument.h"

namespace engine {
namespace {
// Builds UI atlases by joining the sprites of a render atlas with borders and a pixel size read
// from the same description file. Get looks in a cache shared by all callers, and on a miss loads
// the base atlas, parses the extras and hands both to Create. The cache holds for one DataRoots
// generation and is emptied when that number changes. Atlases that callers still hold live on
// after that.
struct Cache {
    uint64_t generation = ~uint64_t{0};
    std::map<std::string, std::shared_ptr<UIAtlas>, std::less<>> atlases;
};
Cache& TheCache() {
    static Cache c;
    return c;
}
}  // namespace

const std::string& UIAtlas::GetDefaultPath() {
    static const std::string path = "Atlases/UiAtlas";
    return path;
}

std::shared_ptr<UIAtlas> UIAtlas::Create(std::shared_ptr<Texture> texture, std::vector<SpriteData> sprites,
                                         float pixelSize) {
    auto a = std::make_shared<UIAtlas>();
    a->m_Texture = std::move(texture);
    a->m_PixelSize = pixelSize > 0.0f ? pixelSize : 1.0f;
    for (SpriteData& s : sprites) {
        // Nameless sprites are skipped, and of two with the same name the first wins, which keeps
        // m_Order and m_Sprites in step.
        if (s.name.empty() || a->m_Sprites.count(s.name)) continue;
        a->m_Order.push_back(s.name);
        // The key needs its own copy, since s is moved into the map together with its name.
        std::string name = s.name;
        a->m_Sprites.emplace(std::move(name), std::move(s));
    }
    return a;
}

std::shared_ptr<UIAtlas> UIAtlas::Get(const std::string& path) {
    Cache& cache = TheCache();
    if (cache.generation != DataRoots::Generation()) {
        cache.generation = DataRoots::Generation();
        cache.atlases.clear();
    }
    if (auto it = cache.atlases.find(path); it != cache.atlases.end()) return it->second;
    std::shared_ptr<SpriteAtlas> base = ArtLibrary::GetAtlas(path);
    if (!base) {
        // A failure is cached as null too, so a missing atlas is looked up once per generation
        // rather than on each call.
        cache.atlases.emplace(path, nullptr);
        return nullptr;
    }
    // Borders and the pixel size are read from the description again.
    std::map<std::string, std::array<int, 4>, std::less<>> borders;
    float pixelSize = 1.0f;
    std::string file = ArtLibrary::FindFile(path + ".atlas");
    std::string text;
    pugi::xml_document doc;
    // If the description can't be read or parsed here, the atlas is still made, with no borders
    // and a pixel size of 1.
    if (Files::ReadText(file, text, XmlDocument::kMaxBytes, nullptr) && doc.load_string(text.c_str())) {
        pugi::xml_node root = doc.child("atlas");
        pixelSize = root.attribute("pixelSize").as_float(1.0f);
        for (pugi::xml_node n : root.children("sprite")) {
            const char* b = n.attribute("border").value();
            if (!*b) continue;
            int l = 0, bo = 0, r = 0, t = 0;
            // Needs four numbers, none negative: "4 4 4" yields three and is logged. The sprite
            // itself stays in the atlas, without a border.
            if (std::sscanf(b, "%d %d %d %d", &l, &bo, &r, &t) != 4 || l < 0 || bo < 0 || r < 0 || t < 0) {
                Log::Error(
                    file + ": sprite " + n.attribute("name").value() + " has a bad border \"" + b + "\"",
                    "UI");
                continue;
            }
            borders[n.attribute("name").value()] = {l, bo, r, t};
        }
    }
    std::vector<SpriteData> sprites;
    for (const std::string& name : base->GetSpriteNames()) {
        auto sprite = base->GetSprite(name);
        SpriteData d;
        d.name = name;
        d.rect = sprite->GetRect();
        if (auto it = borders.find(name); it != borders.end()) {
            auto [l, b, r, t] = it->second;
            // Borders never cross: each pair is cut to the sprite's size.
            d.borderLeft = std::min(l, d.rect.w);
            // The left border takes its share first: on a sprite 10 wide, left 8 and right 6
            // become 8 and 2. Bottom and top work the same way.
            d.borderRight = std::min(r, d.rect.w - d.borderLeft);
            d.borderBottom = std::min(b, d.rect.h);
            d.borderTop = std::min(t, d.rect.h - d.borderBottom);
        }
        sprites.push_back(std::move(d));
    }
    auto atlas = Create(base->GetTexture(), std::move(sprites), pixelSize);
    atlas->m_Path = path;
    cache.atlases.emplace(path, atlas);
    return atlas;
}

// The pointer leads into the atlas's own map, so it is valid only while the atlas is alive.
const UIAtlas::SpriteData* UIAtlas::GetSprite(const std::string& name) const {
    auto it = m_Sprites.find(name);
    return it == m_Sprites.end() ? nullptr : &it->second;
}

}  // namespace engine
