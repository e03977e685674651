// Showing and hiding the tile highlight.
#include "regime/WorldObjectHighlighter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(WorldObjectHighlighter)

engine::SpriteRenderer* WorldObjectHighlighter::Sprite() const {
    return GetComponent<engine::SpriteRenderer>();
}

void WorldObjectHighlighter::Show(engine::Vector3 position, std::string_view sortingLayerName,
                                  std::optional<engine::Vector2> size) {
    engine::SpriteRenderer* renderer = Sprite();
    if (!renderer || !renderer->GetSprite()) return;
    const engine::Vector2 s = size.value_or(engine::Vector2::one());
    GetTransform()->SetPosition(position);
    GetTransform()->SetLocalScale({s.x, s.y, 1.0f});
    renderer->SetSortingLayerName(sortingLayerName);
    renderer->SetEnabled(true);
    m_Shown = true;
}

void WorldObjectHighlighter::Hide(bool /*immediately*/) {
    if (engine::SpriteRenderer* renderer = Sprite()) renderer->SetEnabled(false);
    m_Shown = false;
}
