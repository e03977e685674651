// A text field: its value, the default text shown while it is empty, a length limit and events.
//
// The value is printed by its label (a child label unless set). While the field is the selected
// UI object, typed text goes into it and the label shows the caret after the value (the default
// text is not shown then): Backspace removes the last character, Return or the keypad's Enter
// submits. With m_SelectAllOnFocus the value is all selected when the field gets the
// selection (its label drawn in m_SelectionColor): the first typed text replaces it and Backspace
// clears it. The keyboard title and description keys name the texts an on-screen keyboard
// shows (the caller localises them).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UILabel;

class UIInput : public Component, public UIEventReceiver {
public:
    const std::string& GetValue() const { return m_Value; }
    // Cut to the character limit (whole UTF-8 characters); raises Changed when it changed.
    void SetValue(std::string value);
    const std::string& GetDefaultText() const { return m_DefaultText; }
    void SetDefaultText(std::string text);
    // UTF-8 characters; 0 = no limit. A smaller limit cuts the current value.
    int GetCharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);

    const std::string& GetKeyboardTitleKey() const { return m_KeyboardTitleKey; }
    void SetKeyboardTitleKey(std::string key) { m_KeyboardTitleKey = std::move(key); }
    const std::string& GetKeyboardDescriptionKey() const { return m_KeyboardDescriptionKey; }
    void SetKeyboardDescriptionKey(std::string key) { m_KeyboardDescriptionKey = std::move(key); }

    UILabel* GetLabel() const;
    void SetLabel(UILabel* label);

    // Raised after the value changed; after a submit; when the field loses the selection.
    Event<>& Changed() { return m_Changed; }
    Event<>& Submitted() { return m_Submitted; }
    Event<>& Deselected() { return m_Deselected; }
    void Submit();

    // Set by the select handler: the field is the selected UI object.
    bool uiElementSelected = false;
    // The whole value is selected (see m_SelectAllOnFocus).
    bool IsAllSelected() const { return m_AllSelected; }

    void OnSelect(bool selected) override;

    static void DescribeFields(FieldTable<UIInput>& f);
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Data fields.
    Ref<UILabel> m_Label;
    std::string m_Value;
    std::string m_DefaultText;
    int m_CharacterLimit = 0;
    std::string m_KeyboardTitleKey;
    std::string m_KeyboardDescriptionKey;
    bool m_SelectAllOnFocus = false;
    Color m_SelectionColor{0.18f, 0.42f, 0.86f, 1.0f};
    // The text cursor shown after the value while the field takes typing; empty: none.
    std::string m_Caret = "|";

private:
    void UpdateLabel();
    void SetAllSelected(bool all);
    bool m_AllSelected = false;
    Color m_LabelColor;
    Event<> m_Changed;
    Event<> m_Submitted;
    Event<> m_Deselected;
};

}  // namespace engine
