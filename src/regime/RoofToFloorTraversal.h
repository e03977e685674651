// Marks a roof-edge collider: a player who touches it is taken down to the main floor.
#pragma once

#include "engine/core/Component.h"

// The collider routine adds it to the jump-edge colliders of height 0. Taking the player down
// needs the world floors manager and comes with the roof escapes; so far it only marks the edge.
class RoofToFloorTraversal : public engine::Component {};
