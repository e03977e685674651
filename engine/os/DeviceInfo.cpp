// Device facts.
#include "engine/os/DeviceInfo.h"

#include <SDL.h>

#include "engine/core/AsciiCase.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::string& Model() {
    static std::string model = DeviceInfo::kDefaultModel;
    return model;
}

std::string& LanguageOverride() {
    static std::string code;
    return code;
}

std::optional<Rect>& SafeAreaOverride() {
    static std::optional<Rect> area;
    return area;
}
}  // namespace

const std::string& DeviceInfo::GetModel() {
    return Model();
}

void DeviceInfo::SetModel(std::string model) {
    Model() = model.empty() ? std::string(kDefaultModel) : std::move(model);
}

std::string DeviceInfo::GetSystemLanguage() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language && locales[0].language[0]) code = AsciiLower(locales[0].language);
        SDL_free(locales);
    }
    return code;
}

void DeviceInfo::SetSystemLanguage(std::string code) {
    LanguageOverride() = AsciiLower(std::move(code));
}

Rect DeviceInfo::GetSafeArea() {
    if (SafeAreaOverride()) return *SafeAreaOverride();
    return {0.0f, 0.0f, static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())};
}

void DeviceInfo::SetSafeArea(std::optional<Rect> area) {
    SafeAreaOverride() = area;
}

}  // namespace engine
