// The box and health bar over the character the player is fighting.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISlider.h"

class CharacterStats;
class SaveArchive;

// The player's Combat creates it, shows it and sets the tracked character when the player starts
// fighting someone, and hides it when that one leaves the fight. At start it moves under
// "UI Root". Each frame, while a character is tracked, it sits on that character's screen point
// and its bar (the slider on the child "Health") shows health / start health; the start health is
// the tracked character's health baseline (a start health below 0 takes the current health).
class UICombatController : public engine::Component {
public:
    engine::Ref<engine::UISlider> m_uiSlider_health;
    engine::Ref<CharacterStats> m_character_stats;
    engine::Ref<engine::Transform> m_transform_parent;
    float m_startHealth = -1.0f;
    float m_fPreviousHealth = -1.0f;

    engine::GameObject* trackedCharacter() const { return m_trackedCharacter.Get(); }
    // Binds the bar to the character's stats and transform; none unbinds it.
    void trackedCharacter(engine::GameObject* character);

    // The node "Controller" with "Tracking" = the tracked character's id (left out when nothing
    // with a character is tracked). Reading: without the node nothing changes; "Tracking" other
    // than "NULL" naming a live character tracks it, anything else tracks nothing.
    // The part "Controller" in the fight's: "Tracking", the id of the character the box follows
    // ("NULL" for none).
    void DescribeContents(SaveArchive& scope);

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> m_trackedCharacter;
};
