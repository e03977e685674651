// Label layout and text pictures.
#include "engine/ui/UILabel.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Image.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIFontRegistry.h"

namespace engine {

// Turns a string into a laid-out block, the block into textures and the textures into quads.
// Setters store a value and mark what became stale; the work follows on demand. EnsureProcessed
// runs ProcessText when the text or a size that matters has changed, RenderTextures paints the
// glyphs and derives the shadow's shape from them, and OnFill places both in the rectangle.
// Textures are painted from m_Layout, so the layout has to be current before RenderTextures runs.
ENGINE_REGISTER_COMPONENT(UILabel)

namespace {
// Straight-alpha "over" of a white glyph pixel of coverage a, tinted c, onto dst.
void Over(Color32& dst, uint8_t coverage, Color c) {
    float sa = coverage / 255.0f * c.a;
    if (sa <= 0.0f) return;
    float da = dst.a / 255.0f;
    // sa is above zero here, so oa is too and the division in mix is defined. Red at sa 0.5 over
    // opaque black gives oa = 0.5 + 1 * 0.5 = 1 and a red of 0.5, stored as 128.
    float oa = sa + da * (1.0f - sa);
    auto mix = [&](float s, uint8_t d) {
        float v = (s * sa + d / 255.0f * da * (1.0f - sa)) / oa;
        return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    };
    dst = {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), static_cast<uint8_t>(std::lround(oa * 255.0f))};
}
}  // namespace

UILabel::UILabel() {
    m_Width = 200;
    m_Height = 30;
}

void UILabel::DescribeFields(FieldTable<UILabel>& f) {
    f.Inherit<UIWidget>();
    ENGINE_FIELD(f, m_Text);
    ENGINE_FIELD(f, m_Font);
    ENGINE_FIELD(f, m_FontSize);
    ENGINE_FIELD(f, m_Alignment);
    ENGINE_FIELD(f, m_SpacingY);
    ENGINE_FIELD(f, m_Overflow);
    ENGINE_FIELD(f, m_SupportEncoding);
    ENGINE_FIELD(f, m_Effect);
    ENGINE_FIELD(f, m_EffectColor);
    ENGINE_FIELD(f, m_EffectDistance);
    ENGINE_FIELD(f, m_ApplyGradient);
    ENGINE_FIELD(f, m_GradientTop);
    ENGINE_FIELD(f, m_GradientBottom);
}

void UILabel::Changed() {
    // For changes that need a new layout. The textures need no mark here because ProcessText sets
    // theirs.
    m_TextDirty = true;
    MarkAsChanged();
}

void UILabel::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    Changed();
    // Raised last, so a handler that queries the label gets the new text laid out.
    m_TextChanged.Raise();
}

void UILabel::SetFont(std::string name) {
    if (name == m_Font) return;
    m_Font = std::move(name);
    Changed();
}

void UILabel::SetFontSize(int size) {
    size = std::clamp(size, 1, 512);
    if (size == m_FontSize) return;
    m_FontSize = size;
    Changed();
}

void UILabel::SetAlignment(Alignment a) {
    m_Alignment = a;
    MarkAsChanged();
    // Alignment moves lines inside the texture but does not alter the wrapping, so the texture is
    // painted again and the layout kept.
    m_TextureDirty = true;
}

void UILabel::SetSpacingY(int spacing) {
    if (spacing == m_SpacingY) return;
    m_SpacingY = spacing;
    Changed();
}

void UILabel::SetOverflow(Overflow o) {
    if (o == m_Overflow) return;
    m_Overflow = o;
    Changed();
}

void UILabel::SetSupportEncoding(bool on) {
    if (on == m_SupportEncoding) return;
    m_SupportEncoding = on;
    Changed();
}

void UILabel::SetEffect(Effect e) {
    // The shadow texture is made whether or not the effect is on, so switching it needs new quads
    // only.
    m_Effect = e;
    MarkAsChanged();
}

