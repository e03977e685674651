// The kinds of mess that cleaning removes.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"

enum class eCleanable : int32_t { DirtyFloor = 0, Weeds = 1 };

ENGINE_ENUM_NAMES(eCleanable, DirtyFloor, Weeds)
