// Font name lookup.
#include "engine/ui/UIFontRegistry.h"

#include <filesystem>
#include <map>

#include "engine/core/DataRoots.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// Maps font names to files. Resolve tries the data folders first and then a shared table, which
// starts with these defaults and is changed by SetPath and Reset. A name registered with SetPath
// therefore does not override a font of the same name in the data folders.
std::map<std::string, std::string, std::less<>> Defaults() {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string nanum = "/usr/share/fonts/truetype/nanum/";
    return {
        {"DejaVuSans", dejavu + "DejaVuSans.ttf"},
        {"DejaVuSans-Bold", dejavu + "DejaVuSans-Bold.ttf"},
        {"DejaVuSansMono", dejavu + "DejaVuSansMono.ttf"},
        {"NanumGothic", nanum + "NanumGothic.ttf"},
        {"NanumGothicBold", nanum + "NanumGothicBold.ttf"},
    };
}

// Built at the first call, so the table is ready even for code that runs during static
// initialisation.
std::map<std::string, std::string, std::less<>>& Paths() {
    static std::map<std::string, std::string, std::less<>> paths = Defaults();
    return paths;
}
}  // namespace

const std::string& UIFontRegistry::GetDefaultFont() {
    static const std::string name = "DejaVuSans";
    return name;
}

const std::vector<std::string>& UIFontRegistry::GetFallbackFonts() {
    static const std::vector<std::string> names = {"NanumGothic"};
    return names;
}

std::string UIFontRegistry::Resolve(std::string_view name) {
    if (name.empty()) return {};
    // A name that fails this check skips the data folders but can still match a registered one.
    if (DataRoots::IsSafeRelativePath(name)) {
        std::string path = "Fonts/" + std::string(name);
        if (auto found = Resources::ResolveFile(path, {std::string(".ttf"), std::string(".otf")}))
            return *found;
    }
    auto it = Paths().find(name);
    if (it == Paths().end()) return {};
    std::error_code ec;
    // With the error_code overload a failing file check yields an empty string instead of an
    // exception.
    return std::filesystem::is_regular_file(it->second, ec) ? it->second : std::string();
}

void UIFontRegistry::SetPath(std::string_view name, std::string path) {
    if (path.empty()) {
        // Forgetting a default name lasts until Reset or a new SetPath for it.
        if (auto it = Paths().find(name); it != Paths().end()) Paths().erase(it);
        return;
    }
    Paths()[std::string(name)] = std::move(path);
}

void UIFontRegistry::Reset() {
    Paths() = Defaults();
}

}  // namespace engine
