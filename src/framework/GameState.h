// Whether the game runs or is paused.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"

// MaxGameStates is a count, never a state.
enum class GameState : int32_t { Running = 0, Paused = 1, MaxGameStates = 2 };
ENGINE_ENUM_NAMES(GameState, Running, Paused, MaxGameStates)
