// Sprite drawing.
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"

namespace engine {

// Draws a sprite at its object's transform and reports the world rectangle it covers. Draw and
// GetWorldBounds both start from Place, which folds scale and flips into offsets from the pivot,
// so the picture and its bounds agree. Draw then shades the tint, swaps in a masked copy from a
// static cache if the material has an alpha texture, chooses the blend mode and hands the device
// either an upright or a turned rectangle. Draw reads the sprite without a test, so one must be
// set first; GetWorldBounds returns false without one.
ENGINE_REGISTER_COMPONENT(SpriteRenderer)

namespace {
// The sprite's pixels (a picture of the sprite's size) with their alpha multiplied by the mask's
// (stretched over the sprite), made once per pair and kept while both pictures live. Both drawing
// devices draw the result.
struct MaskedPicture {
    // The cache is keyed by raw addresses, which a new sprite may reuse after an old one dies. An
    // expired pointer here shows that the entry belonged to the old one, and weak pointers do not
    // keep the sprites alive.
    std::weak_ptr<const Sprite> sprite, mask;
    std::shared_ptr<Texture> texture;
};

// The cache owns the returned texture, so callers must not delete it. Null means that no masked
// picture could be made, and Draw then keeps the sprite's own picture.
Texture* Masked(const std::shared_ptr<Sprite>& sprite, const std::shared_ptr<Sprite>& mask) {
    const Sprite& s = *sprite;
    static std::map<std::pair<const Sprite*, const Sprite*>, MaskedPicture> s_Cache;
    const std::pair key{&s, mask.get()};
    if (auto it = s_Cache.find(key); it != s_Cache.end()) {
        if (!it->second.sprite.expired() && !it->second.mask.expired()) return it->second.texture.get();
        s_Cache.erase(it);
    }
    const IntRect& r = s.GetRect();
    const IntRect& mr = mask->GetRect();
    if (r.w <= 0 || r.h <= 0 || mr.w <= 0 || mr.h <= 0 || !s.GetTexture() || !mask->GetTexture())
        return nullptr;
    const Image pixels = s.GetTexture()->ReadPixels();
    const Image maskPixels = mask->GetTexture()->ReadPixels();
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            Color32 c = pixels.GetPixel(r.x + x, r.y + y);
            // Picks the nearest mask texel by integer scaling. With a mask 8 wide over a sprite 16
            // wide, x = 5 reads mask column 2 and the last x, 15, reads column 7, so the index
            // stays inside the mask's rect.
            const Color32 m = maskPixels.GetPixel(mr.x + x * mr.w / r.w, mr.y + y * mr.h / r.h);
            // Adding 127 rounds to the nearest value instead of down: alphas 130 and 100 give
            // 13127 / 255 = 51, where plain division would give 50.
            c.a = static_cast<uint8_t>((c.a * m.a + 127) / 255);
            out.SetPixel(x, y, c);
        }
    }
    MaskedPicture& entry = s_Cache[key];
    entry.sprite = sprite;
    entry.mask = mask;
    entry.texture = Texture::FromImage(out, s.GetTexture()->GetName() + " (masked)");
    return entry.texture.get();
}

// The sprite's local rectangle with flips and negative scale applied (pivot at 0, 0).
struct Placed {
    float x0, y0, x1, y1;  // world offsets from the pivot, x0 < x1, y0 < y1
    bool flipX, flipY;
};
Placed Place(const Sprite& s, Vector3 scale, bool flipX, bool flipY) {
    Rect b = s.GetLocalBounds();
    // A flip and a negative scale on the same axis cancel out.
    bool fx = flipX != (scale.x < 0.0f), fy = flipY != (scale.y < 0.0f);
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    float x0 = b.xMin() * sx, x1 = b.xMax() * sx, y0 = b.yMin() * sy, y1 = b.yMax() * sy;
    // Mirroring about the pivot negates both edges and swaps them, which keeps x0 below x1. Edges
    // of -0.25 and 0.75 become -0.75 and 0.25.
    if (fx) {
        float nx0 = -x1;
        x1 = -x0;
        x0 = nx0;
    }
    if (fy) {
        float ny0 = -y1;
        y1 = -y0;
        y0 = ny0;
    }
    return {x0, y0, x1, y1, fx, fy};
}
}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    BoundsChanged();
}

// Unless the pivot is centred, a flip moves the covered area to the other side of it, so the
// bounds must be worked out again.
void SpriteRenderer::SetFlipX(bool f) {
    if (f == m_FlipX) return;
    m_FlipX = f;
    BoundsChanged();
}

