// Text clamping with an ellipsis.
#include "input_ui/ClampText.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Utf8.h"

// Awake hooks Clamp to the label's TextChanged event, and Clamp refits the stored full text on
// each change. OnDestroy unhooks it, as the label may outlive this component.
ENGINE_REGISTER_COMPONENT(ClampText)

void ClampText::DescribeFields(engine::FieldTable<ClampText>& f) {
    ENGINE_FIELD(f, m_TextLabel);
}

void ClampText::Awake() {
    if (!m_TextLabel) m_TextLabel = GetComponent<engine::UILabel>();
    engine::UILabel* label = m_TextLabel.Get();
    if (!label || label->GetOverflow() != engine::UILabel::Overflow::ClampContent) {
        m_TextLabel.Reset();
        SetEnabled(false);
        return;
    }
    m_Listener = label->TextChanged().Add(this, &ClampText::Clamp);
}

void ClampText::OnDestroy() {
    if (engine::UILabel* label = m_TextLabel.Get(); label && m_Listener)
        label->TextChanged().Remove(m_Listener);
}

void ClampText::Clamp() {
    engine::UILabel* label = m_TextLabel.Get();
    // SetText below can raise TextChanged and re-enter here; the flag stops that recursion.
    if (m_bClamping || !label) return;
    m_bClamping = true;
    // A text other than the last one set here came from outside and becomes the new full text.
    if (label->GetText() != m_LastSetText) m_OriginalText = label->GetText();
    label->SetText(m_OriginalText);
    // The fit offset must be measured on the full text, so that goes back into the label first.
    label->ProcessText();
    const int offset = label->GetFitOffset();
    if (offset > 0) {
        // Code point starts, so the cut never splits a character.
        std::vector<size_t> starts;
        for (size_t i = 0; i < m_OriginalText.size();) {
            starts.push_back(i);
            engine::DecodeUtf8(m_OriginalText, i);
        }
        // With 10 characters and offset 3, drop is 5 and five stay before the dots; with 4
        // characters, drop is capped at 4 and only "..." is left.
        const size_t drop = std::min(starts.size(), static_cast<size_t>(offset) + 2);
        const size_t keep = starts.size() - drop;
        const size_t bytes = keep < starts.size() ? starts[keep] : m_OriginalText.size();
        label->SetText(m_OriginalText.substr(0, bytes) + "...");
    }
    m_LastSetText = label->GetText();
    m_bClamping = false;
}
