// The level's on-screen controls: which are shown (the control scheme), their answers, and the
// scheme kept in the profile.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "characters/WorkoutEnum.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

class VirtualAnalog;
class VirtualButtonMan;
class VirtualContextButtonMan2;
class VirtualDpad;
class VirtualTouch;
class VirtualWorkoutButtonMan;
class ControllerMapping;

// The controls are the children of "Layout": "Dpad", "AnalogStick", "Buttons" (fixed action
// buttons), "ContextButtons", "HudButtons" (answered in every mode) and "WorkoutButtons"; the
// free touch area "Touch" sits beside the layout (or, in older trees, inside it). A missing one
// makes its operations do nothing and its buttons answer false. A layout widget without anchors of its own is
// stretched over the screen of the UI root above, so the controls can anchor to the layout.
//
// A control scheme sets a movement mode and an interaction mode together (SetCurrentControlScheme):
// VirtualButtons = Analog + Fixed, Touch = Touch + FixedContext. The other modes are reached only
// through SetMode. Movement modes show the d-pad (DPad, TouchWithDPad), the stick (Analog,
// TouchWithAnalog) or neither (Touch); the touch area is always there, but its answers count only
// in the three touch modes. Interaction modes show the fixed buttons (Fixed) or the context
// buttons (the context modes) and hide the other group. During a workout the workout buttons
// replace both groups whatever the modes are set to.
//
// The profile int "ControlScheme" (0 VirtualButtons, 1 Touch) holds the player's choice; it is
// read once the profile store has loaded. With no stored value the scheme follows the authored
// movement mode, and nothing is stored until the player chooses. While a controller has focus
// the layout is hidden and the fixed-button scheme runs without being stored; losing the focus
// brings the stored scheme back. On a TV box the controls' object is deactivated when it starts.
// Elsewhere the layout also follows the last input: a game action of the keyboard or of a
// controller going down while no finger is down hides it, a finger (or the mouse, the desktop's
// finger) going down anywhere, or the mouse moving, shows it again; a press that shows it still
// reaches the touch area beside the layout (a tap on the world), but no control, as the controls
// were not there (a mouse moves onto a control first, so its click finds the control shown). The
// touch area is off only while a controller has focus. The controls show until the first such
// input. While a menu holds the game (the panel stack blocks game input) the layout stays hidden.
// The scheme is not changed by this.
//
// The controls are laid out for a layout of at least kLayoutMinWidth x kLayoutMinHeight virtual
// pixels (the stick's 288 from the left and the buttons' 448 from the right side by side, the HUD
// buttons' 128 from the top above the buttons' 368 from the bottom, 32 to spare each way). On a
// smaller one (a portrait window) the controls' object is scaled down evenly until they fit, so
// no two groups overlap; the layout itself keeps covering the screen.
//
// OnControlSchemeChanged is raised by every change of a mode and at the end of every
// SetCurrentControlScheme, so one change may raise it up to three times; listeners run inside
// the setters and must tolerate repeats.
class VirtualInputs : public engine::Component {
public:
    enum class ControlScheme { VirtualButtons = 0, Touch = 1 };
    enum class DirectionInputs { DPad = 0, Analog = 1, Touch = 2, TouchWithAnalog = 3, TouchWithDPad = 4 };
    enum class InteractInputs { Fixed = 0, FloatingContext = 1, FixedContext = 2 };

    static constexpr const char* kControlSchemeKey = "ControlScheme";
    static constexpr float kLayoutMinWidth = 768.0f;
    static constexpr float kLayoutMinHeight = 528.0f;

    // ---- class-wide
    static VirtualInputs* Instance() { return m_Instance.Get(); }
    // The device is a desktop (its model names one): keys and a mouse, no touch screen.
    static bool IsRunningOnDesktop();
    // The desktop's defaults (the game sets them on a desktop; off by default): the layout waits
    // for the first touch or click, and the first-run choice offers the keys first.
    static void SetDesktopDefaults(bool on) { ms_bDesktopDefaults = on; }
    static bool DesktopDefaults() { return ms_bDesktopDefaults; }
    static engine::Event<> OnControlSchemeChanged;
    // With an instance: the scheme's modes (saved when bDoSave). Without one: stores the scheme
    // when bDoSave and the profile store exists. Values other than 0 and 1 log "Unknown control
    // scheme" and change nothing. OnControlSchemeChanged is raised at the end in every case.
    static void SetCurrentControlScheme(int newScheme, bool bDoSave);
    // The instance's scheme; without one the stored scheme (VirtualButtons when none is stored,
    // when the stored value is not a scheme, or without a profile store).
    static ControlScheme GetCurrentControlScheme();
    // The next (previous) scheme, wrapping, stored.
    static void CycleToNextControlScheme();
    static void CycleToPrevControlScheme();

