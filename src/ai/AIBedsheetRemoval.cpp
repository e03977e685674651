// Guards taking down hung bed sheets.
#include "ai/AIBedsheetRemoval.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pathfinding/Pathfinder.h"
#include "framework/AIWorldEventMan.h"
#include "regime/BarsInteraction.h"

// Keeps one list, shared by all guards, of bars with a hung sheet, and supplies the steps of the
// duty that works through it. Sense decides whether this guard cares and hands the list to the
// inherited ClaimFirstSeen. Sees and Destination settle on a spot beside the bars, Act destroys
// the sheet, and PutBack returns bars that still hold one. World events set and clear the lockdown
// flag that Sense reads.
ENGINE_REGISTER_COMPONENT(AIBedsheetRemoval)

void AIBedsheetRemoval::StartList() {
    // Creates the list only when there is none, so a repeated call keeps the bars already entered,
    // unlike ResetStatics.
    if (!s_BedSheets) s_BedSheets.emplace();
}

void AIBedsheetRemoval::AddBedSheet(engine::GameObject* bars) {
    if (!bars || !s_BedSheets) return;
    auto& list = *s_BedSheets;
    // Destroyed objects are dropped on each change, so dead references do not pile up.
    std::erase_if(list, [](const auto& r) { return !r.Get(); });
    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == bars; }))
        list.emplace_back(bars);
}

void AIBedsheetRemoval::RemoveBedSheet(engine::GameObject* bars) {
    if (!bars || !s_BedSheets) return;
    std::erase_if(*s_BedSheets, [&](const auto& r) { return !r.Get() || r.Get() == bars; });
}

void AIBedsheetRemoval::DescribeFields(engine::FieldTable<AIBedsheetRemoval>& f) {
    f.Inherit<AIGuardDuty>();
}

void AIBedsheetRemoval::Start() {
    AIGuardDuty::Start();
    if (!opinion) opinion = GetComponent<AIOpinionHandler>();
    bLockdown = false;
    AIWorldEventMan::Lockdown.Subscribe(this, &AIBedsheetRemoval::OnLockdown);
}

// The RoutineEnded subscription exists only between a lockdown and the next routine end, so it is
// removed only when the flag says it is there.
void AIBedsheetRemoval::OnDestroy() {
    AIWorldEventMan::Lockdown.Unsubscribe(this, &AIBedsheetRemoval::OnLockdown);
    if (m_WaitingForLockdownEnd)
        AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIBedsheetRemoval::OnLockdownEnd);
}

void AIBedsheetRemoval::OnLockdown() {
    bLockdown = true;
    // A second lockdown before the routine ends must not subscribe again; one subscription is
    // enough to clear the flag.
    if (m_WaitingForLockdownEnd) return;
    m_WaitingForLockdownEnd = true;
    AIWorldEventMan::RoutineEnded.Subscribe(this, &AIBedsheetRemoval::OnLockdownEnd);
}

void AIBedsheetRemoval::OnLockdownEnd() {
    // The handler removes itself, so later routine ends pass unheard until the next lockdown.
    AIWorldEventMan::RoutineEnded.Unsubscribe(this, &AIBedsheetRemoval::OnLockdownEnd);
    m_WaitingForLockdownEnd = false;
    bLockdown = false;
}

void AIBedsheetRemoval::Sense() {
    if (!s_BedSheets || s_BedSheets->empty()) return;
    const AIOpinionHandler* mind = opinion.Get();
    if (!bLockdown && !(mind && mind->GetOpinionState() == AIOpinionHandler::opinionEnum::Hate)) return;
    ClaimFirstSeen(*s_BedSheets);
}

bool AIBedsheetRemoval::Sees(const engine::GameObject& target) {
    AIBehaviourController* eyes = behaviourController.Get();
    // No object is passed, so hits on the line count only as obstacles in front of the walking
    // spot.
    return eyes && eyes->CanISeeThisPoint(Destination(target), nullptr);
}

// Tries the four neighbouring tiles and takes the walkable one nearest the guard, or the bars' own
// position when there is no pathfinder or no such tile. With bars at (10, -5) and a guard at (13,
// -5), the tile at (11, -5) scores 4 and the one at (9, -5) scores 16, so the first is taken.
engine::Vector3 AIBedsheetRemoval::Destination(const engine::GameObject& target) const {
    const engine::Vector3 bars = target.GetTransform()->GetPosition();
    const engine::Pathfinder* finder = engine::Pathfinder::Get();
    if (!finder) return bars;
    const engine::Vector3 own = GetTransform()->GetPosition();
    // On the guard's own floor's graph: map objects sit at their layer's depth and characters at
    // their own, neither the graph's.
    const AIMovement* move = aiMovement.Get();
    const int graph = move ? move->GraphIndex() : -1;
    engine::Vector3 best = bars;
    // A negative value means nothing found yet, since a squared distance is never below zero.
    float bestDistance = -1.0f;
    for (const engine::Vector2 step : {engine::Vector2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const engine::Vector3 beside{bars.x + step.x, bars.y + step.y, own.z};
        const engine::NearestNode node =
            finder->GetNearest(beside, false, engine::GridGraph::kAllTags, graph);
        if (node.node < 0 || !node.walkable) continue;
        const float d = (engine::Vector2{beside.x, beside.y} - engine::Vector2{own.x, own.y}).SqrMagnitude();
        if (bestDistance < 0.0f || d < bestDistance) {
            bestDistance = d;
            best = beside;
        }
    }
    return best;
}

void AIBedsheetRemoval::Act(engine::GameObject& target) {
    BarsInteraction* bars = target.GetComponent<BarsInteraction>();
    if (!bars || !bars->HasBedSheet()) return;
    bars->DestroyBedSheet();
    const engine::Vector3 at = target.GetTransform()->GetPosition();
    // y is negated before rounding down, so a position of (7.5, -4.5) is logged as (7, 4).
    engine::Log::Info(GetGameObject()->GetName() + " took the sheet off the bars at (" +
                          std::to_string(static_cast<int>(std::floor(at.x))) + ", " +
                          std::to_string(static_cast<int>(std::floor(-at.y))) + ")",
                      "Guards");
}

// Bars whose sheet is already gone stay off the list, and AddBedSheet ignores bars that are
// listed.
void AIBedsheetRemoval::PutBack(engine::GameObject& target) {
    const BarsInteraction* bars = target.GetComponent<BarsInteraction>();
    if (bars && bars->HasBedSheet()) AddBedSheet(&target);
}
