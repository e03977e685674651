// An option button that cycles through values: a caption label, a value label and a callback a value.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"

// Values stay in the order added; the first one added becomes current at once without its callback.
// A UIButton on the same object switches to the next value on its click.
class ToggleTextButton : public engine::Component {
public:
    struct State {
        std::string m_ValueText;
        bool m_RequiresLocalize = false;
        std::function<void()> m_Callback;  // may be empty
    };

    // The caption shows the text (localised when asked); nothing without a caption label.
    void SetLabel(const std::string& text, bool localise);
    void AddState(const std::string& valueText, bool localise, std::function<void()> callback);
    // Ignored for an index outside the values; shows the value and runs its callback when asked.
    void SetState(int index, bool runCallback);
    // The next value (after the last, the first) with its callback.
    void SwitchState();

    int GetCurrentState() const { return m_CurrentState; }
    const std::vector<State>& GetStates() const { return m_States; }

    static void DescribeFields(engine::FieldTable<ToggleTextButton>& f);
    void Awake() override;

    int m_CurrentState = -1;
    std::vector<State> m_States;
    engine::Ref<engine::UILabel> m_Label;
    engine::Ref<engine::UILabel> m_Value;
};
