// Selects the text language from the device's language at start.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// French, German, Korean, Polish, Russian and Spanish devices get their language; every other
// device gets English. The choice is written to Localization::language.
class SetLanguage : public engine::Component {
public:
    // Kept for scene data; not used.
    std::string DefaultLanguage;

    // The language name for an ISO 639 code ("fr" -> "French", anything unknown -> "English").
    static std::string LanguageForCode(std::string_view code);

    void SetGerman();
    void SetEnglish();

    void Start() override;

    static void DescribeFields(engine::FieldTable<SetLanguage>& f);
};
