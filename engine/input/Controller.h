// Game controllers: what connect and disconnect notices carry, and the names of buttons and axes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The kind of input device, as notices report it; every game controller is a Joystick.
enum class ControllerType { Keyboard = 0, Mouse = 1, Joystick = 2 };

const char* ControllerTypeName(ControllerType type);

struct ControllerInfo {
    // Joystick id: small, unique for the run, given in connection order from 0.
    int id = -1;
    std::string name;
    ControllerType type = ControllerType::Joystick;
};

// Buttons and axes use SDL's game-controller layout and numbering (an Xbox-style pad: "a" is the
// south face button, "b" east, "x" west, "y" north).
constexpr int kControllerButtonCount = 21;
constexpr int kControllerAxisCount = 6;
constexpr int kControllerButtonA = 0;

// SDL's names: buttons "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
// "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1"-"paddle4",
// "touchpad"; axes "leftx", "lefty", "rightx", "righty" (-1..1, y positive downwards),
// "lefttrigger", "righttrigger" (0..1). Case-insensitive.
std::optional<int> ParseControllerButton(std::string_view name);
std::optional<int> ParseControllerAxis(std::string_view name);
const char* ControllerButtonName(int button);
const char* ControllerAxisName(int axis);

}  // namespace engine
