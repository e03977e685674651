// Marks its object as the place of a kind of routine period, and of a job in job time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "jobs/eJobEnum.h"
#include "regime/RoutineManager.h"

// When it starts it registers its object under eRoutine, and under eJobType as well when that is
// a job and eRoutine is JobTime.
class SetRoutineLocation : public engine::Component {
public:
    RoutineManager::Routines eRoutine = RoutineManager::Routines::NumRoutines;
    eJobEnum eJobType = eJobEnum::None;

    void Start() override;

    static void DescribeFields(engine::FieldTable<SetRoutineLocation>& f) {
        ENGINE_FIELD(f, eRoutine);
        ENGINE_FIELD(f, eJobType);
    }
};
