// The map material registry: prefix lookups, stored colours and flags, and the once-a-frame write.
#include "world/MapMaterials.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

// Keeps one entry per map layer, holding its materials with a type and a stored colour for each,
// all in static state. Lookups turn a layer name into an index and then a list position, and the
// name overloads forward to the index ones. Colour, alpha, darken and hide setters change only the
// stored values and raise a shared dirty flag. UpdateMaterials later combines those values and
// writes them to the engine materials, so no setter shows on screen until it runs. Layers must be
// registered through AddMaterial before lookups or setters can reach them.
std::vector<TilesetLayerMaterials> MapMaterials::m_LayerMaterials;
// Cached index of the layer named exactly "Default", or -1 while none has been seen. It stays
// right because layers are only appended, and ClearMaterials resets it with the list.
int MapMaterials::s_defaultLayer = -1;
// Starts true so that the first UpdateMaterials call goes through even if no setter has run.
bool MapMaterials::s_ColoursChanged = true;
engine::Color MapMaterials::theColor = engine::Color::white();

namespace {
// Rejects MT_Total itself as well as values cast from out-of-range integers.
bool ValidType(MaterialType type) {
    const int t = static_cast<int>(type);
    return t >= 0 && t < static_cast<int>(MaterialType::MT_Total);
}
}  // namespace

void MapMaterials::ClearMaterials() {
    for (TilesetLayerMaterials& layer : m_LayerMaterials) {
        layer.Materials.clear();
        layer.Types.clear();
        layer.Colors.clear();
    }
    m_LayerMaterials.clear();
    s_defaultLayer = -1;
}

void MapMaterials::AddMaterial(std::shared_ptr<engine::Material> material, std::string_view layerName,
                               MaterialType type) {
    if (layerName.empty() || !material || !ValidType(type)) return;
    // Passes false so that an unknown name gives -1 and gets its own layer; with the fallback on,
    // it would be filed under "Default" once that layer exists.
    int index = GetLayerMaterialIndex(layerName, false);
    if (index < 0) {
        m_LayerMaterials.push_back(TilesetLayerMaterials{});
        m_LayerMaterials.back().LayerName = std::string(layerName);
        index = static_cast<int>(m_LayerMaterials.size()) - 1;
    } else if (m_LayerMaterials[static_cast<size_t>(index)].LayerName != layerName) {
        engine::Log::Warning("map materials of \"" + std::string(layerName) + "\" join the layer \"" +
                             m_LayerMaterials[static_cast<size_t>(index)].LayerName +
                             "\", whose name begins theirs: list longer names first");
    }
    TilesetLayerMaterials& layer = m_LayerMaterials[static_cast<size_t>(index)];
    // The stored colour starts from what the material already has, so the first update leaves an
    // untouched layer looking the same. This has to be read before the move below empties the
    // pointer.
    engine::Color stored = engine::Color::white();
    if (material->HasProperty(COLOUR_PROPERTY)) {
        stored = material->GetColor(COLOUR_PROPERTY);
    } else if (material->HasProperty(TINT_COLOUR_PROP)) {
        stored = material->GetColor(TINT_COLOUR_PROP);
    }
    // The three lists are parallel: position i in each describes the same material. They must grow
    // together, since the setters index one list by the size of another.
    layer.Materials.push_back(std::move(material));
    layer.Types.push_back(type);
    layer.Colors.push_back(stored);
}

int MapMaterials::GetTotalLayers() {
    return static_cast<int>(m_LayerMaterials.size());
}

// Returns the first layer, in registration order, whose whole name begins layerName. With "Wall"
// registered before "WallTop", a lookup of "WallTop" yields "Wall"; registered the other way
// round, each finds its own. An empty name gives -1 even when the default is asked for.
int MapMaterials::GetLayerMaterialIndex(std::string_view layerName, bool returnDefault,
                                        bool /*outputErrors*/) {
    if (layerName.empty()) return -1;
    for (size_t i = 0; i < m_LayerMaterials.size(); ++i) {
        const std::string& name = m_LayerMaterials[i].LayerName;
        // Noted during the scan, before the match test can return. A search that fails has passed
        // over every layer, so the fallback below is up to date by then.
        if (s_defaultLayer == -1 && name == "Default") s_defaultLayer = static_cast<int>(i);
        if (layerName.substr(0, name.size()) == name) return static_cast<int>(i);
    }
    return returnDefault ? s_defaultLayer : -1;
}

