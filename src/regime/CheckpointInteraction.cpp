// The checkpoint window's marker.
#include "regime/CheckpointInteraction.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CheckpointInteraction)
