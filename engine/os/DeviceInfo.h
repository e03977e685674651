// Facts about the device the game runs on.
#pragma once

#include <string>

namespace engine {

class DeviceInfo {
public:
    static constexpr const char* kDefaultModel = "linux-desktop";

    // The device model: from a setting (the runner's --device-model), "linux-desktop" by
    // default. Game code decides what a model means (a TV box is emulated by naming one).
    static const std::string& GetModel();
    // An empty model restores the default.
    static void SetModel(std::string model);

    // The device's language as a lower-case ISO 639 code ("fr"): the one set, else the first of
    // the system's preferred locales; "en" when the system names none.
    static std::string GetSystemLanguage();
    // "" goes back to the system's.
    static void SetSystemLanguage(std::string code);
};

}  // namespace engine
