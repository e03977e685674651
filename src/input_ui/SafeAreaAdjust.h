// Fits the camera on its object to the screen's safe area when it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A safe area wider than maxAspectRatio is narrowed to it and centred; a desktop window's safe area
// is the whole window, so only a window wider than 2:1 changes the viewport.
class SafeAreaAdjust : public engine::Component {
public:
    static float maxAspectRatio;

    // The viewport (fractions of the screen) for a safe area of the screen, both in pixels with the
    // origin at the bottom-left. A screen without size gives the whole screen.
    static engine::Rect ViewportFor(engine::Rect safeArea, float screenWidth, float screenHeight);

    void Start() override;
};