void UILabel::SetEffectColor(Color c) {
    m_EffectColor = c;
    MarkAsChanged();
}

void UILabel::SetEffectDistance(Vector2 d) {
    m_EffectDistance = d;
    MarkAsChanged();
}

void UILabel::SetApplyGradient(bool on) {
    m_ApplyGradient = on;
    m_TextureDirty = true;
    MarkAsChanged();
}

void UILabel::SetGradient(Color top, Color bottom) {
    m_GradientTop = top;
    m_GradientBottom = bottom;
    m_TextureDirty = true;
    MarkAsChanged();
}

void UILabel::ProcessText() {
    UIText::Settings s;
    s.font = m_Font;
    s.fontSize = m_FontSize;
    s.spacingY = m_SpacingY;
    s.encoding = m_SupportEncoding;
    switch (m_Overflow) {
        case Overflow::ResizeFreely:
            // A limit of 0 leaves that direction open: both here, only the height in ResizeHeight.
            m_Layout = UIText::Build(m_Text, s, 0, 0);
            ApplySize(m_Layout.width, m_Layout.height);
            break;
        case Overflow::ResizeHeight:
            m_Layout = UIText::Build(m_Text, s, m_Width, 0);
            ApplySize(m_Width, m_Layout.height);
            break;
        case Overflow::ClampContent:
            m_Layout = UIText::Build(m_Text, s, m_Width, m_Height);
            break;
        case Overflow::ShrinkContent:
            m_Layout = UIText::BuildShrunk(m_Text, s, m_Width, m_Height);
            break;
    }
    m_ProcessedWidth = m_Width;
    m_ProcessedHeight = m_Height;
    m_TextDirty = false;
    m_TextureDirty = true;
    MarkAsChanged();
}

void UILabel::EnsureProcessed() {
    // A side the label sizes by itself must not ask for a new layout. ResizeFreely watches neither
    // side, ResizeHeight the width, the other two both: under ClampContent, a height going from 30
    // to 60 lays out again because more lines may fit.
    bool widthMatters = m_Overflow != Overflow::ResizeFreely;
    bool heightMatters = m_Overflow == Overflow::ClampContent || m_Overflow == Overflow::ShrinkContent;
    if (m_TextDirty || (widthMatters && m_Width != m_ProcessedWidth) ||
        (heightMatters && m_Height != m_ProcessedHeight)) {
        ProcessText();
    }
}

void UILabel::OnLayout() {
    UIWidget::OnLayout();
    EnsureProcessed();
}

int UILabel::GetFinalFontSize() {
    // The queries lay out first and so are not const; in the resize modes this may also change the
    // label's size.
    EnsureProcessed();
    return m_Layout.fontSize;
}

int UILabel::GetFitOffset() {
    EnsureProcessed();
    return UIText::CountHidden(m_Text, m_Layout);
}

std::string UILabel::GetProcessedText() {
    EnsureProcessed();
    return UIText::ShownText(m_Text, m_Layout);
}

Vector2 UILabel::GetPrintedSize() {
    EnsureProcessed();
    return {static_cast<float>(m_Layout.width), static_cast<float>(m_Layout.height)};
}

int UILabel::GetLineCount() {
    EnsureProcessed();
    return static_cast<int>(m_Layout.lines.size());
}

const UITextLayout& UILabel::GetLayout() {
    EnsureProcessed();
    return m_Layout;
}

UILabel::Alignment UILabel::EffectiveAlignment() const {
    if (m_Alignment != Alignment::Automatic) return m_Alignment;
    // Automatic follows the pivot's column: an offset of 0 gives Left, 0.5 Center and 1 Right;
    // exactly 0.25 or 0.75 is still Center.
    float px = GetPivotOffset().x;
    return px < 0.25f ? Alignment::Left : (px > 0.75f ? Alignment::Right : Alignment::Center);
}

