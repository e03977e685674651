// Marks an object another character can carry: a movable map object or a body.
#pragma once

#include "engine/core/Component.h"

// Picking up and putting down come with carrying; a character with one beside it can be carried.
class PickUpObject : public engine::Component {};
