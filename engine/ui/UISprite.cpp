// Atlas sprites, simple and sliced.
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

// Draws a named atlas sprite as one quad, or as nine when it is sliced and has borders. Sizes,
// borders and OnFill all go through GetSpriteData, which finds the atlas on first use and
// remembers the last lookup. The setters mark the widget as changed so that it is filled again.
// With no atlas or no such sprite, nothing is drawn.
ENGINE_REGISTER_COMPONENT(UISprite)

void UISprite::DescribeFields(FieldTable<UISprite>& f) {
    f.Inherit<UIWidget>();
    ENGINE_FIELD(f, m_Atlas);
    ENGINE_FIELD(f, m_SpriteName);
    ENGINE_FIELD(f, m_Type);
    ENGINE_FIELD(f, m_FillCenter);
}

void UISprite::SetAtlas(std::string resourcePath) {
    m_Atlas = std::move(resourcePath);
    m_AtlasRef.reset();
    // Only clears the old result; the new path is loaded when GetAtlas is next called.
    m_AtlasResolved = false;
    MarkAsChanged();
}

void UISprite::SetAtlas(std::shared_ptr<UIAtlas> atlas) {
    m_AtlasRef = std::move(atlas);
    // Marks the atlas as found, so GetAtlas does not replace it with the one at the path.
    m_AtlasResolved = true;
    MarkAsChanged();
}

UIAtlas* UISprite::GetAtlas() const {
    if (!m_AtlasResolved) {
        // Set before the lookup, so a failed one is not repeated until SetAtlas is called with a
        // path.
        m_AtlasResolved = true;
        m_AtlasRef = UIAtlas::Get(m_Atlas.empty() ? UIAtlas::GetDefaultPath() : m_Atlas);
    }
    return m_AtlasRef.get();
}

void UISprite::SetSpriteName(std::string name) {
    if (name == m_SpriteName) return;
    m_SpriteName = std::move(name);
    MarkAsChanged();
}

const UIAtlas::SpriteData* UISprite::GetSpriteData() const {
    if (m_SpriteName.empty()) return nullptr;
    UIAtlas* atlas = GetAtlas();
    if (!atlas) return nullptr;
    // A null result is remembered too, so a missing sprite is searched for only once per atlas and
    // name.
    if (m_DataAtlas == atlas && m_DataName == m_SpriteName) return m_Data;
    const UIAtlas::SpriteData* d = atlas->GetSprite(m_SpriteName);
    m_Data = d;
    m_DataAtlas = atlas;
    m_DataName = m_SpriteName;
    // Keeps the same missing name from being logged again after a change of atlas.
    if (!d && m_WarnedName != m_SpriteName) {
        m_WarnedName = m_SpriteName;
        Log::Error("the atlas " + atlas->GetPath() + " has no sprite " + m_SpriteName, GetName());
    }
    return d;
}

void UISprite::SetType(Type t) {
    if (t == m_Type) return;
    m_Type = t;
    MarkAsChanged();
    // The minimum size depends on the type, so the current size is applied again.
    ApplySize(m_Width, m_Height);
}

void UISprite::SetFillCenter(bool fill) {
    m_FillCenter = fill;
    MarkAsChanged();
}

UIBorder UISprite::GetBorder() const {
    const UIAtlas::SpriteData* d = GetSpriteData();
    if (!d) return {};
    return {float(d->borderLeft), float(d->borderBottom), float(d->borderRight), float(d->borderTop)};
}

float UISprite::GetPixelSize() const {
    UIAtlas* atlas = GetAtlas();
    return atlas ? atlas->GetPixelSize() : 1.0f;
}

int UISprite::GetMinWidth() const {
    if (m_Type != Type::Sliced) return 2;
    UIBorder b = GetBorder();
    // Leaves room for both borders: 7 + 6 texels at a pixel size of 1.25 make 16.25, rounded up to
    // 17.
    return std::max(2, static_cast<int>(std::ceil((b.left + b.right) * GetPixelSize())));
}

int UISprite::GetMinHeight() const {
    if (m_Type != Type::Sliced) return 2;
    UIBorder b = GetBorder();
    return std::max(2, static_cast<int>(std::ceil((b.bottom + b.top) * GetPixelSize())));
}

void UISprite::MakePixelPerfect() {
    const UIAtlas::SpriteData* d = GetSpriteData();
    // Only simple sprites take the atlas size; sliced ones are meant to stretch and keep theirs.
    if (m_Type == Type::Simple && d) {
        float p = GetPixelSize();
        ApplySize(static_cast<int>(std::lround(d->rect.w * p)), static_cast<int>(std::lround(d->rect.h * p)));
    } else {
        ApplySize(m_Width, m_Height);
    }
    Transform* t = GetTransform();
    Vector3 pos = t->GetLocalPosition();
    t->SetLocalPosition({std::round(pos.x), std::round(pos.y), pos.z});
}

void UISprite::OnFill(UIGeometry& g) {
    const UIAtlas::SpriteData* d = GetSpriteData();
    if (!d) return;
    const auto& tex = GetAtlas()->GetTexture();
    if (!tex) return;
    Rect r = GetLocalRect();
    const float sx = float(d->rect.x), sy = float(d->rect.y), sw = float(d->rect.w), sh = float(d->rect.h);
    if (m_Type == Type::Simple || !d->HasBorder()) {
        g.AddTextured(tex, r.xMin(), r.yMin(), r.xMax(), r.yMax(), sx, sy, sx + sw, sy + sh);
        return;
    }
    const float p = GetPixelSize();
    // Columns and rows: local edges and the matching texels (rows run top to bottom in the texture).
    const float xs[4] = {r.xMin(), r.xMin() + d->borderLeft * p, r.xMax() - d->borderRight * p, r.xMax()};
    const float us[4] = {sx, sx + d->borderLeft, sx + sw - d->borderRight, sx + sw};
    const float ys[4] = {r.yMax(), r.yMax() - d->borderTop * p, r.yMin() + d->borderBottom * p, r.yMin()};
    const float vs[4] = {sy, sy + d->borderTop, sy + sh - d->borderBottom, sy + sh};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !m_FillCenter) continue;
            // Local y falls with the row while the texture's v rises, so the quad's bottom is
            // ys[row + 1] but its first v is vs[row].
            g.AddTextured(tex, xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1],
                          vs[row + 1]);
        }
    }
}

}  // namespace engine
