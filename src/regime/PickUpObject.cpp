// Carryable objects.
#include "regime/PickUpObject.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PickUpObject)
