// The keys of the TV box's remote, as its bindings name them.
#pragma once

#include "engine/core/FieldCodec.h"

// Engine keys (FireTVRemoteInput::GetKeyCode): the d-pad is the arrow keys (273-276), the centre
// button the first controller button (330, which the remote's Select key also gives), Back is
// Escape (27), Menu the menu key (319) while the hold is short. Rewind, PlayPause and
// FastForward have no engine key: bindings to them never fire. MenuLongPress is the menu key
// held past the long-press time.
enum class RemoteKeyCode {
    None = 0,
    DPadUp = 1,
    DPadDown = 2,
    DPadRight = 3,
    DPadLeft = 4,
    DPadCenter = 5,
    Back = 6,
    Menu = 7,
    Rewind = 8,
    PlayPause = 9,
    FastForward = 10,
    MenuLongPress = 11,
};
ENGINE_ENUM_NAMES(RemoteKeyCode, None, DPadUp, DPadDown, DPadRight, DPadLeft, DPadCenter, Back, Menu, Rewind,
                  PlayPause, FastForward, MenuLongPress)