    // ---- modes
    ControlScheme currentControlScheme() const { return m_CurrentControlScheme; }
    int currentControlSchemeIndex() const { return static_cast<int>(m_CurrentControlScheme); }
    DirectionInputs GetInputMode() const { return currentInputMode; }
    InteractInputs GetInteractionMode() const { return currentInteractMode; }
    void SetMode(DirectionInputs directionMode, InteractInputs interactMode, bool bDoSave);
    // A value outside the enumeration changes only the stored mode.
    void SetInputMode(DirectionInputs directionMode, bool bDoSave);
    void SetInteractMode(InteractInputs interactMode, bool bDoSave);
    // The stored scheme without saving (the current one when none is stored or there is no store).
    void LoadControlScheme();
    // Stores the current scheme and asks the store to write.
    void SaveControlScheme();

    // ---- answers
    // "Horizontal" and "Vertical"; 0 for every other name.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
    // The d-pad in DPad and TouchWithDPad, the stick in Analog and TouchWithAnalog, 0 in Touch
    // (and while the control is hidden).
    float GetHorizontal() const;
    float GetVertical() const;
    // HUD or workout buttons first; then the fixed buttons in Fixed, the context buttons in the
    // context modes.
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // The touch area's answers in the touch movement modes; 0, false and the zero vector in the
    // others. The raw ones answer in every mode.
    int touchCount() const;
    bool GetTouchPressed(int index) const;
    bool GetTouchReleased(int index) const;
    engine::Vector2 GetTouchPosition(int index) const;
    int GetRawTouchCount() const;
    bool GetRawTouchPressed(int index) const;
    bool GetRawTouchReleased(int index) const;
    engine::Vector2 GetRawTouchPosition(int index) const;

    // ---- what the player and the gym ask for
    // The fixed button whose only name is respondAction; showing only in Fixed, hiding always.
    void ShowButton(std::string_view respondAction, bool setVisible);
    // Context modes only (nothing, or false, in Fixed).
    void SetContextButton(const std::string& theAction, const std::string& theContextIcon,
                          const std::string& theContextLabel, std::shared_ptr<engine::Sprite> theContextIcon2,
                          bool bEnabled);
    void ShowContextButtons(bool setVisible, engine::Vector3 position, bool immediately);
    void UpdateContextButtonsPosition(engine::Vector3 position);
    bool IsContextButtonVisible(std::string_view theAction) const;
    // Shows the workout buttons with the exercise's icon and hides the fixed and context buttons;
    // hiding them brings back the buttons of the current interaction mode.
    void ShowWorkoutButtons(WorkoutEnum eWorkout);
    void HideWorkoutButtons();
    bool AreWorkoutButtonsShowing() const;

    // Controller focus changed: hides the layout and runs the fixed-button scheme unsaved while
    // focused; restores the stored scheme when the focus goes.
    void onControllerActiveChanged(bool bActive);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<VirtualInputs>& f);

    // Data fields (the authored modes).
    DirectionInputs currentInputMode = DirectionInputs::Analog;
    InteractInputs currentInteractMode = InteractInputs::Fixed;

    // Run-time state.
    ControlScheme m_CurrentControlScheme = ControlScheme::Touch;
    engine::Ref<engine::Transform> layoutLayer;
    engine::Ref<VirtualDpad> mDPad;
    engine::Ref<VirtualAnalog> mAnalogStick;
    engine::Ref<VirtualButtonMan> mButtonMan;
    engine::Ref<VirtualTouch> mTouch;
    engine::Ref<VirtualContextButtonMan2> mContextButtonMan;
    engine::Ref<VirtualButtonMan> mHudButtonMan;
    engine::Ref<VirtualWorkoutButtonMan> mWorkoutButtonMan;

    static engine::Ref<VirtualInputs> m_Instance;

private:
    static bool IsTouchMode(DirectionInputs mode);
    static bool IsContextMode(InteractInputs mode);
    bool IsTheInstance() const { return m_Instance.Get() == this; }
    void ShowGroup(engine::Component* group, bool visible);
    // The controls' scale for the layout's size (each frame).
    void FitControlsToLayout();
    // The last input's part in the layout's visibility (each frame).
    void FollowLastInput();
    void ShowLayoutAsInputAsks();
    // The touch area beside the layout is off only while a controller has focus.
    void ShowTouchArea(bool visible);

    engine::Ref<ControllerMapping> m_FocusSource;
    engine::EventKey m_FocusKey = 0;
    // The profile store had not loaded when the scheme was read; read it again once it has.
    bool m_bSchemeLoadPending = false;
    // The last input was a finger's, or none has come yet without the desktop's defaults: the
    // layout may show.
    bool m_bLastInputWasTouch = true;
    // The mouse's position in the last frame, once one was seen.
    engine::Vector2 m_LastMouse;
    bool m_bMouseSeen = false;
    static bool ms_bDesktopDefaults;
};
ENGINE_ENUM_NAMES(VirtualInputs::ControlScheme, VirtualButtons, Touch)
ENGINE_ENUM_NAMES(VirtualInputs::DirectionInputs, DPad, Analog, Touch, TouchWithAnalog, TouchWithDPad)
ENGINE_ENUM_NAMES(VirtualInputs::InteractInputs, Fixed, FloatingContext, FixedContext)
