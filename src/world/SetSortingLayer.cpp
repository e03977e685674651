// Sorting layer and order at start; the snowfall's floor switch.
#include "world/SetSortingLayer.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "world/GameFloorWorld.h"
#include "world/MapsConfiguration.h"

// Gives a renderer its sorting layer and order once, and runs the snowfall for snow objects. Start
// decides through m_bWeCanSnow whether it snows at all; Update does nothing unless that flag is
// set, and then reacts to changes of the current floor. SetLayer is a separate static helper that
// uses none of this state.
ENGINE_REGISTER_COMPONENT(SetSortingLayer)

void SetSortingLayer::DescribeFields(engine::FieldTable<SetSortingLayer>& f) {
    ENGINE_FIELD(f, m_SortingLayerName);
    ENGINE_FIELD(f, m_SortingOrder);
    ENGINE_FIELD(f, bisSnow);
    ENGINE_FIELD(f, m_Renderer);
}

void SetSortingLayer::SetLayer(engine::GameObject* obj, std::string_view sortingLayerName, bool setChildren) {
    if (!obj) return;
    if (!setChildren) {
        if (auto* r = obj->GetComponent<engine::Renderer>()) r->SetSortingLayerName(sortingLayerName);
        return;
    }
    std::vector<engine::Renderer*> renderers;
    obj->GetComponentsInChildren<engine::Renderer>(renderers, true);
    for (engine::Renderer* r : renderers) r->SetSortingLayerName(sortingLayerName);
}

engine::ParticleSystem* SetSortingLayer::Particles() const {
    // The assigned renderer may itself be the particle system; otherwise the one on this object is
    // used, which may be null.
    if (auto* ps = dynamic_cast<engine::ParticleSystem*>(m_Renderer.Get())) return ps;
    return GetComponent<engine::ParticleSystem>();
}

void SetSortingLayer::Start() {
    engine::Renderer* renderer = m_Renderer.Get();
    if (!renderer || m_SortingLayerName.empty()) return;
    if (bisSnow) {
        if (engine::ParticleSystem* ps = Particles()) {
            ps->Stop(true);
            MapsConfiguration* maps = MapsConfiguration::GetInstance();
            // Stays false without a map configuration or a particle system, which also keeps
            // Update idle.
            m_bWeCanSnow = maps && maps->GetCurrentMapParticalsEnabled();
            if (m_bWeCanSnow) ps->Play();
        }
    }
    renderer->SetSortingLayerName(m_SortingLayerName);
    renderer->SetSortingOrder(m_SortingOrder);
}

void SetSortingLayer::Update() {
    if (!bisSnow || !m_bWeCanSnow) return;
    engine::ParticleSystem* ps = Particles();
    if (!ps) return;
    GameFloorWorld* world = GameFloorWorld::Get();
    int floor = world ? world->GetCurrentFloorIndex() : -1;
    // The flag remembers the last side, so Stop and Play run only on a crossing: floors 1, 0, 0, 2
    // give one Stop and one Play. Without a floor world the index is -1, which counts as above
    // ground.
    if (floor == 0 && !m_bIsUnderground) {
        m_bIsUnderground = true;
        ps->Stop(true);
    } else if (floor != 0 && m_bIsUnderground) {
        m_bIsUnderground = false;
        ps->Play();
    }
}
