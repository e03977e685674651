// Showing objects while no controller plays.
#include "input_ui/ShowOnControllerInactive.h"

#include "engine/core/ComponentRegistry.h"
#include "input_ui/ControllerMapping.h"

// Switches a list of objects off while a controller plays and on otherwise. Refresh feeds the
// current state into OnFocusChanged, so that one loop serves both the first state and later
// changes.
ENGINE_REGISTER_COMPONENT(ShowOnControllerInactive)

void ShowOnControllerInactive::DescribeFields(engine::FieldTable<ShowOnControllerInactive>& f) {
    ENGINE_FIELD(f, ObjListToShow);
}

void ShowOnControllerInactive::Refresh() {
    if (ControllerMapping::instance()) OnFocusChanged(ControllerPlay());
}

void ShowOnControllerInactive::OnFocusChanged(bool focused) {
    for (const auto& ref : ObjListToShow) {
        if (engine::GameObject* go = ref.Get()) go->SetActive(!focused);
    }
}
