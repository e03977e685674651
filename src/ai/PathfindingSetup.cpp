// The level's path-finding graphs.
#include "ai/PathfindingSetup.h"

#include "ai/SceneryCollisionProbe.h"

#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"

namespace {
// Creates the grid graphs in Awake, turns each entry of layer names into a collision mask, and
// lends the path finder this one probe. The path finder holds a plain pointer to it, so the probe
// has static lifetime and OnDestroy takes it back.
SceneryCollisionProbe s_Probe;
}

void PathfindingSetup::Awake() {
    engine::Pathfinder* pf = engine::Pathfinder::Get();
    if (!pf) {
        engine::Log::Error("no path finder is running; the level has no path-finding graphs", GetName());
        return;
    }
    pf->CreateStandardGraphs();
    pf->SetCollisionProbe(&s_Probe);
    // Stops at the shorter of the two counts, so a graph without an entry is not configured here.
    for (int g = 0; g < pf->GetGraphCount() && g < static_cast<int>(BlockingLayers.size()); ++g) {
        engine::GridGraph* graph = pf->GetGridGraph(g);
        if (!graph) continue;
        uint32_t mask = 0;
        std::stringstream names(BlockingLayers[static_cast<size_t>(g)]);
        std::string name;
        while (std::getline(names, name, ',')) {
            const auto first = name.find_first_not_of(' ');
            // A piece of spaces only, or nothing between two commas, is skipped without a warning.
            if (first == std::string::npos) continue;
            // Trims both ends: for " Roof " first is 1 and the last letter is at 4, giving a
            // length of 4.
            name = name.substr(first, name.find_last_not_of(' ') - first + 1);
            const int layer = engine::LayerMask::NameToLayer(name);
            if (layer < 0) {
                engine::Log::Warning(
                    "path-finding graph " + std::to_string(g) + ": no physics layer \"" + name + "\"",
                    GetName());
                continue;
            }
            // One bit per layer number, so layers 8 and 10 together give 256 + 1024 = 1280.
            mask |= 1u << layer;
        }
        graph->SetNodeSize(1.0f);
        graph->SetCollisionMask(mask);
        graph->SetCollisionBoxScale(CollisionBoxScale);
    }
}

void PathfindingSetup::OnDestroy() {
    engine::Pathfinder* pf = engine::Pathfinder::Get();
    // Withdrawn only if it is still this probe, so one set by other code stays.
    if (pf && pf->GetCollisionProbe() == &s_Probe) pf->SetCollisionProbe(nullptr);
}

void PathfindingSetup::DescribeFields(engine::FieldTable<PathfindingSetup>& f) {
    ENGINE_FIELD(f, BlockingLayers);
    ENGINE_FIELD(f, CollisionBoxScale);
}

ENGINE_REGISTER_COMPONENT(PathfindingSetup)
