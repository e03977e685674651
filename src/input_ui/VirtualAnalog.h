// The on-screen analog stick: a knob that follows one finger within a circle around its base.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UISprite.h"

// On the object with the stick's hit area; its child "Base" holds the base sprite and the base's
// child "Stick" the knob. Distances are UI world units (virtual pixels under a fixed-height UI
// root), positions are converted from screen pixels by the toolkit's current camera.
//
// A press on the stick tracks the first finger of the touch list that lies inside the hit area
// (when none is tracked yet) and centres the knob; the tracked finger ending or being cancelled
// stops the tracking. Each frame the knob moves to the tracked finger, at most maxStickDistance
// from the base: once tracked, a finger anywhere on the screen steers. A finger that is not in
// the list (or none) puts the knob on the base, and a frame without any touch forgets the
// finger, so the knob is centred in the first frame after all fingers are lifted.
class VirtualAnalog : public engine::Component, public engine::UIEventReceiver {
public:
    // The toolkit's press (true) or release (false) on the stick.
    void OnPress(bool IsPressed) override;
    // (knob - base) / maxStickDistance per axis, -1..1, at most 1 in length.
    float GetHorizontal() const;
    float GetVertical() const;
    // Starts the snap-back and fade-out routines (for scene bindings, message "HideAnalog").
    void HideAnalog();

    // Each step waits one frame and works in scaled time, so the routines stand still while the
    // game is paused. Fade in: activates the base and raises its alpha by fadeRate a second to 1.
    // Fade out: lowers it to 0, then deactivates the base. Snap back: moves the knob towards the
    // base by stickSnapToNeutralSpeed x frame time of the remaining way each frame, then centres it.
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    engine::Routine StickSnapBack();

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<VirtualAnalog>& f);

    // Data fields.
    float fadeRate = 10.0f;
    float stickSnapToNeutralSpeed = 10.0f;
    // Largest offset of the knob from the base; also the divisor of the axis values. The level's
    // layout sets its own (the default suits a root one unit tall).
    float maxStickDistance = 0.25f;

    // Found when started.
    engine::Ref<engine::UISprite> bg;
    engine::Ref<engine::UISprite> stick;
    // Finger id of the tracked touch; -1 when none.
    int touchid = -1;

private:
    engine::Vector3 BasePosition() const;
    // maxStickDistance in world units: scaled with the stick (the controls shrink to fit a small
    // screen).
    float Reach() const;
    // The touch position in UI world units.
    static engine::Vector3 TouchToWorld(engine::Vector2 screen);
    void CentreKnob();
};
