// A sprite atlas as the UI uses it: sprites by name with their nine-slice borders and a pixel size.
//
// It reads the same description as SpriteAtlas ("Atlases/UiAtlas" -> UiAtlas.atlas and .png in
// the data roots) with two optional extras the UI needs:
//   <atlas ... pixelSize="2">                 every sprite is drawn that many virtual pixels a texel
//   <sprite ... border="4 4 4 4"/>            left bottom right top border in texels (sliced sprites)
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class UIAtlas {
public:
    struct SpriteData {
        std::string name;
        IntRect rect;  // texels, (0, 0) the image's top-left
        int borderLeft = 0;
        int borderBottom = 0;
        int borderRight = 0;
        int borderTop = 0;
        bool HasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }
    };

    // Cached by resource path until the data roots change; null (logged) when missing.
    static std::shared_ptr<UIAtlas> Get(const std::string& resourcePath);
    // An atlas made in code (tests, generated pictures).
    static std::shared_ptr<UIAtlas> Create(std::shared_ptr<Texture> texture, std::vector<SpriteData> sprites,
                                           float pixelSize = 1.0f);
    // The atlas sprites use when they name none.
    static const std::string& GetDefaultPath();

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    // Null for an unknown name.
    const SpriteData* GetSprite(const std::string& name) const;
    // Names in file order.
    const std::vector<std::string>& GetSpriteNames() const { return m_Order; }
    float GetPixelSize() const { return m_PixelSize; }
    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
    std::shared_ptr<Texture> m_Texture;
    std::map<std::string, SpriteData, std::less<>> m_Sprites;
    std::vector<std::string> m_Order;
    float m_PixelSize = 1.0f;
};

}  // namespace engine
