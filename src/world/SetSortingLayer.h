// Puts its renderer on a sorting layer and order when it starts; for snow, also starts and stops the snowfall
// by floor.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {
class ParticleSystem;
}

// Only with a renderer and a layer name. A snow object (bisSnow) is a particle system: it snows
// only when the selected map has particles enabled, and then stops (cleared) while the player is
// on the underground floor (floor 0) and snows again on any other floor.
class SetSortingLayer : public engine::Component {
public:
    // The object's renderer and, with setChildren, every renderer below it, active or not. Nothing
    // for a null object.
    static void SetLayer(engine::GameObject* obj, std::string_view sortingLayerName, bool setChildren);

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<SetSortingLayer>& f);

    // Scene data.
    std::string m_SortingLayerName;
    int m_SortingOrder = 0;
    bool bisSnow = false;
    engine::Ref<engine::Renderer> m_Renderer;

    // State.
    bool m_bIsUnderground = false;
    bool m_bWeCanSnow = false;

private:
    engine::ParticleSystem* Particles() const;
};
