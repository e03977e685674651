// Toilet: owner, container and the blocked state.
#include "regime/ToiletInteraction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "items/ItemContainer.h"
#include "regime/SolitaryManager.h"

ENGINE_REGISTER_COMPONENT(ToiletInteraction)

void ToiletInteraction::DescribeFields(engine::FieldTable<ToiletInteraction>& f) {
    ENGINE_FIELD(f, m_bBlocked);
}

ItemContainer* ToiletInteraction::GetItemContainer() const {
    return GetGameObject()->GetComponent<ItemContainer>();
}

std::optional<std::string> ToiletInteraction::GetOwnerID() const {
    const ItemContainer* container = GetItemContainer();
    if (!container) return std::nullopt;
    return container->GetOwnerID();
}

void ToiletInteraction::FixBlockedToilet() {
    if (!m_bBlocked) return;
    SetBlocked(false);
    if (ItemContainer* container = GetItemContainer()) container->RemoveAllItems(true);
}

void ToiletInteraction::SetBlocked(bool bBlocked) {
    if (bBlocked == m_bBlocked) return;
    m_bBlocked = bBlocked;
}

void ToiletInteraction::EmptyToilet() {
    if (ItemContainer* container = GetItemContainer()) container->RemoveAllItems(true);
}

void ToiletInteraction::Start() {
    if (SolitaryManager* solitary = SolitaryManager::GetInstance()) solitary->AddToiletInteraction(this);
}
