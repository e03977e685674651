// The length the world labels measure their drifts and distances in.
#pragma once

namespace WorldLabelUnits {

// One UI unit: the UI camera's half height in UI world space (the UI camera's orthographic
// size), so that 1 is always half the screen's height; 1 without a UI camera.
float Length();

}  // namespace WorldLabelUnits
