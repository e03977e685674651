// The HUD's job quota bar ("UI Root/UI Job Quota"): shown during the player's shift.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class UISlider;
}

// Its object stays active (the gym HUD switches it off while an attribute bar shows); Show and
// Hide switch its direct children. At start it takes the first slider among its children, makes
// it continuous and hides the bar.
class UIJobQuotaController : public engine::Component {
public:
    // The bar of the scene; null when there is none.
    static UIJobQuotaController* Instance() { return ms_instance; }

    int TotalSteps = 10;

    void Show();
    void Hide();
    // Whether its children show.
    bool IsShowing() const;
    // The slider's value (0 without one).
    float Progress() const;
    // The slider's value 0..1; CurrentStep = value x TotalSteps truncated, when TotalSteps > 0.
    void Progress(float value);
    int CurrentStep() const { return m_iCurrentStep; }
    // At most TotalSteps: stored and Progress = value / TotalSteps; above: TotalSteps is stored
    // and the slider left alone.
    void CurrentStep(int value);

    static void DescribeFields(engine::FieldTable<UIJobQuotaController>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TakeSlider();

    static UIJobQuotaController* ms_instance;
    engine::Ref<engine::UISlider> m_uiSlider;
    int m_iCurrentStep = 0;
};
