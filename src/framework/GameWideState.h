// The game's class-level lists and flags, cleared in one place.
#pragma once

// State that lives in classes rather than in the objects of a scene: the character list, the
// routine waypoints, patrols and places, the guards' heat, the loading barrier's queues of managers and
// saveables waiting to register, the map materials, speech boxes and tile-health labels, the tutorial's
// items, the new-game choices, the hung bed sheets, the save and load listeners, the item-given and
// path-finder callbacks, the drag in progress, the pause menu's page, the pending music, the lockdown
// countdown, the statistics' one-time build, the games service, and the engine's layer, sorting-layer,
// ambient-light and bundle-root tables. The game sets all of it up again when a level loads; a test
// application calls Reset on start so that no test sees what an earlier one left behind. Caches that only
// hold what the data files say (text tables, fonts, pictures) are kept.
namespace GameWideState {
void Reset();
}
