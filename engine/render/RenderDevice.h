// The drawing interface the renderer draws through: an SDL renderer or nothing (headless).
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Texture;

enum class BlendMode {
    None,      // replaces the target
    Alpha,     // ordinary transparency
    Additive,  // adds light (lights, glows)
    Multiply,  // darkens by the colour (shadows)
};

// Device pixels, (0, 0) at the top-left of the target.
struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

struct Vertex2D {
    float x = 0.0f;  // device pixels
    float y = 0.0f;
    Color32 color;
    float u = 0.0f;  // texture coordinates 0..1 (ignored without a texture)
    float v = 0.0f;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Limits drawing to the rectangle; null for the whole target.
    virtual void SetClip(const IntRect* rect) = 0;
    // Fills the clip rectangle (or the whole target) with the colour, alpha included.
    virtual void Clear(Color32 color) = 0;
    // Draws the texture's src rectangle into dst; with angle != 0 it is turned clockwise by that many
    // degrees about center (pixels from dst's top-left). Flips mirror the picture inside dst.
    virtual void DrawTexture(Texture& texture, const IntRect& src, const Rect& dst, Color32 tint,
                             BlendMode blend, float angle = 0.0f, Vector2 center = {}, bool flipX = false,
                             bool flipY = false) = 0;
    virtual void FillRect(const Rect& dst, Color32 color, BlendMode blend) = 0;
    // Triangles, three vertices each; count is the number of vertices.
    virtual void DrawTriangles(const Vertex2D* vertices, int count, Texture* texture, BlendMode blend) = 0;
    // Shows the frame (window devices only).
    virtual void Present() {}
    // The target's pixels; empty when the device keeps none.
    virtual Image ReadPixels() { return {}; }

    // Draw calls since creation; the null device counts them too.
    uint64_t GetDrawCount() const { return m_DrawCount; }

protected:
    uint64_t m_DrawCount = 0;
};

// Headless: keeps the size, counts draws and draws nothing.
class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice(int width, int height) : m_Width(width), m_Height(height) {}
    void Resize(int width, int height) {
        m_Width = width;
        m_Height = height;
    }
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    void SetClip(const IntRect*) override {}
    void Clear(Color32) override {}
    void DrawTexture(Texture&, const IntRect&, const Rect&, Color32, BlendMode, float, Vector2, bool,
                     bool) override {
        ++m_DrawCount;
    }
    void FillRect(const Rect&, Color32, BlendMode) override { ++m_DrawCount; }
    void DrawTriangles(const Vertex2D*, int, Texture*, BlendMode) override { ++m_DrawCount; }

private:
    int m_Width;
    int m_Height;
};

}  // namespace engine
