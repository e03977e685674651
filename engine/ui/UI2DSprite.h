// A widget showing one engine sprite (a picture of any texture), stretched over its rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UI2DSprite : public UIWidget {
public:
    // Null draws nothing.
    const std::shared_ptr<Sprite>& GetSprite2D() const;
    void SetSprite2D(std::shared_ptr<Sprite> sprite);
    // The rectangle takes the sprite's size in texels.
    void MakePixelPerfect();

    static void DescribeFields(FieldTable<UI2DSprite>& f);

    // Data fields: a sprite of an atlas by resource path and name, looked up on first use.
    std::string m_AtlasPath;
    std::string m_SpriteName;

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    mutable std::shared_ptr<Sprite> m_Sprite;
    mutable bool m_Resolved = false;
};

}  // namespace engine
