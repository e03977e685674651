// SDL renderer backend.
#include "engine/render/SdlRenderDevice.h"

#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <cmath>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Draws textures, rectangles and triangles through an SDL renderer that is either a window's or a
// software one writing into a surface. Texture draws without rotation first try DrawDirect, which
// writes the surface with SoftwareBlit, and go to SDL when it declines. Because SDL batches its
// commands, m_Queued records that some may be pending, and DrawDirect flushes them before it
// writes so that draws land in call order. The clip is kept twice, in SDL and in m_Clip, since
// direct writes bypass SDL's own clipping. The ownership flags decide what the destructor frees.
SDL_BlendMode ToSDL(BlendMode b) {
    switch (b) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
    }
    return SDL_BLENDMODE_BLEND;
}
SDL_Color ToSDL(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}

// A view of the surface's own memory, not a copy, so it is valid only while the surface lives. The
// cast needs 32-bit pixels; DrawDirect checks both formats before calling this.
PixelBuffer PixelsOf(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch};
}

// Shared edges count as inside: a 10 wide rectangle at x 0 is inside another 10 wide one at x 0.
bool Inside(const IntRect& inner, const IntRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A whole number of pixels that fits a rectangle's side or corner.
bool WholePixels(float v) {
    // The limit keeps the later casts to int in range, and it also turns away infinities and NaN,
    // for which the comparison is false. -3.0 passes, 2.5 does not.
    return std::fabs(v) < 1e6f && v == std::floor(v);
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* windowRenderer) : m_Renderer(windowRenderer) {
    SDL_RendererInfo info;
    // When the query fails the device counts as not software, and flips then go through SDL's own
    // flip.
    if (m_Renderer && SDL_GetRendererInfo(m_Renderer, &info) == 0) {
        m_Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOnSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->m_Surface = surface;
    d->m_Renderer = SDL_CreateSoftwareRenderer(surface);
    // On failure the surface is left alone, because m_OwnsSurface is still false: the caller keeps
    // it and must free it.
    if (!d->m_Renderer) {
        Log::Error(std::string("cannot create a software renderer: ") + SDL_GetError(), "Render");
        return nullptr;
    }
    d->m_OwnsRenderer = true;
    d->m_Software = true;
    return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("cannot create an off-screen picture: ") + SDL_GetError(), "Render");
        return nullptr;
    }
    auto d = CreateOnSurface(s);
    if (!d) {
        // CreateOnSurface never takes the surface over, so a failed device leaves it to be freed
        // here. Ownership passes to the device only once it exists.
        SDL_FreeSurface(s);
        return nullptr;
    }
    d->m_OwnsSurface = true;
    return d;
}

SdlRenderDevice::~SdlRenderDevice() {
    // The textures are told while the renderer still exists, for a borrowed renderer too. The
    // renderer is then destroyed before the surface it draws into.
    if (m_Renderer) Texture::ForgetRenderer(m_Renderer);
    if (m_OwnsRenderer && m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_OwnsSurface && m_Surface) SDL_FreeSurface(m_Surface);
}

int SdlRenderDevice::Width() const {
    if (m_Surface) return m_Surface->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    if (m_Surface) return m_Surface->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return h;
}

void SdlRenderDevice::SetClip(const IntRect* rect) {
    Queued();
    m_Clipped = rect != nullptr;
    if (!rect) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // Kept unclamped for DrawDirect, which cuts it to the surface itself.
    m_Clip = *rect;
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_RenderSetClipRect(m_Renderer, &r);
}

