// The kinds of favour; their names are written into saves and form the favours' text keys.
#pragma once

#include "engine/core/FieldCodec.h"

enum class QuestTypeEnum { BeatUp = 0, RetrieveItem = 1, GiveItem = 2, Distraction = 3 };
ENGINE_ENUM_NAMES(QuestTypeEnum, BeatUp, RetrieveItem, GiveItem, Distraction)
