// On-screen controls: modes and schemes, the stored scheme, controller focus and the answers.
#include "input_ui/VirtualInputs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/os/DeviceInfo.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "framework/ExtendedSave.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualAnalog.h"
#include "input_ui/VirtualButtonMan.h"
#include "input_ui/VirtualContextButtonMan2.h"
#include "input_ui/VirtualDpad.h"
#include "input_ui/VirtualTouch.h"
#include "input_ui/VirtualWorkoutButtonMan.h"

// Switches the groups of on-screen controls on and off and answers axis, button and touch queries
// from the groups that the current modes select. A direction mode chooses stick, d-pad or plain
// touch, an interaction mode chooses fixed or context buttons, and a scheme stands for one pair of
// the two. Awake has to find the groups before Start applies the stored scheme, since the
// switching goes through those references. Update then fits the scale, follows the input device
// last used and loads the scheme again once the save store has settled. Controller focus overrides
// the scheme without storing it.
ENGINE_REGISTER_COMPONENT(VirtualInputs)

engine::Ref<VirtualInputs> VirtualInputs::m_Instance;
engine::Event<> VirtualInputs::OnControlSchemeChanged;
// Start reads this once, so it has to be set before then. True lets the layout begin hidden until
// a touch, a click or a mouse movement.
bool VirtualInputs::ms_bDesktopDefaults = false;

