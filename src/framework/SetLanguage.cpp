// Device language to text language.
#include "framework/SetLanguage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/os/DeviceInfo.h"
#include "framework/Localization.h"

// At start the device's language code is mapped to a language name and handed to Localization,
// replacing the language set before. SetGerman and SetEnglish make the same call with a fixed
// name.
ENGINE_REGISTER_COMPONENT(SetLanguage)

void SetLanguage::DescribeFields(engine::FieldTable<SetLanguage>& f) {
    ENGINE_FIELD(f, DefaultLanguage);
}

std::string SetLanguage::LanguageForCode(std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
        {"fr", "French"}, {"de", "German"},  {"ko", "Korean"},
        {"pl", "Polish"}, {"ru", "Russian"}, {"es", "Spanish"},
    };
    for (const auto& [c, name] : kLanguages) {
        // The comparison is exact and case-sensitive: "fr" gives French, while "FR" or "fr-CA"
        // falls through to English.
        if (c == code) return std::string(name);
    }
    return Localization::kEnglish;
}

void SetLanguage::Start() {
    Localization::language(LanguageForCode(engine::DeviceInfo::GetSystemLanguage()));
}

void SetLanguage::SetGerman() {
    Localization::language("German");
}

void SetLanguage::SetEnglish() {
    Localization::language(Localization::kEnglish);
}
