// UI cameras: resolution sync, raycasts, pointer and key events, selection and scheme.
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Turns each frame's mouse, finger and key input into events on UI objects, and fits UI cameras to
// their root's resolution. ProcessFrame drives the event side: it updates the pointers, hands each
// to ProcessPointer, settles hover and wheel, then reads the keys and runs the custom-input hook.
// Raycast picks the object under a point and Notify delivers to its receivers. The selection,
// hover, scheme and live pointers sit in one State shared by all cameras. Since handlers may
// change or destroy what an event concerns, Refs are read again between deliveries.
ENGINE_REGISTER_COMPONENT(UICamera)

bool UICamera::ShouldProcessItems = true;

namespace {
// Class-wide state, not per camera. Objects are held through Ref and fetched with Get at the point
// of use, so a stored object that has gone reads as null.
struct State {
    Ref<GameObject> selected;
    Ref<GameObject> hovered;
    Ref<GameObject> fallThrough;
    Vector2 lastTouch;
    UICamera::ControlScheme scheme = UICamera::ControlScheme::Mouse;
    UICamera::CustomInput hook;
    UICamera::SelectionReport report;
    Event<> selectionChanged;
    Event<> schemeChanged;
    // Keyed by finger id, with -1 for a mouse that is not in the touch list. Map nodes keep their
    // address when others are added or erased, so a Pointer reference stays good while handlers
    // run.
    std::map<int, UICamera::Pointer> pointers;
    // Set only while ProcessPointer runs. It points at a map entry, or at a local copy when a
    // vanished pointer is being canceled, so it must not be kept after the event.
    const UICamera::Pointer* current = nullptr;
    Ref<UICamera> currentCamera;
    Vector2 lastMouse;
    // False until the first processed frame has stored a mouse position, so that frame cannot
    // count as mouse movement.
    bool haveMouse = false;
    // A pointer (the mouse or a finger) was used since the start.
    bool pointerUsed = false;
    // The selection pressed by a submit key, clicked when that key comes up.
    Ref<GameObject> submitted;
    bool spaceAlwaysSubmits = false;
    bool raycastDebug = false;
    Ref<GameObject> raycastDebugObject;
};

// Held by pointer so that ResetStatics can swap the whole state at once. A reference obtained
// through S() is good only until that swap.
std::unique_ptr<State>& TheState() {
    static std::unique_ptr<State> s = std::make_unique<State>();
    return s;
}
State& S() {
    return *TheState();
}

// An object with its own widget uses that widget's depth. Without one it takes the highest depth
// among the widgets below it, so a bare hit area over children of depth 3 and 7 counts as 7, and 0
// when there are none.
int RaycastDepth(GameObject* go) {
    if (auto* w = go->GetComponent<UIWidget>()) return w->GetDepth();
    std::vector<UIWidget*> below;
    go->GetComponentsInChildren<UIWidget>(below);
    int best = INT_MIN;
    for (UIWidget* w : below) best = std::max(best, w->GetDepth());
    return best == INT_MIN ? 0 : best;
}

// The walk starts at the object itself, so a panel on the same object wins over one further up.
UIPanel* PanelOf(GameObject* go) {
    for (Transform* t = go->GetTransform(); t; t = t->GetParent()) {
        if (auto* p = t->GetGameObject()->GetComponent<UIPanel>()) return p;
    }
    return nullptr;
}

void UpdateHover(Vector2 mouse) {
    State& s = S();
    GameObject* h = UICamera::Raycast(mouse);
    // An unchanged object gets no event, so hover is sent on entering and leaving, not every
    // frame.
    if (h == s.hovered.Get()) return;
    GameObject* old = s.hovered.Get();
    // Stored before any delivery, so a handler of OnHover(false) that asks for the hovered object
    // already sees the new one.
    s.hovered = h;
    UICamera::Notify(old, [](UIEventReceiver& r) { r.OnHover(false); });
    // Read again from the state, because the OnHover(false) handlers may have changed the hover or
    // destroyed the new object.
    UICamera::Notify(S().hovered.Get(), [](UIEventReceiver& r) { r.OnHover(true); });
}

void ClearHover() {
    State& s = S();
    GameObject* old = s.hovered.Get();
    if (!old) return;
    s.hovered.Reset();
    UICamera::Notify(old, [](UIEventReceiver& r) { r.OnHover(false); });
}

// Runs one pointer through one phase. Began records the press, Moved and Stationary drive the
// drag, and Ended and Canceled share the last branch. The caller must have set position and delta
// beforehand, and erases the pointer itself.
void ProcessPointer(UICamera::Pointer& p, TouchPhase phase, float threshold) {
    State& s = S();
    GameObject* hit = UICamera::Raycast(p.position);
    p.current = hit;
    s.current = &p;
    if (phase == TouchPhase::Began) {
        p.pressPosition = p.position;
        p.dragStarted = false;
        p.dragOver.Reset();
        // The fall-through receiver stands in as the press target only. p.current stays null in
        // that case, which the selection and the click test below rely on.
        GameObject* target = hit ? hit : s.fallThrough.Get();
        p.pressed = target;
        s.lastTouch = p.position;
        UICamera::Notify(target, [](UIEventReceiver& r) { r.OnPress(true); });
        // Uses what is under the pointer, not the press target, so a press on nothing clears the
        // selection even when the fall-through receiver took it. Reading the Ref after OnPress
        // also avoids selecting an object the handler destroyed.
        UICamera::SetSelectedObject(p.current.Get());
    } else if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // A finger at rest does not claim the last touch position, so with two fingers down the
        // one that moves keeps it.
        if (p.delta != Vector2{}) s.lastTouch = p.position;
        // Handlers may destroy what is pressed: it is read again after every delivery.
        if (GameObject* pressed = p.pressed.Get()) {
            // The distance is measured from the press position, not summed over frames, and must
            // exceed the threshold. With 4, a press at (100, 100) is no drag at (104, 100) but
            // becomes one at (105, 100).
            if (!p.dragStarted && (p.position - p.pressPosition).Magnitude() > threshold) {
                p.dragStarted = true;
                p.dragOver = hit;
                UICamera::Notify(pressed, [](UIEventReceiver& r) { r.OnDragStart(); });
                if (GameObject* dragged = p.pressed.Get()) {
                    UICamera::Notify(p.dragOver.Get(), [&](UIEventReceiver& r) { r.OnDragOver(dragged); });
                }
            } else if (p.dragStarted && hit != p.dragOver.Get()) {
                GameObject* old = p.dragOver.Get();
                // Replaced before the out event is sent, so the over event below goes to the new
                // object, or to none if the out handler destroyed it.
                p.dragOver = hit;
                UICamera::Notify(old, [&](UIEventReceiver& r) { r.OnDragOut(pressed); });
                if (GameObject* dragged = p.pressed.Get()) {
                    UICamera::Notify(p.dragOver.Get(), [&](UIEventReceiver& r) { r.OnDragOver(dragged); });
                }
            }
            // Also reached in the call that started the drag, so the first OnDrag follows
            // OnDragStart at once and carries that frame's movement only.
            if (p.dragStarted && p.delta != Vector2{}) {
                Vector2 d = p.delta;
                UICamera::Notify(p.pressed.Get(), [&](UIEventReceiver& r) { r.OnDrag(d); });
            }
        }
    } else {
        s.lastTouch = p.position;
        // ProcessFrame skips its own hover update in the frame the left button comes up, so hover
        // is brought up to date here, ahead of the release events.
        if (p.isMouse && s.scheme == UICamera::ControlScheme::Mouse) UpdateHover(p.position);
        if (p.dragStarted) {
            if (GameObject* dragged = p.pressed.Get()) {
                UICamera::Notify(p.dragOver.Get(), [&](UIEventReceiver& r) { r.OnDragOut(dragged); });
            }
        }
        UICamera::Notify(p.pressed.Get(), [](UIEventReceiver& r) { r.OnPress(false); });
        // Fetched after OnPress(false), so an object destroyed by that handler gets neither click
        // nor drop. A canceled pointer fails the phase test and ends with the release and drag end
        // only.
        GameObject* pressed = p.pressed.Get();
        if (phase == TouchPhase::Ended && pressed) {
            if (!p.dragStarted) {
                // With nothing under the pointer, the release counts as over the pressed object
                // only if that is the fall-through receiver. An ordinary button pressed and then
                // left for empty space gets no click.
                bool over = hit ? hit == pressed : pressed == s.fallThrough.Get();
                if (over) UICamera::Notify(pressed, [](UIEventReceiver& r) { r.OnClick(); });
            } else if (GameObject* target = p.current.Get()) {
                UICamera::Notify(target, [&](UIEventReceiver& r) { r.OnDrop(pressed); });
            }
        }
        if (p.dragStarted) UICamera::Notify(p.pressed.Get(), [](UIEventReceiver& r) { r.OnDragEnd(); });
    }
    s.current = nullptr;
}
}  // namespace

