// Registration and fields of a spot of mess.
#include "regime/CleanableItem.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CleanableItem)

void CleanableItem::DescribeFields(engine::FieldTable<CleanableItem>& f) {
    ENGINE_FIELD(f, type);
    ENGINE_FIELD(f, startAnimation);
    ENGINE_FIELD(f, stopAnimation);
}
