// The level's path-finding object: the four grid graphs and which physics layers block each.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// On the object named "AStar" of the game scene, next to AStarControl. When created it replaces
// the path finder's graphs by the four standard grid graphs (0 main floor, 1 vents, 2 roof,
// 3 underground), each blocked by the physics layers its entry of BlockingLayers names
// (comma-separated; unknown names are logged and add nothing). Sizes and centres come from the
// map through the loader's path-finding step; the scan is started by AStarControl. While it lives,
// scans look past characters (SceneryCollisionProbe).
class PathfindingSetup : public engine::Component {
public:
    std::vector<std::string> BlockingLayers{"Prison", "Vent", "Roof", "Underground"};
    // Part of a node's box that must be free (0..1].
    float CollisionBoxScale = 0.9f;

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<PathfindingSetup>& f);
};
