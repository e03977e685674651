// A shader with its colour values and main texture, shared by renderers or owned by one of them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;

class Material {
public:
    // A null shader means the default "Sprite" shader. Colour properties start white.
    static std::shared_ptr<Material> Create(const Shader* shader = nullptr, std::string name = "Material");
    // The default of renderers without a material.
    static const std::shared_ptr<Material>& Default();

    // A copy: same shader, texture and colours, independent from then on.
    std::shared_ptr<Material> Clone() const;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const Shader* GetShader() const { return m_Shader; }
    // Keeps the values of properties both shaders have; new ones start white.
    void SetShader(const Shader* shader);
    const std::shared_ptr<Texture>& GetMainTexture() const { return m_MainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> t) { m_MainTexture = std::move(t); }
    // Named texture properties beside the main one, each a picture of an atlas ("_AlphaTex": a
    // mask whose alpha, stretched over the drawn sprite, multiplies the sprite's). Null for a name
    // never set; setting null removes it.
    std::shared_ptr<Sprite> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Sprite> t);
    bool HasTextures() const { return !m_Textures.empty(); }

    // True when the shader has that colour property ("_Color", "_TintColor").
    bool HasProperty(std::string_view name) const;
    // White for a property the shader lacks.
    Color GetColor(std::string_view name) const;
    // Ignored for a property the shader lacks.
    void SetColor(std::string_view name, Color c);
    // The shader's first colour property, white when it has none: what tints the drawing.
    Color GetTint() const { return m_Values.empty() ? Color::white() : m_Values.front().second; }
    // "_Color", like the game code's material.color.
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }

    explicit Material(const Shader* shader, std::string name);

private:
    std::string m_Name;
    const Shader* m_Shader;
    std::shared_ptr<Texture> m_MainTexture;
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> m_Textures;
    std::vector<std::pair<std::string, Color>> m_Values;  // the shader's properties, in its order
};

}  // namespace engine