void SdlRenderDevice::Clear(Color32 c) {
    Queued();
    // Without blending the colour replaces the pixels, alpha included, so clearing to a
    // transparent colour works.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    // SDL_RenderClear ignores the clip rectangle and would wipe the whole target, so a clipped
    // clear fills just the clip.
    if (SDL_RenderIsClipEnabled(m_Renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(m_Renderer, &clip);
        SDL_RenderFillRect(m_Renderer, &clip);
    } else {
        SDL_RenderClear(m_Renderer);
    }
}

void SdlRenderDevice::DrawTexture(Texture& texture, const IntRect& src, const Rect& dst, Color32 tint,
                                  BlendMode blend, float angle, Vector2 center, bool flipX, bool flipY) {
    ++m_DrawCount;
    // A direct draw leaves nothing in SDL's queue, so the queue is marked only after DrawDirect
    // has declined.
    if (angle == 0.0f && DrawDirect(texture, src, dst, tint, blend, flipX, flipY)) return;
    Queued();
    // A software renderer flips through a slow per-draw copy, so it draws mirrored copies instead.
    int mirror = 0;
    SDL_Rect s{src.x, src.y, src.w, src.h};
    if (m_Software && angle == 0.0f && (flipX || flipY)) {
        // Bit 1 mirrors left to right and bit 2 top to bottom, so 3 is both. DrawDirect uses the
        // same numbers.
        mirror = (flipX ? 1 : 0) | (flipY ? 2 : 0);
        // The same texels lie at the opposite side of a mirrored copy: in a texture 64 wide, a
        // part at x 8 that is 16 wide starts at 64 - 8 - 16 = 40.
        if (flipX) s.x = texture.Width() - src.x - src.w;
        if (flipY) s.y = texture.Height() - src.y - src.h;
        flipX = flipY = false;
    }
    SDL_Texture* t = texture.DeviceTexture(m_Renderer, mirror);
    if (!t) return;
    // SDL keeps these settings on the texture between draws, so each draw sets all three rather
    // than inherit the last one's.
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, ToSDL(blend));
    SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    if (angle == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(m_Renderer, t, &s, &d);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint c{center.x, center.y};
    SDL_RenderCopyExF(m_Renderer, t, &s, &d, angle, &c, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderDevice::DrawDirect(Texture& texture, const IntRect& src, const Rect& dst, Color32 tint,
                                 BlendMode blend, bool flipX, bool flipY) {
    // Plain textures, and render textures whose own drawing has all reached their pixels (a
    // video's frames are written straight into them).
    if (!m_Surface || m_Surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // Exact types are compared, so a class derived from either one goes to SDL. A render texture
    // is refused when it is this device's own target, which would be read while written, or when
    // its queued drawing has not reached the pixels about to be read.
    if (typeid(texture) == typeid(RenderTexture)) {
        auto& rt = static_cast<RenderTexture&>(texture);
        if (!rt.IsCreated() || rt.GetDevice() == this || rt.GetDevice()->HasQueuedDrawing()) return false;
    } else if (typeid(texture) != typeid(Texture)) {
        return false;
    }
    // The blitter can only replace or alpha blend; additive and multiply stay with SDL.
    if (blend != BlendMode::None && blend != BlendMode::Alpha) return false;
    const bool tinted = tint != Color32{255, 255, 255, 255};
    // A fractional position or size would need SDL's own rounding to give the same pixels, so only
    // whole ones are taken, and sizes start at 1.
    if (!WholePixels(dst.x) || !WholePixels(dst.y) || !WholePixels(dst.width) || !WholePixels(dst.height) ||
        dst.width < 1.0f || dst.height < 1.0f)
        return false;
    const IntRect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.width),
                     static_cast<int>(dst.height)};
    const bool scaled = to.w != src.w || to.h != src.h;
    // Untinted unscaled blends and smoothed stretches are SDL's own kinds of blit; a tint takes
    // every blit to SDL's one general per-texel kind, which ours follows.
    if ((!scaled && blend != BlendMode::None && !tinted) ||
        (scaled && texture.GetFilterMode() != FilterMode::Point))
        return false;
    const int mirror = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    SDL_Surface* pixels = texture.GetSurface(mirror);
    // Source and target must be different surfaces, since the blitter reads texels while it writes
    // pixels.
    if (!pixels || pixels == m_Surface || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    IntRect from = src;
    if (flipX) from.x = texture.Width() - src.x - src.w;
    if (flipY) from.y = texture.Height() - src.y - src.h;
    const IntRect surface{0, 0, m_Surface->w, m_Surface->h};
    IntRect clip = surface;
    if (m_Clipped) {
        // Cuts the clip to the surface, as the blitter requires. A clip at x -10 that is 50 wide
        // becomes x 0, width 40; one wholly outside gets size 0, and then nothing is drawn.
        const int x0 = std::max(m_Clip.x, 0), y0 = std::max(m_Clip.y, 0);
        const int x1 = std::min(m_Clip.x + m_Clip.w, surface.w),
                  y1 = std::min(m_Clip.y + m_Clip.h, surface.h);
        clip = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    // SDL stretches a picture that leaves the surface whole and then crops it, but one cut only by
    // a narrower clip from a rounded part of the texture: that part stays SDL's. The whole picture
    // is then blitted with the tint and blend, by SDL's own blend when it has no tint.
    if (scaled && !Inside(to, clip) && (Inside(to, surface) || (blend != BlendMode::None && !tinted)))
        return false;
    // Earlier SDL draws must reach the surface now; flushed later, they would cover this one.
    if (m_Queued) {
        SDL_RenderFlush(m_Renderer);
        m_Queued = false;
    }
    PixelBuffer target = PixelsOf(m_Surface);
    // False for sizes or source parts the blitter refuses. It has then written nothing, so
    // DrawTexture can still give the draw to SDL.
    return SoftwareBlit::Stretch(PixelsOf(pixels), from, target, to, clip, blend == BlendMode::Alpha, tint);
}

void SdlRenderDevice::FillRect(const Rect& dst, Color32 c, BlendMode blend) {
    ++m_DrawCount;
    Queued();
    SDL_SetRenderDrawBlendMode(m_Renderer, ToSDL(blend));
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    SDL_RenderFillRectF(m_Renderer, &d);
}

void SdlRenderDevice::DrawTriangles(const Vertex2D* vertices, int count, Texture* texture, BlendMode blend) {
    // Too few vertices for one triangle: nothing is drawn or counted.
    if (count < 3) return;
    ++m_DrawCount;
    Queued();
    // Kept between calls so its memory is reused, one buffer per thread.
    static thread_local std::vector<SDL_Vertex> buf;
    buf.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        buf[i].position = {vertices[i].x, vertices[i].y};
        buf[i].color = ToSDL(vertices[i].color);
        buf[i].tex_coord = {vertices[i].u, vertices[i].v};
    }
    SDL_Texture* t = texture ? texture->DeviceTexture(m_Renderer) : nullptr;
    // A textured draw blends by the texture's mode and an untextured one by the renderer's, so the
    // mode is set where SDL will look. The texture's tint goes back to white because an earlier
    // DrawTexture may have changed it, and here the vertex colours do the tinting.
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, ToSDL(blend));
    } else {
        SDL_SetRenderDrawBlendMode(m_Renderer, ToSDL(blend));
    }
    // Without an index list each three vertices in a row make one triangle: 6 vertices give 2.
    SDL_RenderGeometry(m_Renderer, t, buf.data(), count, nullptr, 0);
}

void SdlRenderDevice::Present() {
    // A surface device has no window to show, so this does nothing and does not flush either.
    if (!m_Surface) SDL_RenderPresent(m_Renderer);
}

Image SdlRenderDevice::ReadPixels() {
    if (m_Surface) {
        // Queued draws would be missing from the picture without this flush.
        SDL_RenderFlush(m_Renderer);
        return Image::FromSurface(m_Surface);
    }
    int w = Width(), h = Height();
    Image img(w, h);
    // The rows are packed without padding, 4 bytes a pixel, so a row of w pixels takes w * 4
    // bytes.
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.Bytes().data(), w * 4) != 0) {
        Log::Error(std::string("cannot read the window back: ") + SDL_GetError(), "Render");
        return {};
    }
    return img;
}

}  // namespace engine
