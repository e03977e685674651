// Caller-set labels.
#include "framework/UpdateLabelText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"

// Shows caller-supplied text on a label found at start. SetText passes plain text straight to the
// label or hands a key to SetKey, which looks it up; until Start has found a label, both do
// nothing.
ENGINE_REGISTER_COMPONENT(UpdateLabelText)

void UpdateLabelText::Start() {
    m_label = GetComponentInChildren<engine::UILabel>(true);
    if (!m_label) {
        engine::Log::Error("Could not find a label for the object '" + GetGameObject()->GetName() +
                           "' with the UpdateLabelText script attached");
    }
}

void UpdateLabelText::SetText(const std::string& text, bool translate) {
    engine::UILabel* label = m_label.Get();
    if (!label) return;
    if (translate) {
        SetKey(text);
    } else {
        label->SetText(text);
    }
}

void UpdateLabelText::SetKey(const std::string& key) {
    engine::UILabel* label = m_label.Get();
    if (!label) return;
    // Only the key route applies the font; plain text from SetText keeps whatever font the label
    // has.
    m_Font.Apply(label);
    label->SetText(Localization::Get(key));
}
