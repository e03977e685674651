// The HUD's tile-health marker component; the builder keeps the labels themselves.
#pragma once

#include "engine/core/Component.h"

class UITileHealthController : public engine::Component {};
