// The escape damage an AI character sees: what guards act on and snitches report.
#pragma once

#include "regime/SolitaryManager.h"

class AIBehaviourController;

namespace EscapeDamageSight {

// The first registered damage the eyes see, looked for in this order: dug holes not covered by a
// desk, cut fences, chipped walls, removed vent covers (at the cover's position). Its cause (Hole,
// Fence, Wall, Vent), INVALID when none is seen.
SolitaryManager::SolitaryCause FirstSeen(AIBehaviourController& eyes, const SolitaryManager& solitary);

}  // namespace EscapeDamageSight
