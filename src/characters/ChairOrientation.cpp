// Chair orientation: fields.
#include "characters/ChairOrientation.h"

#include "engine/core/ComponentRegistry.h"

// Registers the chair component and enters its seat direction, position offset and pairing id in
// the field table.
ENGINE_REGISTER_COMPONENT(ChairOrientation)

void ChairOrientation::DescribeFields(engine::FieldTable<ChairOrientation>& f) {
    ENGINE_FIELD(f, SittingDirection);
    ENGINE_FIELD(f, m_vInteractionPosOffset);
    ENGINE_FIELD(f, IDForPartnering);
}
