// The gym HUD's progress widget: a bar with a hot-spot zone, a repetition count and a title.
#pragma once

#include "characters/WorkoutEnum.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISlider;
class UIWidget;
}  // namespace engine
class UILocalize;

// On "UI Workout Progress". Its parts are found under it by path when it starts: the sliders
// "Background/LeftToRightSlider", "Background/CentreSlider/MainSliderLeft" and "...MainSliderRight",
// "...HotSpotLeft" and "...HotSpotRight" (the bar grows from the centre to both sides, the hot spot
// drawn over it), the tick sliders "Background/TickLeftSlider" and "Background/TickRightSlider" that
// carry the tick marks "Background/TickLeft" and "Background/TickRight", the title
// "Background/Text" and the count "Background/Count". A missing part is skipped.
//
// Hidden when it starts (its direct children inactive). Show resets the count but keeps the last
// hot spot until the caller sets one.
class UIWorkoutProgressController : public engine::Component {
public:
    int TotalSteps = 100;
    engine::Ref<engine::UISlider> m_uiSliderLeftToRight;
    engine::Ref<engine::UISlider> m_uiSliderCentre_MainLeft;
    engine::Ref<engine::UISlider> m_uiSliderCentre_MainRight;
    engine::Ref<engine::UISlider> m_uiSliderCentre_HotSpotLeft;
    engine::Ref<engine::UISlider> m_uiSliderCentre_HotSpotRight;
    engine::Ref<engine::UISlider> m_uiTickSlider_Left;
    engine::Ref<engine::UISlider> m_uiTickSlider_Right;
    engine::Ref<engine::UIWidget> m_uiTickSprite_Left;
    engine::Ref<engine::UIWidget> m_uiTickSprite_Right;
    int m_iCurrentStep = 0;
    int m_count = 0;
    engine::Ref<UILocalize> titleText;
    engine::Ref<engine::UILabel> countText;
    bool m_useCentreSlider = false;
    bool m_showHotSpotTickMarkers = false;
    float m_hotSpotMin = 0.0f;
    float m_hotSpotMax = 0.0f;

    // Title and bar style for the exercise, count 0, the widget shown with its tick marks clear.
    // A value outside the exercises keeps the title and takes the left-to-right bar.
    void Show(WorkoutEnum workoutType);
    void Hide();
    // The widget shows (its direct children are active).
    bool IsShown() const;

    int Count() const { return m_count; }
    void Count(int value);
    // The left-to-right slider's value.
    float Progress() const;
    // Centre bar: both halves and the hot-spot halves up to hotSpotMax; left-to-right: the one
    // slider, and each tick mark below full alpha gains 0.1 (they fade in over ten updates).
    void Progress(float value);
    float hotSpotMin() const { return m_hotSpotMin; }
    void hotSpotMin(float value);
    float hotSpotMax() const { return m_hotSpotMax; }
    void hotSpotMax(float value);
    int CurrentStep() const { return m_iCurrentStep; }

    // The title key of an exercise ("Text.Gym.Distance" for the treadmill); "" outside the enum.
    static const char* TitleKey(WorkoutEnum workoutType);

    void Awake() override;
    void Start() override;

    static void DescribeFields(engine::FieldTable<UIWorkoutProgressController>& f);

private:
    void FindParts();
    void SetTick(engine::UIWidget* tick, engine::UISlider* slider, float value);
    bool m_PartsFound = false;
};
