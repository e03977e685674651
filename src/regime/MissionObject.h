// An object of a prison's own escape script that shows how far its mission has come.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// progress indexes objectives: each objective has its picture (on the object's own sprite
// renderer) and the child objects shown with it; every other child is hidden.
class MissionObject : public engine::Component {
public:
    struct Objective {
        static constexpr const char* kRecordName = "Objective";
        // The picture: a sprite of an atlas; none when either is empty.
        std::string atlas;
        std::string sprite;
        // Names of the child objects shown at this objective.
        std::vector<std::string> objectsToEnable;

        static void DescribeFields(engine::FieldTable<Objective>& f);
    };

    int progress = 0;
    std::string m_MissionObjectID;
    std::vector<Objective> objectives;

    bool IsValidProgress(int value) const {
        return value >= 0 && value < static_cast<int>(objectives.size());
    }
    // Shows the objective at progress; nothing (logged) when progress indexes no objective.
    void SetupFromProgress();

    static void DescribeFields(engine::FieldTable<MissionObject>& f);
};
