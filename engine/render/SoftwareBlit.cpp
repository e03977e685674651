// Stretched copies and alpha blends of ARGB pixels, one texel column table per draw.
#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {
constexpr int kMaxSide = 32767;

uint32_t* Row(const PixelBuffer& b, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(b.pixels) +
                                       static_cast<size_t>(y) * b.pitch);
}

uint32_t Texel(uint32_t step, int i) {
    return static_cast<uint32_t>((static_cast<uint64_t>(i) * step + step / 2) >> 16);
}

// One texel blended over n target pixels: the texel's share is worked out once.
void BlendSpan(uint32_t s, uint32_t* out, int n) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        for (int i = 0; i < n; ++i) out[i] = s;
        return;
    }
    const uint32_t keep = 255 - a;
    const uint32_t r = ((s >> 16) & 0xFFu) * a / 255, g = ((s >> 8) & 0xFFu) * a / 255,
                   b = (s & 0xFFu) * a / 255;
    for (int i = 0; i < n; ++i) {
        const uint32_t d = out[i];
        const uint32_t outA = a + keep * (d >> 24) / 255;
        const uint32_t outR = r + keep * ((d >> 16) & 0xFFu) / 255;
        const uint32_t outG = g + keep * ((d >> 8) & 0xFFu) / 255;
        const uint32_t outB = b + keep * (d & 0xFFu) / 255;
        out[i] = (outA << 24) | (outR << 16) | (outG << 8) | outB;
    }
}

// A texel with each channel scaled by the tint's.
struct Modulate {
    uint32_t r, g, b, a;
    uint32_t operator()(uint32_t s) const {
        return ((s >> 24) * a / 255) << 24 | (((s >> 16) & 0xFFu) * r / 255) << 16 |
               (((s >> 8) & 0xFFu) * g / 255) << 8 | ((s & 0xFFu) * b / 255);
    }
};

// A run of target columns showing the same texel column.
struct Span {
    uint32_t texel;
    int start;
    int count;
};
}  // namespace

bool SoftwareBlit::Stretch(const PixelBuffer& src, const IntRect& from, PixelBuffer& dst, const IntRect& to,
                           const IntRect& clip, bool blend, Color32 tint) {
    if (from.w < 1 || from.h < 1 || to.w < 1 || to.h < 1 || from.w > kMaxSide || from.h > kMaxSide ||
        to.w > kMaxSide || to.h > kMaxSide)
        return false;
    if (from.x < 0 || from.y < 0 || from.x + from.w > src.width || from.y + from.h > src.height) return false;
    const int x0 = std::max({to.x, clip.x, 0}), x1 = std::min({to.x + to.w, clip.x + clip.w, dst.width});
    const int y0 = std::max({to.y, clip.y, 0}), y1 = std::min({to.y + to.h, clip.y + clip.h, dst.height});
    if (x0 >= x1 || y0 >= y1) return true;
    const uint32_t stepX = (static_cast<uint32_t>(from.w) << 16) / static_cast<uint32_t>(to.w);
    const uint32_t stepY = (static_cast<uint32_t>(from.h) << 16) / static_cast<uint32_t>(to.h);
    static thread_local std::vector<uint32_t> columns;
    static thread_local std::vector<Span> spans;
    columns.resize(static_cast<size_t>(x1 - x0));
    spans.clear();
    for (int x = x0; x < x1; ++x) {
        const uint32_t t = from.x + Texel(stepX, x - to.x);
        columns[x - x0] = t;
        if (spans.empty() || spans.back().texel != t) {
            spans.push_back({t, x - x0, 1});
        } else {
            ++spans.back().count;
        }
    }
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    const bool tinted = tint != Color32{255, 255, 255, 255};
    const Modulate mod{tint.r, tint.g, tint.b, tint.a};
    int lastRow = -1;
    for (int y = y0; y < y1; ++y) {
        const int sy = from.y + static_cast<int>(Texel(stepY, y - to.y));
        uint32_t* out = Row(dst, y) + x0;
        if (!blend && sy == lastRow) {
            std::memcpy(out, Row(dst, y - 1) + x0, bytes);
            continue;
        }
        lastRow = sy;
        const uint32_t* in = Row(src, sy);
        const uint32_t* col = columns.data();
        const int n = x1 - x0;
        if (tinted) {
            if (blend) {
                for (const Span& span : spans) BlendSpan(mod(in[span.texel]), out + span.start, span.count);
            } else {
                for (const Span& span : spans) {
                    const uint32_t s = mod(in[span.texel]);
                    for (int i = 0; i < span.count; ++i) out[span.start + i] = s;
                }
            }
        } else if (blend) {
            for (const Span& span : spans) BlendSpan(in[span.texel], out + span.start, span.count);
        } else {
            for (int i = 0; i < n; ++i) out[i] = in[col[i]];
        }
    }
    return true;
}

}  // namespace engine
