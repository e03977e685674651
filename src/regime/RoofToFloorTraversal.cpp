// Roof-to-floor traversal: registration.
#include "regime/RoofToFloorTraversal.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(RoofToFloorTraversal)