void UICamera::DescribeFields(FieldTable<UICamera>& f) {
    ENGINE_FIELD(f, m_MouseDragThreshold);
    ENGINE_FIELD(f, m_TouchDragThreshold);
    ENGINE_FIELD(f, m_UseKeyboard);
    ENGINE_FIELD(f, m_SpaceSubmits);
    ENGINE_FIELD(f, m_UseTouch);
    ENGINE_FIELD(f, m_UseController);
    ENGINE_FIELD(f, m_Debug);
}

void UICamera::SetRaycastDebug(bool on) {
    TheState()->raycastDebug = on;
    if (!on) TheState()->raycastDebugObject = nullptr;
}

bool UICamera::IsRaycastDebug() {
    return TheState()->raycastDebug;
}

GameObject* UICamera::GetRaycastDebugObject() {
    return TheState()->raycastDebug ? TheState()->raycastDebugObject.Get() : nullptr;
}

// Dropping the state also drops the hooks, the event subscriptions and the live pointers.
// ShouldProcessItems lives outside State and has to be restored separately.
void UICamera::ResetStatics() {
    TheState() = std::make_unique<State>();
    ShouldProcessItems = true;
}

// ------------------------------------------------------------ drawing

Camera* UICamera::GetCamera() const {
    return GetComponent<Camera>();
}

