// Shading of drawn colours by material and light.
#include "engine/render/DrawContext.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {
namespace {
// Multiplies a renderer's colour by its material's tint and, for lit shaders, by the base light
// plus local lights at the point, leaving alpha unlit.
Color Clamp01(Color c) {
    return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), 1.0f};
}
}  // namespace

Color DrawContext::LightAt(Vector2 p) const {
    if (!localLights || localLights->empty()) return baseLight;
    Color c = baseLight;
    for (const Light* l : *localLights) c = c + l->ContributionAt(p);
    // Clamped after the sum, so overlapping lights saturate: 0.6 + 0.3 + 0.5 becomes 1.
    return Clamp01(c);
}

Color DrawContext::Shade(Color rendererColor, const Material& material, Vector2 worldPoint) const {
    Color c = rendererColor * material.GetTint();
    if (!material.GetShader()->IsLit()) return c;
    Color l = LightAt(worldPoint);
    return {c.r * l.r, c.g * l.g, c.b * l.b, c.a};
}

}  // namespace engine
