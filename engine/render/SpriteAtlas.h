// A texture holding many named sprites, described by a small XML file next to its picture.
//
// Atlas description (".atlas", XML), version 1:
//   <atlas version="1" image="MapTiles.png" pixelsPerUnit="16" pivotX="0" pivotY="0">
//     <sprite name="FloorConcrete" x="0" y="0" w="16" h="16"/>
//     <sprite name="Bed" x="16" y="0" w="16" h="32" pivotX="0.5" pivotY="0"/>
//   </atlas>
// x, y, w, h are texture pixels from the image's top-left corner. pivotX / pivotY (0..1, (0, 0) the
// sprite's bottom-left corner) and pixelsPerUnit on a sprite override the atlas's defaults, which
// are (0.5, 0.5) and 16 when absent. Names are unique; a repeat, an entry without a name or size,
// or a rect outside the image is logged (file and line) and skipped.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    using ImageLoader = std::function<std::shared_ptr<Texture>(const std::string& imageFile)>;

    // Null (logged) when the file cannot be read, is no atlas or its image cannot be loaded.
    // The image is looked up next to the description file.
    static std::shared_ptr<SpriteAtlas> LoadFromFile(const std::string& path);
    // From description text; sourceName names it in messages; loadImage gets the "image" attribute.
    static std::shared_ptr<SpriteAtlas> Parse(const std::string& text, const std::string& sourceName,
                                              const ImageLoader& loadImage);

    const std::string& GetName() const { return m_Name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    // Null for an unknown name (not logged: callers test for it).
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    // Sprite names in file order.
    const std::vector<std::string>& GetSpriteNames() const { return m_Order; }
    size_t GetSpriteCount() const { return m_Order.size(); }

private:
    std::string m_Name;
    std::shared_ptr<Texture> m_Texture;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_Sprites;
    std::vector<std::string> m_Order;
};

}  // namespace engine
