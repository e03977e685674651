// A device event in the engine's own form: SDL events, scripts and tests all feed these.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input/Touch.h"

namespace engine {

struct InputEvent {
    enum class Type {
        KeyDown,              // code: SDL key
        KeyUp,                // code: SDL key
        Text,                 // text: UTF-8 typed text
        MouseDown,            // code: button 0 left, 1 right, 2 middle; x, y: pointer
        MouseUp,              // as MouseDown
        MouseMove,            // x, y: pointer
        Wheel,                // x, y: wheel steps (y > 0: away from the player)
        Touch,                // device, finger: source finger; x, y: position; phase
        ControllerConnected,  // device: controller; text: name
        ControllerDisconnected,
        ControllerButtonDown,  // device; code: controller button
        ControllerButtonUp,
        ControllerAxis,  // device; code: controller axis; x: value -1..1 (triggers 0..1)
        ActionAxis,      // text: action name; x: value -1..1 held until set to 0 (player 0)
        CancelTouches,   // every finger is canceled (the app went to the background)
    };

    // Device of the controller the script drives.
    static constexpr int64_t kScriptController = -1;
    // Touch devices: scripted fingers keep the script's id; the mouse's finger.
    static constexpr int64_t kScriptTouch = -1;
    static constexpr int64_t kMouseTouch = -2;

    Type type = Type::KeyDown;
    int32_t code = 0;
    // Controllers: the SDL instance id or kScriptController. Touches: the SDL touch device id
    // or one of the kinds above.
    int64_t device = 0;
    int64_t finger = 0;
    // Positions in screen pixels, origin bottom-left, y up.
    float x = 0.0f;
    float y = 0.0f;
    TouchPhase phase = TouchPhase::Began;
    // Mouse events that SDL made up from touches (they never drive the mouse's finger).
    bool fromTouch = false;
    std::string text;
};

}  // namespace engine
