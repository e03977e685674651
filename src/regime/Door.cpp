// Door: registration.
#include "regime/Door.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Door)
