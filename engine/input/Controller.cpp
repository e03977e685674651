// Controller names and types.
#include "engine/input/Controller.h"

#include <SDL.h>

#include "engine/core/AsciiCase.h"

namespace engine {

// Translates between controller names and the numbers of SDL's game-controller enums, leaving the
// lookup to SDL's own tables. The asserts tie the header's constants to the SDL headers being
// compiled, so a differing layout stops the build rather than misreading button codes.
static_assert(kControllerButtonCount == SDL_CONTROLLER_BUTTON_MAX);
static_assert(kControllerAxisCount == SDL_CONTROLLER_AXIS_MAX);
static_assert(kControllerButtonA == SDL_CONTROLLER_BUTTON_A);

const char* ControllerTypeName(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard:
            return "Keyboard";
        case ControllerType::Mouse:
            return "Mouse";
        case ControllerType::Joystick:
            return "Joystick";
    }
    return "Joystick";
}

std::optional<int> ParseControllerButton(std::string_view name) {
    if (name.empty() || name.size() > 32) return std::nullopt;
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(AsciiLower(name).c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return static_cast<int>(b);
}

std::optional<int> ParseControllerAxis(std::string_view name) {
    // SDL skips a leading + or - when it looks up an axis, so "+leftx" would quietly pass as
    // "leftx" and lose its direction.
    if (name.empty() || name.size() > 32 || name[0] == '+' || name[0] == '-') return std::nullopt;
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(AsciiLower(name).c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    return static_cast<int>(a);
}

const char* ControllerButtonName(int button) {
    const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // SDL gives null for a number outside its enum; the result here can be printed either way.
    return n ? n : "?";
}

const char* ControllerAxisName(int axis) {
    const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    return n ? n : "?";
}

}  // namespace engine
