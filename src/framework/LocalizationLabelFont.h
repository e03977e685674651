// A label's authored font, swapped for the current language's font when its text is localised.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"

// Kept by the components that localise a label: the first Apply remembers the label's font as
// authored, every Apply sets Localization::GetLanguageFont of it, so a label switches to the
// Korean font in Korean and back to its own font in any other language.
class LocalizationLabelFont {
public:
    void Apply(engine::UILabel* label);

private:
    engine::Ref<engine::UILabel> m_Label;
    std::string m_AuthoredFont;
};