UIRoot* UICamera::GetRoot() const {
    return GetComponentInParent<UIRoot>();
}

void UICamera::Sync() {
    Camera* cam = GetCamera();
    if (!cam) return;
    UIRoot* root = GetRoot();
    // Without a root the screen height is used, held to at least 1 so that a zero-height screen
    // still gives a positive size. A height of 720 gives an orthographic size of 360.
    int h = root ? root->GetActiveHeight() : std::max(Screen::GetHeight(), 1);
    cam->SetOrthographicSize(static_cast<float>(h) * 0.5f);
    // A camera that draws to the screen draws into its root's view.
    if (root && !cam->GetTargetTexture() && cam->GetRect() != root->GetViewRect())
        cam->SetRect(root->GetViewRect());
}

Rect UICamera::GetWorldView() const {
    Camera* cam = GetCamera();
    if (!cam) return {};
    return cam->GetWorldViewBounds(0.0f);
}

Vector3 UICamera::ScreenToWorldPoint(Vector2 screen) const {
    Camera* cam = GetCamera();
    if (!cam) return {screen.x, screen.y, 0.0f};
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // The depth is flattened to 0, the same plane GetWorldView measures. Without a Camera the
    // screen coordinates come back unchanged.
    return {w.x, w.y, 0.0f};
}

