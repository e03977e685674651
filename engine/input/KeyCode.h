// Legacy key codes: the numbering game code uses for keys (the SDL 1.2 key symbols), mapped to SDL keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The legacy key codes, with the values stored and compared by game code. Printable keys use their
// unshifted ASCII value (32 space, 39 apostrophe, 44-57 punctuation and digits, 59, 61, 91-96,
// 97-122 letters); upper-case letters (65-90) are not codes. Codes missing from the table of
// KeyCode.cpp (and every value outside it) are never down, up or held.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Pause = 19,
    Escape = 27,  // also the Back key of Android devices
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    Z = 122,
    Delete = 127,
    Keypad0 = 256,
    Keypad9 = 265,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F15 = 296,
    Numlock = 300,
    CapsLock = 301,
    ScrollLock = 302,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    // The menu key; the keyboard's application (context-menu) key counts as it too.
    Menu = 319,
    // The first button of any game controller (its south face button "a"); the select key that
    // a TV remote's centre button sends counts as it too.
    JoystickButton0 = 330,
};

// Up to two SDL keys stand for one legacy code.
struct LegacyKeyMapping {
    int32_t sdlKeys[2] = {0, 0};
    int count = 0;
    // True for JoystickButton0: read from the controllers as well.
    bool firstControllerButton = false;
};

// The SDL keys of a legacy code; count 0 for unknown codes.
LegacyKeyMapping MapLegacyKey(int code);

// An SDL key from a name: SDL's key names in any case ("Return", "left shift", "a", "F5") or a
// legacy code written as a number ("273"). Nothing for unknown names, codes outside the table and
// JoystickButton0 (not a keyboard key).
std::optional<int32_t> ParseKeyName(std::string_view name);

// SDL's name of an SDL key ("Return"); "unknown key N" when it has none.
std::string KeyName(int32_t sdlKey);

}  // namespace engine
