// The gym HUD's progress widget.
#include "hud/UIWorkoutProgressController.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIWidget.h"
#include "framework/UILocalize.h"

// Draws a workout's progress in one of two bar styles, chosen by Show and remembered in two flags.
// Progress reads those flags to decide which sliders to fill, and the hot-spot setters use one of
// them to enable the tick marks. The parts are looked up once, by whichever of Awake, Start, Show
// or Hide comes first. Showing and hiding switch the direct children, so the component's own
// object stays as it is.
ENGINE_REGISTER_COMPONENT(UIWorkoutProgressController)

namespace {
// A missing root, a missing path and a missing component all give null, so one check of the stored
// part is enough.
template <class T>
T* PartAt(const engine::Transform* root, const char* path) {
    const engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

void Fill(engine::UISlider* slider, float value) {
    if (slider) slider->SetValue(value);
}
}  // namespace

void UIWorkoutProgressController::DescribeFields(engine::FieldTable<UIWorkoutProgressController>& f) {
    ENGINE_FIELD(f, TotalSteps);
}

const char* UIWorkoutProgressController::TitleKey(WorkoutEnum workoutType) {
    // There is no default case, so a compiler can warn when a new exercise has no title. Values
    // outside the enum fall through to the empty string.
    switch (workoutType) {
        case WorkoutEnum::Treadmill:
        case WorkoutEnum::Jogging:
            return "Text.Gym.Distance";
        case WorkoutEnum::Skipping:
            return "Text.Gym.Skips";
        case WorkoutEnum::Weights:
        case WorkoutEnum::PushUps:
            return "Text.Gym.Reps";
        case WorkoutEnum::LogLifting:
            return "Text.Gym.LogLifts";
        case WorkoutEnum::PunchBag:
        case WorkoutEnum::SpeedBag:
            return "Text.Gym.Hits";
        case WorkoutEnum::ChinUpBar:
            return "Text.Gym.ChinUps";
    }
    return "";
}

void UIWorkoutProgressController::Awake() {
    FindParts();
}

void UIWorkoutProgressController::Start() {
    FindParts();
    Hide();
}

void UIWorkoutProgressController::FindParts() {
    if (m_PartsFound) return;
    // Set before the search, so parts that are missing now are not searched for again on later
    // calls.
    m_PartsFound = true;
    const engine::Transform* root = GetTransform();
    m_uiSliderLeftToRight = PartAt<engine::UISlider>(root, "Background/LeftToRightSlider");
    m_uiSliderCentre_MainLeft = PartAt<engine::UISlider>(root, "Background/CentreSlider/MainSliderLeft");
    m_uiSliderCentre_MainRight = PartAt<engine::UISlider>(root, "Background/CentreSlider/MainSliderRight");
    m_uiSliderCentre_HotSpotLeft = PartAt<engine::UISlider>(root, "Background/CentreSlider/HotSpotLeft");
    m_uiSliderCentre_HotSpotRight = PartAt<engine::UISlider>(root, "Background/CentreSlider/HotSpotRight");
    m_uiTickSlider_Left = PartAt<engine::UISlider>(root, "Background/TickLeftSlider");
    m_uiTickSlider_Right = PartAt<engine::UISlider>(root, "Background/TickRightSlider");
    for (engine::UISlider* s :
         {m_uiSliderLeftToRight.Get(), m_uiSliderCentre_MainLeft.Get(), m_uiSliderCentre_MainRight.Get(),
          m_uiSliderCentre_HotSpotLeft.Get(), m_uiSliderCentre_HotSpotRight.Get(), m_uiTickSlider_Left.Get(),
          m_uiTickSlider_Right.Get()}) {
        if (s) s->SetNumberOfSteps(0);
    }
    m_uiTickSprite_Left = PartAt<engine::UIWidget>(root, "Background/TickLeft");
    m_uiTickSprite_Right = PartAt<engine::UIWidget>(root, "Background/TickRight");
    if (engine::UIWidget* t = m_uiTickSprite_Left.Get()) t->SetEnabled(false);
    if (engine::UIWidget* t = m_uiTickSprite_Right.Get()) t->SetEnabled(false);
    titleText = PartAt<UILocalize>(root, "Background/Text");
    countText = PartAt<engine::UILabel>(root, "Background/Count");
}

void UIWorkoutProgressController::Show(WorkoutEnum workoutType) {
    FindParts();
    // The widget is reused between exercises, so both flags are cleared first; otherwise the last
    // exercise's style would remain.
    m_useCentreSlider = false;
    m_showHotSpotTickMarkers = false;
    const char* key = TitleKey(workoutType);
    // Skipping and the punch bag use the centre bar. The speed bag uses the left-to-right bar with
    // tick marks, and the rest use that bar without them.
    switch (workoutType) {
        case WorkoutEnum::Skipping:
        case WorkoutEnum::PunchBag:
            m_useCentreSlider = true;
            break;
        case WorkoutEnum::SpeedBag:
            m_showHotSpotTickMarkers = true;
            break;
        default:
            break;
    }
    // TitleKey returns an empty string for an unknown value, and the old title then stays.
    if (*key) {
        if (UILocalize* title = titleText.Get()) {
            title->key = key;
            title->Refresh();
        }
    }
    Count(0);
    engine::Transform* root = GetTransform();
    for (int i = 0; i < root->GetChildCount(); ++i) root->GetChild(i)->GetGameObject()->SetActive(true);
    for (engine::UIWidget* tick : {m_uiTickSprite_Left.Get(), m_uiTickSprite_Right.Get()}) {
        if (!tick) continue;
        tick->SetEnabled(m_showHotSpotTickMarkers);
        // Alpha 0 is the start of the fade-in that Progress carries out, so it must be reset for
        // each new exercise.
        tick->SetAlpha(0.0f);
    }
}

void UIWorkoutProgressController::Hide() {
    FindParts();
    if (engine::UIWidget* t = m_uiTickSprite_Left.Get()) t->SetEnabled(false);
    if (engine::UIWidget* t = m_uiTickSprite_Right.Get()) t->SetEnabled(false);
    engine::Transform* root = GetTransform();
    for (int i = 0; i < root->GetChildCount(); ++i) root->GetChild(i)->GetGameObject()->SetActive(false);
}

// One active direct child is enough. Without children the result is false.
bool UIWorkoutProgressController::IsShown() const {
    const engine::Transform* root = GetTransform();
    for (int i = 0; i < root->GetChildCount(); ++i) {
        if (root->GetChild(i)->GetGameObject()->ActiveSelf()) return true;
    }
    return false;
}

// The number is stored even when the label is missing, so the count can still be read and raised.
void UIWorkoutProgressController::Count(int value) {
    m_count = value;
    if (engine::UILabel* label = countText.Get()) label->SetText(std::to_string(value));
}

float UIWorkoutProgressController::Progress() const {
    const engine::UISlider* s = m_uiSliderLeftToRight.Get();
    return s ? s->GetValue() : 0.0f;
}

void UIWorkoutProgressController::Progress(float value) {
    if (m_useCentreSlider) {
        Fill(m_uiSliderCentre_MainLeft.Get(), value);
        Fill(m_uiSliderCentre_MainRight.Get(), value);
        // The hot-spot halves follow the main bar and stop at the maximum. With a maximum of 0.8,
        // a value of 0.5 fills both to 0.5, while 0.9 fills the main halves to 0.9 and the hot
        // spot to 0.8.
        const float hot = std::min(value, m_hotSpotMax);
        Fill(m_uiSliderCentre_HotSpotLeft.Get(), hot);
        Fill(m_uiSliderCentre_HotSpotRight.Get(), hot);
        // The bar not in use is emptied, so no fill from an earlier exercise remains on it.
        Fill(m_uiSliderLeftToRight.Get(), 0.0f);
    } else {
        Fill(m_uiSliderCentre_MainLeft.Get(), 0.0f);
        Fill(m_uiSliderCentre_MainRight.Get(), 0.0f);
        Fill(m_uiSliderCentre_HotSpotLeft.Get(), 0.0f);
        Fill(m_uiSliderCentre_HotSpotRight.Get(), 0.0f);
        Fill(m_uiSliderLeftToRight.Get(), value);
        if (m_showHotSpotTickMarkers) {
            for (engine::UIWidget* tick : {m_uiTickSprite_Left.Get(), m_uiTickSprite_Right.Get()}) {
                // The fade advances per call, not by time. The upper limit keeps rounding in the
                // repeated sums from passing full alpha.
                if (tick && tick->GetAlpha() < 1.0f) tick->SetAlpha(std::min(tick->GetAlpha() + 0.1f, 1.0f));
            }
        }
    }
    if (TotalSteps > 0) m_iCurrentStep = static_cast<int>(Progress() * static_cast<float>(TotalSteps));
}

// The slider moves the mark even while the mark is disabled, so its position is already right when
// Show enables it.
void UIWorkoutProgressController::SetTick(engine::UIWidget* tick, engine::UISlider* slider, float value) {
    if (tick) tick->SetEnabled(m_showHotSpotTickMarkers);
    Fill(slider, value);
}

// The minimum places the left tick and does not affect the centre bar.
void UIWorkoutProgressController::hotSpotMin(float value) {
    m_hotSpotMin = value;
    SetTick(m_uiTickSprite_Left.Get(), m_uiTickSlider_Left.Get(), value);
}

// The maximum places the right tick and also limits the hot-spot halves in Progress, so a change
// appears on the centre bar at the next Progress call.
void UIWorkoutProgressController::hotSpotMax(float value) {
    m_hotSpotMax = value;
    SetTick(m_uiTickSprite_Right.Get(), m_uiTickSlider_Right.Get(), value);
}
