// Marks the checkpoint window's object; it holds nothing and does nothing.
#pragma once

#include "engine/core/Component.h"

class CheckpointInteraction : public engine::Component {};
