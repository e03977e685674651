// A guard's post during meals, showers and exercise: a free guard place of the period, facing the
// inmates' places.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AIBehaviourController;
class AIMovement;
class Character;

// MealTime, ShowerTime and Excercise put DoBehaviour into the DoBehaviour slot unless another
// routine holds it (a roll-call search goes on). The guard takes a free guard place of the period,
// walks there and faces a random inmate place of the period, on both axes: the character's
// direction for the vector to it (Character::GetDirectionFromVector). After a fight or a one-off task he
// walks back to the same post. With no place left he takes no part in the period. RoutineEnded frees him.
class AIRoutines_Guard : public engine::Component {
public:
    bool movingToTarget = false;
    bool readyToStart = false;
    // The post; (0, 0): none taken.
    engine::Vector2 targPosition;

    engine::Ref<AIMovement> aiMovement;
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<Character> character;

    void RoutineStarted();
    void RoutineEnded();
    void DoBehaviour();
    void ReturnToRoutine();
    void OnTargetReached();
    void StartRoutine();

    // Taking part in the running period.
    bool IsPosted() const { return m_InPeriod; }

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIRoutines_Guard>& f);

private:
    // Subscribed to RoutineEnded.
    bool m_InPeriod = false;
};
