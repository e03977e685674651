// Anchors that follow a parent's size.
#include "input_ui/UpdateAnchorsHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Awake caches the widgets below this object and subscribes to the parent's size event, each event
// then walks that cache, and OnDestroy takes the subscription back.
ENGINE_REGISTER_COMPONENT(UpdateAnchorsHelper)

void UpdateAnchorsHelper::DescribeFields(engine::FieldTable<UpdateAnchorsHelper>& f) {
    ENGINE_FIELD(f, m_parent);
}

void UpdateAnchorsHelper::Awake() {
    engine::UIWidget* parent = m_parent.Get();
    if (!parent) return;
    m_Listener = parent->DimensionsChanged().Add(this, &UpdateAnchorsHelper::OnDimensionsChanged);
    std::vector<engine::UIWidget*> found;
    GetGameObject()->GetComponentsInChildren<engine::UIWidget>(found, true);
    m_widgets.assign(found.begin(), found.end());
}

void UpdateAnchorsHelper::OnDestroy() {
    if (engine::UIWidget* parent = m_parent.Get(); parent && m_Listener)
        parent->DimensionsChanged().Remove(m_Listener);
}

void UpdateAnchorsHelper::OnDimensionsChanged() {
    for (const auto& ref : m_widgets) {
        // A widget destroyed since Awake gives null and is skipped; one added after Awake is not
        // in the list.
        if (engine::UIWidget* w = ref.Get()) w->ResetAndUpdateAnchors();
    }
}
