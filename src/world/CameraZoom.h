// Changes the camera's orthographic size with a two-finger pinch, or the mouse wheel on a desktop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

// Only while exactly two fingers are down. The anchors are where the fingers touched down and
// stay there, so the size keeps changing every frame the fingers are held apart from their
// starting spread: by (anchor distance - current distance) x ZoomSpeed, so spreading zooms in and
// pinching zooms out. A finger that has just touched down gives no zoom on that frame. Each wheel
// step changes the size by WheelZoomStep through the same path (away from the player zooms in).
// One diagnostic line is logged per gesture.
class CameraZoom : public engine::Component {
public:
    // Orthographic half-heights in world units.
    float MinimumZoom = 4.0f;
    float MaximumZoom = 10.0f;
    // Size change per pixel of pinch per frame.
    float ZoomSpeed = 0.0001f;
    // Size change per wheel step.
    float WheelZoomStep = 0.5f;

    // Screen pixels where the two fingers touched down.
    engine::Vector2 m_TouchZeroAnchorPos;
    engine::Vector2 m_TouchOneAnchorPos;

    // The camera's size plus delta, kept within MinimumZoom..MaximumZoom; returns the size set
    // (0 without a camera).
    float Zoom(float sizeDelta);

    void Update() override;

    static void DescribeFields(engine::FieldTable<CameraZoom>& f);

private:
    bool m_GestureLogged = false;
};
