// Light stand-ins: directional, spot and point lights tint renderers whose shader is lit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class Light final : public Component {
public:
    enum class Type {
        Directional,  // the same everywhere
        Spot,         // around its object, fading out towards its range
        Point,        // like a spot (there is no cone in 2D)
    };

    Type GetType() const { return m_Type; }
    void SetType(Type t) { m_Type = t; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    // Multiplies the colour; negative values count as 0.
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float i) { m_Intensity = i < 0.0f ? 0.0f : i; }
    // World units; a spot or point light reaches (1 - (distance / range)^2) of its colour.
    float GetRange() const { return m_Range; }
    void SetRange(float r) { m_Range = r > 0.0f ? r : m_Range; }

    // The light this one adds at a world point (zero beyond a spot's range).
    Color ContributionAt(Vector2 p) const;

    // On and off with the component's enabled flag and its object's active flag.
    void OnEnable() override;
    void OnDisable() override;

    // Data files set m_Type, m_Color, m_Intensity and m_Range.
    static void DescribeFields(FieldTable<Light>& f);

private:
    Type m_Type = Type::Directional;
    Color m_Color = Color::white();
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
};

ENGINE_ENUM_NAMES(Light::Type, Directional, Spot, Point)

// Scene-wide drawing settings.
class RenderSettings {
public:
    // The light every lit renderer gets before lights are added; white (no tint) by default.
    static Color GetAmbientLight();
    static void SetAmbientLight(Color c);
    static void Reset();
};

}  // namespace engine
