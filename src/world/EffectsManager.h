// Spawns the small world effects: dust, dust with stars, climbing.
#pragma once

#include <cstdint>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "framework/BaseManagerNoUpdate.h"

// One per level scene, started with the level's managers.
class EffectsManager : public BaseManagerNoUpdate {
public:
    enum class EffectType : int32_t { Dust = 0, DustAndStars = 1, Climbing = 2, LAST = 3 };

    // A copy of the type's template at (position, 0), unrotated, with the tile-or-object material
    // of the floor's sorting layer on it and its children (when the floor and its materials
    // exist). Null, with nothing created, without a started manager, for a floor outside 0..3, a
    // type outside Dust..Climbing or a missing template.
    static engine::GameObject* SpawnEffect(EffectType type, engine::Vector2 position, int floor);
    static EffectsManager* GetInstance() { return m_Instance; }

    void StartManager() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<EffectsManager>& f);

    // Scene data.
    engine::Template* Dust = nullptr;
    engine::Template* DustAndStars = nullptr;
    engine::Template* Climbing = nullptr;

private:
    engine::Template* TemplateOf(EffectType type) const;

    static EffectsManager* m_Instance;
};
ENGINE_ENUM_NAMES(EffectsManager::EffectType, Dust, DustAndStars, Climbing, LAST)
