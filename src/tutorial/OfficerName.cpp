/*
 * Rewrites a guard's characterName through a localized template that takes in the name he already
 * has.
 */
#include "tutorial/OfficerName.h"

#include <string>

#include "characters/Character.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"

void NameAsOfficer(Character& guard) {
    static constexpr std::string_view kKey = "Text.OfficerName";
    static constexpr std::string_view kPlaceholder = "$NAME$";
    std::string text = Localization::Exists(kKey) ? Localization::Get(kKey) : std::string();
    const size_t at = text.find(kPlaceholder);
    if (at == std::string::npos) {
        engine::Log::Error(
            "\"Text.OfficerName\" has no text with $NAME$; " + guard.characterName + " keeps his name",
            "NameAsOfficer");
        return;
    }
    // The template is filled from the current name, so a second call would wrap the result of the
    // first.
    text.replace(at, kPlaceholder.size(), guard.characterName);
    guard.characterName = text;
}
