// The combat target box: following the opponent and showing his health.
#include "hud/UICombatController.h"

#include "framework/SaveArchive.h"

#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/BasicJSon.h"
#include "input_ui/UICameraHelper.h"

// Keeps a health bar on the screen position of one tracked character. The trackedCharacter setter
// stores the references to stats and transform that LateUpdate reads each frame, and
// DescribeContents restores the tracking by calling the same setter after a load. When the stats
// or the transform are gone, the box stays where it was.
ENGINE_REGISTER_COMPONENT(UICombatController)

void UICombatController::Start() {
    if (engine::GameObject* root = engine::GameObject::Find("UI Root"))
        GetTransform()->SetParent(root->GetTransform());
    if (engine::Transform* health = GetTransform()->Find("Health"))
        m_uiSlider_health = health->GetGameObject()->GetComponent<engine::UISlider>();
    if (const CharacterStats* stats = m_character_stats.Get()) m_startHealth = stats->health();
}

void UICombatController::trackedCharacter(engine::GameObject* character) {
    m_trackedCharacter = character;
    // Resetting the remembered health to -1 makes the next LateUpdate redraw the bar, even if the
    // new character has the same health as the last.
    m_fPreviousHealth = -1.0f;
    CharacterStats* stats = character ? character->GetComponent<CharacterStats>() : nullptr;
    m_character_stats = stats;
    m_transform_parent = character ? character->GetTransform() : nullptr;
    if (stats) m_startHealth = stats->healthBaseline;
}

void UICombatController::LateUpdate() {
    const CharacterStats* stats = m_character_stats.Get();
    const engine::Transform* parent = m_transform_parent.Get();
    if (!stats || !parent) return;
    const engine::Vector3 p = UICameraHelper::WorldToUIPosition(parent->GetPosition());
    GetTransform()->SetPosition({p.x, p.y, 0.0f});
    // The cast drops the fraction, so -1 is replaced by the current health while -0.5 becomes 0
    // and is kept.
    if (static_cast<int>(m_startHealth) < 0) m_startHealth = stats->health();
    const float health = stats->health();
    if (health == m_fPreviousHealth) return;
    m_fPreviousHealth = health;
    // A start health of 0 would divide by zero, so the bar is then left alone; 30 of 60 sets it to
    // 0.5.
    if (engine::UISlider* bar = m_uiSlider_health.Get(); bar && m_startHealth > 0.0f)
        bar->SetValue(health / m_startHealth);
}

void UICombatController::DescribeContents(SaveArchive& scope) {
    scope.Child("Controller", [this](SaveArchive& a) {
        std::string id = "NULL";
        if (a.IsWriting()) {
            const engine::GameObject* tracked = m_trackedCharacter.Get();
            const Character* c = tracked ? tracked->GetComponent<Character>() : nullptr;
            if (c && c->characterID) id = *c->characterID;
        }
        a.Value("Tracking", id, {.fallback = "NULL"});
        // Saving ends here; the rest changes what is tracked and belongs to loading.
        if (!a.IsReading()) return;
        // An id that finds no character gives null, which unbinds the box just as "NULL" does.
        Character* c = id != "NULL" ? Character::GetCharacterFromID(id) : nullptr;
        trackedCharacter(c ? c->GetGameObject() : nullptr);
    });
}
