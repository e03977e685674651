// Marks an object whose colliders do not block lines of sight.
#pragma once

#include "engine/core/Component.h"

// The sight tests of the player and of AI characters pass through a collider whose object carries
// this component (low furniture, counters).
class ObjectCanSeeOver : public engine::Component {};
