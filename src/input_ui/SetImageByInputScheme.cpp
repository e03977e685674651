// The picture choice.
#include "input_ui/SetImageByInputScheme.h"

#include "engine/core/ComponentRegistry.h"
#include "input_ui/VirtualInputs.h"

// Picks one of two sprite names from the current control scheme. OnEnable finds the sprite before
// calling the base class, so that a Refresh started from there already has its target.
ENGINE_REGISTER_COMPONENT(SetImageByInputScheme)

void SetImageByInputScheme::DescribeFields(engine::FieldTable<SetImageByInputScheme>& f) {
    ENGINE_FIELD(f, m_ImageVirtual);
    ENGINE_FIELD(f, m_ImageTouch);
    ENGINE_FIELD(f, m_TheUISprite);
}

void SetImageByInputScheme::OnEnable() {
    if (!m_TheUISprite) m_TheUISprite = GetComponent<engine::UISprite>();
    InputSchemeListener::OnEnable();
}

void SetImageByInputScheme::Refresh() {
    engine::UISprite* sprite = m_TheUISprite.Get();
    if (!sprite) return;
    const bool touch = VirtualInputs::GetCurrentControlScheme() == VirtualInputs::ControlScheme::Touch;
    // A touch scheme without a touch picture falls back to m_ImageVirtual.
    sprite->SetSpriteName(touch && !m_ImageTouch.empty() ? m_ImageTouch : m_ImageVirtual);
}
