// The world effects' templates and spawning.
#include "world/EffectsManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "world/GameFloor.h"
#include "world/GameFloorWorld.h"
#include "world/MapMaterials.h"

// Creates short world effects from authored templates through one static call, SpawnEffect, which
// uses the instance StartManager registers. Before that call, and after OnDestroy, spawning
// returns null. The type picks a template through TemplateOf, and the copy then takes the tile
// material of the floor it appears on.
ENGINE_REGISTER_COMPONENT(EffectsManager)

EffectsManager* EffectsManager::m_Instance = nullptr;

namespace {
// Accepted floor indices are 0 to 3.
constexpr int kFloorCount = 4;
}

void EffectsManager::DescribeFields(engine::FieldTable<EffectsManager>& f) {
    ENGINE_FIELD(f, Dust);
    ENGINE_FIELD(f, DustAndStars);
    ENGINE_FIELD(f, Climbing);
}

void EffectsManager::StartManager() {
    m_Instance = this;
}

void EffectsManager::OnDestroy() {
    // Clears the pointer only if it is still this one, so a manager that has registered since
    // stays in place.
    if (m_Instance == this) m_Instance = nullptr;
}

engine::Template* EffectsManager::TemplateOf(EffectType type) const {
    switch (type) {
        case EffectType::Dust:
            return Dust;
        case EffectType::DustAndStars:
            return DustAndStars;
        case EffectType::Climbing:
            return Climbing;
        default:
            return nullptr;
    }
}

engine::GameObject* EffectsManager::SpawnEffect(EffectType type, engine::Vector2 position, int floor) {
    EffectsManager* manager = m_Instance;
    if (!manager || floor < 0 || floor >= kFloorCount) return nullptr;
    // The cast catches negative values; LAST itself is refused too.
    if (static_cast<int32_t>(type) < 0 || type >= EffectType::LAST) return nullptr;
    engine::Template* source = manager->TemplateOf(type);
    // A template left unset in the scene makes its effect a quiet no-op.
    if (!source) return nullptr;
    engine::InstantiateOptions options;
    options.position = engine::Vector3{position.x, position.y, 0.0f};
    options.rotation = 0.0f;
    engine::GameObject* effect = engine::Instantiate(source, options);
    if (!effect) return nullptr;
    // If the world or the floor is missing, the effect is still returned, with the material its
    // template gave it.
    if (GameFloorWorld* world = GameFloorWorld::Get()) {
        if (GameFloor* f = world->GetFloor(floor))
            MapMaterials::SetObjectsMaterial(effect, f->GetLayerName(), MaterialType::MT_TileOrGameObject,
                                             true);
    }
    return effect;
}
