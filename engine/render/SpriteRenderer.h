// Draws a sprite at its object: colour, flips, sorting layer and order, material.
#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    // Null draws nothing.
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Multiplies the material's tint; white by default.
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    // Mirror the picture about the pivot, like a negative scale.
    bool GetFlipX() const { return m_FlipX; }
    void SetFlipX(bool f);
    bool GetFlipY() const { return m_FlipY; }
    void SetFlipY(bool f);

    bool GetWorldBounds(Rect& out) const override;
    void Draw(DrawContext& ctx) override;

    // Fields of data files: the renderer's, then colour and flips (the picture comes from code or
    // an animator).
    static void DescribeFields(FieldTable<SpriteRenderer>& f) {
        f.Inherit<Renderer>();
        ENGINE_FIELD(f, m_Color);
        ENGINE_FIELD(f, m_FlipX);
        ENGINE_FIELD(f, m_FlipY);
    }

private:
    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color = Color::white();
    bool m_FlipX = false;
    bool m_FlipY = false;
};

}  // namespace engine
