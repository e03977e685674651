// Proximity lists.
#include "regime/ProximityDetector.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ProximityDetector)
