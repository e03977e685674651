// The class-wide fallback selection of the screen enabled last.
#include "input_ui/ControllerNavigationData.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ControllerNavigationData)

engine::Ref<ControllerNavigationData> ControllerNavigationData::s_Active;

void ControllerNavigationData::OnDisable() {
    if (s_Active.Raw() == this) s_Active.Reset();
}
