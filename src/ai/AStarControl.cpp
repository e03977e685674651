// The path-finding scan trigger.
#include "ai/AStarControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"

// Requests one scan at start and performs it in the first update. The needsAScan flag carries the
// request between the two and is dropped before the path finder is looked up, so a missing one is
// logged once, not every frame.
AStarControl::ActivatedCallback AStarControl::ActivatedCB;

void AStarControl::Start() {
    if (ActivatedCB) ActivatedCB();
    needsAScan = true;
}

void AStarControl::Update() {
    if (!needsAScan) return;
    needsAScan = false;
    if (engine::Pathfinder* pf = engine::Pathfinder::Get()) {
        pf->Scan();
    } else {
        engine::Log::Error("no path finder is running; nothing to scan", GetName());
    }
}

void AStarControl::OnDestroy() {
    ActivatedCB = nullptr;
}

ENGINE_REGISTER_COMPONENT(AStarControl)
