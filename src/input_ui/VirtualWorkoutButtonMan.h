// The workout buttons: shown during a gym exercise, every one with the exercise's icon.
#pragma once

#include <string>
#include <vector>

#include "characters/WorkoutEnum.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/UISprite.h"
#include "input_ui/VirtualButtonMan.h"

// Each button's icon is the first active sprite under the button's first child, taken when the
// group is created (null for a button without children or sprite). The buttons answer the names
// of their lists like every on-screen button.
class VirtualWorkoutButtonMan : public VirtualButtonMan {
public:
    static constexpr int kWorkoutCount = 9;

    // Every icon shows the exercise's sprite name (m_WorkoutIconNames by value); values outside
    // 0..8, or past the end of a shorter authored table, change nothing.
    void SetWorkoutType(WorkoutEnum eWorkout);

    // Collects the buttons, then their icons.
    void Awake() override;

    static void DescribeFields(engine::FieldTable<VirtualWorkoutButtonMan>& f);

    // Data field: icon sprite name per WorkoutEnum value (push-ups share the skipping mat's).
    std::vector<std::string> m_WorkoutIconNames{"Treadmill", "JoggingMat", "SkippingMat",
                                                "Weights",   "LogLifting", "PunchBag",
                                                "SpeedBag",  "ChinupBars", "SkippingMat"};

    std::vector<engine::Ref<engine::UISprite>> m_ButtonIcons;
};
