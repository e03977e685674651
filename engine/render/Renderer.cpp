// Renderer base: sorting, materials and registration with the render module.
#include "engine/render/Renderer.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingLayers.h"

namespace engine {

Renderer::~Renderer() {
    // Still registered here means the module holds a pointer to this object, which would dangle if
    // it were not removed.
    if (m_Registered) {
        if (auto* m = RenderModule::Get()) m->RemoveRenderer(this, true);
    }
}

void Renderer::SetSortingLayerName(std::string_view name) {
    m_SortingLayerName = name;
    // Drops the cached ID; GetSortingLayerID looks the new name up on its next call. This relies
    // on 0 never being a live generation.
    m_SortingLayerGeneration = 0;
}

int Renderer::GetSortingLayerID() {
    if (m_SortingLayerGeneration != SortingLayers::Generation()) {
        int id = SortingLayers::NameToID(m_SortingLayerName);
        if (id < 0) {
            static std::set<std::string, std::less<>> warned;
            // The set is shared by all renderers, and insert reports true only for a name not seen
            // before.
            if (warned.insert(m_SortingLayerName).second) {
                Log::Warning("unknown sorting layer \"" + m_SortingLayerName + "\"; drawn in Default",
                             GetName());
            }
            id = SortingLayers::DefaultID();
        }
        // The fallback is cached too, but the name is kept, so a layer defined later is found once
        // the generation changes.
        m_SortingLayerID = id;
        m_SortingLayerGeneration = SortingLayers::Generation();
    }
    return m_SortingLayerID;
}

void Renderer::SetSortingLayerID(int id) {
    const std::string& name = SortingLayers::IDToName(id);
    // The name is what is stored, so the layer is followed by name if the project order changes.
    // An ID without a name selects Default.
    SetSortingLayerName(name.empty() ? std::string_view("Default") : std::string_view(name));
}

const std::shared_ptr<Material>& Renderer::GetSharedMaterial() const {
    return m_Material ? m_Material : Material::Default();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    // A newly set material counts as shared, so the next GetMaterial clones again.
    m_HasInstance = false;
}

Material* Renderer::GetMaterial() {
    if (!m_HasInstance) {
        // The copy is named before it replaces m_Material, while GetSharedMaterial still returns
        // the source; afterwards that call returns the copy.
        auto copy = GetSharedMaterial()->Clone();
        copy->SetName(GetSharedMaterial()->GetName() + " (Instance)");
        m_Material = std::move(copy);
        m_HasInstance = true;
    }
    return m_Material.get();
}

bool Renderer::IsVisible() const {
    auto* m = RenderModule::Get();
    return m && m->WasDrawn(this);
}

void Renderer::OnEnable() {
    if (auto* m = RenderModule::Get()) m->AddRenderer(this);
}

void Renderer::OnDisable() {
    if (auto* m = RenderModule::Get()) m->RemoveRenderer(this);
}

void Renderer::BoundsChanged() {
    if (!m_Registered) return;
    if (auto* m = RenderModule::Get()) m->RendererChanged(this);
}

}  // namespace engine
