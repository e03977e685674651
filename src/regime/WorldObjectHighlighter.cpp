// Showing and hiding the tile highlight.
#include "regime/WorldObjectHighlighter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(WorldObjectHighlighter)

void WorldObjectHighlighter::DescribeFields(engine::FieldTable<WorldObjectHighlighter>& f) {
    ENGINE_FIELD(f, m_SpriteAtlas);
    ENGINE_FIELD(f, m_SpriteName);
}

void WorldObjectHighlighter::Awake() {
    engine::SpriteRenderer* renderer = Sprite();
    if (!renderer || renderer->GetSprite() || m_SpriteName.empty()) return;
    renderer->SetSprite(engine::ArtLibrary::GetSprite(m_SpriteAtlas, m_SpriteName));
    if (!renderer->GetSprite())
        engine::Log::Warning(
            "no highlight sprite " + m_SpriteAtlas + "/" + m_SpriteName + "; the highlight stays hidden",
            "WorldObjectHighlighter");
}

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
