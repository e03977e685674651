// Per-language label fonts.
#include "framework/LocalizationLabelFont.h"

#include "framework/Localization.h"

// Takes the authored font only when the label changes, so repeated calls for one label never
// mistake a swapped font for it.
void LocalizationLabelFont::Apply(engine::UILabel* label) {
    if (!label) return;
    if (m_Label.Get() != label) {
        m_Label = label;
        m_AuthoredFont = label->GetFont();
    }
    label->SetFont(Localization::GetLanguageFont(m_AuthoredFont));
}
