// The hints of places and times: the player somewhere for the first time, or a period beginning.
#pragma once

#include <optional>

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "tutorial/BaseTutorial.h"

class CameraFade;

// The first visit to the meal hall, the library, the gym and roll call.
class BreakfastHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::BreakfastHint;
    }
    void Update() override;
    bool m_bShown = false;
};

class LibraryHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::LibraryHint;
    }
    void Update() override;
    bool m_bShown = false;
};

// A clipboard: refused while another shows, it is lost for this level.
class GymFacilitiesTutorial : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::GymTutorial;
    }
    void Update() override;
    bool m_bShown = false;
};

class InmateInteractionHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::InmateInteraction;
    }
    void Update() override;
    bool m_bShown = false;
};

// A cell after the player has been at roll call in this level.
class ClimbHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::Climbing;
    }
    void Update() override;
    bool m_bVisited_rollcall = false;
    bool m_bShown = false;
};

// The second entry into the meal hall.
class CutleryHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::BasicTools;
    }
    void Update() override;
    bool m_bBeenToCanteen = false;
    bool m_bLeftCanteen = false;
    bool m_bShown = false;
};

class SafeAreaHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::SafeAreas;
    }
    void Update() override;
    bool m_bShown = false;
};

// The player inside the box of "VisitorMainTrigger".
class VisitorsRoomHint : public BaseTutorial {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::VisitorsHint;
    }
    void Update() override;
    std::optional<engine::Rect> m_visitor_room;
};

// The player inside the box of "JobsMainTrigger" once the screen fade has cleared.
class JobsBoardTutorial : public BaseTutorial {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::JobsInformation;
    }
    void Update() override;
    std::optional<engine::Rect> m_jobs_room;
    engine::Ref<CameraFade> m_fade;
};

// From m_iCellHour in the player's cell, or from m_iAnywhereHour anywhere.
class LightsOutHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::LightsOutHint;
    }
    void Update() override;
    static void DescribeFields(engine::FieldTable<LightsOutHint>& f);
    int m_iCellHour = 12;
    int m_iAnywhereHour = 23;
};

// Any free-time period.
class GatheringResourcesHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::GatheringResources;
    }
    void Update() override;
    bool m_bShown = false;
};

// The evening roll call.
class SaveWarningHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::SaveWarning;
    }
    void Update() override;
    bool m_bShown = false;
};

// The selected item in illegal use: digging, chipping or damaging.
class HidingEscapesHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::HidingEscapeAttempts;
    }
    void Update() override;
    bool m_bShown = false;
};
