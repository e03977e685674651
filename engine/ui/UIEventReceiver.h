// The UI events a component can receive: implement this next to engine::Component.
//
// The toolkit calls these on every enabled component of an active object that derives from this
// interface (in component order), during its step of the frame (UIStep, after the fixed steps
// and before Update). `dragged` is the object being dragged.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class GameObject;

class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    // A pointer went down (true) or up (false) on the object; the up goes to the object that got
    // the down wherever the pointer is then.
    virtual void OnPress(bool /*pressed*/) {}
    // The pointer went down and up on the object without a drag starting.
    virtual void OnClick() {}
    // The mouse moved onto (true) or off (false) the object with no button held.
    virtual void OnHover(bool /*over*/) {}
    // The object became (true) or stopped being (false) the selected object.
    virtual void OnSelect(bool /*selected*/) {}
    // A key meant for the selected object (the arrows move key navigation).
    virtual void OnKey(KeyCode /*key*/) {}
    // The pressed object is being dragged: once when the pointer first moves past the drag
    // threshold, then its movement in screen pixels each frame it moves, then once at the end.
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 /*delta*/) {}
    virtual void OnDragEnd() {}
    // A drag entered, left or was released over the object.
    virtual void OnDragOver(GameObject* /*dragged*/) {}
    virtual void OnDragOut(GameObject* /*dragged*/) {}
    virtual void OnDrop(GameObject* /*dragged*/) {}
    // Wheel steps while the mouse is over the object (positive: away from the player).
    virtual void OnScroll(float /*delta*/) {}
};

}  // namespace engine
