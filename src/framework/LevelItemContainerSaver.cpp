// The floor-items record.
#include "framework/LevelItemContainerSaver.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Renderer.h"
#include "framework/SaveGame.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "world/MapMaterials.h"
#include "world/MaterialType.h"

// Saves and restores the items lying on a floor layer by handing the record to the ItemContainer
// on the same object. Register must find that container before a record can be described, and
// RecordLoaded afterwards makes the held items fit the layer.
ENGINE_REGISTER_COMPONENT(LevelItemContainerSaver)

std::string LevelItemContainerSaver::GetSID() {
    // The id depends on the object's name, so renaming a layer object detaches it from records
    // saved earlier.
    return SaveGame::SanitiseSaveID(std::string(kSaveIDPrefix) + GetGameObject()->GetName());
}

void LevelItemContainerSaver::Register() {
    if (!Items) Items = GetGameObject()->GetComponent<ItemContainer>();
    if (!Items) return;
    if (SaveGame* registry = SaveGame::Instance()) registry->Register(this, GetSID());
}

void LevelItemContainerSaver::DescribeRecord(SaveArchive& record) {
    // Items is used without a check; HasRecord must have answered true first.
    Items->DescribeContents(record, true);
}

void LevelItemContainerSaver::RecordLoaded() {
    if (!Items) return;
    engine::GameObject* self = GetGameObject();
    const std::string layerName = engine::LayerMask::LayerToName(self->GetLayer());
    for (engine::GameObject* go : Items->GetItems()) {
        // The material is chosen by the layer's name, while SetLayer below takes its number.
        MapMaterials::SetObjectsMaterial(go, layerName, MaterialType::MT_TileOrGameObject, true);
        go->SetLayer(self->GetLayer());
        if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
        go->SetActive(true);
        if (auto* item = go->GetComponent<ItemObject>()) item->OnDiscardItem();
    }
}