void UILabel::RenderTextures() {
    // Cleared before the early returns, so an empty text or an absent font is not tried again at
    // each fill. With both textures reset, OnFill then adds nothing.
    m_TextureDirty = false;
    m_TextTexture.reset();
    m_ShadowTexture.reset();
    const UITextLayout& L = m_Layout;
    if (L.lines.empty() || L.width <= 0) return;
    // The layout's font size, not m_FontSize, because shrinking may have settled on a smaller one.
    UIFont* primary = UIFont::Get(m_Font.empty() ? UIFontRegistry::GetDefaultFont() : m_Font, L.fontSize);
    if (!primary) return;
    // Half of what the font's height exceeds its size goes above the block: height 26 at size 20
    // gives 3, which OnFill adds to the top edge.
    m_TexturePadTop = std::max(0, (primary->GetHeight() - L.fontSize) / 2);
    const int texW = L.width + 2;  // room for the overhang of the last glyph
    // The last line needs its full height: 3 lines with a step of 24 and a font height of 26 take
    // 2 * 24 + 26 = 74 rows.
    const int texH = static_cast<int>(L.lines.size() - 1) * L.lineStep + primary->GetHeight();
    Image img(texW, texH);
    Alignment align = EffectiveAlignment();
    for (size_t li = 0; li < L.lines.size(); ++li) {
        const UITextLine& line = L.lines[li];
        int x = 0;
        if (align == Alignment::Center) x = (L.width - line.width) / 2;
        if (align == Alignment::Right) x = L.width - line.width;
        const int y = static_cast<int>(li) * L.lineStep;
        size_t b = line.begin;
        while (b < line.end) {
            UIFont* f = L.chars[b].font;
            std::string utf8;
            std::vector<size_t> offsets;
            size_t e = b;
            // A run is the longest stretch sharing one font, as one SDL_ttf call prints with one
            // font.
            while (e < line.end && L.chars[e].font == f) {
                // offsets[k] is the byte at which character b + k starts, and a last entry marks
                // the end, so character ranges map to parts of utf8.
                offsets.push_back(utf8.size());
                uint32_t cp = L.chars[e].codePoint;
                UIText::AppendUtf8(utf8, cp == '\t' ? ' ' : cp);
                ++e;
            }
            offsets.push_back(utf8.size());
            SDL_Surface* s =
                f ? TTF_RenderUTF8_Blended(f->GetHandle(), utf8.c_str(), SDL_Color{255, 255, 255, 255})
                  : nullptr;
            if (s) {
                Image glyphs = Image::FromSurface(s);
                SDL_FreeSurface(s);
                // Puts runs of a fallback font on the primary font's baseline: ascents of 20 and
                // 17 move the run down by 3.
                const int baseY = y + (primary->GetAscent() - f->GetAscent());
                size_t sb = b;
                while (sb < e) {
                    size_t se = sb;
                    // The run is rendered whole and then cut into spans of one colour, so a colour
                    // change does not disturb glyph spacing.
                    Color c = L.chars[sb].color;
                    while (se < e && L.chars[se].color == c) ++se;
                    int xs = sb == b ? 0 : f->MeasureWidth(std::string_view(utf8).substr(0, offsets[sb - b]));
                    // The last span reaches to the image's edge instead of the measured width,
                    // which keeps the overhang of its last glyph.
                    int xe = se == e ? glyphs.Width()
                                     : f->MeasureWidth(std::string_view(utf8).substr(0, offsets[se - b]));
                    for (int gy = 0; gy < glyphs.Height(); ++gy) {
                        for (int gx = xs; gx < xe; ++gx) {
                            Color32 g = glyphs.GetPixel(gx, gy);
                            if (g.a == 0) continue;
                            int tx = x + gx, ty = baseY + gy;
                            if (tx < 0 || ty < 0 || tx >= texW || ty >= texH) continue;
                            Color32 d = img.GetPixel(tx, ty);
                            Over(d, g.a, c);
                            img.SetPixel(tx, ty, d);
                        }
                    }
                    sb = se;
                }
            }
            x += f ? f->MeasureWidth(utf8) : 0;
            b = e;
        }
        if (m_ApplyGradient) {
            // Tints the finished line, fallback glyphs included. With h = 5 the rows get 0, 0.25,
            // 0.5, 0.75 and 1; a height of 1 would divide by zero, hence the test.
            int h = primary->GetHeight();
            for (int gy = 0; gy < h; ++gy) {
                Color g = Color::Lerp(m_GradientTop, m_GradientBottom, h > 1 ? gy / float(h - 1) : 0.0f);
                int ty = y + gy;
                if (ty < 0 || ty >= texH) continue;
                for (int tx = 0; tx < texW; ++tx) {
                    Color32 d = img.GetPixel(tx, ty);
                    if (d.a == 0) continue;
                    img.SetPixel(tx, ty, Color32::From(d.ToColor() * g));
                }
            }
        }
    }
    m_TextTexture = Texture::FromImage(img, "Label " + GetName());
    if (m_TextTexture) m_TextTexture->SetFilterMode(FilterMode::Bilinear);
    // The copy keeps alpha alone and is white elsewhere, so the effect colour decides the shade
    // and changing it needs no new texture.
    Image shadow = img;
    for (int ty = 0; ty < texH; ++ty) {
        for (int tx = 0; tx < texW; ++tx) {
            Color32 d = shadow.GetPixel(tx, ty);
            shadow.SetPixel(tx, ty, {255, 255, 255, d.a});
        }
    }
    m_ShadowTexture = Texture::FromImage(shadow, "Label shadow " + GetName());
    if (m_ShadowTexture) m_ShadowTexture->SetFilterMode(FilterMode::Bilinear);
}

