// Font names and the files behind them: a font placed in the data folders first, else the system's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A font name resolves to, in order: Resources/Fonts/<name>.ttf (or .otf) in the data roots, then
// the path registered for the name. The defaults are the system fonts of the Debian packages
// fonts-dejavu-core ("DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", Latin and Cyrillic) and
// fonts-nanum ("NanumGothic", "NanumGothicBold", Korean), under /usr/share/fonts/truetype. Font
// files are never part of the project.
class UIFontRegistry {
public:
    // The font labels use when they name none.
    static const std::string& GetDefaultFont();
    // Fonts tried, in order, for characters the label's font lacks (Korean in a Latin font).
    static const std::vector<std::string>& GetFallbackFonts();

    // The font file for the name; "" when there is none (unknown name or missing file).
    static std::string Resolve(std::string_view name);
    // Registers or replaces the file of a name; an empty path forgets the name.
    static void SetPath(std::string_view name, std::string path);
    // Restores the default names and paths.
    static void Reset();
};

}  // namespace engine
