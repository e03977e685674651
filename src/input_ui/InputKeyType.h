// How a remote key is read: went up, went down, held, or long-pressed.
#pragma once

#include "engine/core/FieldCodec.h"

// Up and Down are true during exactly one frame. LongPress is never true when read through an
// engine key: long presses exist only for the menu key's MenuLongPress binding.
enum class InputKeyType {
    Up = 0,
    Down = 1,
    Press = 2,
    LongPress = 3,
};
ENGINE_ENUM_NAMES(InputKeyType, Up, Down, Press, LongPress)
