// The path-finding scan trigger.
#include "ai/AStarControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"

void AStarControl::Start() {
    OnActivated.Raise();
}

void AStarControl::Update() {
    if (m_bScanned) return;
    m_bScanned = true;
    if (engine::Pathfinder* pf = engine::Pathfinder::Get()) {
        pf->Scan();
    } else {
        engine::Log::Error("no path finder is running; nothing to scan", GetName());
    }
}

ENGINE_REGISTER_COMPONENT(AStarControl)
