// Textures in the UI.
#include "engine/ui/UITexture.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ArtLibrary.h"

namespace engine {

// Draws a texture, or a part of it, over the widget's rectangle. The texture is either set
// directly or looked up from its path on first use; both OnFill and MakePixelPerfect go through
// GetMainTexture for it.
ENGINE_REGISTER_COMPONENT(UITexture)

void UITexture::DescribeFields(FieldTable<UITexture>& f) {
    f.Inherit<UIWidget>();
    ENGINE_FIELD(f, m_TexturePath);
}

// m_Resolved is set even if the lookup gives null, so a failed path is not looked up again on
// later calls.
const std::shared_ptr<Texture>& UITexture::GetMainTexture() const {
    if (!m_Resolved) {
        m_Resolved = true;
        if (!m_Texture && !m_TexturePath.empty()) m_Texture = ArtLibrary::GetTexture(m_TexturePath);
    }
    return m_Texture;
}

void UITexture::SetMainTexture(std::shared_ptr<Texture> texture) {
    // Null set before the first lookup must still go through, so that m_Resolved stops the path
    // from loading later.
    if (texture == m_Texture && m_Resolved) return;
    m_Texture = std::move(texture);
    m_Resolved = true;
    MarkAsChanged();
}

void UITexture::SetUVRect(Rect uv) {
    m_UVRect = uv;
    MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
    if (const auto& t = GetMainTexture()) {
        ApplySize(static_cast<int>(std::lround(t->Width() * m_UVRect.width)),
                  static_cast<int>(std::lround(t->Height() * m_UVRect.height)));
    }
}

void UITexture::OnFill(UIGeometry& g) {
    const auto& t = GetMainTexture();
    if (!t) return;
    Rect r = GetLocalRect();
    float w = float(t->Width()), h = float(t->Height());
    // Texels run from the top row down; the UV rect from the bottom up.
    float u0 = m_UVRect.xMin() * w, u1 = m_UVRect.xMax() * w;
    // At height 100, a UV rect covering y 0 to 0.25 gives v0 = 75 and v1 = 100, the bottom
    // quarter.
    float v0 = (1.0f - m_UVRect.yMax()) * h, v1 = (1.0f - m_UVRect.yMin()) * h;
    g.AddTextured(t, r.xMin(), r.yMin(), r.xMax(), r.yMax(), u0, v0, u1, v1);
}

}  // namespace engine
