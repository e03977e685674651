// Chair orientation: fields.
#include "characters/ChairOrientation.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ChairOrientation)

void ChairOrientation::DescribeFields(engine::FieldTable<ChairOrientation>& f) {
    ENGINE_FIELD(f, IDForPartnering);
}
