// The hit area added to a widget.
#include "input_ui/AddCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIWidget.h"

// When the component starts, a widget without a hit area gets one that follows its size.
ENGINE_REGISTER_COMPONENT(AddCollider)

void AddCollider::Start() {
    auto* widget = GetComponent<engine::UIWidget>();
    if (!GetComponent<engine::UIHitArea>() && widget && !engine::UICamera::GetAll().empty()) {
        GetGameObject()->AddComponent<engine::UIHitArea>();
        widget->SetAutoResizeHitArea(true);
    }
    // Runs on every path, so a start that added nothing also leaves the component off.
    SetEnabled(false);
}
