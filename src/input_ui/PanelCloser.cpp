// A close button's cancel of its panel.
#include "input_ui/PanelCloser.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"

// Routes a button's click to OnCancel of the enclosing panel, which is looked up once at creation.
ENGINE_REGISTER_COMPONENT(PanelCloser)

void PanelCloser::Awake() {
    m_Panel = GetComponentInParent<BasePanel>();
    // Without a UIButton here, only a direct call to DefaultCancelPanel cancels the panel.
    if (auto* button = GetComponent<engine::UIButton>())
        button->Clicked().Add(this, &PanelCloser::DefaultCancelPanel);
}

void PanelCloser::DefaultCancelPanel() {
    if (BasePanel* p = m_Panel.Get()) p->OnCancel();
}
