// Widget geometry building and cropping.
#include "engine/ui/UIGeometry.h"

#include <algorithm>

namespace engine {

// Builds a widget's list of quads and cuts it to a rectangle. The two add methods append in call
// order and ignore rectangles without positive width and height. Crop rebuilds the list in the
// same order, shifting texels and corner colours with the edges so that the part left looks as it
// did before.
void UIGeometry::AddTextured(std::shared_ptr<Texture> texture, float x0, float y0, float x1, float y1,
                             float u0, float v0, float u1, float v1) {
    if (x1 <= x0 || y1 <= y0) return;
    UIQuad q;
    q.x0 = x0;
    q.y0 = y0;
    q.x1 = x1;
    q.y1 = y1;
    q.texture = std::move(texture);
    q.u0 = u0;
    q.v0 = v0;
    q.u1 = u1;
    q.v1 = v1;
    m_Quads.push_back(std::move(q));
}

void UIGeometry::AddSolid(float x0, float y0, float x1, float y1, Color color) {
    if (x1 <= x0 || y1 <= y0) return;
    UIQuad q;
    q.x0 = x0;
    q.y0 = y0;
    q.x1 = x1;
    q.y1 = y1;
    for (Color& c : q.colors) c = color;
    m_Quads.push_back(std::move(q));
}

void UIGeometry::Crop(float cx0, float cy0, float cx1, float cy1) {
    std::vector<UIQuad> kept;
    kept.reserve(m_Quads.size());
    for (UIQuad q : m_Quads) {
        float nx0 = std::max(q.x0, cx0), nx1 = std::min(q.x1, cx1);
        float ny0 = std::max(q.y0, cy0), ny1 = std::min(q.y1, cy1);
        // Drops quads that merely touch the rectangle, and also those with no area of their own,
        // so w and h are positive in the divisions below.
        if (nx1 <= nx0 || ny1 <= ny0) continue;
        float w = q.x1 - q.x0, h = q.y1 - q.y0;
        // Fractions of the old quad at the new edges.
        float fx0 = (nx0 - q.x0) / w, fx1 = (nx1 - q.x0) / w;
        float fy0 = (ny0 - q.y0) / h, fy1 = (ny1 - q.y0) / h;
        float du = q.u1 - q.u0, dv = q.v1 - q.v0;
        UIQuad n = q;
        n.x0 = nx0;
        n.x1 = nx1;
        n.y0 = ny0;
        n.y1 = ny1;
        // Cutting a quad of x 0 to 100 and u 0 to 50 at x 25 gives fx0 0.25 and a new u0 of 12.5.
        n.u0 = q.u0 + du * fx0;
        n.u1 = q.u0 + du * fx1;
        // v0 belongs to the top edge (y1), v1 to the bottom edge (y0).
        n.v0 = q.v0 + dv * (1.0f - fy1);
        n.v1 = q.v0 + dv * (1.0f - fy0);
        if (!q.HasUniformColor()) {
            // Blends along the bottom and top edges first, then between them, reading the old
            // corners in q while n is changed.
            auto at = [&](float fx, float fy) {
                Color bottom = Color::Lerp(q.colors[0], q.colors[3], fx);
                Color top = Color::Lerp(q.colors[1], q.colors[2], fx);
                return Color::Lerp(bottom, top, fy);
            };
            n.colors[0] = at(fx0, fy0);
            n.colors[1] = at(fx0, fy1);
            n.colors[2] = at(fx1, fy1);
            n.colors[3] = at(fx1, fy0);
        }
        kept.push_back(std::move(n));
    }
    m_Quads = std::move(kept);
}

}  // namespace engine
