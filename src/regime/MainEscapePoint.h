// The map's marker of where the escape to aim for lies.
#pragma once

#include "engine/core/Component.h"

// A marker with no fields.
class MainEscapePoint : public engine::Component {};
