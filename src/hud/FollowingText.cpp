// World label text.
#include "hud/FollowingText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

void FollowingText::SetText(const std::string& text) {
    if (m_bShowsDeskName) return;
    m_Text = text;
    GetGameObject()->SetName(text);
}

ENGINE_REGISTER_COMPONENT(FollowingText)