void UILabel::OnFill(UIGeometry& g) {
    EnsureProcessed();
    // Painting waits until the fill, so several changes between two fills cost one painting.
    if (m_TextureDirty) RenderTextures();
    if (!m_TextTexture) return;
    const UITextLayout& L = m_Layout;
    Rect r = GetLocalRect();
    Alignment align = EffectiveAlignment();
    float blockX = r.xMin();
    if (align == Alignment::Center) blockX = r.xMin() + std::floor((r.width - L.width) * 0.5f);
    if (align == Alignment::Right) blockX = r.xMax() - L.width;
    float py = GetPivotOffset().y;
    float blockTop = r.yMax();
    // The pivot's row picks top, middle or bottom. In the middle, a block 20 high in a rectangle
    // 60 high has its top at yMin + 40, leaving 20 free on either side.
    if (py < 0.25f) {
        blockTop = r.yMin() + L.height;
    } else if (py <= 0.75f) {
        blockTop = r.yMin() + std::floor((r.height + L.height) * 0.5f);
    }
    float tw = static_cast<float>(m_TextTexture->Width()), th = static_cast<float>(m_TextTexture->Height());
    float x0 = std::floor(blockX), y1 = std::floor(blockTop) + static_cast<float>(m_TexturePadTop);
    if (m_Effect == Effect::Shadow && m_ShadowTexture) {
        UIQuad q;
        q.x0 = x0 + m_EffectDistance.x;
        q.x1 = q.x0 + tw;
        // Local y grows upward while the effect distance counts downward, hence the minus.
        q.y1 = y1 - m_EffectDistance.y;
        q.y0 = q.y1 - th;
        q.texture = m_ShadowTexture;
        q.u1 = tw;
        q.v1 = th;
        for (Color& c : q.colors) c = m_EffectColor;
        // The quad carries the shadow's own colour; DrawQuad then applies only the label's alpha,
        // so the shadow fades along without taking the label's hue.
        q.tintRgb = false;
        g.Add(q);
    }
    g.AddTextured(m_TextTexture, x0, y1 - th, x0 + tw, y1, 0.0f, 0.0f, tw, th);
}

}  // namespace engine
