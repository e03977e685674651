// Device facts.
#include "engine/os/DeviceInfo.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/AsciiCase.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Holds device facts that can be overridden in function-local statics, created on first use and
// shared by the whole process. The setters store values, and the getters fall back to a default,
// SDL's locales or the screen size when nothing is set. The safe area is worked out at each call,
// so it follows a changed screen size.
std::string& Model() {
    static std::string model = DeviceInfo::kDefaultModel;
    return model;
}

uint32_t& ModelVersion() {
    static uint32_t version = 0;
    return version;
}

std::string& LanguageOverride() {
    static std::string code;
    return code;
}

std::optional<Rect>& SafeAreaOverride() {
    static std::optional<Rect> area;
    return area;
}

DeviceInfo::Insets& SafeInsets() {
    static DeviceInfo::Insets insets;
    return insets;
}
}  // namespace

const std::string& DeviceInfo::GetModel() {
    return Model();
}

uint32_t DeviceInfo::GetModelVersion() {
    return ModelVersion();
}

void DeviceInfo::SetModel(std::string model) {
    // Also counts when the same model is set again, so a new number does not prove a different
    // model.
    ++ModelVersion();
    Model() = model.empty() ? std::string(kDefaultModel) : std::move(model);
}

std::string DeviceInfo::GetSystemLanguage() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list leaves "en".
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
    const int w = Screen::GetWidth(), h = Screen::GetHeight();
    const Insets& in = SafeInsets();
    // On a screen 100 wide, left 60 and right 40 leave no width, so the whole screen is returned.
    // One used-up axis drops the insets of both.
    if (in.left + in.right >= w || in.top + in.bottom >= h)
        return {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    // The rectangle starts at the bottom inset because y points up: 1000 x 500 with left 50, top
    // 10, right 0, bottom 20 gives x 50, y 20, width 950, height 470.
    return {static_cast<float>(in.left), static_cast<float>(in.bottom),
            static_cast<float>(w - in.left - in.right), static_cast<float>(h - in.top - in.bottom)};
}

void DeviceInfo::SetSafeArea(std::optional<Rect> area) {
    SafeAreaOverride() = area;
}

void DeviceInfo::SetSafeAreaInsets(Insets insets) {
    SafeInsets() = {std::max(insets.left, 0), std::max(insets.top, 0), std::max(insets.right, 0),
                    std::max(insets.bottom, 0)};
}

DeviceInfo::Insets DeviceInfo::GetSafeAreaInsets() {
    return SafeInsets();
}

}  // namespace engine
