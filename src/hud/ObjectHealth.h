// A health-percentage label over a damaged tile or object, shown while the player is near it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/UILabel.h"

// The colour tween runs from the healthy colour (0) to the broken one (1) and is only sampled,
// never played. Distances are UI units (WorldLabelUnits).
class ObjectHealth : public engine::Component {
public:
    static constexpr float kShowDistance = 0.3f;

    // Finds the first colour tween and label on the object or its children (inactive ones too).
    void Initalise();
    // Health above max counts as max; health 0 or less changes nothing. Reads health / max as a
    // whole percentage (rounded half up) followed by "%".
    void Set(engine::Transform* position, float health, float max);
    // Shown and placed over the tracked thing within kShowDistance of the player's UI position,
    // deactivated beyond it.
    void CheckDistance(engine::Vector2 player_position);
    void SetAsTile(bool bTile) { m_bTile = bTile; }
    engine::Transform* GetTracked() const { return m_tile_transf.Get(); }
    engine::UILabel* GetLabel() const { return m_ui_label.Get(); }

    void Start() override;

    static void DescribeFields(engine::FieldTable<ObjectHealth>& f);

    static engine::Vector3 m_tile_offset;
    static engine::Vector3 m_object_offset;

private:
    engine::Ref<engine::TweenColor> m_tween_colour;
    engine::Ref<engine::UILabel> m_ui_label;
    engine::Ref<engine::Transform> m_tile_transf;
    bool m_bStarted = false;
    bool m_bTile = true;
};
