// A spot of mess: showing, hiding and being cleaned.
#include "regime/CleanableItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "items/ItemObject.h"
#include "regime/CleanablesManager.h"

// Switches a spot's renderer and collider as one and lets a suitable item clean it. Start hands
// the spot to the manager, which decides its first shown state.
ENGINE_REGISTER_COMPONENT(CleanableItem)

void CleanableItem::DescribeFields(engine::FieldTable<CleanableItem>& f) {
    ENGINE_FIELD(f, type);
    ENGINE_FIELD(f, cleanedWithItem);
    ENGINE_FIELD(f, startAnimation);
    ENGINE_FIELD(f, stopAnimation);
}

void CleanableItem::Start() {
    if (CleanablesManager* manager = CleanablesManager::GetInstance()) manager->RegisterCleanable(this);
}

void CleanableItem::SetIsEnabled(bool enabled) {
    m_isEnabled = enabled;
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(enabled);
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
}

bool CleanableItem::CleanWith(ItemObject* cleaningItem, Character* cleaner) {
    // A negative result means the item lacks the function, so 0 passes.
    if (!m_isEnabled || !cleaningItem || cleaningItem->ItemHasFunctionality(cleanedWithItem) < 0)
        return false;
    // Comes before hiding, so the manager still counts this spot: with 4 shown and a limit of 4,
    // no other returns.
    if (CleanablesManager* manager = CleanablesManager::GetInstance()) manager->ItemCleaned(this, cleaner);
    SetIsEnabled(false);
    return true;
}
