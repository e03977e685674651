// People kept outside the prison who walk in on their patrol for a visit: the warden, the workers.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/SaveRecordPart.h"

class AIBehaviourController;
class AIMovement;
class AIPatrol;
class Character;

// Outside: hidden at its spawn point, the routine slot held by an empty callback so no routine
// period takes the character and its patrol (the default slot) does not run. A visit (OnVisit,
// called by the owner kind) shows it and frees the slot: it patrols, and a fight sends it home
// (LeavePrison: the slot held again, a walk to the spawn point), where it hides. A visit already
// under way keeps its fight sensor (one, however often it is called in) and takes a new route.
//
// Its record part "VisitWandererAI": XML the element's attribute "Visiting" ("True"/"False"), typed
// text the node's Bool "Visiting". A saved visit resumes where the character was saved, patrolling.
class AIVisit_Wanderer : public engine::Component, public SaveRecordPart {
public:
    engine::Ref<AIBehaviourController> behaviourController;
    engine::Ref<AIMovement> movement;
    engine::Ref<AIPatrol> patrol;
    engine::Ref<Character> character;
    engine::Vector3 spawnPos;
    bool isVisiting = false;

    void OnVisit();
    void LeavePrison();
    void EndVisit();
    void WaitForRoutine() {}
    void CheckForCombat();

    std::string_view SavePartName() const override { return "VisitWandererAI"; }
    void DescribeSavePart(SaveArchive& record) override;

    void Start() override;

    static void DescribeFields(engine::FieldTable<AIVisit_Wanderer>&) {}

private:
    void TakeLinks();
    void HoldRoutineSlot();
    void ShowLabel(bool shown);
    bool m_Started = false;
    // A saved visit read before the start.
    bool m_ResumeVisit = false;
    // CheckForCombat is in the passive slot.
    bool m_Sensing = false;
};
