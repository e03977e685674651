// Land mine: hiding, the blast and the way to the infirmary.
#include "regime/LandMine.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Renderer.h"

// Knocks out characters who touch the mine and sends them to the infirmary after a delay. Both
// physics callbacks lead to Strike, which enters the victim in m_Victims with a timer of its own;
// Update advances the timers and releases those who are due. CurrentVictim and fTimer only mirror
// the newest victim still in the list.
ENGINE_REGISTER_COMPONENT(LandMine)

void LandMine::DescribeFields(engine::FieldTable<LandMine>& f) {
    ENGINE_FIELD(f, explosion);
}

void LandMine::SetNotVisible() {
    // Only the drawing is switched off; the collider is left alone, so a hidden mine still goes
    // off.
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

void LandMine::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Strike(collision.gameObject, collision.collider && collision.collider->IsTrigger());
}

void LandMine::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) Strike(other->GetGameObject(), other->IsTrigger());
}

void LandMine::Strike(engine::GameObject* other, bool otherIsTrigger) {
    // Triggers on the other side are ignored, so only a character's solid collider sets the mine
    // off.
    if (!other || otherIsTrigger) return;
    Character* character = other->GetComponent<Character>();
    if (!character) return;
    const bool already = std::any_of(m_Victims.begin(), m_Victims.end(),
                                     [&](const Victim& v) { return v.character.Get() == character; });
    // One character can touch the mine again or with several colliders; without this the blast
    // would repeat and he would be listed twice. Once released he can be caught again.
    if (already) return;
    m_Victims.push_back({character, 0.0f});
    CurrentVictim = character;
    fTimer = 0.0f;
    engine::Log::Info(character->characterID.value_or("someone") + " stepped on a mine",
                      GetGameObject()->GetName());
    if (Player* player = other->GetComponent<Player>()) {
        // Input and movement stay blocked until Update releases this victim, so the two places
        // must undo each other.
        player->DisableInput();
        player->SetForceStationary(true);
    }
    if (explosion) {
        engine::InstantiateOptions options;
        options.position = other->GetTransform()->GetPosition();
        engine::Instantiate(explosion, options);
    }
}

void LandMine::Update() {
    if (m_Victims.empty()) return;
    const float dt = engine::Time::DeltaTime();
    for (Victim& v : m_Victims) {
        Character* character = v.character.Get();
        if (!character) continue;
        // Body and outfit have separate animators, so both get the trigger, again on each update
        // until the release.
        if (engine::Animator* body = character->characterAnimator.Get()) body->SetTrigger("StartKO");
        if (engine::Animator* outfit = character->currentOutfitAnimator.Get()) outfit->SetTrigger("StartKO");
        v.timer += dt;
        if (v.timer < kKnockOutSeconds) continue;
        character->SendToInfirmary();
        if (Player* player = character->GetComponent<Player>()) {
            player->EnableInput();
            player->SetForceStationary(false);
        }
        // Only marks him as done; erasing here would upset the loop over m_Victims, so the removal
        // waits until after it.
        v.character = nullptr;
    }
    // A victim who is gone (destroyed, or done) leaves the list.
    m_Victims.erase(
        std::remove_if(m_Victims.begin(), m_Victims.end(), [](const Victim& v) { return !v.character; }),
        m_Victims.end());
    if (!m_Victims.empty()) {
        // With victims A and then B, B is shown; if B leaves first, A and his own elapsed time
        // take over.
        CurrentVictim = m_Victims.back().character;
        fTimer = m_Victims.back().timer;
    } else {
        CurrentVictim = nullptr;
        fTimer = 0.0f;
    }
}
