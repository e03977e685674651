// Writing the known recipes to the profile store.
#include "items/CraftedItemTracking.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/ExtendedSave.h"

ENGINE_REGISTER_COMPONENT(CraftedItemTracking)

void CraftedItemTracking::Awake() {
    if (!s_Instance) s_Instance = this;
}

void CraftedItemTracking::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void CraftedItemTracking::Save() {
    ExtendedSave* profile = ExtendedSave::Instance();
    if (!profile || profile->result() == ExtSaveResult::kNotReady) {
        m_bSavePending = true;
        return;
    }
    m_bSavePending = false;
    profile->SetItemComboList(sCraftedItemsKey, &m_crafted_item_combos);
}

void CraftedItemTracking::Update() {
    if (m_bSavePending) Save();
}
