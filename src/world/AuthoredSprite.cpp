// Setting a template's picture by name.
#include "world/AuthoredSprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"

// On Awake, gives the object's SpriteRenderer the picture named in m_Sprite, leaving the renderer
// as it is when the name is empty or refused.
ENGINE_REGISTER_COMPONENT(AuthoredSprite)

void AuthoredSprite::DescribeFields(engine::FieldTable<AuthoredSprite>& f) {
    ENGINE_FIELD(f, m_Sprite);
}

void AuthoredSprite::Awake() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer || m_Sprite.empty()) return;
    std::string why;
    const size_t slash = m_Sprite.rfind('/');
    // The name must pass the path check and contain a slash; the last one splits it, so
    // "Props/Desk/Lamp" asks for "Lamp" in "Props/Desk".
    if (!engine::DataRoots::IsSafeRelativePath(m_Sprite, &why) || slash == std::string::npos) {
        engine::Log::Error(
            "the picture \"" + m_Sprite + "\" is refused" + (why.empty() ? "" : " (" + why + ")"),
            GetGameObject()->GetName());
        return;
    }
    renderer->SetSprite(engine::ArtLibrary::GetSprite(m_Sprite.substr(0, slash), m_Sprite.substr(slash + 1)));
}