Vector2 UICamera::WorldToScreenPoint(Vector3 world) const {
    Camera* cam = GetCamera();
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Goes through the cameras in the module's order, not by depth as GetAll does. The layer is a bit
// index, so a mask of 32 holds layer 5 only.
UICamera* UICamera::FindCameraForLayer(int layer) {
    auto* m = UIModule::Get();
    if (!m) return nullptr;
    for (UICamera* c : m->GetCameras()) {
        Camera* cam = c->GetCamera();
        if (cam && cam->IsActiveAndEnabled() && ((cam->GetCullingMask() >> layer) & 1u)) return c;
    }
    return nullptr;
}

std::vector<UICamera*> UICamera::GetAll() {
    std::vector<UICamera*> out;
    if (auto* m = UIModule::Get()) out = m->GetCameras();
    // The stable sort keeps the module's order among cameras of equal depth, and one without a
    // Camera counts as depth 0. The list is a copy, so sorting leaves the module's own order
    // alone.
    std::stable_sort(out.begin(), out.end(), [](UICamera* a, UICamera* b) {
        Camera* ca = a->GetCamera();
        Camera* cb = b->GetCamera();
        float da = ca ? ca->GetDepth() : 0.0f, db = cb ? cb->GetDepth() : 0.0f;
        return da > db;
    });
    return out;
}

void UICamera::Awake() {
    Camera* cam = GetCamera();
    if (!cam) {
        cam = GetGameObject()->AddComponent<Camera>();
        cam->SetClearFlags(Camera::ClearFlags::Depth);
        // An added camera draws only its own object's layer: on layer 5 the mask is 1 shifted by
        // 5, or 32. A Camera that was already there keeps its mask and clear flags.
        cam->SetCullingMask(1u << GetGameObject()->GetLayer());
    }
    Sync();
}

void UICamera::OnEnable() {
    // Being in the module's list is what makes a camera take part in GetAll, raycasts and layer
    // lookup. OnDisable takes it out again.
    if (auto* m = UIModule::Get()) m->AddCamera(this);
}

void UICamera::OnDisable() {
    if (auto* m = UIModule::Get()) m->RemoveCamera(this);
}

// ------------------------------------------------------------ selection

GameObject* UICamera::GetSelectedObject() {
    return S().selected.Get();
}

void UICamera::SetSelectedObject(GameObject* go) {
    if (!ShouldProcessItems) return;
    State& s = S();
    GameObject* old = s.selected.Get();
    if (go == old) return;
    if (go && s.report) {
        // The hook is called through a copy, so it may replace or remove itself while it runs.
        SelectionReport report = s.report;
        report(go);
    }
    s.selected = go;
    Notify(old, [](UIEventReceiver& r) { r.OnSelect(false); });
    // An OnSelect(false) handler may have moved the selection on. That nested call has then told
    // its own object, so go is notified only if it is still the selected one.
    if (go && S().selected.Get() == go) Notify(go, [](UIEventReceiver& r) { r.OnSelect(true); });
    S().selectionChanged.Raise();
}

Event<>& UICamera::SelectionChanged() {
    return S().selectionChanged;
}

void UICamera::SetSelectionReportHook(SelectionReport hook) {
    S().report = std::move(hook);
}

// ------------------------------------------------------------ pointers

GameObject* UICamera::GetHoveredObject() {
    return S().hovered.Get();
}

GameObject* UICamera::GetFallThrough() {
    return S().fallThrough.Get();
}

void UICamera::SetFallThrough(GameObject* go) {
    S().fallThrough = go;
}

Vector2 UICamera::GetLastTouchPosition() {
    return S().lastTouch;
}

const UICamera::Pointer* UICamera::GetCurrentPointer() {
    return S().current;
}

UICamera* UICamera::GetCurrentCamera() {
    // The camera of the last hit is used only while enabled; otherwise the one with the highest
    // depth steps in.
    if (UICamera* c = S().currentCamera.Get(); c && c->IsActiveAndEnabled()) return c;
    auto all = GetAll();
    return all.empty() ? nullptr : all.front();
}

// Tries cameras from the highest depth down and stops at the first with a hit, so a camera in
// front hides all hit areas of those behind, whatever their panel depths. A miss leaves the
// current camera as it was.
GameObject* UICamera::Raycast(Vector2 screen) {
    auto* m = UIModule::Get();
    if (!m) return nullptr;
    for (UICamera* cam : GetAll()) {
        Camera* c = cam->GetCamera();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!c->GetPixelRect().Contains(screen)) continue;
        Vector3 world = cam->ScreenToWorldPoint(screen);
        uint32_t mask = c->GetCullingMask();
        GameObject* best = nullptr;
        int bestPanel = INT_MIN, bestDepth = INT_MIN;
        uint64_t bestSerial = 0;
        for (UIHitArea* h : m->GetHitAreas()) {
            if (!h->IsActiveAndEnabled() || h->IsDestroyRequested()) continue;
            GameObject* go = h->GetGameObject();
            if (!((mask >> go->GetLayer()) & 1u)) continue;
            if (!h->Contains(world)) continue;
            UIPanel* panel = PanelOf(go);
            // A point outside what the panel shows does not count, so clipped parts of its content
            // take no events. Hit areas without a panel skip this test.
            if (panel && (!panel->IsActiveAndEnabled() || !panel->IsVisible(world))) continue;
            // Widgets faded out to nearly nothing let the pointer through. A hit area with no
            // widget on its own object has no alpha to test.
            if (auto* w = go->GetComponent<UIWidget>(); w && w->GetFinalAlpha() <= 0.001f) continue;
            // Hit areas without a panel get the lowest value, so they lose to those in a panel of
            // any higher depth.
            int pd = panel ? panel->GetDepth() : INT_MIN;
            int wd = RaycastDepth(go);
            uint64_t serial = h->GetSerial();
            // Compares panel depth first, then widget depth, then serial. A widget of depth 0 in a
            // panel of depth 2 beats one of depth 50 in a panel of depth 1, and on a full tie the
            // higher serial wins.
            bool better = !best || pd > bestPanel ||
                          (pd == bestPanel && (wd > bestDepth || (wd == bestDepth && serial > bestSerial)));
            if (better) {
                best = go;
                bestPanel = pd;
                bestDepth = wd;
                bestSerial = serial;
            }
        }
        if (best) {
            S().currentCamera = cam;
            return best;
        }
    }
    return nullptr;
}

