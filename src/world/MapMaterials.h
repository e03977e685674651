// The shared materials of every sorting layer of the map, and the floor-wide tints, fades and flags on them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "world/MaterialType.h"
#include "world/TilesetLayerMaterials.h"

// All tiles and map objects of one sorting layer share a few materials. Changing a floor's look
// changes the colours and flags kept here; UpdateMaterials (once a frame, by the world floors
// manager) writes them into the materials, and only after a change. Every setter marks a change
// only when it really changed a stored colour or flag.
//
// Layers are found by prefix: the first registered layer whose name begins the asked name
// answers, so a layer whose name begins another's also answers for that other when it comes
// first ("Prison" registered before "PrisonShadows" takes both; list longer names first). A
// name no layer prefixes gives the layer named exactly "Default" once a walk has passed it.
// Unknown layers, kinds and indices are ignored; getters answer null or -1.
class MapMaterials {
public:
    using MaterialType = ::MaterialType;
    using TilesetLayerMaterials = ::TilesetLayerMaterials;
    using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

    static constexpr const char* COLOUR_PROPERTY = "_Color";
    static constexpr const char* TINT_COLOUR_PROP = "_TintColor";
    // Darkened layers are written with red, green and blue times this.
    static constexpr float kDarkenFactor = 0.6f;

    // In registration order; a layer index is an index into this list.
    static std::vector<TilesetLayerMaterials> m_LayerMaterials;
    // The layer named "Default", found while looking layers up; -1 while unknown.
    static int s_defaultLayer;
    static bool s_ColoursChanged;
    static engine::Color theColor;

    // Empties every layer, then the list; s_defaultLayer -1.
    static void ClearMaterials();
    // Registers a material for a layer (a new layer when no registered name prefixes it); its stored
    // colour is its "_Color", else its "_TintColor", else white. Ignored for an empty name, a null
    // material or a kind outside MT_TileOrGameObject..MT_Water.
    static void AddMaterial(std::shared_ptr<engine::Material> material, std::string_view layerName,
                            MaterialType type);
    static int GetTotalLayers();
    // -1 for an empty name; with returnDefault a miss gives s_defaultLayer (possibly -1).
    // outputErrors has no effect.
    static int GetLayerMaterialIndex(std::string_view layerName, bool returnDefault = true,
                                     bool outputErrors = false);
    // The layer's materials; null for an unknown layer or index.
    static const MaterialList* GetMaterialSetForLayer(std::string_view layerName);
    static const MaterialList* GetMaterialSetForLayer(int layerIndex);
    // The first material of that kind; null when none.
    static std::shared_ptr<engine::Material> GetMaterialFromLayer(std::string_view layerName,
                                                                  MaterialType type);
    static std::shared_ptr<engine::Material> GetMaterialFromLayer(int layerIndex, MaterialType type);
    // Index of the first material of that kind; -1 when none or the layer index is out of range.
    static int GetMaterialIndexFromLayer(std::string_view layerName, MaterialType type);
    static int GetMaterialIndexFromLayer(int layerIndex, MaterialType type);

    // The object's renderer, when it has one, gets the layer's name as sorting layer and the
    // material as shared material; with includeChildren every descendant likewise. Nothing for a
    // null object or indices out of range.
    static void SetObjectsMaterial(engine::GameObject* obj, int layerIndex, int materialIndex,
                                   bool includeChildren);
    // As above with the layer's first material of that kind; nothing for a null object, an empty
    // name, an unknown layer or a layer without such a material.
    static void SetObjectsMaterial(engine::GameObject* obj, std::string_view layerName, MaterialType type,
                                   bool includeChildren);

    // Tints the tile and water materials of a layer: red, green and blue become the colour's,
    // alpha is kept (the colour's alpha is not used); shadows and lights keep theirs.
    static void SetAllLayersColour(engine::Color colour);
    static void SetLayerColour(int layerIndex, engine::Color colour);
    static void SetLayerColour(std::string_view layerName, engine::Color colour);
    // Every material's stored alpha of the layer.
    static void SetLayerAlpha(int layerIndex, float alpha);
    static void SetLayerAlpha(std::string_view layerName, float alpha);
    static void SetLayerMaterialAlpha(int layerIndex, int materialIndex, float alpha);
    // The first material of that kind of the layer.
    static void SetLayerMaterialAlpha(std::string_view layerName, MaterialType type, float alpha);
    // The first material of that kind of every layer that has one.
    static void SetAllLayersMaterialsAlpha(MaterialType type, float alpha);
    // Layers start..end inclusive: start becomes 0 when negative or above end, end the last layer
    // when below start or not below the layer count.
    static void SetRangeLayersMaterialsAlpha(int start, int end, MaterialType type, float alpha);
    // A darkened layer is written with its colours times 0.6, a hidden one with alpha 0 (hiding wins).
    static void SetLayerToDarken(std::string_view layerName, bool darken);
    static void SetLayerToHidden(std::string_view layerName, bool hide);

    // Writes every stored colour, darkened or hidden by the layer's flags, into its material's
    // "_Color", else its "_TintColor" (neither: nothing); nothing at all when nothing changed.
    static void UpdateMaterials();

private:
    static TilesetLayerMaterials* LayerAt(int index);
    static bool StoreAlpha(TilesetLayerMaterials& layer, int materialIndex, float alpha);
    static void ApplyToObject(engine::GameObject* obj, const std::string& layerName,
                              const std::shared_ptr<engine::Material>& material, bool includeChildren);
};
