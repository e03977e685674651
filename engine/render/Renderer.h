// Base of everything a camera draws: sorting layer and order, materials, bounds and the draw call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    static constexpr uint16_t kKindBits = kKindRenderer;
    Renderer() = default;
    ~Renderer() override;

    // Draw order: sorting layer (project order, see SortingLayers), then sorting order, then creation.
    // An unknown layer name draws in "Default" (a warning is logged once per name).
    const std::string& GetSortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string_view name);
    // Position of the layer in the project order.
    int GetSortingLayerID();
    void SetSortingLayerID(int id);
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // The shared material (the default sprite material when none was set). Changing it changes
    // every renderer that shares it.
    const std::shared_ptr<Material>& GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one ("<name> (Instance)"),
    // which replaces it for this renderer only.
    Material* GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    bool HasMaterialInstance() const { return m_HasInstance; }

    // World bounds of what it draws; false when it draws nothing (no sprite, no points).
    virtual bool GetWorldBounds(Rect& out) const = 0;
    // Drawn by some camera in the last frame (or the last manual render).
    bool IsVisible() const;

    // Called by cameras for in-view renderers, in draw order.
    virtual void Draw(DrawContext& ctx) = 0;

    // Hooks register with the render module; a subclass overriding them calls these first.
    void OnEnable() override;
    void OnDisable() override;

    // Fields of data files: the sorting layer's name and the order.
    static void DescribeFields(FieldTable<Renderer>& f) {
        ENGINE_FIELD(f, m_SortingLayerName);
        ENGINE_FIELD(f, m_SortingOrder);
    }

protected:
    // Subclasses call this when their bounds change without a transform move (new sprite, flip, points).
    void BoundsChanged();

private:
    friend class RenderModule;

    std::string m_SortingLayerName = "Default";
    int m_SortingLayerID = 0;
    unsigned m_SortingLayerGeneration = 0;
    int m_SortingOrder = 0;
    std::shared_ptr<Material> m_Material;
    bool m_HasInstance = false;

    // Render module bookkeeping.
    bool m_Registered = false;
    bool m_Big = false;  // in the list of renderers too large for a grid cell
    int64_t m_CellKey = 0;
    int m_CellIndex = -1;
    int m_MovedIndex = -1;
    Rect m_Bounds;
    bool m_HasBounds = false;
};

}  // namespace engine
