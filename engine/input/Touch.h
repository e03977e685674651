// One finger on the screen, as the touch list reports it for the current frame.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

const char* TouchPhaseName(TouchPhase phase);

// Positions are screen pixels with the origin at the bottom-left corner and y pointing up.
struct Touch {
    // Small number, unique among the current touches: the lowest free one (from 0) when the
    // finger went down. Scripted fingers keep the id the script gives them.
    int fingerId = 0;
    Vector2 position;
    // Movement since the last frame; zero in the frame the finger went down.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
