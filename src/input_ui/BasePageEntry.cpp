// Notebook slots.
#include "input_ui/BasePageEntry.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Tracks whether a slot is free and whether it is usable, working out the second on demand.
ENGINE_REGISTER_COMPONENT(BasePageEntry)

void BasePageEntry::DescribeFields(engine::FieldTable<BasePageEntry>& f) {
    ENGINE_FIELD(f, m_Free);
    ENGINE_FIELD(f, m_Valid);
    ENGINE_FIELD(f, m_ValidChecked);
}

void BasePageEntry::Clear() {
    GetGameObject()->SetActive(false);
}

bool BasePageEntry::IsValid() {
    if (!m_ValidChecked) {
        // Set before the call, so a CheckValid that asks IsValid does not recurse.
        m_ValidChecked = true;
        CheckValid();
    }
    return m_Valid;
}
