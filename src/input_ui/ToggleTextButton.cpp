// Cycling option values.
#include "input_ui/ToggleTextButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "framework/Localization.h"

// Steps through a list of text values, with SetState as the one place that changes the index, the
// value label and runs the callback. A click comes in through SwitchState and runs the callback.
// The click is hooked up in Awake, so the button has to be on the object by then.
ENGINE_REGISTER_COMPONENT(ToggleTextButton)

void ToggleTextButton::DescribeFields(engine::FieldTable<ToggleTextButton>& f) {
    ENGINE_FIELD(f, m_Label);
    ENGINE_FIELD(f, m_Value);
}

void ToggleTextButton::Awake() {
    if (auto* button = GetComponent<engine::UIButton>())
        button->Clicked().Add(this, &ToggleTextButton::SwitchState);
}

void ToggleTextButton::SetLabel(const std::string& text, bool localise) {
    if (engine::UILabel* label = m_Label.Get()) label->SetText(localise ? Localization::Get(text) : text);
}

void ToggleTextButton::AddState(const std::string& valueText, bool localise, std::function<void()> callback) {
    m_States.push_back({valueText, localise, std::move(callback)});
    // Only the first value passes this test, moving the index from -1 to 0; later ones leave the
    // current value alone.
    if (m_States.size() == 1) SetState(0, false);
}

void ToggleTextButton::SetState(int index, bool runCallback) {
    if (index < 0 || index >= static_cast<int>(m_States.size())) return;
    // Set before the callback runs, so a callback that asks for the current state gets the new
    // one.
    m_CurrentState = index;
    // A copy: the callback may add or replace values.
    State state = m_States[static_cast<size_t>(index)];
    if (engine::UILabel* value = m_Value.Get())
        value->SetText(state.m_RequiresLocalize ? Localization::Get(state.m_ValueText) : state.m_ValueText);
    if (runCallback && state.m_Callback) state.m_Callback();
}

void ToggleTextButton::SwitchState() {
    // Also keeps the remainder below from dividing by zero. With 3 values, index 2 goes to 3 % 3 =
    // 0.
    if (m_States.empty()) return;
    SetState((m_CurrentState + 1) % static_cast<int>(m_States.size()), true);
}
