// Showing objects while a controller plays.
#include "input_ui/ShowOnControllerActive.h"

#include "engine/core/ComponentRegistry.h"
#include "input_ui/ControllerMapping.h"

// Switches a list of objects on while a controller plays. Refresh passes the current state through
// OnFocusChanged, so the TV box rule applies equally to the first state and to later changes.
ENGINE_REGISTER_COMPONENT(ShowOnControllerActive)

namespace {
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool visible) {
    for (const auto& ref : objects) {
        // Empty references in the list are skipped.
        if (engine::GameObject* go = ref.Get()) go->SetActive(visible);
    }
}
}  // namespace

void ShowOnControllerActive::DescribeFields(engine::FieldTable<ShowOnControllerActive>& f) {
    ENGINE_FIELD(f, ObjListToShow);
}

void ShowOnControllerActive::Refresh() {
    if (ControllerMapping::instance()) OnFocusChanged(ControllerPlay());
}

void ShowOnControllerActive::OnFocusChanged(bool focused) {
    ShowAll(ObjListToShow, focused && !TVBox());
}
