// Zip wire: fields.
#include "regime/ZipWire.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ZipWire)

void ZipWire::DescribeFields(engine::FieldTable<ZipWire>& f) {
    ENGINE_FIELD(f, id);
    ENGINE_FIELD(f, destinationId);
    ENGINE_FIELD(f, floorIndex);
}
