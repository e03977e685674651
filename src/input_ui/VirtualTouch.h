// The free touch area behind all UI: presses that hit no widget, for touch-to-walk.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventReceiver.h"

// When it starts, its object becomes the toolkit's fall-through receiver (it needs no hit area
// of its own). A press is taken only when a UI raycast at the pointer hits nothing, so a tap that
// begins on any widget (a context button, an idle one included) never reaches it. The press and
// release flags live from the toolkit's step to the late-frame phase of the same frame.
//
// Touch index i means the i-th entry of the engine's touch list; on desktop mouse button i
// (0..2) also counts for the press and release tests, and the pointer is touch 0's position.
class VirtualTouch : public engine::Component, public engine::UIEventReceiver {
public:
    // The toolkit's press (true) or release (false) on the fall-through receiver.
    void OnPress(bool IsPressed) override;

    // The engine's touch count while a press on the area is held, else 0.
    int touchCount() const;
    // False unless the area was pressed in this frame; then touch i began in this frame, or
    // mouse button i (0..2) went down.
    bool GetTouchPressed(int index) const;
    // True when the held press ended in this frame; also when it was pressed in this frame and
    // touch i ended or was cancelled, or mouse button i (0..2) went up.
    bool GetTouchReleased(int index) const;
    // Touch i's screen position while it moves or rests; else for index 0 the pointer (mouse)
    // position; else the zero vector. Whether the area is held does not matter.
    engine::Vector2 GetTouchPosition(int index) const;

    bool IsDown() const { return m_IsDown; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool m_IsPressed = false;
    bool m_IsReleased = false;
    bool m_IsDown = false;
};
