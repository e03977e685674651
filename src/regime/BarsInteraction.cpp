// The bars' sheet.
#include "regime/BarsInteraction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"

ENGINE_REGISTER_COMPONENT(BarsInteraction)

void BarsInteraction::DescribeFields(engine::FieldTable<BarsInteraction>& f) {
    ENGINE_FIELD(f, m_PlainSprite);
    ENGINE_FIELD(f, m_SheetSprite);
}

ItemContainer* BarsInteraction::GetItemContainer() const {
    return GetGameObject()->GetComponent<ItemContainer>();
}

bool BarsInteraction::IsFull() const {
    const ItemContainer* container = GetItemContainer();
    return !container || container->IsFull();
}

void BarsInteraction::Start() {
    m_HasBedSheet = FindSheet() != nullptr;
    ShowSheet(m_HasBedSheet);
}

engine::GameObject* BarsInteraction::FindSheet() const {
    const ItemContainer* container = GetItemContainer();
    if (!container) return nullptr;
    for (engine::GameObject* item : container->GetItems()) {
        const ItemObject* object = item ? item->GetComponent<ItemObject>() : nullptr;
        if (object && object->ItemHasFunctionality(ItemFunctionEnum::BedSheet) >= 0) return item;
    }
    return nullptr;
}

void BarsInteraction::ShowSheet(bool sheet) {
    if (engine::SpriteRenderer* plain = m_PlainSprite.Get()) plain->SetEnabled(!sheet);
    if (engine::SpriteRenderer* hung = m_SheetSprite.Get()) hung->SetEnabled(sheet);
}

bool BarsInteraction::AddBedSheet(engine::GameObject* bedSheetIn) {
    const ItemObject* item = bedSheetIn ? bedSheetIn->GetComponent<ItemObject>() : nullptr;
    ItemContainer* container = GetItemContainer();
    bool taken = false;
    if (item && item->ItemHasFunctionality(ItemFunctionEnum::BedSheet) >= 0 && container && !IsFull())
        taken = container->AddItem(bedSheetIn, false, true, true);
    if (taken) ShowSheet(true);
    m_HasBedSheet = FindSheet() != nullptr;
    return taken;
}

void BarsInteraction::DestroyBedSheet() {
    ItemContainer* container = GetItemContainer();
    if (engine::GameObject* sheet = FindSheet(); sheet && container) {
        container->RemoveItem(sheet, true, false);
        ShowSheet(false);
    }
    m_HasBedSheet = FindSheet() != nullptr;
}
