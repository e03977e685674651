// Progress bar steps.
#include "input_ui/UIProgressController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// Keeps a slider and a whole step count in agreement: setting either one moves the other. Start
// has to run first, because it finds the slider and the title the other methods work on; where one
// was not found, that part is skipped and the step count still works.
ENGINE_REGISTER_COMPONENT(UIProgressController)

void UIProgressController::DescribeFields(engine::FieldTable<UIProgressController>& f) {
    ENGINE_FIELD(f, TotalSteps);
}

void UIProgressController::ShowChildren(bool show) {
    for (engine::Transform* child : GetTransform()->GetChildren()) child->GetGameObject()->SetActive(show);
}

void UIProgressController::Start() {
    ShowChildren(true);
    for (engine::Transform* child : GetTransform()->GetChildren()) {
        m_uiSlider = child->GetGameObject()->GetComponentInChildren<engine::UISlider>();
        if (m_uiSlider) break;
    }
    // Continuous, so the bar can stand at any n / TotalSteps without snapping to steps of its own.
    if (engine::UISlider* slider = m_uiSlider.Get()) slider->SetNumberOfSteps(0);
    if (engine::Transform* t = GetTransform()->Find("Background/Text"))
        titleText = t->GetGameObject()->GetComponent<UILocalize>();
    ShowChildren(false);
}

float UIProgressController::Progress() const {
    const engine::UISlider* slider = m_uiSlider.Get();
    return slider ? slider->GetValue() : 0.0f;
}

void UIProgressController::Progress(float v) {
    engine::UISlider* slider = m_uiSlider.Get();
    if (slider) slider->SetValue(v);
    if (TotalSteps <= 0) return;
    // Read back from the slider, so the step follows the value it really took; without one, v is
    // clamped here.
    const float value = slider ? slider->GetValue() : engine::Mathf::Clamp01(v);
    // A hair over the product, so that a value made from a step (29 / 100) gives that step back
    // rather than the one below it.
    m_iCurrentStep =
        std::min(TotalSteps, engine::Mathf::FloorToInt(value * static_cast<float>(TotalSteps) + 1e-4f));
}

void UIProgressController::CurrentStep(int n) {
    // std::clamp needs its upper bound not below the lower, hence the inner max; a TotalSteps of 0
    // or less makes n 0.
    n = std::clamp(n, 0, std::max(TotalSteps, 0));
    if (TotalSteps > 0) Progress(static_cast<float>(n) / static_cast<float>(TotalSteps));
    // Last, because Progress has just stored a step worked out from a float; the exact n replaces
    // it.
    m_iCurrentStep = n;
}

void UIProgressController::Show(const std::string& titleKey) {
    if (UILocalize* title = titleText.Get(); title && !titleKey.empty()) {
        title->key = titleKey;
        title->Refresh();
    }
    ShowChildren(true);
}

void UIProgressController::Hide() {
    ShowChildren(false);
}
