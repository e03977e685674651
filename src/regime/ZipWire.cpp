// Zip wire ends: linking to the far end, the wire's drawing and the required item.
#include "regime/ZipWire.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

ENGINE_REGISTER_COMPONENT(ZipWire)

void ZipWire::DescribeFields(engine::FieldTable<ZipWire>& f) {
    ENGINE_FIELD(f, travelSpeed);
    ENGINE_FIELD(f, id);
    ENGINE_FIELD(f, destinationId);
    ENGINE_FIELD(f, floorIndex);
    ENGINE_FIELD(f, requiredItem);
}

void ZipWire::Start() {
    endPoint = nullptr;
    // The far end's floor may be hidden.
    for (ZipWire* other : engine::FindObjectsOfType<ZipWire>(true)) {
        // Without the test for an empty destination, an end that leads nowhere would link to any
        // end whose id is empty too. If ids repeat, the first match is taken.
        if (other->GetGameObject()->CompareTag("ZipWire") && !destinationId.empty() &&
            other->id == destinationId) {
            endPoint = other->GetGameObject();
            break;
        }
    }
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    const engine::GameObject* far = endPoint.Get();
    if (!far) {
        // Clears the points the renderer may already have, so an unlinked end shows no wire.
        line->SetPositionCount(0);
        return;
    }
    // Drawn with the end's own picture, just over it.
    if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        line->SetSortingLayerName(sprite->GetSortingLayerName());
        line->SetSortingOrder(sprite->GetSortingOrder() + 1);
        line->SetSharedMaterial(sprite->GetSharedMaterial());
    }
    line->SetColor(engine::Color{0.25f, 0.25f, 0.28f, 1.0f});
    // The two points are world positions, so the line must not apply this object's transform
    // again. They are set once, here; an end moved later would leave the wire behind.
    line->SetUseWorldSpace(true);
    line->SetPositions({GetTransform()->GetPosition(), far->GetTransform()->GetPosition()});
}

// Looks the required name up as a template and compares item ids, so any copy of that item fits.
// Each failed lookup answers false.
bool ZipWire::isRequiredItem(const ItemObject* obj) const {
    if (!obj || requiredItem.empty()) return false;
    const ItemManager* items = ItemManager::GetInstance();
    const engine::GameObject* prefab = items ? items->GetItemByName(requiredItem) : nullptr;
    const ItemObject* required = prefab ? prefab->GetComponent<ItemObject>() : nullptr;
    return required && required->itemId == obj->itemId;
}