GameObject* UICamera::RaycastAtPointer() {
    return Raycast(S().lastTouch);
}

// ------------------------------------------------------------ scheme and hook

UICamera::ControlScheme UICamera::GetCurrentScheme() {
    return S().scheme;
}

void UICamera::SetCurrentScheme(ControlScheme scheme) {
    if (S().scheme == scheme) return;
    // Stored before hover is cleared and the event raised, so handlers of either already read the
    // new scheme.
    S().scheme = scheme;
    if (scheme != ControlScheme::Mouse) ClearHover();
    S().schemeChanged.Raise();
}

bool UICamera::ShowsSelection() {
    const State& s = S();
    return s.scheme == ControlScheme::Controller || (s.scheme == ControlScheme::Mouse && !s.pointerUsed);
}

// From the first use of a pointer on, hovering shows instead of the selection: the selection's
// buttons drop the selected look (before that pointer's own events, which may move the selection).
static void NotePointerUsed() {
    State& s = S();
    if (s.pointerUsed) return;
    // Must be worked out before pointerUsed is set, since ShowsSelection depends on that flag.
    // Callers likewise call this before SetCurrentScheme, so the old scheme is the one judged.
    const bool shown = UICamera::ShowsSelection();
    s.pointerUsed = true;
    if (!shown) return;
    GameObject* selected = s.selected.Get();
    if (!selected || selected->IsDestroyRequested()) return;
    std::vector<UIButton*> buttons;
    selected->GetComponents<UIButton>(buttons);
    // Called on the buttons directly rather than through Notify, so other receivers on the object
    // get no hover event they could mistake for the mouse leaving.
    for (UIButton* b : buttons) b->OnHover(false);
}

Event<>& UICamera::SchemeChanged() {
    return S().schemeChanged;
}

void UICamera::SetSpaceAlwaysSubmits(bool on) {
    S().spaceAlwaysSubmits = on;
}

bool UICamera::SpaceAlwaysSubmits() {
    return S().spaceAlwaysSubmits;
}

void UICamera::SetCustomInput(CustomInput hook) {
    S().hook = std::move(hook);
}

bool UICamera::HasCustomInput() {
    return static_cast<bool>(S().hook);
}

// ------------------------------------------------------------ delivery

void UICamera::Notify(GameObject* go, const std::function<void(UIEventReceiver&)>& f) {
    if (!go || go->IsDestroyRequested() || !go->ActiveInHierarchy()) return;
    // A snapshot of the components, because a handler may add or remove some while the list is
    // walked. Each is checked again just before its turn, so one disabled by an earlier receiver
    // is skipped.
    std::vector<Ref<Component>> list(go->GetComponentList().begin(), go->GetComponentList().end());
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<UIEventReceiver*>(c)) f(*r);
    }
}

