// Placeholders, safe picture names and portraits for the results screens.
#include "frontend/ResultsText.h"

#include <cctype>

#include "engine/core/Utf8.h"
#include "framework/SaveGame.h"

namespace ResultsText {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string SafeFileName(std::string_view text, size_t maxBytes) {
    const std::string safe = SaveGame::SanitiseName(text);
    size_t end = 0;
    for (size_t i = 0; i < safe.size();) {
        size_t next = i;
        if (engine::DecodeUtf8(safe, next) < 0) next = i + 1;
        if (next > maxBytes) break;
        end = i = next;
    }
    std::string out = safe.substr(0, end);
    return out.empty() ? "picture" : out;
}

std::string PortraitOfLook(std::string_view animatorPath) {
    const size_t slash = animatorPath.rfind('/');
    std::string_view file = slash == std::string_view::npos ? animatorPath : animatorPath.substr(slash + 1);
    constexpr std::string_view kHead = "avatar_", kTail = "_anims";
    if (file.size() <= kHead.size() + kTail.size() || !file.starts_with(kHead) || !file.ends_with(kTail))
        return {};
    const std::string_view digits = file.substr(kHead.size(), file.size() - kHead.size() - kTail.size());
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    }
    return "Portrait_Inmate_" + std::string(digits);
}

}  // namespace ResultsText