// The bounds check behind the index-based calls: a failed lookup's -1 becomes null here. The
// pointer goes into the vector, so adding a layer or clearing the registry can invalidate it.
TilesetLayerMaterials* MapMaterials::LayerAt(int index) {
    if (index < 0 || index >= GetTotalLayers()) return nullptr;
    return &m_LayerMaterials[static_cast<size_t>(index)];
}

const MapMaterials::MaterialList* MapMaterials::GetMaterialSetForLayer(std::string_view layerName) {
    return GetMaterialSetForLayer(GetLayerMaterialIndex(layerName));
}

const MapMaterials::MaterialList* MapMaterials::GetMaterialSetForLayer(int layerIndex) {
    TilesetLayerMaterials* layer = LayerAt(layerIndex);
    return layer ? &layer->Materials : nullptr;
}

std::shared_ptr<engine::Material> MapMaterials::GetMaterialFromLayer(std::string_view layerName,
                                                                     MaterialType type) {
    return GetMaterialFromLayer(GetLayerMaterialIndex(layerName), type);
}

std::shared_ptr<engine::Material> MapMaterials::GetMaterialFromLayer(int layerIndex, MaterialType type) {
    TilesetLayerMaterials* layer = LayerAt(layerIndex);
    const int i = layer ? layer->IndexOf(type) : -1;
    return i < 0 ? nullptr : layer->Materials[static_cast<size_t>(i)];
}

int MapMaterials::GetMaterialIndexFromLayer(std::string_view layerName, MaterialType type) {
    return GetMaterialIndexFromLayer(GetLayerMaterialIndex(layerName), type);
}

int MapMaterials::GetMaterialIndexFromLayer(int layerIndex, MaterialType type) {
    TilesetLayerMaterials* layer = LayerAt(layerIndex);
    return layer ? layer->IndexOf(type) : -1;
}

// Does not check obj, so callers must pass a valid object. An object without a renderer is
// skipped, but its children are still visited.
void MapMaterials::ApplyToObject(engine::GameObject* obj, const std::string& layerName,
                                 const std::shared_ptr<engine::Material>& material, bool includeChildren) {
    if (auto* renderer = obj->GetComponent<engine::Renderer>()) {
        renderer->SetSortingLayerName(layerName);
        renderer->SetSharedMaterial(material);
    }
    if (!includeChildren) return;
    for (engine::Transform* child : obj->GetTransform()->GetChildren()) {
        ApplyToObject(child->GetGameObject(), layerName, material, true);
    }
}

void MapMaterials::SetObjectsMaterial(engine::GameObject* obj, int layerIndex, int materialIndex,
                                      bool includeChildren) {
    TilesetLayerMaterials* layer = LayerAt(layerIndex);
    if (!obj || !layer || materialIndex < 0 || materialIndex >= static_cast<int>(layer->Materials.size()))
        return;
    // Hands on the registered layer name, not the one the caller looked up, so an object asked for
    // under "WallTop" but matched to "Wall" is sorted in "Wall".
    ApplyToObject(obj, layer->LayerName, layer->Materials[static_cast<size_t>(materialIndex)],
                  includeChildren);
}

void MapMaterials::SetObjectsMaterial(engine::GameObject* obj, std::string_view layerName, MaterialType type,
                                      bool includeChildren) {
    if (!obj || layerName.empty()) return;
    const int layerIndex = GetLayerMaterialIndex(layerName);
    const int materialIndex = GetMaterialIndexFromLayer(layerIndex, type);
    if (materialIndex < 0) return;
    SetObjectsMaterial(obj, layerIndex, materialIndex, includeChildren);
}

void MapMaterials::SetAllLayersColour(engine::Color colour) {
    for (int i = 0; i < GetTotalLayers(); ++i) SetLayerColour(i, colour);
}

// Replaces red, green and blue only, and only for the tile/object and water types; other types
// keep their colour. Alpha is kept because it is set separately.
void MapMaterials::SetLayerColour(int layerIndex, engine::Color colour) {
    TilesetLayerMaterials* layer = LayerAt(layerIndex);
    if (!layer) return;
    for (size_t i = 0; i < layer->Colors.size(); ++i) {
        if (layer->Types[i] != MaterialType::MT_TileOrGameObject && layer->Types[i] != MaterialType::MT_Water)
            continue;
        engine::Color& c = layer->Colors[i];
        // Unchanged colours are skipped so that repeated calls with the same value don't trigger a
        // rewrite of all materials.
        if (c.r == colour.r && c.g == colour.g && c.b == colour.b) continue;
        c = {colour.r, colour.g, colour.b, c.a};
        s_ColoursChanged = true;
    }
}

void MapMaterials::SetLayerColour(std::string_view layerName, engine::Color colour) {
    SetLayerColour(GetLayerMaterialIndex(layerName), colour);
}

