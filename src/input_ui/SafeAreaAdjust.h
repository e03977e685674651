// Fits the camera or the UI root on its object to the screen's safe area.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A safe area wider than maxAspectRatio is narrowed to it and centred; a desktop window's safe area
// is the whole window, so only a window wider than 2:1 changes the viewport. On a UI root the root's
// view is fitted (its UI cameras draw there), so the HUD and the menus keep out of a phone's notch
// as the world does. The fit is taken again whenever the screen's size or its safe area changes (a
// window resized, a phone turned).
class SafeAreaAdjust : public engine::Component {
public:
    static float maxAspectRatio;

    // The viewport (fractions of the screen) for a safe area of the screen, both in pixels with the
    // origin at the bottom-left. A screen without size gives the whole screen.
    static engine::Rect ViewportFor(engine::Rect safeArea, float screenWidth, float screenHeight);

    void Start() override;
    void Update() override { FitIfChanged(); }
    // Fits again when the screen or its safe area changed since the last fit.
    void FitIfChanged();

    // Fits now.
    void Fit();

private:
    engine::Rect m_FittedSafeArea{-1.0f, -1.0f, 0.0f, 0.0f};
    int m_FittedWidth = -1;
    int m_FittedHeight = -1;
};
