// Object interaction: fields.
#include "regime/ObjectInteraction.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ObjectInteraction)

void ObjectInteraction::DescribeFields(engine::FieldTable<ObjectInteraction>& f) {
    ENGINE_FIELD(f, characterStateHandler);
}
