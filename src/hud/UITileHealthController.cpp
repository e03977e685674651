// The HUD's tile-health marker component.
#include "hud/UITileHealthController.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UITileHealthController)
