// The one way game and menu code asks for input: named buttons, axes and touches.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Buttons and axes come from one of the sources below, chosen at each call:
//   1. the controller side (ControllerMapping) when a controller has focus or the device is a TV
//      box: the remote first on a TV box, then player 0 of the action-mapping layer;
//   2. otherwise the on-screen controls (VirtualInputs) together with player 0's answer: the
//      keyboard of a desktop (its map is always loaded), or an unfocused controller;
//   3. otherwise player 0 alone (menus without on-screen controls, on a desktop).
// So on a phone the on-screen controls answer and player 0 adds nothing; on a desktop the
// keyboard plays and the mouse, being a finger, presses the on-screen controls. Where both
// answer, a button reads down (up) when either says so, and an axis takes whichever value is
// further from 0 (the on-screen one on a tie), so a key never cancels the stick.
// "Down" and "up" last exactly one frame in every source.
//
// Touches always come from the on-screen touch area, also while a controller has focus; without
// on-screen controls there are none. An instance, placed in a scene, does nothing.
class PlatformInput : public engine::Component {
public:
    // Pad number for GetInputNameForPad; nothing changes it.
    static int activePad;

    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // -1..1; 0 when no source knows the name.
    static float GetAxis(std::string_view name);
    // The unsmoothed value: the controller's raw axis with focus; on a TV box the remote's axis
    // when it is not 0, else the raw axis; else as GetAxis with player 0's raw value.
    static float GetAxisRaw(std::string_view name);

    // Touches on the free touch area while it is held, in the touch movement modes.
    static int touchCount();
    static bool GetTouchPressed(int index);
    static bool GetTouchReleased(int index);
    static engine::Vector2 GetTouchPosition(int index);
    // The same in every movement mode.
    static int GetRawTouchCount();
    static bool GetRawTouchPressed(int index);
    static bool GetRawTouchReleased(int index);
    static engine::Vector2 GetRawTouchPosition(int index);

    // genericName when activePad is 0 or less, else genericName + "_Pad" + activePad.
    static std::string GetInputNameForPad(std::string_view genericName);
};
