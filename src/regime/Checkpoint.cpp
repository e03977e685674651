// The checkpoint gate: open and shut.
#include "regime/Checkpoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"

// Opens and shuts the gate by switching its renderer and collider together. Start looks both up
// once, shuts the gate and has each world reset shut it again.
ENGINE_REGISTER_COMPONENT(Checkpoint)

void Checkpoint::Start() {
    sprRenderer = GetComponent<engine::SpriteRenderer>();
    m_Collider = GetComponent<engine::Collider2D>();
    // Follows both lookups, because CloseGate acts only on references that are already set.
    CloseGate();
    AIWorldEventMan::WorldReset.Subscribe(this, &Checkpoint::CloseGate);
}

void Checkpoint::OpenGate() {
    if (engine::SpriteRenderer* r = sprRenderer.Get()) r->SetEnabled(false);
    if (engine::Collider2D* c = m_Collider.Get()) c->SetEnabled(false);
    m_bOpen = true;
}

void Checkpoint::CloseGate() {
    if (engine::SpriteRenderer* r = sprRenderer.Get()) r->SetEnabled(true);
    if (engine::Collider2D* c = m_Collider.Get()) c->SetEnabled(true);
    m_bOpen = false;
}
