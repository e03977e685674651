// Workout buttons: icons by exercise.
#include "input_ui/VirtualWorkoutButtonMan.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Gives the workout buttons one shared icon: Awake gathers an icon for each button the base class
// holds, and SetWorkoutType renames the sprite of all of them.
ENGINE_REGISTER_COMPONENT(VirtualWorkoutButtonMan)

void VirtualWorkoutButtonMan::DescribeFields(engine::FieldTable<VirtualWorkoutButtonMan>& f) {
    ENGINE_FIELD(f, m_WorkoutIconNames);
}

void VirtualWorkoutButtonMan::Awake() {
    VirtualButtonMan::Awake();
    m_ButtonIcons.clear();
    for (const auto& ref : m_VirtualButtons) {
        engine::UISprite* icon = nullptr;
        if (VirtualButton* b = ref.Get(); b && b->GetTransform()->GetChildCount() > 0) {
            icon = b->GetTransform()->GetChild(0)->GetGameObject()->GetComponentInChildren<engine::UISprite>(
                false);
        }
        // A null is stored too, so icon i keeps belonging to button i.
        m_ButtonIcons.emplace_back(icon);
    }
}

void VirtualWorkoutButtonMan::SetWorkoutType(WorkoutEnum eWorkout) {
    const int index = static_cast<int>(eWorkout);
    // Both limits are needed: the authored table may be shorter than kWorkoutCount, and indexing
    // past its end would be undefined.
    if (index < 0 || index >= kWorkoutCount || index >= static_cast<int>(m_WorkoutIconNames.size())) return;
    for (const auto& ref : m_ButtonIcons) {
        if (engine::UISprite* icon = ref.Get())
            icon->SetSpriteName(m_WorkoutIconNames[static_cast<size_t>(index)]);
    }
}
