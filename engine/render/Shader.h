// Named drawing styles: which colour properties a material has, how it blends and whether lights tint it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class Shader {
public:
    // Built in:
    //   "Sprite"        "_Color", alpha blend, unlit (the default of every renderer)
    //   "Sprite Lit"    "_Color", alpha blend, tinted by the ambient colour and lights
    //   "Tint Alpha"    "_TintColor", alpha blend, unlit
    //   "Tint Additive" "_TintColor", additive, unlit (lights, glows)
    //   "Multiply"      "_Color", multiplies what lies below (shadows)
    //   "Unlit Texture" no colour property, alpha blend
    // Null for an unknown name.
    static const Shader* Find(std::string_view name);
    static const Shader* Default();
    // Adds or replaces a shader; the pointer stays valid for the run.
    static const Shader* Register(std::string name, std::vector<std::string> colorProperties, BlendMode blend,
                                  bool lit);

    const std::string& GetName() const { return m_Name; }
    const std::vector<std::string>& GetColorProperties() const { return m_ColorProperties; }
    bool HasProperty(std::string_view name) const;
    BlendMode GetBlendMode() const { return m_Blend; }
    bool IsLit() const { return m_Lit; }

    Shader(std::string name, std::vector<std::string> colorProperties, BlendMode blend, bool lit)
        : m_Name(std::move(name)),
          m_ColorProperties(std::move(colorProperties)),
          m_Blend(blend),
          m_Lit(lit) {}

private:
    std::string m_Name;
    // The first one tints the drawing.
    std::vector<std::string> m_ColorProperties;
    BlendMode m_Blend;
    bool m_Lit;
};

}  // namespace engine
