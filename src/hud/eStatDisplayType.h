// How a floating stat pop-up is coloured and drifts.
#pragma once

#include "engine/core/FieldCodec.h"

enum class eStatDisplayType { Positive = 0, Negative = 1, Neutral = 2 };
ENGINE_ENUM_NAMES(eStatDisplayType, Positive, Negative, Neutral)
