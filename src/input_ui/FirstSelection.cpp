// The first selection marker.
#include "input_ui/FirstSelection.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UICamera.h"

// Makes its own object the toolkit's selection on each enable, replacing the previous one.
ENGINE_REGISTER_COMPONENT(FirstSelection)

void FirstSelection::OnEnable() {
    engine::UICamera::SetSelectedObject(GetGameObject());
}
