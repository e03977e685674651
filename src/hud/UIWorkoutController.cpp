// The gym HUD controller.
#include "hud/UIWorkoutController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "hud/UIWorkoutProgressController.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/VirtualInputs.h"

// Passes the state of a workout on to the on-screen parts. Activate records the exercise and shows
// the input buttons, the progress widget and the attribute bar; the setters then feed the progress
// widget until Deactivate hides all three. The count and progress are kept in the widget, not
// here. Each part is optional and is skipped when missing.
ENGINE_REGISTER_COMPONENT(UIWorkoutController)

UIWorkoutController* UIWorkoutController::m_Instance = nullptr;

namespace {
using Attribute = UIPlayerAttributeController::AttributeType;
}  // namespace

void UIWorkoutController::DescribeFields(engine::FieldTable<UIWorkoutController>& f) {
    ENGINE_FIELD(f, m_WorkoutProgressUI);
    ENGINE_FIELD(f, m_PlayerAttributeUI);
}

// The position is the WorkoutEnum value, so the order must follow the enum: index 3 gives Strength
// and index 6 gives Speed.
std::array<Attribute, 9> UIWorkoutController::DefaultLookup() {
    return {Attribute::Speed,    Attribute::Speed,    Attribute::Speed,
            Attribute::Strength, Attribute::Strength, Attribute::Strength,
            Attribute::Speed,    Attribute::Strength, Attribute::Strength};
}

Attribute UIWorkoutController::AttributeTrainedBy(WorkoutEnum eWorkout) {
    const int i = static_cast<int>(eWorkout);
    if (i < 0 || i >= 9) return Attribute::NumTypes;
    const UIWorkoutController* hud = m_Instance;
    // Without a live HUD the default table answers, so callers can ask before the HUD exists.
    return hud ? hud->m_AttributeLookup[static_cast<size_t>(i)] : DefaultLookup()[static_cast<size_t>(i)];
}

void UIWorkoutController::Awake() {
    // A duplicate leaves before it claims m_Instance or looks for its widget.
    if (m_Instance && m_Instance != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    m_Instance = this;
    if (!m_WorkoutProgressUI) m_WorkoutProgressUI = GetComponent<UIWorkoutProgressController>();
}

void UIWorkoutController::Start() {
    // A bar that is already set wins over the search by name.
    if (m_PlayerAttributeUI) return;
    // The attribute bar is the UI root's child beside this widget.
    const engine::Transform* parent = GetTransform()->GetParent();
    const engine::Transform* bar = parent ? parent->Find("UI Player Attribute") : nullptr;
    if (bar) m_PlayerAttributeUI = bar->GetGameObject()->GetComponent<UIPlayerAttributeController>();
}

void UIWorkoutController::OnDestroy() {
    // The test keeps the destruction of a duplicate from clearing the pointer to the real
    // instance.
    if (m_Instance == this) m_Instance = nullptr;
}

void UIWorkoutController::Activate(WorkoutEnum eWorkout) {
    if (const ControllerMapping* mapping = ControllerMapping::instance();
        mapping && mapping->isRunningFireTV())
        engine::UICamera::SetSelectedObject(nullptr);
    m_CurrentWorkout = eWorkout;
    if (VirtualInputs* vi = VirtualInputs::Instance()) vi->ShowWorkoutButtons(eWorkout);
    if (UIWorkoutProgressController* widget = m_WorkoutProgressUI.Get()) widget->Show(eWorkout);
    if (static_cast<int>(eWorkout) < 9) {
        if (UIPlayerAttributeController* bar = m_PlayerAttributeUI.Get())
            bar->Show(m_AttributeLookup[static_cast<size_t>(eWorkout)]);
    }
}

void UIWorkoutController::Deactivate() {
    // From here on GetCurrentWorkout returns an empty optional, which is how readers tell that no
    // workout is running.
    m_CurrentWorkout.reset();
    if (VirtualInputs* vi = VirtualInputs::Instance()) vi->HideWorkoutButtons();
    if (UIWorkoutProgressController* widget = m_WorkoutProgressUI.Get()) widget->Hide();
    if (UIPlayerAttributeController* bar = m_PlayerAttributeUI.Get()) bar->Hide();
}

void UIWorkoutController::IncrementCount() {
    // The widget's Show sets the count to 0, so the first call after Activate displays 1.
    if (UIWorkoutProgressController* widget = m_WorkoutProgressUI.Get()) widget->Count(widget->Count() + 1);
}

void UIWorkoutController::SetCount(int nCount) {
    if (UIWorkoutProgressController* widget = m_WorkoutProgressUI.Get()) widget->Count(nCount);
}

void UIWorkoutController::SetNormalizedProgress(float fNormalizedProgress) {
    if (UIWorkoutProgressController* widget = m_WorkoutProgressUI.Get())
        widget->Progress(fNormalizedProgress);
}

// The order of the two values is not checked; both go to the widget as given.
void UIWorkoutController::SetHotSpot(float fMin, float fMax) {
    if (UIWorkoutProgressController* widget = m_WorkoutProgressUI.Get()) {
        widget->hotSpotMin(fMin);
        widget->hotSpotMax(fMax);
    }
}
