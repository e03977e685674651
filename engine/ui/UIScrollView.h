// Scrolls the contents of a clipping panel by dragging: momentum, and a spring back inside the panel.
//
// Sits on the panel's object. Moving the view shifts the object and its clip offset the other
// way, so the window stays on screen and the contents move. Drags reach it through
// UIDragScrollView components on the contents. With RestrictWithinPanel the contents spring back
// (see SpringPanel) when a drag or its momentum leaves them short of the window's edges; contents
// smaller than the window line up with its left or top edge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class UIPanel;

class UIScrollView : public Component {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    UIPanel* GetPanel() const;
    // The panel's window in world space: bottom-left, top-left, top-right, bottom-right.
    void GetPanelCorners(Vector3 corners[4]) const;
    // The bounding box of every widget below the panel's object, in the panel's local space.
    Rect GetContentBounds() const;
    bool IsDragging() const { return m_Dragging; }

    // Moves the contents by a local offset (the parent's space) or a world offset.
    void MoveRelative(Vector3 delta);
    void MoveAbsolute(Vector3 worldDelta);
    // Brings the contents back inside the window: at once, or through the spring. False when
    // they already are.
    bool RestrictWithinBounds(bool instant);

    // What UIDragScrollView forwards: a press, a drag by screen pixels, wheel steps.
    void Press(bool pressed);
    void Drag(Vector2 screenDelta);
    void Scroll(float delta);

    Event<>& DragStarted() { return m_DragStarted; }
    // Raised when a drag ends (the pointer went up after moving).
    Event<>& DragFinished() { return m_DragFinished; }

    static void DescribeFields(FieldTable<UIScrollView>& f);
    void Update() override;

    // Data fields.
    Movement m_Movement = Movement::Horizontal;
    DragEffect m_DragEffect = DragEffect::MomentumAndSpring;
    bool m_RestrictWithinPanel = true;
    // Momentum loses this share per second (as e^-Dampen).
    float m_Dampen = 9.0f;
    // Virtual pixels a wheel step scrolls.
    float m_ScrollWheelFactor = 40.0f;

private:
    Vector3 Constrain(Vector3 d) const;

    Vector3 m_Velocity;
    bool m_Pressed = false;
    bool m_Dragging = false;
    Event<> m_DragStarted;
    Event<> m_DragFinished;
};
ENGINE_ENUM_NAMES(UIScrollView::Movement, Horizontal, Vertical, Unrestricted)
ENGINE_ENUM_NAMES(UIScrollView::DragEffect, None, Momentum, MomentumAndSpring)

}  // namespace engine
