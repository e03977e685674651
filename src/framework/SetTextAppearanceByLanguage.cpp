// Per-language label style.
#include "framework/SetTextAppearanceByLanguage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"

// Adjusts the label beside it for two languages; the language is read only in Start, so a later
// switch does not restyle the label, and an object without one is left alone.
ENGINE_REGISTER_COMPONENT(SetTextAppearanceByLanguage)

void SetTextAppearanceByLanguage::Start() {
    engine::UILabel* label = GetComponent<engine::UILabel>();
    if (!label) return;
    const std::string language = Localization::language();
    if (language == "Russian") {
        label->SetSpacingY(kRussianSpacingY);
    } else if (language == Localization::kKorean) {
        label->SetFontSize(kKoreanFontSize);
    }
}
