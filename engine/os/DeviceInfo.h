// Facts about the device the game runs on.
#pragma once

#include <cstdint>

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class DeviceInfo {
public:
    static constexpr const char* kDefaultModel = "linux-desktop";

    // The device model: from a setting (the runner's --device-model), "linux-desktop" by
    // default. Game code decides what a model means (a TV box is emulated by naming one).
    static const std::string& GetModel();
    // An empty model restores the default.
    static void SetModel(std::string model);
    // Counts the SetModel calls: a reader that keeps what it made of the model knows when to
    // look again.
    static uint32_t GetModelVersion();

    // The device's language as a lower-case ISO 639 code ("fr"): the one set, else the first of
    // the system's preferred locales; "en" when the system names none.
    static std::string GetSystemLanguage();
    // "" goes back to the system's.
    static void SetSystemLanguage(std::string code);

    // Screen pixels kept clear of cut-outs at each edge of the screen.
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };

    // The part of the screen nothing covers (notches, rounded corners), in screen pixels with the
    // origin at the bottom-left: the set one, else the screen less the set insets, else the whole
    // screen (a desktop window has no cut-outs).
    static Rect GetSafeArea();
    // Reports this area from now on (tests, emulated phones); nullopt goes back to the insets.
    static void SetSafeArea(std::optional<Rect> area);
    // Reports the screen less these insets from now on, whatever its size (the runner's
    // --safe-area-insets emulates a phone's notch this way); negative values count as 0, and
    // insets that leave nothing are ignored.
    static void SetSafeAreaInsets(Insets insets);
    static Insets GetSafeAreaInsets();
};

}  // namespace engine
