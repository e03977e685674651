// What a widget draws: textured or solid quads in the widget's local pixels, kept until it changes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct UIQuad {
    // Local rectangle relative to the widget's transform position, y up.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // Null draws a solid quad of the colours.
    std::shared_ptr<Texture> texture;
    // Texels of the texture (may be fractional): u0, v0 the corner at (x0, y1) (texture rows run
    // downwards), u1, v1 the corner at (x1, y0).
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    // Colours of the corners bottom-left, top-left, top-right, bottom-right; multiplied by the
    // widget's colour and final alpha when drawn.
    Color colors[4] = {Color::white(), Color::white(), Color::white(), Color::white()};
    // False: only the widget's final alpha applies, not its colour (shadows keep their colour).
    bool tintRgb = true;

    bool HasUniformColor() const {
        return colors[0] == colors[1] && colors[1] == colors[2] && colors[2] == colors[3];
    }
};

class UIGeometry {
public:
    void Clear() { m_Quads.clear(); }
    bool Empty() const { return m_Quads.empty(); }
    const std::vector<UIQuad>& Quads() const { return m_Quads; }
    void Add(const UIQuad& q) { m_Quads.push_back(q); }
    // A quad showing the texels (u0, v0)-(u1, v1) over the local rectangle.
    void AddTextured(std::shared_ptr<Texture> texture, float x0, float y0, float x1, float y1, float u0,
                     float v0, float u1, float v1);
    void AddSolid(float x0, float y0, float x1, float y1, Color color);
    // Cuts every quad to the local rectangle, adjusting its texels and colours; quads outside it go.
    void Crop(float x0, float y0, float x1, float y1);

private:
    std::vector<UIQuad> m_Quads;
};

}  // namespace engine