void SpriteRenderer::SetFlipY(bool f) {
    if (f == m_FlipY) return;
    m_FlipY = f;
    BoundsChanged();
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    if (!m_Sprite) return false;
    const Transform* t = GetTransform();
    Vector3 p = t->GetPosition();
    Placed pl = Place(*m_Sprite, t->GetLossyScale(), m_FlipX, m_FlipY);
    float rot = t->GetRotation();
    if (rot == 0.0f) {
        out = Rect::MinMax(p.x + pl.x0, p.y + pl.y0, p.x + pl.x1, p.y + pl.y1);
        return true;
    }
    // Turns the four corners about the pivot and takes the smallest upright box around them. A
    // centred sprite 2 wide and 1 high, turned by 90 degrees, gives a box 1 wide and 2 high.
    float r = rot * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    float minX = Mathf::Infinity, minY = Mathf::Infinity, maxX = -Mathf::Infinity, maxY = -Mathf::Infinity;
    for (float lx : {pl.x0, pl.x1}) {
        for (float ly : {pl.y0, pl.y1}) {
            float wx = p.x + lx * c - ly * s, wy = p.y + lx * s + ly * c;
            minX = std::min(minX, wx);
            maxX = std::max(maxX, wx);
            minY = std::min(minY, wy);
            maxY = std::max(maxY, wy);
        }
    }
    out = Rect::MinMax(minX, minY, maxX, maxY);
    return true;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    const Sprite& s = *m_Sprite;
    const Transform* t = GetTransform();
    Vector3 p = t->GetPosition();
    Placed pl = Place(s, t->GetLossyScale(), m_FlipX, m_FlipY);
    const Material& mat = *GetSharedMaterial();
    Color32 tint = Color32::From(ctx.Shade(m_Color, mat, p));
    // A fully transparent tint shows nothing when blended, but without blending the pixels are
    // still written, so that case goes on.
    if (tint.a == 0 && mat.GetShader()->GetBlendMode() != BlendMode::None) return;
    BlendMode blend = mat.GetShader()->GetBlendMode();
    Texture* picture = s.GetTexture().get();
    IntRect src = s.GetRect();
    if (mat.HasTextures()) {
        if (const std::shared_ptr<Sprite> mask = mat.GetTexture("_AlphaTex")) {
            if (Texture* masked = Masked(m_Sprite, mask)) {
                picture = masked;
                // The masked picture holds only the sprite's own rect, so the source starts at its
                // corner instead of at the place in the atlas.
                src = {0, 0, src.w, src.h};
            }
            // Without blending, the alpha taken from the mask would have no effect.
            if (blend == BlendMode::None) blend = BlendMode::Alpha;
        }
    }
    // IsOpaque describes the sprite's own texture, so this shortcut must not apply once a masked
    // picture has replaced it.
    if (blend == BlendMode::Alpha && tint.a == 255 && s.IsOpaque() && picture == s.GetTexture().get())
        blend = BlendMode::None;
    float angle = t->GetRotation() - ctx.view.rotation;
    const ViewTransform& v = ctx.view;
    // Both tests are needed. If object and view are turned by the same amount, angle is 0, but the
    // offsets added below run along the world axes and are upright on the device only in an
    // unturned view.
    if (angle == 0.0f && v.rotation == 0.0f) {
        // Device y runs downwards, so the world's top edge y1 gives the device's top-left corner.
        Vector2 a = v.ToDevice({p.x + pl.x0, p.y + pl.y1, p.z});
        Vector2 b = v.ToDevice({p.x + pl.x1, p.y + pl.y0, p.z});
        // Rounds the edges, not the size, so that sprites sharing an edge meet without a gap: an
        // edge at 20.6 becomes 21 for both. A sprite whose edges round to the same pixel is not
        // drawn.
        float x0 = std::round(a.x), y0 = std::round(a.y), x1 = std::round(b.x), y1 = std::round(b.y);
        if (x1 <= x0 || y1 <= y0) return;
        ctx.device->DrawTexture(*picture, src, {x0, y0, x1 - x0, y1 - y0}, tint, blend, 0.0f, {}, pl.flipX,
                                pl.flipY);
        return;
    }
    // Turned: place the unturned rectangle around the pivot's device point and turn it there.
    Vector2 pivot = v.ToDevice(p);
    float w = (pl.x1 - pl.x0) * v.pixelsPerUnitX, h = (pl.y1 - pl.y0) * v.pixelsPerUnitY;
    Rect dst{pivot.x + pl.x0 * v.pixelsPerUnitX, pivot.y - pl.y1 * v.pixelsPerUnitY, w, h};
    // The turning point is measured from dst's top-left corner, and adding it to that corner gives
    // the pivot again. With x0 = -0.5 and 32 pixels per unit, dst starts 16 pixels left of the
    // pivot and the centre lies 16 pixels into it.
    Vector2 center{-pl.x0 * v.pixelsPerUnitX, pl.y1 * v.pixelsPerUnitY};
    // World angles turn counterclockwise with y up; the device's y runs down, hence the minus
    // sign.
    ctx.device->DrawTexture(*picture, src, dst, tint, blend, -angle, center, pl.flipX, pl.flipY);
}

}  // namespace engine
