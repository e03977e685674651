// Visitation chair: fields.
#include "regime/Visitation.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Visitation)

void Visitation::DescribeFields(engine::FieldTable<Visitation>& f) {
    ENGINE_FIELD(f, partnerChair);
}
