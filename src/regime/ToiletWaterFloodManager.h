// The water of one blocked toilet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
class FloodedTile;
class ToiletWaterFloodTiles;

// Made from the flood template when a toilet blocks; its first tile appears on the toilet and the
// water spreads from there. The water hides while the player is underground.
class ToiletWaterFloodManager : public engine::Component {
public:
    // The water tile template (a FloodedTile and a sprite renderer).
    engine::Template* FloorAnimation = nullptr;
    engine::Ref<ToiletWaterFloodTiles> FloodedTiles;
    engine::Ref<FloodedTile> FloodObject;

    void Init(engine::Vector3 floodOrigin, const engine::Transform* toiletTransform);

    void Update() override;
    void OnDisable() override;
    static void DescribeFields(engine::FieldTable<ToiletWaterFloodManager>& f);
};
