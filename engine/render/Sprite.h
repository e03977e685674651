// A drawable piece of a texture: its rectangle, pivot and pixels per world unit.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    // rect: texture pixels with (0, 0) at the image's top-left corner, clipped to the texture.
    // pivot: 0..1 of the rect, (0, 0) its bottom-left corner, (0.5, 0.5) its centre; the object's
    // position is drawn at the pivot. pixelsPerUnit: texels per world unit (16 for map tiles);
    // values not above 0 become 16. Null (logged) without a texture or for an empty rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 16.0f,
                                          std::string name = "");

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    const IntRect& GetRect() const { return m_Rect; }
    Vector2 GetPivot() const { return m_Pivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    // Size in world units at scale 1.
    Vector2 GetSize() const { return {m_Rect.w / m_PixelsPerUnit, m_Rect.h / m_PixelsPerUnit}; }
    // Local bounds at scale 1 relative to the pivot: x, y is the bottom-left corner.
    Rect GetLocalBounds() const;
    // Every texel of the rect fully opaque (read when the sprite is made): such sprites are drawn
    // without blending when their tint is opaque too, which is much faster in software.
    bool IsOpaque() const { return m_Opaque; }

private:
    Sprite() = default;

    std::string m_Name;
    std::shared_ptr<Texture> m_Texture;
    IntRect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit = 16.0f;
    bool m_Opaque = false;
};

}  // namespace engine