void UICamera::SendKey(GameObject* go, KeyCode key) {
    Notify(go, [key](UIEventReceiver& r) { r.OnKey(key); });
}

// The order matters: pointers come before keys, so a press that moves the selection decides which
// object this frame's keys reach, and the hook runs after both. Without an input module or UI
// cameras the pointer and key steps are skipped.
void UICamera::ProcessFrame() {
    State& s = S();
    InputModule* input = InputModule::Get();
    std::vector<UICamera*> cams = GetAll();
    if (input && !cams.empty()) {
        const Vector2 mouse = input->GetMousePosition();
        const bool mouseMoved = s.haveMouse && mouse != s.lastMouse;
        s.lastMouse = mouse;
        s.haveMouse = true;
        bool mouseButton = false;
        for (int b = 0; b < 3; ++b) mouseButton = mouseButton || input->GetMouseButtonState(b).down;
        // The wheel counts as mouse use too, which switches to the mouse scheme early enough for
        // hover to be found before the scroll event is sent.
        if (mouseMoved || mouseButton || input->GetMouseScrollDelta() != Vector2{}) {
            NotePointerUsed();
            SetCurrentScheme(ControlScheme::Mouse);
        }

        // The drag thresholds come from the camera with the highest depth, while the input
        // switches below hold if any camera sets them.
        const UICamera& first = *cams.front();
        bool touch = false;
        for (UICamera* c : cams) touch = touch || c->m_UseTouch;
        const bool mouseFinger = input->GetMouseActsAsFinger();
        const ButtonState& left = input->GetMouseButtonState(0);
        std::vector<int> seen;
        static const std::vector<Touch> kNoTouches;
        for (const Touch& t : touch ? input->GetTouches() : kNoTouches) {
            seen.push_back(t.fingerId);
            // A finger is taken for the mouse when the mouse acts as one, the left button is held
            // or coming up, and the positions match exactly. The result is stored at Began and
            // kept for the pointer's life.
            bool isMouse = mouseFinger && (left.held || left.up) && t.position == mouse;
            if (t.phase == TouchPhase::Began) {
                Pointer p;
                p.id = t.fingerId;
                p.isMouse = isMouse;
                s.pointers[t.fingerId] = p;
                // The mouse's own finger must not switch to the touch scheme, as that would clear
                // the hover and undo the mouse scheme chosen above.
                if (!isMouse) {
                    NotePointerUsed();
                    SetCurrentScheme(ControlScheme::Touch);
                }
            }
            auto it = s.pointers.find(t.fingerId);
            if (it == s.pointers.end()) continue;  // went down before the UI was there
            Pointer& p = it->second;
            p.position = t.position;
            p.delta = t.deltaPosition;
            float threshold = p.isMouse ? first.m_MouseDragThreshold : first.m_TouchDragThreshold;
            ProcessPointer(p, t.phase, threshold);
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) s.pointers.erase(t.fingerId);
        }
        // When the mouse is not in the touch list, its left button is turned into a pointer of its
        // own here, going through the same phases as a finger.
        if (!mouseFinger && touch) {
            constexpr int kMouseId = -1;
            TouchPhase phase = TouchPhase::Stationary;
            bool active = true;
            if (left.down) {
                Pointer p;
                p.id = kMouseId;
                p.isMouse = true;
                p.position = mouse;
                s.pointers[kMouseId] = p;
                phase = TouchPhase::Began;
            } else if (left.up) {
                phase = TouchPhase::Ended;
            } else if (left.held) {
                phase = mouseMoved ? TouchPhase::Moved : TouchPhase::Stationary;
            } else {
                active = false;
            }
            auto it = s.pointers.find(kMouseId);
            if (active && it != s.pointers.end()) {
                seen.push_back(kMouseId);
                Pointer& p = it->second;
                // Taken before the position is overwritten: from (100, 50) to (103, 50) the delta
                // is (3, 0). A new pointer starts at the mouse position, so its first delta is
                // zero.
                p.delta = mouse - p.position;
                p.position = mouse;
                ProcessPointer(p, phase, first.m_MouseDragThreshold);
                if (phase == TouchPhase::Ended) s.pointers.erase(kMouseId);
            }
        }
        // Fingers that vanished without ending (the app lost them) are canceled.
        for (auto it = s.pointers.begin(); it != s.pointers.end();) {
            if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
                // Copied and erased before the events go out, so the entry is already gone when
                // handlers run. The threshold of 0 has no effect, as Canceled never reads it. When
                // no camera uses touch, seen is empty and every live pointer is canceled here.
                Pointer p = it->second;
                it = s.pointers.erase(it);
                ProcessPointer(p, TouchPhase::Canceled, 0.0f);
            } else {
                ++it;
            }
        }

        // Hover stays frozen while the left button is held, so dragging across other objects does
        // not hover them.
        if (s.scheme == ControlScheme::Mouse && !left.held && !left.up) {
            UpdateHover(mouse);
        } else if (s.scheme != ControlScheme::Mouse) {
            ClearHover();
        }
        Vector2 wheel = input->GetMouseScrollDelta();
        if (wheel.y != 0.0f) {
            float d = wheel.y;
            Notify(s.hovered.Get(), [d](UIEventReceiver& r) { r.OnScroll(d); });
        }

        bool keyboard = false, space = false;
        for (UICamera* c : cams) {
            keyboard = keyboard || c->m_UseKeyboard;
            // The space setting counts only on a camera that also reads the keyboard, even with
            // the class-wide switch on.
            space = space || (c->m_UseKeyboard && (c->m_SpaceSubmits || s.spaceAlwaysSubmits));
        }
        if (!s.hook && keyboard) {
            for (KeyCode key :
                 {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::LeftArrow}) {
                if (!input->GetKeyDown(key)) continue;
                SetCurrentScheme(ControlScheme::Controller);
                // The selection is read anew for each key, so if the first of two arrows moves it,
                // the second goes to the new object.
                SendKey(S().selected.Get(), key);
            }
        }
        // Submit keys press and click the selection, so keyboard and controller players can
        // use the button they navigated to (Return, keypad Enter, the controller's first button,
        // Space where a camera asks for it).
        if (keyboard) {
            std::vector<KeyCode> submit = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0};
            if (space) submit.push_back(KeyCode::Space);
            for (KeyCode key : submit) {
                // One submit press at a time: while an object is held by a submit key, a further
                // key is ignored.
                if (!input->GetKeyDown(key) || s.submitted) continue;
                if (GameObject* sel = s.selected.Get(); sel && sel->ActiveInHierarchy()) {
                    s.submitted = sel;
                    Notify(sel, [](UIEventReceiver& r) { r.OnPress(true); });
                }
            }
            if (GameObject* pressed = s.submitted.Get()) {
                bool released = true;
                // Every submit key must be up. Holding Return, tapping Space where it submits,
                // then letting go of Return gives one press and one click. Both go to the object
                // first pressed, even if the selection has moved since.
                for (KeyCode key : submit) released = released && !input->GetKey(key);
                if (released) {
                    s.submitted.Reset();
                    Notify(pressed, [](UIEventReceiver& r) { r.OnPress(false); });
                    if (pressed->ActiveInHierarchy())
                        Notify(pressed, [](UIEventReceiver& r) { r.OnClick(); });
                }
            } else {
                // The pressed object has gone, so the reference is cleared and the next submit key
                // can start a new press.
                s.submitted.Reset();
            }
        }
    }
    bool controller = false;
    for (UICamera* c : cams) controller = controller || c->m_UseController;
    // With UI cameras present, at least one must have m_UseController set. With none at all the
    // hook still runs.
    if (S().hook && (controller || cams.empty())) {
        // Run through a copy so the hook may replace or remove itself during the call.
        CustomInput hook = S().hook;
        hook();
    }
    if (S().raycastDebug) {
        // Looked up without changing which camera the pointer events go through.
        Ref<UICamera> keep = S().currentCamera;
        // Prefers the mouse position once one is known and falls back to the last touch. Raycast
        // changes the current camera on a hit, so the saved one is put back afterwards.
        GameObject* hit = Raycast(S().haveMouse ? S().lastMouse : S().lastTouch);
        S().raycastDebugObject = hit;
        S().currentCamera = keep;
    }
}

}  // namespace engine
