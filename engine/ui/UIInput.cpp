// Text fields.
#include "engine/ui/UIInput.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UILabel.h"

namespace engine {

// Keeps an editable string and mirrors it into a label. While the field is selected, Update
// filters the typed bytes, joins them to the value and hands the result to SetValue, which cuts
// it, stores it, refreshes the label and raises Changed. The label's text is derived from the
// value, the default text, the caret and the selection, so code that changes one of these has to
// call UpdateLabel.
ENGINE_REGISTER_COMPONENT(UIInput)

namespace {
// Byte length of the first `limit` UTF-8 characters.
size_t PrefixOfCharacters(const std::string& s, int limit) {
    size_t pos = 0;
    int count = 0;
    while (pos < s.size() && count < limit) {
        unsigned char c = static_cast<unsigned char>(s[pos]);
        // The lead byte gives the length: 0xC3 & 0xE0 is 0xC0, so 2 bytes. A stray continuation
        // byte counts as one character, so the loop still advances.
        size_t n = c < 0x80             ? 1
                   : (c & 0xE0) == 0xC0 ? 2
                   : (c & 0xF0) == 0xE0 ? 3
                   : (c & 0xF8) == 0xF0 ? 4
                                        : 1;
        // A sequence cut off at the end must not carry pos past the size, or the callers' resize
        // would lengthen the string.
        pos = std::min(s.size(), pos + n);
        ++count;
    }
    return pos;
}

// Removes the last UTF-8 character.
void PopCharacter(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes to the lead byte: for the bytes 61 C3 A9, i goes from 2
    // to 1 and 61 remains.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.resize(i);
}
}  // namespace

void UIInput::DescribeFields(FieldTable<UIInput>& f) {
    ENGINE_FIELD(f, m_Label);
    ENGINE_FIELD(f, m_Value);
    ENGINE_FIELD(f, m_DefaultText);
    ENGINE_FIELD(f, m_CharacterLimit);
    ENGINE_FIELD(f, m_KeyboardTitleKey);
    ENGINE_FIELD(f, m_KeyboardDescriptionKey);
    ENGINE_FIELD(f, m_SelectAllOnFocus);
    ENGINE_FIELD(f, m_SelectionColor);
    ENGINE_FIELD(f, m_Caret);
}

UILabel* UIInput::GetLabel() const {
    if (UILabel* l = m_Label.Get()) return l;
    return GetGameObject()->GetComponentInChildren<UILabel>(true);
}

void UIInput::SetLabel(UILabel* label) {
    m_Label = label;
    UpdateLabel();
}

void UIInput::SetValue(std::string value) {
    if (m_CharacterLimit > 0) value.resize(PrefixOfCharacters(value, m_CharacterLimit));
    // Update calls this even when nothing was typed; an equal value must not raise Changed.
    if (value == m_Value) return;
    m_Value = std::move(value);
    UpdateLabel();
    m_Changed.Raise();
}

void UIInput::SetDefaultText(std::string text) {
    m_DefaultText = std::move(text);
    UpdateLabel();
}

void UIInput::SetCharacterLimit(int limit) {
    m_CharacterLimit = std::max(limit, 0);
    SetValue(m_Value);
}

void UIInput::Submit() {
    m_Submitted.Raise();
}

void UIInput::UpdateLabel() {
    UILabel* l = GetLabel();
    if (!l) return;
    if (!uiElementSelected) {
        l->SetText(m_Value.empty() ? m_DefaultText : m_Value);
        return;
    }
    l->SetText(m_Value + m_Caret);
}

void UIInput::SetAllSelected(bool all) {
    // A repeated true would save the selection colour as the label's own.
    if (all == m_AllSelected) return;
    m_AllSelected = all;
    UILabel* l = GetLabel();
    if (!l) return;
    if (all) {
        m_LabelColor = l->GetColor();
        l->SetColor(m_SelectionColor);
    } else {
        l->SetColor(m_LabelColor);
    }
}

void UIInput::OnSelect(bool selected) {
    const bool lost = uiElementSelected && !selected;
    uiElementSelected = selected;
    if (selected) {
        Input::StartTextInput();
    } else {
        Input::StopTextInput();
    }
    SetAllSelected(selected && m_SelectAllOnFocus && !m_Value.empty());
    UpdateLabel();
    if (lost) m_Deselected.Raise();
}

void UIInput::Start() {
    // Cut directly and not through SetValue, so Changed is not raised for the starting value.
    if (m_CharacterLimit > 0) m_Value.resize(PrefixOfCharacters(m_Value, m_CharacterLimit));
    UpdateLabel();
}

void UIInput::Update() {
    if (!uiElementSelected) return;
    std::string typed;
    for (char c : Input::InputString()) {
        auto u = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters are 0x80 or more and pass; control codes such as 0x08 and
        // 0x0D do not.
        if (u >= 0x20 && u != 0x7F) typed.push_back(c);
    }
    const bool erase = Input::GetKeyDown(KeyCode::Backspace);
    if (m_AllSelected && (erase || !typed.empty())) {
        // The selected value goes; what was typed takes its place.
        SetAllSelected(false);
        SetValue(std::move(typed));
    } else {
        std::string v = m_Value + typed;
        // Erasing follows the append: "ab" with "c" and Backspace in one frame stays "ab".
        if (erase) PopCharacter(v);
        SetValue(std::move(v));
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) Submit();
}

void UIInput::OnDisable() {
    SetAllSelected(false);
    if (uiElementSelected) {
        uiElementSelected = false;
        Input::StopTextInput();
    }
}

}  // namespace engine
