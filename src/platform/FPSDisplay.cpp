// The inert frame-rate display.
#include "platform/FPSDisplay.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(FPSDisplay)
