// A close button inside a panel: its click cancels the panel it belongs to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "input_ui/BasePanel.h"

// The panel is the nearest BasePanel on the closer's own object or above it, found once when the
// closer is created. A UIButton on the same object runs DefaultCancelPanel on its click.
class PanelCloser : public engine::Component {
public:
    // The panel's OnCancel; nothing without a panel.
    void DefaultCancelPanel();

    void Awake() override;

    engine::Ref<BasePanel> m_Panel;
};
