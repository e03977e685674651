// Lights and the ambient colour.
#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"

namespace engine {

// Keeps one ambient colour for the whole program and works out what a light adds at a point.
// Lights join the render module when enabled and leave it when disabled, so its camera passes
// gather light from enabled ones.
ENGINE_REGISTER_COMPONENT(Light)

namespace {
Color& Ambient() {
    static Color c = Color::white();
    return c;
}
}  // namespace

Color RenderSettings::GetAmbientLight() {
    return Ambient();
}
void RenderSettings::SetAmbientLight(Color c) {
    Ambient() = c;
}
void RenderSettings::Reset() {
    Ambient() = Color::white();
}

void Light::DescribeFields(FieldTable<Light>& f) {
    ENGINE_FIELD(f, m_Type);
    ENGINE_FIELD(f, m_Color);
    ENGINE_FIELD(f, m_Intensity);
    ENGINE_FIELD(f, m_Range);
}

Color Light::ContributionAt(Vector2 p) const {
    Color c = m_Color * m_Intensity;
    if (m_Type == Type::Directional) return c;
    Vector2 at = GetTransform()->GetPosition();
    // Squared distances need no square root: with range 10 and distance 5, d2 is 25 / 100 = 0.25,
    // which leaves 75% of the colour.
    float d2 = (p - at).SqrMagnitude() / (m_Range * m_Range);
    if (d2 >= 1.0f) return Color::clear();
    return c * (1.0f - d2);
}

void Light::OnEnable() {
    if (auto* m = RenderModule::Get()) m->AddLight(this);
}

void Light::OnDisable() {
    if (auto* m = RenderModule::Get()) m->RemoveLight(this);
}

}  // namespace engine
