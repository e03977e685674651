// The key choice and where the text goes.
#include "input_ui/SetTextByInputScheme.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/Localization.h"
#include "input_ui/VirtualInputs.h"

// Turns the way of playing into a text key and writes its localised text. OnEnable settles the
// target first, then the base class takes over; Refresh asks ChooseKey and writes to the
// UILocalize, or to the label without one.
ENGINE_REGISTER_COMPONENT(SetTextByInputScheme)

void SetTextByInputScheme::DescribeFields(engine::FieldTable<SetTextByInputScheme>& f) {
    ENGINE_FIELD(f, m_textKey);
    ENGINE_FIELD(f, m_textKeyTouch);
    ENGINE_FIELD(f, m_textKeyController);
    ENGINE_FIELD(f, m_AutoAppendTouch);
    ENGINE_FIELD(f, m_TheUILocalize);
    ENGINE_FIELD(f, m_TheUILabel);
}

void SetTextByInputScheme::OnEnable() {
    if (!m_TheUILocalize && !m_TheUILabel) {
        m_TheUILocalize = GetComponent<UILocalize>();
        // The label is looked up only without a UILocalize, which Refresh would prefer anyway.
        if (!m_TheUILocalize) m_TheUILabel = GetComponent<engine::UILabel>();
    }
    InputSchemeListener::OnEnable();
}

std::string SetTextByInputScheme::ChooseKey() const {
    const bool controller = ControllerPlay();
    std::string key = m_textKey;
    if (VirtualInputs::GetCurrentControlScheme() == VirtualInputs::ControlScheme::Touch && !controller) {
        // With m_textKey "Jump", no touch key and the append flag set, this gives "JumpTouch"; a
        // controller gives "Jump.Controller".
        key = (m_textKeyTouch.empty() ? m_textKey : m_textKeyTouch) + (m_AutoAppendTouch ? "Touch" : "");
    } else if (controller) {
        key = (m_textKeyController.empty() ? m_textKey : m_textKeyController) +
              (m_AutoAppendTouch ? ".Controller" : "");
    }
    // Checked after the suffix is added, so a missing variant shows the plain text.
    if (!Localization::Exists(key)) key = m_textKey;
    return key;
}

void SetTextByInputScheme::Refresh() {
    const std::string key = ChooseKey();
    if (UILocalize* localize = m_TheUILocalize.Get()) {
        // The key is stored along with the text so that the component's two values agree.
        localize->key = key;
        localize->value(Localization::Get(key));
    } else if (engine::UILabel* label = m_TheUILabel.Get()) {
        label->SetText(Localization::Get(key));
    }
}
