// Context-button data.
#include "regime/ActivityInfo.h"

#include "engine/core/ComponentRegistry.h"

void ActivityInfo::DescribeFields(engine::FieldTable<ActivityInfo>& f) {
    ENGINE_FIELD(f, InteractionLabel);
    ENGINE_FIELD(f, InteractionIcon);
    ENGINE_FIELD(f, InteractionInfoIsValid);
    ENGINE_FIELD(f, UI_Controller_Name);
    ENGINE_FIELD(f, ActivityUI);
}

ENGINE_REGISTER_COMPONENT(ActivityInfo)
