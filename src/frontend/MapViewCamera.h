// Lets a person look around a prison started from the command line: the arrow keys pan the main camera.
#pragma once

#include "engine/core/Component.h"

// Pans MainCamera's transform by Speed tiles a second (real time) while no player exists; once a
// player exists the level's own camera control takes over and this does nothing. The map loader
// parks the camera while the map loads, so panning starts to show once loading has finished.
//
// With ShowFloor set (0 the underground, 1 the main floor...), that floor is shown once the
// level has finished loading; the player stays on his own floor (a look, not a floor change).
class MapViewCamera : public engine::Component {
public:
    float Speed = 12.0f;
    int ShowFloor = -1;

    void LateUpdate() override;
};
