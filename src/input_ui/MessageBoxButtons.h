// The button sets of a message box.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"

enum class MessageBoxButtons : int32_t {
    YesNo_Buttons = 0,        // Yes and No
    OkayNoMaybe_Buttons = 1,  // Okay, No and Maybe
    Okay_Button = 2,          // Okay only
    count = 3,                // the number of sets, never passed
};
ENGINE_ENUM_NAMES(MessageBoxButtons, YesNo_Buttons, OkayNoMaybe_Buttons, Okay_Button, count)