namespace {
constexpr const char* kUnknownScheme = "Unknown control scheme";

// Gives null for a missing layout, child or component alike. The groups are therefore optional,
// and code that uses one has to test its reference.
template <class T>
T* ChildComponent(engine::Transform* layout, const char* name) {
    if (!layout) return nullptr;
    engine::Transform* child = layout->Find(name);
    return child ? child->GetGameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void VirtualInputs::DescribeFields(engine::FieldTable<VirtualInputs>& f) {
    ENGINE_FIELD(f, currentInputMode);
    ENGINE_FIELD(f, currentInteractMode);
}

bool VirtualInputs::IsTouchMode(DirectionInputs mode) {
    return mode == DirectionInputs::Touch || mode == DirectionInputs::TouchWithAnalog ||
           mode == DirectionInputs::TouchWithDPad;
}

bool VirtualInputs::IsContextMode(InteractInputs mode) {
    return mode == InteractInputs::FloatingContext || mode == InteractInputs::FixedContext;
}

// ---------------------------------------------------------------- lifecycle

void VirtualInputs::Awake() {
    // A second instance leaves before it looks up any group. Start and Update check IsTheInstance
    // for the same reason: two sets of controls must not both be driven.
    if (VirtualInputs* other = m_Instance.Get(); other && other != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    m_Instance = this;
    engine::Transform* layout = GetTransform()->Find("Layout");
    layoutLayer = layout;
    mDPad = ChildComponent<VirtualDpad>(layout, "Dpad");
    mAnalogStick = ChildComponent<VirtualAnalog>(layout, "AnalogStick");
    mButtonMan = ChildComponent<VirtualButtonMan>(layout, "Buttons");
    // The touch area may sit beside the layout or inside it. Beside it, ShowTouchArea switches it
    // separately; inside, it comes and goes with the layout.
    mTouch = ChildComponent<VirtualTouch>(GetTransform(), "Touch");
    if (!mTouch) mTouch = ChildComponent<VirtualTouch>(layout, "Touch");
    mContextButtonMan = ChildComponent<VirtualContextButtonMan2>(layout, "ContextButtons");
    mHudButtonMan = ChildComponent<VirtualButtonMan>(layout, "HudButtons");
    mWorkoutButtonMan = ChildComponent<VirtualWorkoutButtonMan>(layout, "WorkoutButtons");
    // A layout without anchors is tied to the UI root's sides with no offsets, while one that has
    // anchors keeps them. FitControlsToLayout later measures this widget.
    if (engine::UIWidget* w = layout ? layout->GetGameObject()->GetComponent<engine::UIWidget>() : nullptr;
        w && !w->IsAnchored()) {
        if (engine::UIRoot* root = GetComponentInParent<engine::UIRoot>())
            w->SetAnchor(root->GetTransform(), 0, 0, 0, 0);
    }
}

bool VirtualInputs::IsRunningOnDesktop() {
    return engine::AsciiLower(engine::DeviceInfo::GetModel()).find("desktop") != std::string::npos;
}

void VirtualInputs::Start() {
    if (!IsTheInstance()) return;
    m_bLastInputWasTouch = !ms_bDesktopDefaults;
    ControllerMapping* mapping = ControllerMapping::instance();
    if (mapping && mapping->isRunningFireTV()) GetGameObject()->SetActive(false);
    // Only the scheme of the mode set in the data survives the load below. With nothing stored,
    // TouchWithDPad gives scheme Touch, and LoadControlScheme then sets plain Touch with
    // FixedContext.
    m_CurrentControlScheme =
        IsTouchMode(currentInputMode) ? ControlScheme::Touch : ControlScheme::VirtualButtons;
    ExtendedSave* store = ExtendedSave::Instance();
    // The load below runs even if the store is not ready, so the controls have a usable scheme
    // from the start; this flag makes Update load once more later.
    m_bSchemeLoadPending = store && store->result() != ExtSaveResult::kSuccess;
    LoadControlScheme();
    // Comes after the load because it applies the interaction mode again, which must be the loaded
    // one by then.
    HideWorkoutButtons();
    if (mapping) {
        m_FocusSource = mapping;
        m_FocusKey = mapping->onControllerFocusChanged.Add(this, &VirtualInputs::onControllerActiveChanged);
        // The event reports changes from now on, so the focus that already exists is applied by
        // hand.
        onControllerActiveChanged(mapping->isControllerFocused());
    }
}

void VirtualInputs::Update() {
    if (!IsTheInstance()) return;
    FitControlsToLayout();
    FollowLastInput();
    if (!m_bSchemeLoadPending) return;
    ExtendedSave* store = ExtendedSave::Instance();
    // Only these two results keep the wait going. Any other result, a failure included, ends it,
    // and so does a store that is gone.
    if (store && (store->result() == ExtSaveResult::kPending || store->result() == ExtSaveResult::kNotReady))
        return;
    m_bSchemeLoadPending = false;
    ControllerMapping* mapping = m_FocusSource.Get();
    // While a controller has the focus its forced scheme must stay; the stored one is then loaded
    // when the focus is lost.
    if (!mapping || !mapping->isControllerFocused()) LoadControlScheme();
}

void VirtualInputs::OnDestroy() {
    // The mapping may be gone before this object, so the handler is removed through the reference
    // kept in Start, and only if one was added.
    if (ControllerMapping* mapping = m_FocusSource.Get(); mapping && m_FocusKey)
        mapping->onControllerFocusChanged.Remove(m_FocusKey);
    m_FocusKey = 0;
    // A duplicate that Awake turned away also passes here and must not clear the reference to the
    // instance in use.
    if (m_Instance.Raw() == this) m_Instance.Reset();
}

// ---------------------------------------------------------------- schemes

void VirtualInputs::SetCurrentControlScheme(int newScheme, bool bDoSave) {
    // With an instance the scheme is applied through SetMode, which also saves if asked. Without
    // one there is nothing to switch, so the number just goes into the store, and only when
    // bDoSave is set.
    if (VirtualInputs* vi = Instance()) {
        if (newScheme == static_cast<int>(ControlScheme::VirtualButtons)) {
            vi->SetMode(DirectionInputs::Analog, InteractInputs::Fixed, bDoSave);
        } else if (newScheme == static_cast<int>(ControlScheme::Touch)) {
            vi->SetMode(DirectionInputs::Touch, InteractInputs::FixedContext, bDoSave);
        } else {
            engine::Log::Error(kUnknownScheme, vi->GetName());
        }
    } else if (ExtendedSave* store = ExtendedSave::Instance(); bDoSave && store) {
        if (newScheme == 0 || newScheme == 1) {
            store->SetInt(kControlSchemeKey, newScheme);
            store->Save();
        } else {
            engine::Log::Error(kUnknownScheme);
        }
    }
    // Raised even when nothing changed or the number was unknown. A change from VirtualButtons to
    // Touch can raise the event three times: for the direction mode, for the interaction mode and
    // here. At the first of these the interaction mode is still the old one, so listeners should
    // cope with a half-finished switch.
    OnControlSchemeChanged.Raise();
}

VirtualInputs::ControlScheme VirtualInputs::GetCurrentControlScheme() {
    if (const VirtualInputs* vi = Instance()) return vi->m_CurrentControlScheme;
    const ExtendedSave* store = ExtendedSave::Instance();
    const int stored = store ? store->GetInt(kControlSchemeKey, 0) : 0;
    // Any stored number other than 1 counts as VirtualButtons, so an unexpected value still gives
    // a usable scheme.
    return stored == 1 ? ControlScheme::Touch : ControlScheme::VirtualButtons;
}

void VirtualInputs::CycleToNextControlScheme() {
    SetCurrentControlScheme((static_cast<int>(GetCurrentControlScheme()) + 1) % 2, true);
}

void VirtualInputs::CycleToPrevControlScheme() {
    int prev = static_cast<int>(GetCurrentControlScheme()) - 1;
    // Stepping back from 0 gives -1, which wraps round to 1.
    if (prev < 0) prev = 1;
    SetCurrentControlScheme(prev, true);
}

void VirtualInputs::LoadControlScheme() {
    const int current = static_cast<int>(m_CurrentControlScheme);
    const ExtendedSave* store = ExtendedSave::Instance();
    // The current scheme is the default, so a store without the key changes nothing. It is not
    // saved, since the value has just come from there.
    SetCurrentControlScheme(store ? store->GetInt(kControlSchemeKey, current) : current, false);
}

void VirtualInputs::SaveControlScheme() {
    ExtendedSave* store = ExtendedSave::Instance();
    if (!store) return;
    // The scheme is stored, not the modes: TouchWithDPad is saved as Touch and comes back as plain
    // Touch.
    store->SetInt(kControlSchemeKey, static_cast<int>(m_CurrentControlScheme));
    store->Save();
}

// ---------------------------------------------------------------- modes

void VirtualInputs::ShowGroup(engine::Component* group, bool visible) {
    if (group) group->GetGameObject()->SetActive(visible);
}

bool VirtualInputs::AreWorkoutButtonsShowing() const {
    const VirtualWorkoutButtonMan* w = mWorkoutButtonMan.Get();
    // Asks for the group's own active flag, so a workout still counts as showing while the whole
    // layout is hidden, for instance behind a menu.
    return w && w->GetGameObject()->ActiveSelf();
}

void VirtualInputs::SetMode(DirectionInputs directionMode, InteractInputs interactMode, bool bDoSave) {
    // Passing false here leaves the saving to the second call, so the store is written at most
    // once, after this call has already updated the scheme.
    SetInputMode(directionMode, false);
    SetInteractMode(interactMode, bDoSave);
    // SetInteractMode has just shown the fixed or the context buttons. During a workout both have
    // to go again; HideWorkoutButtons brings the right group back.
    if (AreWorkoutButtonsShowing()) {
        ShowGroup(mButtonMan.Get(), false);
        ShowGroup(mContextButtonMan.Get(), false);
    }
}

void VirtualInputs::SetInputMode(DirectionInputs directionMode, bool bDoSave) {
    const DirectionInputs previous = currentInputMode;
    currentInputMode = directionMode;
    bool stick = false, dpad = false, known = true;
    switch (directionMode) {
        case DirectionInputs::DPad:
        case DirectionInputs::TouchWithDPad:
            dpad = true;
            break;
        case DirectionInputs::Analog:
        case DirectionInputs::TouchWithAnalog:
            stick = true;
            break;
        case DirectionInputs::Touch:
            break;
        default:
            // An unknown mode leaves the groups and the scheme as they were. The mode itself has
            // been taken, though, so the axes answer 0.
            known = false;
            break;
    }
    if (known) {
        ShowGroup(mAnalogStick.Get(), stick);
        ShowGroup(mDPad.Get(), dpad);
        m_CurrentControlScheme =
            IsTouchMode(directionMode) ? ControlScheme::Touch : ControlScheme::VirtualButtons;
    }
    // Saving comes before the event, so a listener that reads the store finds the new scheme
    // there.
    if (bDoSave) SaveControlScheme();
    // The groups are switched on every call, but the event is raised only when the mode differs
    // from the previous one.
    if (previous != directionMode) OnControlSchemeChanged.Raise();
}

void VirtualInputs::SetInteractMode(InteractInputs interactMode, bool bDoSave) {
    const InteractInputs previous = currentInteractMode;
    currentInteractMode = interactMode;
    if (IsContextMode(interactMode)) {
        // The group is switched even if the mode is unchanged, because HideWorkoutButtons calls
        // with the current mode just to get its buttons back.
        ShowGroup(mButtonMan.Get(), false);
        ShowGroup(mContextButtonMan.Get(), true);
        if (VirtualContextButtonMan2* context = mContextButtonMan.Get()) {
            context->SetInteractionMode(interactMode == InteractInputs::FloatingContext
                                            ? VirtualContextButtonMan2::InteractionMode::Floating
                                            : VirtualContextButtonMan2::InteractionMode::Fixed);
        }
    } else if (interactMode == InteractInputs::Fixed) {
        ShowGroup(mButtonMan.Get(), true);
        // Idle context buttons would stay on screen, dim and dead, over the fixed ones.
        ShowGroup(mContextButtonMan.Get(), false);
    }
    if (bDoSave) SaveControlScheme();
    if (previous != interactMode) OnControlSchemeChanged.Raise();
}

void VirtualInputs::FitControlsToLayout() {
    engine::Transform* layout = layoutLayer.Get();
    const auto* area = layout ? layout->GetGameObject()->GetComponent<engine::UIWidget>() : nullptr;
    if (!area) return;
    // Measured in the parent's space because this transform's own scale is what gets set below;
    // measured inside it, the result would depend on the previous fit.
    const engine::Rect sides = area->GetSides(GetTransform()->GetParent());
    // An area without size would give a scale of zero or less, so the old scale stays until there
    // is one.
    if (sides.width <= 0.0f || sides.height <= 0.0f) return;
    // The tighter side decides and 1 is the ceiling, so controls shrink but do not grow. An area
    // with 80% of the minimum width and 90% of the minimum height gives 0.8.
    const float fit = std::min({1.0f, sides.width / kLayoutMinWidth, sides.height / kLayoutMinHeight});
    const engine::Vector3 now = GetTransform()->GetLocalScale();
    // The tolerance keeps the scale from being written again each frame over rounding differences.
    if (std::fabs(now.x - fit) > 1e-4f || std::fabs(now.y - fit) > 1e-4f)
        GetTransform()->SetLocalScale({fit, fit, 1.0f});
}

void VirtualInputs::FollowLastInput() {
    bool touched = false, fingerDown = false;
    for (const engine::Touch& t : engine::Input::Touches()) {
        // Only a new touch counts as touched, while fingerDown also covers fingers that rest or
        // move.
        touched = touched || t.phase == engine::TouchPhase::Began;
        fingerDown =
            fingerDown || (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled);
    }
    // On a desktop the left mouse button stands in for finger 0: a click brings the touch area
    // back after keys were used, or a click on the world would never be a tap again. The mouse
    // moving brings them back already, so the click that follows reaches the control it aims at.
    const engine::Vector2 mouse = engine::Input::MousePosition();
    // In the first frame there is no earlier position to compare with, and without m_bMouseSeen
    // the difference could pass for a movement.
    const bool mouseMoved = m_bMouseSeen && mouse != m_LastMouse;
    m_LastMouse = mouse;
    m_bMouseSeen = true;
    touched = touched || engine::Input::GetMouseButtonDown(0) || mouseMoved;
    const engine::InputPlayer* keysAndControllers = engine::Input::GetPlayer(0);
    // A touch wins over a key pressed in the same frame. With neither, the last answer stands, so
    // the layout does not flicker between inputs.
    if (touched) {
        m_bLastInputWasTouch = true;
    } else if (!fingerDown && keysAndControllers && keysAndControllers->GetAnyButtonDown()) {
        // Not under a finger that holds a control.
        m_bLastInputWasTouch = false;
    }
    ShowLayoutAsInputAsks();
}

void VirtualInputs::ShowLayoutAsInputAsks() {
    const ControllerMapping* mapping = m_FocusSource.Get();
    const bool focused = mapping && mapping->isControllerFocused();
    // Nothing of the layout can be used while a menu holds the game, and it would crowd the menu.
    const UIPanelManager* panels = UIPanelManager::GetInstanceIfAny();
    const bool menuHolds = panels && !panels->IsGameInputActive();
    const bool shown = m_bLastInputWasTouch && !focused && !menuHolds;
    engine::Transform* layout = layoutLayer.Get();
    if (layout && layout->GetGameObject()->ActiveSelf() != shown) layout->GetGameObject()->SetActive(shown);
    // The touch area depends on controller focus alone, so taps on the world still arrive after
    // keys have hidden the layout.
    ShowTouchArea(!focused);
}

void VirtualInputs::ShowTouchArea(bool visible) {
    VirtualTouch* area = mTouch.Get();
    if (!area || area->GetTransform()->IsChildOf(layoutLayer.Get())) return;
    if (area->GetGameObject()->ActiveSelf() != visible) area->GetGameObject()->SetActive(visible);
}

void VirtualInputs::onControllerActiveChanged(bool bActive) {
    if (engine::Transform* layout = layoutLayer.Get())
        layout->GetGameObject()->SetActive(!bActive && m_bLastInputWasTouch);
    ShowTouchArea(!bActive);
    if (bActive) {
        // Not saved, so that the player's own choice is still in the store for LoadControlScheme
        // when the focus goes.
        SetCurrentControlScheme(static_cast<int>(ControlScheme::VirtualButtons), false);
    } else {
        LoadControlScheme();
    }
}

// ---------------------------------------------------------------- answers

float VirtualInputs::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return GetHorizontal();
    if (name == "Vertical") return GetVertical();
    return 0.0f;
}

// The stick or pad must be active in the hierarchy, not just itself, so one hidden along with the
// layout answers 0 whatever state it was left in. Plain Touch has no axis control and falls to the
// default.
float VirtualInputs::GetHorizontal() const {
    switch (currentInputMode) {
        case DirectionInputs::DPad:
        case DirectionInputs::TouchWithDPad: {
            const VirtualDpad* d = mDPad.Get();
            return d && d->GetGameObject()->ActiveInHierarchy() ? d->GetHorizontal() : 0.0f;
        }
        case DirectionInputs::Analog:
        case DirectionInputs::TouchWithAnalog: {
            const VirtualAnalog* a = mAnalogStick.Get();
            return a && a->GetGameObject()->ActiveInHierarchy() ? a->GetHorizontal() : 0.0f;
        }
        default:
            return 0.0f;
    }
}

float VirtualInputs::GetVertical() const {
    switch (currentInputMode) {
        case DirectionInputs::DPad:
        case DirectionInputs::TouchWithDPad: {
            const VirtualDpad* d = mDPad.Get();
            return d && d->GetGameObject()->ActiveInHierarchy() ? d->GetVertical() : 0.0f;
        }
        case DirectionInputs::Analog:
        case DirectionInputs::TouchWithAnalog: {
            const VirtualAnalog* a = mAnalogStick.Get();
            return a && a->GetGameObject()->ActiveInHierarchy() ? a->GetVertical() : 0.0f;
        }
        default:
            return 0.0f;
    }
}

// The HUD and workout groups are asked in every mode, and either can answer for a name. After them
// only the group of the current interaction mode is asked.
bool VirtualInputs::GetButtonDown(std::string_view name) const {
    if (const VirtualButtonMan* hud = mHudButtonMan.Get(); hud && hud->GetButtonDown(name)) return true;
    if (const VirtualWorkoutButtonMan* w = mWorkoutButtonMan.Get(); w && w->GetButtonDown(name)) return true;
    if (currentInteractMode == InteractInputs::Fixed) {
        const VirtualButtonMan* b = mButtonMan.Get();
        return b && b->GetButtonDown(name);
    }
    if (IsContextMode(currentInteractMode)) {
        const VirtualContextButtonMan2* c = mContextButtonMan.Get();
        return c && c->GetButtonDown(name);
    }
    return false;
}

// Asks in the same order as GetButtonDown. The mode at the time of the call picks the group, even
// if the press came under another mode.
bool VirtualInputs::GetButtonUp(std::string_view name) const {
    if (const VirtualButtonMan* hud = mHudButtonMan.Get(); hud && hud->GetButtonUp(name)) return true;
    if (const VirtualWorkoutButtonMan* w = mWorkoutButtonMan.Get(); w && w->GetButtonUp(name)) return true;
    if (currentInteractMode == InteractInputs::Fixed) {
        const VirtualButtonMan* b = mButtonMan.Get();
        return b && b->GetButtonUp(name);
    }
    if (IsContextMode(currentInteractMode)) {
        const VirtualContextButtonMan2* c = mContextButtonMan.Get();
        return c && c->GetButtonUp(name);
    }
    return false;
}

// The plain touch queries answer only in the touch modes, the raw ones in every mode: with two
// fingers on the area in DPad mode this gives 0 and GetRawTouchCount gives 2.
int VirtualInputs::touchCount() const {
    return IsTouchMode(currentInputMode) ? GetRawTouchCount() : 0;
}

bool VirtualInputs::GetTouchPressed(int index) const {
    return IsTouchMode(currentInputMode) && GetRawTouchPressed(index);
}

bool VirtualInputs::GetTouchReleased(int index) const {
    return IsTouchMode(currentInputMode) && GetRawTouchReleased(index);
}

// Outside the touch modes the result is the zero vector, which looks like a real position, so
// callers need touchCount first.
engine::Vector2 VirtualInputs::GetTouchPosition(int index) const {
    return IsTouchMode(currentInputMode) ? GetRawTouchPosition(index) : engine::Vector2{};
}

int VirtualInputs::GetRawTouchCount() const {
    const VirtualTouch* t = mTouch.Get();
    return t ? t->touchCount() : 0;
}

bool VirtualInputs::GetRawTouchPressed(int index) const {
    const VirtualTouch* t = mTouch.Get();
    return t && t->GetTouchPressed(index);
}

bool VirtualInputs::GetRawTouchReleased(int index) const {
    const VirtualTouch* t = mTouch.Get();
    return t && t->GetTouchReleased(index);
}

engine::Vector2 VirtualInputs::GetRawTouchPosition(int index) const {
    const VirtualTouch* t = mTouch.Get();
    return t ? t->GetTouchPosition(index) : engine::Vector2{};
}

// ---------------------------------------------------------------- player and gym

void VirtualInputs::ShowButton(std::string_view respondAction, bool setVisible) {
    // Showing is refused while context buttons are in use, but hiding passes in every mode, so a
    // request to hide is not lost before the fixed buttons return.
    if (setVisible && currentInteractMode != InteractInputs::Fixed) return;
    if (VirtualButtonMan* b = mButtonMan.Get()) b->ShowButton(respondAction, setVisible);
}

void VirtualInputs::SetContextButton(const std::string& theAction, const std::string& theContextIcon,
                                     const std::string& theContextLabel,
                                     std::shared_ptr<engine::Sprite> theContextIcon2, bool bEnabled) {
    // An offer made in Fixed mode is dropped, not kept for later, so the caller has to offer again
    // after a switch to context buttons.
    if (!IsContextMode(currentInteractMode)) return;
    if (VirtualContextButtonMan2* c = mContextButtonMan.Get())
        c->SetContextButton(theAction, theContextIcon, theContextLabel, std::move(theContextIcon2), bEnabled);
}

void VirtualInputs::ShowContextButtons(bool setVisible, engine::Vector3 position, bool immediately) {
    if (!IsContextMode(currentInteractMode)) return;
    if (VirtualContextButtonMan2* c = mContextButtonMan.Get())
        c->ShowButtons(setVisible, immediately, position);
}

void VirtualInputs::UpdateContextButtonsPosition(engine::Vector3 position) {
    if (!IsContextMode(currentInteractMode)) return;
    if (VirtualContextButtonMan2* c = mContextButtonMan.Get()) c->UpdatePosition(position);
}

bool VirtualInputs::IsContextButtonVisible(std::string_view theAction) const {
    // Offers left in the group from an earlier context mode do not count while the mode is Fixed.
    if (!IsContextMode(currentInteractMode)) return false;
    const VirtualContextButtonMan2* c = mContextButtonMan.Get();
    return c && c->IsButtonVisible(theAction);
}

void VirtualInputs::ShowWorkoutButtons(WorkoutEnum eWorkout) {
    VirtualWorkoutButtonMan* w = mWorkoutButtonMan.Get();
    // Without a workout group the other buttons stay, so the player is not left with none.
    if (!w) return;
    w->GetGameObject()->SetActive(true);
    w->SetWorkoutType(eWorkout);
    // The groups are hidden directly and the interaction mode is left alone, because
    // HideWorkoutButtons needs it to know which group to show again.
    ShowGroup(mButtonMan.Get(), false);
    ShowGroup(mContextButtonMan.Get(), false);
}

void VirtualInputs::HideWorkoutButtons() {
    VirtualWorkoutButtonMan* w = mWorkoutButtonMan.Get();
    if (!w) return;
    w->GetGameObject()->SetActive(false);
    // Shows the buttons of the unchanged mode again. As the mode is the same and nothing is saved,
    // no event is raised and the store is not touched.
    SetInteractMode(currentInteractMode, false);
}
