// Object redirects for item lookups.
#include "items/ItemGeneral.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Follows a DivertObject from the object a lookup found to the one that stands for it.
ENGINE_REGISTER_COMPONENT(DivertObject)

void DivertObject::DescribeFields(engine::FieldTable<DivertObject>& f) {
    ENGINE_FIELD(f, DivertTo);
}

engine::GameObject* ItemGeneral::GetActualGameObject(engine::GameObject* obj) {
    const DivertObject* divert = obj ? obj->GetComponent<DivertObject>() : nullptr;
    // One step only: a DivertObject on the target is not followed.
    if (divert && divert->DivertTo) return divert->DivertTo.Get();
    return obj;
}
