// Per-language label style, applied once at start: tighter lines in Russian, a larger size in Korean.
#pragma once

#include "engine/core/Component.h"

// Russian: the object's label gets a line spacing of -5. Korean: a font size of 36. Other
// languages change nothing.
class SetTextAppearanceByLanguage : public engine::Component {
public:
    static constexpr int kRussianSpacingY = -5;
    static constexpr int kKoreanFontSize = 36;

    void Start() override;
};
