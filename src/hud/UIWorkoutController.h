// The gym HUD: the one entry point the workout states drive and the hints and pause menu read.
#pragma once

#include <array>
#include <optional>

#include "characters/WorkoutEnum.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "hud/UIPlayerAttributeController.h"

class UIWorkoutProgressController;

// One instance, on "UI Workout Progress" beside its progress widget; the attribute bar is
// "UI Root/UI Player Attribute" when not set. A second instance destroys its own object. The
// setters do nothing without a progress widget.
class UIWorkoutController : public engine::Component {
public:
    engine::Ref<UIWorkoutProgressController> m_WorkoutProgressUI;
    engine::Ref<UIPlayerAttributeController> m_PlayerAttributeUI;
    // The attribute each exercise trains, by WorkoutEnum value.
    std::array<UIPlayerAttributeController::AttributeType, 9> m_AttributeLookup = DefaultLookup();
    std::optional<WorkoutEnum> m_CurrentWorkout;

    static UIWorkoutController* Instance() { return m_Instance; }
    // The attribute the exercise trains (speed for the treadmill, jogging, skipping and the speed
    // bag; strength for the rest); NumTypes outside the enum.
    static UIPlayerAttributeController::AttributeType AttributeTrainedBy(WorkoutEnum eWorkout);
    static std::array<UIPlayerAttributeController::AttributeType, 9> DefaultLookup();

    // On a TV box the UI selection is cleared first. The workout buttons, the progress widget and
    // the attribute bar show for the exercise.
    void Activate(WorkoutEnum eWorkout);
    void Deactivate();
    void IncrementCount();
    void SetCount(int nCount);
    void SetNormalizedProgress(float fNormalizedProgress);
    void SetHotSpot(float fMin, float fMax);
    std::optional<WorkoutEnum> GetCurrentWorkout() const { return m_CurrentWorkout; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<UIWorkoutController>& f);

private:
    static UIWorkoutController* m_Instance;
};
