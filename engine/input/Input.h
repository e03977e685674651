// Static access to the running application's input, as game code reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// Every query reads the state of the current frame (set in the PollInput slot) and answers
// false, 0 or empty when no application is running. Down and up are true during one frame.
class Input {
public:
    // Keys by legacy code (KeyCode.h: 27 Escape, 273-276 arrows, 319 menu, 330 first controller
    // button, ...); unknown codes are never down.
    static bool GetKey(KeyCode code);
    static bool GetKeyDown(KeyCode code);
    static bool GetKeyUp(KeyCode code);
    // Keys by SDL key (SDLK_...).
    static bool GetSdlKey(int32_t sdlKey);
    static bool GetSdlKeyDown(int32_t sdlKey);
    static bool GetSdlKeyUp(int32_t sdlKey);

    // Text typed this frame (UTF-8), while text input is on.
    static const std::string& InputString();
    static void StartTextInput();
    static void StopTextInput();
    static bool IsTextInputActive();

    // Mouse buttons 0 left, 1 right, 2 middle; others are never down.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom-left corner, y up.
    static Vector2 MousePosition();
    // Wheel steps this frame, y > 0 away from the player.
    static Vector2 MouseScrollDelta();

    // The touch list (with the mouse's finger on desktop).
    static int TouchCount();
    // A default Touch (finger 0 at the origin, Began) for an index out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // Player 0 of the action-mapping layer; null for other ids or without an application.
    static InputPlayer* GetPlayer(int id);
};

}  // namespace engine