// Every alpha setter ends here. A materialIndex of -1, from a type the layer lacks, is refused,
// which lets callers pass lookup results straight in. Returns true only when the stored value
// changed.
bool MapMaterials::StoreAlpha(TilesetLayerMaterials& layer, int materialIndex, float alpha) {
    if (materialIndex < 0 || materialIndex >= static_cast<int>(layer.Colors.size())) return false;
    if (!layer.Materials[static_cast<size_t>(materialIndex)]) return false;
    engine::Color& c = layer.Colors[static_cast<size_t>(materialIndex)];
    if (c.a == alpha) return false;
    c.a = alpha;
    s_ColoursChanged = true;
    return true;
}

void MapMaterials::SetLayerAlpha(int layerIndex, float alpha) {
    TilesetLayerMaterials* layer = LayerAt(layerIndex);
    if (!layer) return;
    for (size_t i = 0; i < layer->Colors.size(); ++i) StoreAlpha(*layer, static_cast<int>(i), alpha);
}

void MapMaterials::SetLayerAlpha(std::string_view layerName, float alpha) {
    SetLayerAlpha(GetLayerMaterialIndex(layerName), alpha);
}

void MapMaterials::SetLayerMaterialAlpha(int layerIndex, int materialIndex, float alpha) {
    if (TilesetLayerMaterials* layer = LayerAt(layerIndex)) StoreAlpha(*layer, materialIndex, alpha);
}

void MapMaterials::SetLayerMaterialAlpha(std::string_view layerName, MaterialType type, float alpha) {
    const int layerIndex = GetLayerMaterialIndex(layerName);
    SetLayerMaterialAlpha(layerIndex, GetMaterialIndexFromLayer(layerIndex, type), alpha);
}

void MapMaterials::SetAllLayersMaterialsAlpha(MaterialType type, float alpha) {
    for (int i = 0; i < GetTotalLayers(); ++i)
        SetLayerMaterialAlpha(i, GetMaterialIndexFromLayer(i, type), alpha);
}

// Both ends are inclusive, and bad bounds are widened rather than refused. With 5 layers, (2, -1)
// becomes 0 to 4, while (3, 1) becomes 0 to 1. With no layers, end becomes -1 and the loop doesn't
// run.
void MapMaterials::SetRangeLayersMaterialsAlpha(int start, int end, MaterialType type, float alpha) {
    if (start < 0 || start > end) start = 0;
    if (end < start || end >= GetTotalLayers()) end = GetTotalLayers() - 1;
    for (int i = start; i <= end; ++i) SetLayerMaterialAlpha(i, GetMaterialIndexFromLayer(i, type), alpha);
}

void MapMaterials::SetLayerToDarken(std::string_view layerName, bool darken) {
    TilesetLayerMaterials* layer = LayerAt(GetLayerMaterialIndex(layerName));
    if (!layer || layer->Darken == darken) return;
    layer->Darken = darken;
    s_ColoursChanged = true;
}

void MapMaterials::SetLayerToHidden(std::string_view layerName, bool hide) {
    TilesetLayerMaterials* layer = LayerAt(GetLayerMaterialIndex(layerName));
    if (!layer || layer->Hide == hide) return;
    layer->Hide = hide;
    s_ColoursChanged = true;
}

void MapMaterials::UpdateMaterials() {
    if (!s_ColoursChanged) return;
    // One flag covers the whole registry, so a single change makes every material of every layer
    // be written again.
    s_ColoursChanged = false;
    for (const TilesetLayerMaterials& layer : m_LayerMaterials) {
        for (size_t i = 0; i < layer.Materials.size(); ++i) {
            engine::Material* m = layer.Materials[i].get();
            if (!m) continue;
            // Works on a copy, leaving the stored colour as it was; clearing Hide or Darken
            // therefore brings back the full colour at the next update.
            theColor = layer.Colors[i];
            // Hide wins over Darken, as a fully transparent layer needs no dimming.
            if (layer.Hide) {
                theColor.a = 0.0f;
            } else if (layer.Darken) {
                theColor.r *= kDarkenFactor;
                theColor.g *= kDarkenFactor;
                theColor.b *= kDarkenFactor;
            }
            // Tests the properties in the same order as AddMaterial, so the colour goes back to
            // the property it was read from.
            if (m->HasProperty(COLOUR_PROPERTY)) {
                m->SetColor(COLOUR_PROPERTY, theColor);
            } else if (m->HasProperty(TINT_COLOUR_PROP)) {
                m->SetColor(TINT_COLOUR_PROP, theColor);
            }
        }
    }
}
