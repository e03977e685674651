// Materials.
#include "engine/render/Material.h"

namespace engine {

// Holds a shader with one colour value per colour property, in the shader's order, beside a list
// of named textures; both are searched by name. SetColor changes existing entries only and
// SetShader rebuilds the list, so the names in m_Values stay those of the current shader.
Material::Material(const Shader* shader, std::string name)
    : m_Name(std::move(name)), m_Shader(shader ? shader : Shader::Default()) {
    for (const std::string& p : m_Shader->GetColorProperties()) m_Values.emplace_back(p, Color::white());
}

std::shared_ptr<Material> Material::Create(const Shader* shader, std::string name) {
    return std::make_shared<Material>(shader, std::move(name));
}

const std::shared_ptr<Material>& Material::Default() {
    // Built on first use and then shared, so a change made through it shows wherever the default
    // material is used.
    static const std::shared_ptr<Material> m = Create(nullptr, "Default Sprite Material");
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

std::shared_ptr<Sprite> Material::GetTexture(std::string_view name) const {
    for (const auto& [n, t] : m_Textures)
        if (n == name) return t;
    return nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Sprite> t) {
    for (auto it = m_Textures.begin(); it != m_Textures.end(); ++it) {
        if (it->first != name) continue;
        if (t) {
            it->second = std::move(t);
        } else {
            // Erasing invalidates the iterator, so the function must return before the loop steps
            // on.
            m_Textures.erase(it);
        }
        return;
    }
    if (t) m_Textures.emplace_back(std::string(name), std::move(t));
}

void Material::SetShader(const Shader* shader) {
    shader = shader ? shader : Shader::Default();
    std::vector<std::pair<std::string, Color>> values;
    // GetColor still reads the old m_Values here, so the new list is built aside and moved in
    // last.
    for (const std::string& p : shader->GetColorProperties()) values.emplace_back(p, GetColor(p));
    m_Shader = shader;
    m_Values = std::move(values);
}

bool Material::HasProperty(std::string_view name) const {
    for (auto& [n, v] : m_Values) {
        if (n == name) return true;
    }
    return false;
}

Color Material::GetColor(std::string_view name) const {
    for (auto& [n, v] : m_Values) {
        if (n == name) return v;
    }
    return Color::white();
}

void Material::SetColor(std::string_view name, Color c) {
    for (auto& [n, v] : m_Values) {
        if (n == name) v = c;
    }
}

}  // namespace engine
