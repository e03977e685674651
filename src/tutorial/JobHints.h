// The job hints: the quota at the start of job time, losing a job, and each job's own clipboard.
#pragma once

#include <optional>

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "jobs/eJobEnum.h"
#include "regime/RoutineManager.h"
#include "tutorial/BaseTutorial.h"

class JobCommon;

// The quota bubble at each start of job time while the player has a job. The job board makes a
// new one for every job the player takes once the last was shown.
class JobHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::JobHint;
    }
    void Update() override;
    RoutineManager::RoutineSubTypes m_previous_routine = RoutineManager::RoutineSubTypes::NoRoutine;
};

class LosingJobHint : public BaseTutorial {
public:
    void Initialise() override { m_bActive = true; }
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::LosingJob;
    }
    void Update() override;
    bool m_bActive = false;
    bool m_bShown = false;
};

// The clipboard of one job, at job time, inside that job's place, while the player holds it.
class GenericJobTutorial : public BaseTutorial {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override { return Tutorial; }
    void Update() override;
    static void DescribeFields(engine::FieldTable<GenericJobTutorial>& f);

    eJobEnum SelectedJob = eJobEnum::None;
    TutorialManager::Tutorials Tutorial = TutorialManager::Tutorials::LaundryJob;
    bool m_bShown = false;
    std::optional<engine::Rect> m_location;
};
