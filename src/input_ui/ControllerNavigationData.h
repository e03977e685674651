// Per screen: the button the UI selection falls back to when a controller navigates with nothing selected.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The most recently enabled instance is Active until it is disabled or destroyed; then there is
// none until another one is enabled (an earlier screen's instance does not come back by itself).
class ControllerNavigationData : public engine::Component {
public:
    // Null before any instance was enabled and after the active one went.
    static ControllerNavigationData* Active() { return s_Active.Get(); }

    void OnEnable() override { s_Active = this; }
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    static void DescribeFields(engine::FieldTable<ControllerNavigationData>& f) {
        ENGINE_FIELD(f, buttonToUseOnNoSelection);
    }

    // Data fields.
    engine::Ref<engine::GameObject> buttonToUseOnNoSelection;

private:
    static engine::Ref<ControllerNavigationData> s_Active;
};
