// A how-to-play page filled from its page object's name.
#include "frontend/HowToPlayPage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "framework/Localization.h"

// Fills one how-to-play page from the name of the object it sits under. Awake first moves the
// whole page to that object's layer; Start then splits the name that Key returns into a picture
// path and a text key.
ENGINE_REGISTER_COMPONENT(HowToPlayPage)

void HowToPlayPage::DescribeFields(engine::FieldTable<HowToPlayPage>& f) {
    ENGINE_FIELD(f, m_PictureFolder);
    ENGINE_FIELD(f, m_Picture);
    ENGINE_FIELD(f, m_Body);
}

// A page object without a parent uses its own name, so it can also stand at the root of a scene.
std::string HowToPlayPage::Key() const {
    const engine::Transform* page = GetTransform()->GetParent();
    return page ? page->GetGameObject()->GetName() : GetGameObject()->GetName();
}

namespace {
void SetLayerBelow(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (engine::Transform* child : go->GetTransform()->GetChildren())
        SetLayerBelow(child->GetGameObject(), layer);
}
}  // namespace

void HowToPlayPage::Awake() {
    // One template serves the title's UI layer and the level's: the page takes its page object's.
    if (const engine::Transform* page = GetTransform()->GetParent())
        SetLayerBelow(GetGameObject(), page->GetGameObject()->GetLayer());
}

void HowToPlayPage::Start() {
    const std::string key = Key();
    const size_t dot = key.rfind('.');
    // A name without a dot is its own topic. One that ends in a dot gives an empty topic, and the
    // picture is left alone.
    const std::string topic = dot == std::string::npos ? key : key.substr(dot + 1);
    if (m_Picture && !topic.empty()) {
        // When no texture has the topic's name, the picture keeps the one it already had.
        if (auto texture = engine::ArtLibrary::GetTexture(m_PictureFolder + topic))
            m_Picture->SetMainTexture(texture);
    }
    if (m_Body) m_Body->SetText(Localization::Get(key + kBodySuffix));
}
