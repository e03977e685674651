// Health-percentage labels: tint, text and the near-the-player check.
#include "hud/ObjectHealth.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "hud/WorldLabelUnits.h"
#include "input_ui/UICameraHelper.h"

// Labels a tracked tile or object with its health as a tinted percentage. Set stores what is
// tracked and writes colour and text, and CheckDistance, which the owner has to call, shows, hides
// and places the label. Both rely on the tracked transform, so CheckDistance does nothing before a
// successful Set.
ENGINE_REGISTER_COMPONENT(ObjectHealth)

engine::Vector3 ObjectHealth::m_tile_offset{0.5f, 1.3f, 0.0f};
engine::Vector3 ObjectHealth::m_object_offset{0.0f, 0.8f, 0.0f};

void ObjectHealth::DescribeFields(engine::FieldTable<ObjectHealth>& f) {
    ENGINE_FIELD(f, m_bTile);
}

void ObjectHealth::Start() {
    // Set may have initialised the label already; the flag keeps that from happening twice.
    if (!m_bStarted) Initalise();
}

void ObjectHealth::Initalise() {
    m_bStarted = true;
    m_tween_colour = GetGameObject()->GetComponentInChildren<engine::TweenColor>(true);
    m_ui_label = GetGameObject()->GetComponentInChildren<engine::UILabel>(true);
    // A running tween would overwrite the colour that Set samples.
    if (engine::TweenColor* tween = m_tween_colour.Get()) tween->SetEnabled(false);
    GetTransform()->SetLocalScale(engine::Vector3::one());
}

void ObjectHealth::Set(engine::Transform* position, float health, float max) {
    if (health > max) {
        health = max;
    } else if (health <= 0.0f) {
        return;
    }
    m_tile_transf = position;
    if (!m_bStarted) Initalise();
    engine::TweenColor* tween = m_tween_colour.Get();
    engine::UILabel* label = m_ui_label.Get();
    if (!tween || !label || !(max > 0.0f)) return;
    // Health 20 of 60 samples the tween at about 0.67 and reads "33%".
    tween->Sample(1.0f - health / max, false);
    label->SetText(std::to_string(static_cast<int>(health / max * 100.0f + 0.5f)) + "%");
}

void ObjectHealth::CheckDistance(engine::Vector2 player_position) {
    const engine::Transform* tracked = m_tile_transf.Get();
    if (!tracked) return;
    const engine::Vector3 at = tracked->GetPosition();
    const engine::Vector2 ui = UICameraHelper::WorldToUIPosition(at);
    // The distance is measured from the tracked position itself; the offset below, added in world
    // space, only moves the label.
    if (engine::Vector2::Distance(ui, player_position) > kShowDistance * WorldLabelUnits::Length()) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    const engine::Vector3 p =
        UICameraHelper::WorldToUIPosition(at + (m_bTile ? m_tile_offset : m_object_offset));
    GetTransform()->SetPosition({p.x, p.y, 0.0f});
}
