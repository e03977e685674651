// A progress bar: a slider among the children, a localised title and a step count.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UISlider.h"
#include "framework/UILocalize.h"

// When it starts it finds the first slider among its children (made continuous) and the title
// "Background/Text", then hides its direct children until Show.
class UIProgressController : public engine::Component {
public:
    // The slider's value (0 without a slider).
    float Progress() const;
    // The slider takes v; the step becomes the whole part of value x TotalSteps (when above 0).
    void Progress(float v);
    int CurrentStep() const { return m_iCurrentStep; }
    // Capped at TotalSteps (and at 0 below); the bar shows n / TotalSteps.
    void CurrentStep(int n);
    // A non-empty key replaces the title's key; every direct child is shown.
    void Show(const std::string& titleKey);
    void Hide();

    static void DescribeFields(engine::FieldTable<UIProgressController>& f);
    void Start() override;

    int TotalSteps = 100;
    engine::Ref<engine::UISlider> m_uiSlider;
    int m_iCurrentStep = 0;
    engine::Ref<UILocalize> titleText;

private:
    void ShowChildren(bool show);
};
