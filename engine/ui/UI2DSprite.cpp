// Engine sprites in the UI.
#include "engine/ui/UI2DSprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ArtLibrary.h"

namespace engine {

// Draws one sprite over the widget's rectangle, taking it either from code or from an atlas path
// and name that are looked up once, when the sprite is first asked for.
ENGINE_REGISTER_COMPONENT(UI2DSprite)

void UI2DSprite::DescribeFields(FieldTable<UI2DSprite>& f) {
    f.Inherit<UIWidget>();
    ENGINE_FIELD(f, m_AtlasPath);
    ENGINE_FIELD(f, m_SpriteName);
}

const std::shared_ptr<Sprite>& UI2DSprite::GetSprite2D() const {
    if (!m_Resolved) {
        // Set before the lookup and kept even if it finds nothing, so a missing sprite is not
        // searched for on every fill.
        m_Resolved = true;
        if (!m_Sprite && !m_AtlasPath.empty() && !m_SpriteName.empty()) {
            m_Sprite = ArtLibrary::GetSprite(m_AtlasPath, m_SpriteName);
        }
    }
    return m_Sprite;
}

void UI2DSprite::SetSprite2D(std::shared_ptr<Sprite> sprite) {
    m_Sprite = std::move(sprite);
    // Stops a later lookup by path from replacing this choice, even when the sprite set is null.
    m_Resolved = true;
    MarkAsChanged();
}

void UI2DSprite::MakePixelPerfect() {
    if (const auto& s = GetSprite2D()) ApplySize(s->GetRect().w, s->GetRect().h);
}

void UI2DSprite::OnFill(UIGeometry& g) {
    const auto& s = GetSprite2D();
    if (!s || !s->GetTexture()) return;
    Rect r = GetLocalRect();
    const IntRect& t = s->GetRect();
    g.AddTextured(s->GetTexture(), r.xMin(), r.yMin(), r.xMax(), r.yMax(), float(t.x), float(t.y),
                  float(t.x + t.w), float(t.y + t.h));
}

}  // namespace engine
