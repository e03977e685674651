// Sprites cut from textures.
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

// Cuts a sprite from a texture, which it shares and keeps alive. Create rounds the rectangle to
// whole texels, trims it to the texture and returns null when nothing is left.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
    if (!texture) {
        Log::Error("Sprite::Create without a texture (" + name + ")", "Sprite");
        return nullptr;
    }
    // The edges are rounded, not the size: x 1.4 with width 2.2 runs from 1 to 4, so it is 3 wide.
    int x0 = std::max(0, Mathf::RoundToInt(rect.x));
    int y0 = std::max(0, Mathf::RoundToInt(rect.y));
    int x1 = std::min(texture->Width(), Mathf::RoundToInt(rect.x + rect.width));
    int y1 = std::min(texture->Height(), Mathf::RoundToInt(rect.y + rect.height));
    if (x1 <= x0 || y1 <= y0) {
        Log::Error("Sprite::Create: the rect of " + (name.empty() ? std::string("a sprite") : name) +
                       " lies outside the texture " + texture->GetName(),
                   "Sprite");
        return nullptr;
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->m_Name = std::move(name);
    s->m_Texture = std::move(texture);
    s->m_Rect = {x0, y0, x1 - x0, y1 - y0};
    s->m_Pivot = pivot;
    // Zero, negative and NaN values all fall back to 16.
    s->m_PixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 16.0f;
    s->m_Opaque = s->m_Texture->IsOpaque(s->m_Rect);
    return s;
}

Rect Sprite::GetLocalBounds() const {
    Vector2 size = GetSize();
    // Puts the pivot at the local origin: pivot (0.5, 0.5) and size 2 x 1 give a corner at (-1,
    // -0.5).
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

}  // namespace engine
