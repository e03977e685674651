// The camera that draws UI panels, and the toolkit's event system: pointers, keys and the selection.
//
// Drawing: sits on an object with an engine Camera (one is added when missing). Every frame before
// drawing the camera's orthographic size becomes half its root's active height, so one world unit
// is one virtual pixel. The camera draws, after its renderers, every enabled panel whose object's
// layer is in its culling mask.
//
// Events (the UI step of each frame, after the fixed steps and before Update; see
// UIEventReceiver for what each event means):
//  1. Pointers: every finger of the touch list (the left mouse button is one on desktop). The
//     object hit is the one with the topmost UIHitArea under the point (Raycast). A press goes
//     to the object hit, or to the fall-through receiver when nothing is hit, and makes the
//     object hit the selection (nothing hit clears it). Moving past the drag threshold starts a
//     drag of the pressed object; while dragging, entering and leaving objects sends drag over /
//     out to them. The release sends drag out (when dragging), press up to the pressed object,
//     then a click (no drag and released over the pressed object, or over nothing for the
//     fall-through receiver) or a drop on the object under the point, then drag end.
//     The mouse also sends hover while no button is held, and wheel steps to the hovered object.
//  2. Keys: while no custom-input hook is set, the arrow keys (legacy codes 273-276) that went
//     down are sent as "OnKey" to the selected object, and the scheme becomes Controller. With a
//     hook set the toolkit reads no keys: the hook owns them. Arrows are also bound to the actions
//     "UIvertical" and "UIhorizontal", so a hook that moves the selection on those actions is the
//     one path that moves it: one press, one step.
//  3. The custom-input hook, once per frame whatever the number of UI cameras.
// The control scheme follows the input: mouse movement or buttons give Mouse, a finger Touch, the
// toolkit's arrow keys Controller; callers may set it too.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Camera;
class GameObject;
class UIEventReceiver;
class UIRoot;

class UICamera : public Component {
public:
    enum class ControlScheme { Mouse = 0, Touch = 1, Controller = 2 };

    // One finger or mouse button, as the current event sees it.
    struct Pointer {
        int id = 0;                // finger id (the mouse's finger on desktop)
        Vector2 position;          // screen pixels, origin bottom-left
        Vector2 delta;             // movement this frame
        Vector2 pressPosition;     // where it went down
        Ref<GameObject> pressed;   // what got the press (the fall-through receiver included)
        Ref<GameObject> current;   // what is under it (null: nothing)
        Ref<GameObject> dragOver;  // while dragging: what the drag is over
        bool dragStarted = false;
        bool isMouse = false;
    };
    using CustomInput = std::function<void()>;
    using SelectionReport = std::function<void(GameObject* newlySelected)>;

    // --- drawing
    Camera* GetCamera() const;
    // The nearest UIRoot above (or on) the camera's object; null: the camera works pixel-perfect.
    UIRoot* GetRoot() const;
    Rect GetWorldView() const;
    // Applies the root's resolution to the camera now.
    void Sync();
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;

    // Screen pixels a press must move before a drag starts.
    float GetMouseDragThreshold() const { return m_MouseDragThreshold; }
    float GetTouchDragThreshold() const { return m_TouchDragThreshold; }

    // The first enabled UI camera whose culling mask holds the layer; null when none does.
    static UICamera* FindCameraForLayer(int layer);
    // Every enabled UI camera, the highest camera depth first (the order events look at them).
    static std::vector<UICamera*> GetAll();

    // --- the selection
    static GameObject* GetSelectedObject();
    // Ignored while ShouldProcessItems is false. Otherwise: the report hook is told of a new
    // (non-null) selection first, the old selection gets OnSelect(false), the new one
    // OnSelect(true), then SelectionChanged is raised. Setting the current selection does nothing.
    static void SetSelectedObject(GameObject* go);
    // While false, every change of the selection is ignored (true at start).
    static bool ShouldProcessItems;
    static Event<>& SelectionChanged();
    // Told of each newly selected object before the selection changes; the game sets it on TV
    // boxes, where the item bar follows the selection. Empty: none.
    static void SetSelectionReportHook(SelectionReport hook);

    // --- pointers
    // The object under the mouse (mouse scheme only); null when none.
    static GameObject* GetHoveredObject();
    // Where presses that hit nothing go; null: nowhere.
    static GameObject* GetFallThrough();
    static void SetFallThrough(GameObject* go);
    // The screen position of the last pointer that went down, moved or went up.
    static Vector2 GetLastTouchPosition();
    // The object whose hit area is topmost at the screen point, over every UI camera; null when
    // none. The camera that found it becomes the current camera.
    static GameObject* Raycast(Vector2 screenPoint);
    // Raycast at the last touch position.
    static GameObject* RaycastAtPointer();
    // The pointer of the event being delivered; null outside pointer events.
    static const Pointer* GetCurrentPointer();
    // The camera of the last raycast (for converting pointer positions); the first UI camera when
    // none hit yet; null without UI cameras.
    static UICamera* GetCurrentCamera();

    // --- scheme and hook
    static ControlScheme GetCurrentScheme();
    static void SetCurrentScheme(ControlScheme scheme);
    // The selection is drawn as selected: under the controller scheme (keys included), and under
    // the mouse scheme until the mouse is first used, so keyboard players see from the start
    // what Return acts on. Under a finger, or once the mouse is used, hovering shows instead.
    static bool ShowsSelection();
    static Event<>& SchemeChanged();
    // While set, Space submits on every camera that reads the keyboard, whatever its
    // m_SpaceSubmits: the game sets it while a menu holds the game, when Space is no game action.
    static void SetSpaceAlwaysSubmits(bool on);
    static bool SpaceAlwaysSubmits();
    // The single custom-input hook (replaces any earlier one; empty removes it).
    static void SetCustomInput(CustomInput hook);
    static bool HasCustomInput();

    // --- delivering events
    // Calls f on every enabled UIEventReceiver component of the object (nothing for null,
    // inactive or destroyed objects).
    static void Notify(GameObject* go, const std::function<void(UIEventReceiver&)>& f);
    // "OnKey" to the object.
    static void SendKey(GameObject* go, KeyCode key);

    // Runs the event steps of a frame (the UI module calls it in UIStep).
    static void ProcessFrame();
    // The toolkit's ray-cast debug display: while on, a UI camera with m_Debug set shows the
    // outline and the name of the UI object under the pointer (off at start).
    static void SetRaycastDebug(bool on);
    static bool IsRaycastDebug();
    // What the display shows: the object under the last pointer position; null when off or none.
    static GameObject* GetRaycastDebugObject();

    // Forgets the class-wide state (a new application starts clean).
    static void ResetStatics();

    static void DescribeFields(FieldTable<UICamera>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Data fields.
    float m_MouseDragThreshold = 4.0f;
    float m_TouchDragThreshold = 10.0f;
    bool m_UseKeyboard = true;
    // Space is a submit key too (menus, where Space means "select"; not in play, where it is a
    // game action).
    bool m_SpaceSubmits = false;
    // Pointers (fingers and the mouse) and the custom-input hook (controller and remote
    // navigation) are processed while some UI camera has these set.
    bool m_UseTouch = true;
    bool m_UseController = true;
    // Developers' flag: this camera shows the ray-cast debug display while it is on.
    bool m_Debug = false;
};
ENGINE_ENUM_NAMES(UICamera::ControlScheme, Mouse, Touch, Controller)

}  // namespace engine
