// Shader table.
#include "engine/render/Shader.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {
// Keeps the shaders in one table, filled with the built-in ones on first use and searched by exact
// name. Callers hold plain pointers into it, so entries are replaced in place or added at the end,
// and none is removed. A deque suits this because adding at its end does not move the elements
// already there.
std::deque<Shader>& Table() {
    static std::deque<Shader> table = [] {
        std::deque<Shader> t;
        t.emplace_back("Sprite", std::vector<std::string>{"_Color"}, BlendMode::Alpha, false);
        t.emplace_back("Sprite Lit", std::vector<std::string>{"_Color"}, BlendMode::Alpha, true);
        t.emplace_back("Tint Alpha", std::vector<std::string>{"_TintColor"}, BlendMode::Alpha, false);
        t.emplace_back("Tint Additive", std::vector<std::string>{"_TintColor"}, BlendMode::Additive, false);
        t.emplace_back("Multiply", std::vector<std::string>{"_Color"}, BlendMode::Multiply, false);
        t.emplace_back("Unlit Texture", std::vector<std::string>{}, BlendMode::Alpha, false);
        return t;
    }();
    return table;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : Table()) {
        if (s.m_Name == name) return &s;
    }
    return nullptr;
}

const Shader* Shader::Default() {
    // Relies on "Sprite" being the first entry built; Register cannot displace it, though it can
    // change its settings.
    return &Table().front();
}

const Shader* Shader::Register(std::string name, std::vector<std::string> colorProperties, BlendMode blend,
                               bool lit) {
    for (Shader& s : Table()) {
        if (s.m_Name == name) {
            // Overwritten in place, so pointers handed out earlier see the new settings at once.
            s.m_ColorProperties = std::move(colorProperties);
            s.m_Blend = blend;
            s.m_Lit = lit;
            return &s;
        }
    }
    Table().emplace_back(std::move(name), std::move(colorProperties), blend, lit);
    return &Table().back();
}

bool Shader::HasProperty(std::string_view name) const {
    return std::find(m_ColorProperties.begin(), m_ColorProperties.end(), name) != m_ColorProperties.end();
}

}  // namespace engine
