// Item container contents and owner.
#include "items/ItemContainer.h"

#include "engine/core/ComponentRegistry.h"

void ItemContainer::DescribeFields(engine::FieldTable<ItemContainer>& f) {
    ENGINE_FIELD(f, iMaxNumItems);
}

ENGINE_REGISTER_COMPONENT(ItemContainer)
