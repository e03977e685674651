// The quota bar: show, hide, steps and progress.
#include "hud/UIJobQuotaController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISlider.h"

// Drives a slider that shows quota progress both as a fraction from 0 to 1 and as a whole step out
// of TotalSteps. Setting either one updates the other, and the slider is looked up on first need,
// so progress can be set before Start has run. The latest instance to awake is the one that
// Instance returns.
UIJobQuotaController* UIJobQuotaController::ms_instance = nullptr;

ENGINE_REGISTER_COMPONENT(UIJobQuotaController)

void UIJobQuotaController::DescribeFields(engine::FieldTable<UIJobQuotaController>& f) {
    ENGINE_FIELD(f, TotalSteps);
}

void UIJobQuotaController::Awake() {
    ms_instance = this;
}

void UIJobQuotaController::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a newer bar that has already
    // registered stays reachable.
    if (ms_instance == this) ms_instance = nullptr;
}

void UIJobQuotaController::TakeSlider() {
    if (m_uiSlider) return;
    m_uiSlider = GetGameObject()->GetComponentInChildren<engine::UISlider>(true);
    if (engine::UISlider* slider = m_uiSlider.Get()) slider->SetNumberOfSteps(0);
}

void UIJobQuotaController::Start() {
    TakeSlider();
    // Runs after any earlier Show, so a bar shown before its Start ends up hidden.
    Hide();
}

void UIJobQuotaController::Show() {
    engine::Transform* t = GetGameObject()->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) t->GetChild(i)->GetGameObject()->SetActive(true);
}

void UIJobQuotaController::Hide() {
    engine::Transform* t = GetGameObject()->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) t->GetChild(i)->GetGameObject()->SetActive(false);
}

bool UIJobQuotaController::IsShowing() const {
    engine::Transform* t = GetGameObject()->GetTransform();
    // The first child stands for all of them, since Show and Hide switch them together; a bar
    // without children counts as hidden.
    return t->GetChildCount() > 0 && t->GetChild(0)->GetGameObject()->ActiveSelf();
}

float UIJobQuotaController::Progress() const {
    const engine::UISlider* slider = m_uiSlider.Get();
    return slider ? slider->GetValue() : 0.0f;
}

void UIJobQuotaController::Progress(float value) {
    TakeSlider();
    value = std::clamp(value, 0.0f, 1.0f);
    if (engine::UISlider* slider = m_uiSlider.Get()) slider->SetValue(value);
    // Truncated, so a step counts only once it is complete: with 10 steps, 0.37 gives 3.7 and is
    // stored as 3.
    if (TotalSteps > 0) m_iCurrentStep = static_cast<int>(value * static_cast<float>(TotalSteps));
}

void UIJobQuotaController::CurrentStep(int value) {
    if (value <= TotalSteps) {
        m_iCurrentStep = value;
        if (TotalSteps > 0) Progress(static_cast<float>(value) / static_cast<float>(TotalSteps));
        // Progress has just set the step from a truncated float product, which rounding can bring
        // out one too low, so the exact value is stored again.
        m_iCurrentStep = value;
        return;
    }
    m_iCurrentStep = TotalSteps;
}
